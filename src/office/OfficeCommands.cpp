#include "office/OfficeCommands.h"

#include "office/MeetingRecordsDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace officedesk {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"会议记录"_s, [&host] {
        MeetingRecordsDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace officedesk
