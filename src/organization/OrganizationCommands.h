#pragma once

namespace ui {
class CommandHost;
}

namespace organization {

// 部门设置, 部门合并, 基本设置, 员工编号设置 and 自定义字段.
void installCommands(ui::CommandHost& host);

}  // namespace organization
