#include "payroll/PayrollCommands.h"

#include "payroll/PayrollHubDialog.h"
#include "payroll/SalaryGrid.h"

#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace payroll {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"工资管理"_s, [&host] {
        PayrollHubDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    // The employee editor's 工资调整 page shows the employee's latest month.
    host.lendEmployeePage(u"工资调整"_s, [](ui::Grid& grid, const QString& number) { loadEmployeeSalaryPage(grid, number); });
}

}  // namespace payroll
