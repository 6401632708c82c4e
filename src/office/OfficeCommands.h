#pragma once

namespace ui {
class CommandHost;
}

namespace officedesk {

// The office subsystem (its namespace keeps apart from the file formats of platform/office):
// 备忘录, 通讯录, 会议记录 and 发送邮件.
void installCommands(ui::CommandHost& host);

}  // namespace officedesk
