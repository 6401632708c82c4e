#include "payroll/PayrollCommands.h"

#include "payroll/SalaryBaseDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace payroll {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"工资管理"_s, [&host] {
        SalaryBaseDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace payroll
