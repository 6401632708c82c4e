#pragma once

namespace ui {
class CommandHost;
}

namespace exchange {

// 导入员工资料, 完整数据导出 and 完整数据导入.
void installCommands(ui::CommandHost& host);

}  // namespace exchange
