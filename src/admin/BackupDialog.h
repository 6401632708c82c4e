#pragma once

#include <QDialog>

class QLineEdit;

namespace admin {

// The backup window (no caption): a copy of the open database into a folder under a name, today's
// date by default. It stays open after a backup.
class BackupDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupDialog(const QString& programDirectory, QWidget* parent = nullptr);

    // "...": the folder chosen replaces the path box's text.
    void chooseFolder();
    // "开始备份".
    void backUpNow();

private:
    QString m_programDirectory;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_name = nullptr;
};

}  // namespace admin
