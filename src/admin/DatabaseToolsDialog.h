#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace admin {

// "数据库工具": the compaction and backup on exit, the default backup folder, compaction by hand.
class DatabaseToolsDialog : public QDialog {
    Q_OBJECT
public:
    // `databaseLost` runs when the file could not be opened again after a compaction; the window
    // then closes and the program ends.
    DatabaseToolsDialog(const QString& programDirectory, std::function<void()> databaseLost,
                        QWidget* parent = nullptr);

    // ">>": the folder chosen (empty when cancelled) replaces the box's text.
    void chooseFolder();
    // "手动压缩数据库".
    void compact();
    // "保存(&S)".
    void save();

private:
    std::function<void()> m_databaseLost;
    QCheckBox* m_compactOnExit = nullptr;
    QCheckBox* m_backupOnExit = nullptr;
    QLineEdit* m_folder = nullptr;
};

}  // namespace admin
