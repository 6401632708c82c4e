/*
 * Builds the department yearly report when the window is constructed. The YearlyReportDialog base
 * is given a single 部门名称 label column of width 150. The constructor sets the title, reads
 * departmentYearlyReport for the year, and adds one row per department followed by the totals.
 * Print and export use the base's printReport and exportGridToExcel, and log only when they
 * succeed.
 */
#include "payroll/DepartmentYearlyReportDialog.h"

#include "data/AppSession.h"
#include "data/DataHelpers.h"
#include "ui/ExportGrid.h"
#include "ui/Messages.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace payroll {

DepartmentYearlyReportDialog::DepartmentYearlyReportDialog(int year, QWidget* parent)
    : YearlyReportDialog(u"DepartmentYearlyReport"_s, {u"部门名称"_s}, {150}, parent)
{
    setTitle(data::appSession().unitName + QString::number(year) + u"年部门工资年报表"_s);
    const DepartmentYearlyReport report = departmentYearlyReport(year);
    if (!report.ok) {
        // Told once the window is up, over it.
        QTimer::singleShot(0, this, [this] { ui::Messages::failed(this, u"读取部门工资数据失败。"_s); });
        // After a failed read, the grid is left with no rows and finish is never called.
        return;
    }
    for (const DepartmentYearlyReport::Row& row : report.rows)
        addRow({row.label}, row.amounts);
    finish(report.totals);
}

void DepartmentYearlyReportDialog::print()
{
    if (printReport(300))
        data::logAction(u"打印"_s + title() + u"成功！"_s);
}

bool DepartmentYearlyReportDialog::exportReport()
{
    // A failed or abandoned export returns false and writes no log entry.
    if (!ui::exportGridToExcel(this, *grid(), u"部门工资年报表"_s))
        return false;
    data::logAction(u"导出"_s + title() + u"到EXCEL成功！"_s);
    return true;
}

}  // namespace payroll
