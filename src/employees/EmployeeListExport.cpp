/*
 * Runs the list export from start to finish. It refuses a grid that holds only its fixed rows and
 * asks for a workbook file. It then writes the selection's export columns under a LongWork whose
 * reporter gets the progress, and opens the file. Each early stop tells the user why and returns
 * false.
 */
#include "employees/EmployeeListExport.h"

#include "employees/EmployeeListStore.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

namespace employees {

using ui::Messages;

bool exportEmployeeList(QWidget* parent, const ui::Grid& grid, const EmployeeSelection& selection,
                        const QString& sheet)
{
    const QString hint = u"温馨提示"_qs;
    if (grid.rowCount() <= grid.fixedRows()) {
        Messages::plain(parent, u"当前列表没有可导出的数据。"_qs, hint);
        return false;
    }
    const QString file = ui::exporting::chooseWorkbookFile(parent, u"员工信息列表"_qs);
    if (file.isEmpty()) {
        Messages::plain(parent, u"已取消导出到EXCEL"_qs, hint);
        return false;
    }
    bool written = false;
    {
        ui::LongWork work(parent);
        written = writeEmployeeList(selection, sheet, file, work.reporter());
    }
    if (!written) {
        Messages::plain(parent, u"插入EXCEL文件失败。"_qs, u"失败"_qs);
        return false;
    }
    ui::exporting::openWorkbook(file);
    return true;
}

}  // namespace employees
