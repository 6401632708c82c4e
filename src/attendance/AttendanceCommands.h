#pragma once

namespace ui {
class CommandHost;
}

namespace attendance {

// 按月登记 (menu 工具 → 考勤管理, and the side bar's 考勤管理), which opens 考勤管理.
void installCommands(ui::CommandHost& host);

}  // namespace attendance
