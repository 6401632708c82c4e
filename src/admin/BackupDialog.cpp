/*
 * Shows a fixed-size window with no caption, holding a folder box with a browse button and a
 * file-name box. At start these are filled with the maintenance settings' backup folder and with
 * today's date as standard date text. Starting a backup hands the program directory and both
 * boxes' text to backUp while a LongWork runs, then shows one message for the step it reached. No
 * step closes the window, so several backups can be made in a row.
 */
#include "admin/BackupDialog.h"

#include "admin/DatabaseTools.h"
#include "admin/SystemSettings.h"
#include "data/Clock.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace admin {

BackupDialog::BackupDialog(const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_programDirectory(programDirectory)
{
    setObjectName(u"数据备份"_s);
    // No caption at all: a title bar left empty would show the program's name instead (the
    // platform does not leave a title blank), so the window asks for none.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    // The size is fixed, so everything the layout below holds has to fit in 409 by 289 pixels.
    setFixedSize(409, 289);

    auto* group = new QGroupBox(this);
    m_folder = new QLineEdit(group);
    m_folder->setObjectName(u"备份路径编辑框"_s);
    QPushButton* browse = ui::makeButton(group, u"..."_s, u"路径按钮"_s);
    browse->setFixedWidth(32);
    m_name = new QLineEdit(group);
    m_name->setObjectName(u"文件名编辑框"_s);

    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(u"将数据备份到："_s, group), 0, 0, 1, 2);
    grid->addWidget(m_folder, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(new QLabel(u"文件名："_s, group), 2, 0, 1, 2);
    grid->addWidget(m_name, 3, 0);
    // The empty fifth row takes the group's spare height, which keeps the four rows at the top.
    grid->setRowStretch(4, 1);

    QPushButton* start = ui::makeButton(this, u"开始备份"_s, u"开始备份按钮"_s);
    QPushButton* quit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    connect(browse, &QPushButton::clicked, this, &BackupDialog::chooseFolder);
    connect(start, &QPushButton::clicked, this, &BackupDialog::backUpNow);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::buttonRow({start, quit}));

    m_folder->setText(maintenanceSettings().backupFolder);
    m_name->setText(data::standardDateText(data::today()));
}

void BackupDialog::chooseFolder()
{
    // The box takes whatever the folder chooser returns, and the chooser starts from the current
    // text.
    m_folder->setText(ui::Dialogs::folder(this, u"请选择数据库备份的路径"_s, m_folder->text()));
}

void BackupDialog::backUpNow()
{
    Backup backup;
    {
        ui::LongWork work(this, u"正在备份数据库……"_s);
        // backUp trims the name and refuses an empty folder or name, or a name containing / or \.
        // Otherwise it copies the open database there as the name plus .mdb, so 备份1 becomes
        // 备份1.mdb.
        backup = backUp(data::ProgramDirectory(m_programDirectory), m_folder->text(), m_name->text());
    }
    switch (backup.step) {
    case BackupStep::BackedUp:
        ui::Messages::succeeded(this, u"数据库备份成功。"_s);
        break;
    case BackupStep::Empty:
        ui::Messages::plain(this, u"备份的路径和文件名均不能为空。"_s, u"温馨提示"_s);
        break;
    case BackupStep::NameHasSeparator:
        ui::Messages::hint(this, backupNameRefusalText());
        break;
    case BackupStep::CopyFailed:
        ui::Messages::failed(this, u"数据库备份失败，请查找原因。"_s);
        break;
    }
}

}  // namespace admin
