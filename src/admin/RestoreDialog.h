#pragma once

#include "admin/DatabaseTools.h"

#include <QDialog>

class QLineEdit;

namespace admin {

// "数据库恢复": the database replaced by a backup copy (a relative name lies in the program
// directory). Closes once restored; the caller then rebuilds what the main window shows, or ends
// the program when no file could be opened again.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit RestoreDialog(const QString& programDirectory, QWidget* parent = nullptr);

    // "..": the chosen file's full name goes into the box.
    void chooseFile();
    // "确定(&Y)".
    void restore();
    // The result of the last 确定; NoFile before any.
    Restore outcome() const { return m_outcome; }

private:
    QString m_programDirectory;
    QLineEdit* m_file = nullptr;
    Restore m_outcome = Restore::NoFile;
};

}  // namespace admin
