/*
 * Builds the 数据库工具 window and links its controls to the maintenance settings and to compaction.
 * The two on-exit check boxes and the folder box are filled once, from maintenanceSettings(), when
 * the window is made. 保存 writes all three values back in one call and closes the window only on
 * success. 手动压缩数据库 runs compactNow() at once, apart from the settings. If the file cannot be
 * opened again after compaction, the window closes itself and then hands control to the
 * databaseLost callback.
 */
#include "admin/DatabaseToolsDialog.h"

#include "admin/DatabaseTools.h"
#include "admin/SystemSettings.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {

DatabaseToolsDialog::DatabaseToolsDialog(const QString& programDirectory, std::function<void()> databaseLost,
                                         QWidget* parent)
    : QDialog(parent), m_databaseLost(std::move(databaseLost))
{
    setObjectName(u"数据库工具"_s);
    setWindowTitle(u"数据库工具"_s);
    setFixedSize(370, 250);

    auto* onExit = new QGroupBox(this);
    m_compactOnExit = new QCheckBox(u"退出系统时自动压缩数据库"_s, onExit);
    m_compactOnExit->setObjectName(u"自动压缩复选框"_s);
    m_backupOnExit = new QCheckBox(u"退出系统时自动备份数据库"_s, onExit);
    m_backupOnExit->setObjectName(u"自动备份复选框"_s);
    m_folder = new QLineEdit(onExit);
    m_folder->setObjectName(u"默认路径编辑框"_s);
    QPushButton* browse = ui::makeButton(onExit, u">>"_s, u"浏览按钮"_s);
    browse->setFixedWidth(32);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    auto* groupLayout = new QVBoxLayout(onExit);
    groupLayout->addWidget(m_compactOnExit);
    groupLayout->addWidget(m_backupOnExit);
    groupLayout->addWidget(new QLabel(u"数据备份默认路径"_s, onExit));
    groupLayout->addLayout(folderRow);

    QPushButton* compactButton = ui::makeButton(this, u"手动压缩数据库"_s, u"压缩按钮"_s);
    QPushButton* saveButton = ui::makeButton(this, u"保存(&S)"_s, u"保存按钮"_s);
    QPushButton* cancel = ui::makeButton(this, u"取消(&E)"_s, u"取消按钮"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compactButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(onExit, 1);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &DatabaseToolsDialog::chooseFolder);
    connect(compactButton, &QPushButton::clicked, this, &DatabaseToolsDialog::compact);
    connect(saveButton, &QPushButton::clicked, this, &DatabaseToolsDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const MaintenanceSettings stored = maintenanceSettings();
    m_compactOnExit->setChecked(stored.compactOnExit);
    m_backupOnExit->setChecked(stored.backupOnExit);
    // An empty stored folder is shown as the full path of databak in the program directory, for
    // example <dir>/databak. Saving without editing it therefore stores that absolute path, not an
    // empty string.
    m_folder->setText(stored.backupFolder.isEmpty() ? QDir(programDirectory).filePath(u"databak"_s)
                                                    : stored.backupFolder);
}

void DatabaseToolsDialog::chooseFolder()
{
    m_folder->setText(ui::Dialogs::folder(this, u"请选择数据库默认备份数径"_s, m_folder->text()));
}

void DatabaseToolsDialog::compact()
{
    // The inner block destroys the LongWork before any message box appears, so the busy indicator
    // never covers the result.
    Compaction result;
    {
        ui::LongWork work(this, u"正在压缩数据库……"_s);
        result = compactNow();
    }
    // NotCompacted matches no branch and shows nothing.
    if (result == Compaction::Compacted) {
        ui::Messages::information(this, u"数据库压缩成功。"_s, u"压缩成功"_s);
    } else if (result == Compaction::InUse) {
        ui::Messages::hint(this, databaseInUseText());
    } else if (result == Compaction::ReopenFailed) {
        // The window is closed before the callback runs, so the callback never acts while this
        // dialog is still open.
        reject();
        if (m_databaseLost)
            m_databaseLost();
    }
}

void DatabaseToolsDialog::save()
{
    // The braces fill MaintenanceSettings in field order: compactOnExit, backupOnExit,
    // backupFolder. The folder text is passed as typed; maintenanceSettings() trims it when it
    // reads it back.
    if (saveMaintenanceSettings({m_compactOnExit->isChecked(), m_backupOnExit->isChecked(), m_folder->text()})) {
        ui::Messages::succeeded(this, u"保存数据库维护配置成功。"_s);
        accept();
    } else {
        // On failure the window stays open with the entries as they are, so the user can try
        // again.
        ui::Messages::failed(this, u"保存数据库维护配置失败。"_s);
    }
}

}  // namespace admin
