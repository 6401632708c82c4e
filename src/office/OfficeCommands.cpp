/*
 * Registers four command names on the host, each opening its dialog modally with the host's window
 * as parent.
 */
#include "office/OfficeCommands.h"

#include "office/AddressBookDialog.h"
#include "office/MeetingRecordsDialog.h"
#include "office/MemosDialog.h"
#include "office/SendMailDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace officedesk {

void installCommands(ui::CommandHost& host)
{
    // Each dialog lives on the stack for the length of its modal run. The handlers hold host by
    // reference, so the host must outlive them.
    host.setHandler(u"备忘录"_s, [&host] {
        MemosDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"通讯录"_s, [&host] {
        AddressBookDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"会议记录"_s, [&host] {
        MeetingRecordsDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"发送邮件"_s, [&host] {
        SendMailDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace officedesk
