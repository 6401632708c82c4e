#pragma once

#include "employees/EmployeeChoice.h"
#include "payroll/YearlyReportDialog.h"

namespace payroll {

// "部门工资按月统计", the employee yearly report: the net pay of the employees chosen in
// "工资统计员工选择", month by month in whole yuan.
class EmployeeYearlyReportDialog : public YearlyReportDialog {
    Q_OBJECT
public:
    explicit EmployeeYearlyReportDialog(QWidget* parent = nullptr);

    // Fills the grid with a computed report and titles it with the report's year.
    void showReport(const EmployeeYearlyReport& report);

    void print() override;
    bool exportReport() override;
};

// "工资统计员工选择" with the year box at `year`: 确定汇总 computes the chosen employees' report into
// `report`, showing its progress in the selection window, which stays open when the pay cannot be read.
employees::EmployeeChoice employeeYearlyChoice(int year, EmployeeYearlyReport& report);

// Opens the selection for `year` first; the report window shows only after 确定汇总, with the
// year chosen there. 取消 closes both.
void openEmployeeYearlyReport(QWidget* parent, int year);

}  // namespace payroll
