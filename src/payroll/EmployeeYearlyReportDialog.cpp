/*
 * Shows an employee yearly pay report that is computed before its window opens.
 * openEmployeeYearlyReport runs the employee selection with employeeYearlyChoice. The confirm
 * callback of that choice computes employeeYearlyReport into a report held by the caller, showing
 * progress as it goes. The dialog is filled through showReport and opened modally only after a
 * confirmed choice.
 */
#include "payroll/EmployeeYearlyReportDialog.h"

#include "data/AppSession.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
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
    // Clearing the old rows lets showReport be called again on the same window without rows piling
    // up.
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

employees::EmployeeChoice employeeYearlyChoice(int year, EmployeeYearlyReport& report)
{
    employees::EmployeeChoice choice{u"工资统计员工选择"_s, true, year, {}};
    // The callback captures report by reference, so the report must outlive the choice.
    // openEmployeeYearlyReport keeps both on its own stack for the whole selection.
    choice.confirm = [&report](const employees::EmployeeChoice::Confirmed& confirmed) {
        ui::LongWork work(confirmed.window, {}, confirmed.status);
        // Progress reports how many employees are done out of the total, and the message names the
        // number of the employee just counted.
        report = employeeYearlyReport(confirmed.employees, confirmed.year, [&work](int done, int total) {
            work.progress(done, total, u"正在统计第"_s + QString::number(done) + u"位员工的工资。"_s);
        });
        if (!report.ok) {
            ui::Messages::failed(confirmed.window, u"读取员工工资数据失败。"_s);
            return false;
        }
        return true;
    };
    return choice;
}

void openEmployeeYearlyReport(QWidget* parent, int year)
{
    // The report window exists before the selection so it can serve as the selection's parent,
    // even though it is shown only afterwards.
    EmployeeYearlyReportDialog window(parent);
    EmployeeYearlyReport report;
    if (!employees::chooseEmployees(&window, employeeYearlyChoice(year, report)))
        return;
    window.showReport(report);
    ui::openModal(&window);
}

}  // namespace payroll
