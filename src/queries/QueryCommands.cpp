#include "queries/QueryCommands.h"

#include "ui/CommandHost.h"

using namespace Qt::StringLiterals;

namespace queries {

void installCommands(ui::CommandHost& host)
{
    (void)host;
}

}  // namespace queries
