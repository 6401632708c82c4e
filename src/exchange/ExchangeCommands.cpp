/*
 * Registers the three exchange commands on the host; each opens its window modally over the host's
 * window with a department chooser that forwards to host.chooseDepartment. The lists are refreshed
 * after every employee import and after a full import only when its window is accepted; an export
 * leaves them as they are.
 */
#include "exchange/ExchangeCommands.h"

#include "exchange/EmployeeImportDialog.h"
#include "exchange/FullExchangeWindow.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace exchange {

void installCommands(ui::CommandHost& host)
{
    // The chooser and the handlers hold the host by reference, so the host must outlive them.
    const DepartmentChooser chooseDepartment = [&host](QWidget* over) { return host.chooseDepartment(over); };
    host.setHandler(u"导入员工资料"_s, [&host, chooseDepartment] {
        EmployeeImportDialog window(chooseDepartment, host.window());
        ui::openModal(&window);
        // The imported employees are in the lists at once.
        host.refreshLists();
    });
    host.setHandler(u"完整数据导出"_s, [&host, chooseDepartment] {
        FullExportWindow window(chooseDepartment, host.window());
        ui::openModal(&window);
    });
    host.setHandler(u"完整数据导入"_s, [&host, chooseDepartment] {
        FullImportWindow window(chooseDepartment, host.window());
        if (ui::openModal(&window) == QDialog::Accepted)
            host.refreshLists();
    });
}

}  // namespace exchange
