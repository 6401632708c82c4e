#pragma once

namespace ui {
class CommandHost;
}

namespace app {

// 关于系统, 使用手册, 程序日志, 记事本 and 计算器.
void installAppCommands(ui::CommandHost& host);

}  // namespace app
