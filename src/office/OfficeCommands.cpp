#include "office/OfficeCommands.h"

#include "ui/CommandHost.h"

using namespace Qt::StringLiterals;

namespace officedesk {

void installCommands(ui::CommandHost& host)
{
    (void)host;
}

}  // namespace officedesk
