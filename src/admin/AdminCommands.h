#pragma once

namespace ui {
class CommandHost;
}

namespace admin {

// The administration commands of the 程序 and 数据维护 menus.
void installCommands(ui::CommandHost& host);

}  // namespace admin
