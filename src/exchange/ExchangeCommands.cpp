#include "exchange/ExchangeCommands.h"

#include "exchange/FullExchangeWindow.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace exchange {

void installCommands(ui::CommandHost& host)
{
    const DepartmentChooser chooseDepartment = [&host](QWidget* over) { return host.chooseDepartment(over); };
    host.setHandler(u"完整数据导出"_s, [&host, chooseDepartment] {
        FullExportWindow window(chooseDepartment, host.window());
        ui::openModal(&window);
    });
    host.setHandler(u"完整数据导入"_s, [&host, chooseDepartment] {
        FullImportWindow window(chooseDepartment, host.window());
        // The imported employees are in the lists at once.
        if (ui::openModal(&window) == QDialog::Accepted)
            host.refreshLists();
    });
}

}  // namespace exchange
