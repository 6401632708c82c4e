/*
 * Binds the administration's command names to handlers on a ui::CommandHost, each opening its
 * dialog modally over the host's window and acting on what it reports. An accepted settings dialog
 * reapplies the list look, while a restore or an initialisation either reloads everything or hands
 * the host a lost database. Every handler captures the host by reference, so the host has to
 * outlive the handlers it is given.
 */
#include "admin/AdminCommands.h"

#include "admin/BackupDialog.h"
#include "admin/ChangePasswordDialog.h"
#include "admin/DatabaseTools.h"
#include "admin/DatabaseToolsDialog.h"
#include "admin/RestoreDialog.h"
#include "admin/SystemSettingsDialog.h"
#include "admin/UsersDialog.h"
#include "ui/CommandHost.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace admin {
namespace {

// 用户管理 (menu, rolling menu, toolbar 用户) and 更改口令.
void installUserCommands(ui::CommandHost& host)
{
    host.setHandler(u"用户管理"_s, [&host] {
        UsersDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"更改口令"_s, [&host] {
        ChangePasswordDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

// 初始化: everything but the lists and the settings goes, after the user confirmed it.
void initialiseFromMenu(ui::CommandHost& host)
{
    QWidget* window = host.window();
    if (!ui::Messages::okCancel(window, u"初始化系统将删除现有全部资料，确认真的这样操作吗？"_s, u"重要提示"_s,
                                ui::Messages::Icon::Information))
        return;
    // Declared outside the braces so the LongWork ends before any message is shown, and
    // initialise() runs only once the user has chosen OK.
    Initialisation result;
    {
        ui::LongWork work(window, u"正在初始化系统……"_s);
        result = initialise();
    }
    // After Initialised the data is reloaded in full. ReopenFailed goes to databaseLost because
    // the file could not be opened again. TableFailed shows the table named by failureText, or a
    // general failure when no table is named.
    switch (result.step) {
    case Initialisation::Step::Initialised:
        host.reloadAll();
        ui::Messages::plain(window, u"系统初始化成功，感谢使用本系统！"_s, {});
        break;
    case Initialisation::Step::TableFailed:
        ui::Messages::failed(window, result.failureText());
        break;
    case Initialisation::Step::InUse:
        ui::Messages::hint(window, databaseInUseText());
        break;
    case Initialisation::Step::ReopenFailed:
        host.databaseLost();
        break;
    }
}

}  // namespace

void installCommands(ui::CommandHost& host)
{
    installUserCommands(host);
    installToolCommands(host);
}

void installToolCommands(ui::CommandHost& host)
{
    host.setHandler(u"系统设置"_s, [&host] {
        SystemSettingsDialog dialog(host.window());
        if (ui::openModal(&dialog) == QDialog::Accepted)
            host.applyListLook();
    });
    host.setHandler(u"数据库工具"_s, [&host] {
        // The dialog is given its own way to report a lost database, through the host.
        DatabaseToolsDialog dialog(host.programDirectory(), [&host] { host.databaseLost(); }, host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"备份"_s, [&host] {
        BackupDialog dialog(host.programDirectory(), host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"恢复"_s, [&host] {
        RestoreDialog dialog(host.programDirectory(), host.window());
        ui::openModal(&dialog);
        // The outcome is read once the modal has closed, and any outcome other than Restored or
        // ReopenFailed leaves the window as it is.
        if (dialog.outcome() == Restore::Restored)
            host.reloadAll();
        else if (dialog.outcome() == Restore::ReopenFailed)
            host.databaseLost();
    });
    host.setHandler(u"初始化"_s, [&host] { initialiseFromMenu(host); });
}

}  // namespace admin
