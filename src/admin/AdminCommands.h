#pragma once

namespace ui {
class CommandHost;
}

namespace admin {

// The administration's commands: users and passwords, the settings and the database tools.
void installCommands(ui::CommandHost& host);

// 系统设置, 数据库工具, 备份, 恢复 and 初始化.
void installToolCommands(ui::CommandHost& host);

}  // namespace admin
