/*
 * Binds 按月登记 and 按日登记 on the host to their windows, each opened modally over the host's window and
 * destroyed on close; the handlers keep a reference to the host.
 */
#include "attendance/AttendanceCommands.h"

#include "attendance/AbsenceDialog.h"
#include "attendance/AttendanceDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace attendance {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"按月登记"_s, [&host] {
        AttendanceDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"按日登记"_s, [&host] {
        AbsenceDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace attendance
