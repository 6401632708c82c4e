#include "admin/AdminCommands.h"

#include "admin/ChangePasswordDialog.h"
#include "admin/UsersDialog.h"
#include "ui/CommandHost.h"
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

}  // namespace

void installCommands(ui::CommandHost& host)
{
    installUserCommands(host);
}

}  // namespace admin
