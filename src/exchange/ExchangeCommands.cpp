#include "exchange/ExchangeCommands.h"

#include "exchange/EmployeeImportDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace exchange {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"导入员工资料"_s, [&host] {
        EmployeeImportDialog window([&host](QWidget* over) { return host.chooseDepartment(over); }, host.window());
        ui::openModal(&window);
    });
}

}  // namespace exchange
