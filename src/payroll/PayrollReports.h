#pragma once

#include "employees/DepartmentEmployees.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace payroll {

// The statistics of 员工工资 that the report windows show: a month's sums per department, a year's
// net pay per department and a year's net pay per chosen employee. Each report is read with one
// grouped statement; department texts and employee numbers enter it quoted.

// The department a stored 部门 text ("code>>name") shows: the name, or "未知" when the text has no ">>".
QString departmentLabel(const QString& stored);

// A year's sum as the yearly reports show it: rounded to cents first, so that ten rows of 3000.10
// make 30001 and not 30000, then cut to whole yuan toward zero (1234.56 gives 1234).
qint64 wholeYuan(double sum);

// An item of the monthly report: a salary slot in use (a04, which holds text, never).
struct ReportItem {
    QString name;    // 名称
    QString field;   // 字段名, "a01" … "a45"
};

// The sums of one month per stored department text, in the order the database groups them.
struct DepartmentMonthlyReport {
    struct Row {
        QString department;     // the stored text, code and name
        QList<double> amounts;  // one per earning, then per deduction, then 实发工资; rounded to cents
    };
    bool ok = false;            // false when the items or the sums could not be read
    QList<ReportItem> earnings;      // 属性 "应发"
    QList<ReportItem> deductions;    // every other 属性
    QList<Row> rows;
    QList<double> totals;       // per column, the sum of the amounts shown above it
};
DepartmentMonthlyReport departmentMonthlyReport(const QDate& month);

// Twelve months of net pay and their total, each month's sum cut as wholeYuan.
struct YearlyAmounts {
    std::array<qint64, 12> months{};
    qint64 total = 0;           // the sum of the twelve cut values
    void add(int month, qint64 amount);
};

// Every department text ever stored in 员工工资, also those that have no pay in the year; a
// department renamed since appears once per stored text.
struct DepartmentYearlyReport {
    struct Row {
        QString department;     // the stored text
        QString label;          // departmentLabel of it
        YearlyAmounts amounts;
    };
    bool ok = false;
    QList<Row> rows;            // in the order of the stored texts
    YearlyAmounts totals;       // the column sums of the rows
};
DepartmentYearlyReport departmentYearlyReport(int year);

// An employee chosen for the employee yearly report.
using ChosenEmployee = employees::ChosenEmployee;

// One row per chosen employee, in the order given; one who has no pay in the year has a row of 0.
struct EmployeeYearlyReport {
    struct Row {
        ChosenEmployee employee;
        YearlyAmounts amounts;
    };
    bool ok = false;
    int year = 0;
    QList<Row> rows;
    YearlyAmounts totals;
};
// `progress` hears each employee's row filled as (k, count).
EmployeeYearlyReport employeeYearlyReport(const QList<ChosenEmployee>& employees, int year,
                                          const std::function<void(int done, int total)>& progress = {});

}  // namespace payroll
