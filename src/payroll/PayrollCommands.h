#pragma once

namespace ui {
class CommandHost;
}

namespace payroll {

// 工资管理, which opens 工资基础维护.
void installCommands(ui::CommandHost& host);

}  // namespace payroll
