#include "exchange/ExchangeCommands.h"

#include "ui/CommandHost.h"

using namespace Qt::StringLiterals;

namespace exchange {

void installCommands(ui::CommandHost& host)
{
    (void)host;
}

}  // namespace exchange
