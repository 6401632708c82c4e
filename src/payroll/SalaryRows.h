#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace payroll {

// The rows every salary grid shows, read from 员工工资 and 工资基础资料 in the grid's column order.
// Columns: 0 ID (hidden), 1 编号 … 10 工资类别, slot n in column 10 + n, 56 实发合计.

inline constexpr int kSalaryGridColumns = 57;
inline constexpr int kNetPayColumn = 56;
inline int slotColumn(int slot) { return 10 + slot; }
// The columns before the slots, ID to 工资类别, which are also their headings.
const QStringList& salaryFixedColumns();
// True for the columns that hold amounts: every slot but a04 (a text), and 实发合计.
bool isSalaryAmountColumn(int column);

// A salary item as the headings show it: its 名称 and whether it is in use.
struct SalaryItemHeading {
    QString name;
    bool inUse = false;
};
// The items of 工资基础资料 in ID order, one per slot from a01 on; nullopt when they cannot be read.
std::optional<QList<SalaryItemHeading>> salaryItemHeadings();

// Which rows of a month a salary grid shows. Every part given must hold; an empty part does not
// restrict. A department code matches the leading characters exactly, so it takes the department
// and its sub-departments; the other prefixes match as like 'prefix%' does, ignoring the case of
// Latin letters ("e0012" finds E0012).
struct SalaryFilter {
    QString departmentCode;    // 部门 begins with it
    QString numberPrefix;      // 编号 begins with it
    QString namePrefix;        // 姓名 begins with it
    QString staffKindPrefix;   // 员工类别 begins with it
    QString payClassPrefix;    // 工资类别 begins with it
    QString employeeNumber;    // 编号 is exactly it
};

// The condition a filter adds to "where 月份=#K#", beginning with " and "; empty for no filter.
QString salaryFilterCondition(const SalaryFilter& filter);

// One row of 员工工资 in the grid's column order: each column's text, and the amount of each
// amount column that holds one (none for Null).
struct MonthlySalaryRow {
    QStringList texts;
    QList<std::optional<double>> amounts;
};
// The month's rows that pass the filter, in the table's order; nullopt when they cannot be read.
std::optional<QList<MonthlySalaryRow>> monthlySalaryRows(const QDate& month, const SalaryFilter& filter = {});

// The latest month of the employee's salary rows: an invalid date when he has none, nullopt when
// it cannot be read.
std::optional<QDate> latestSalaryMonth(const QString& number);

}  // namespace payroll
