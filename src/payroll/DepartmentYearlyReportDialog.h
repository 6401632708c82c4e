#pragma once

#include "payroll/YearlyReportDialog.h"

namespace payroll {

// "部门工资按月统计", the department yearly report: every department text ever stored in 员工工资
// with the year's net pay per month in whole yuan, computed when the window opens.
class DepartmentYearlyReportDialog : public YearlyReportDialog {
    Q_OBJECT
public:
    explicit DepartmentYearlyReportDialog(int year, QWidget* parent = nullptr);

    void print() override;
    bool exportReport() override;
};

}  // namespace payroll
