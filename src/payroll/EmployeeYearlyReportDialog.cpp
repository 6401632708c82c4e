#include "payroll/EmployeeYearlyReportDialog.h"

#include "data/AppSession.h"
#include "payroll/EmployeeSelectionDialog.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace payroll {

EmployeeYearlyReportDialog::EmployeeYearlyReportDialog(QWidget* parent)
    : YearlyReportDialog(u"EmployeeYearlyReport"_s, {u"编号"_s, u"姓名"_s}, {100, 100}, parent)
{
}

void EmployeeYearlyReportDialog::showReport(const EmployeeYearlyReport& report)
{
    setTitle(data::appSession().unitName + QString::number(report.year) + u"年员工工资年报表"_s);
    grid()->beginUpdate();
    grid()->setAllReadOnly(false);
    grid()->clearRows();
    for (const EmployeeYearlyReport::Row& row : report.rows)
        addRow({row.employee.number, row.employee.name}, row.amounts);
    finish(report.totals);
    grid()->endUpdate();
}

void EmployeeYearlyReportDialog::print()
{
    printReport(300);
}

bool EmployeeYearlyReportDialog::exportReport()
{
    return ui::exportGridToExcel(this, *grid(), u"员工工资年报表"_s);
}

void openEmployeeYearlyReport(QWidget* parent, int year)
{
    EmployeeYearlyReportDialog report(parent);
    EmployeeSelectionDialog selection(EmployeeSelectionDialog::Mode::SalaryYearlyReport, year, &report);
    if (ui::openModal(&selection) != QDialog::Accepted)
        return;
    report.showReport(selection.report());
    ui::openModal(&report);
}

}  // namespace payroll
