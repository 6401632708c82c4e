/*
 * Builds the payroll reports from the 员工工资 table: per-department sums for one month,
 * per-department whole-yuan totals by month for a year, and per-employee month totals for a year.
 * Every query goes through readAll, which reports a failure either at the start or midway. The two
 * department reports keep no rows after a failed read. Amounts are rounded with roundToCents
 * before they are added. The yearly reports also cut them to whole yuan with wholeYuan and gather
 * them by month in YearlyAmounts.
 */
#include "payroll/PayrollReports.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "payroll/SalarySlots.h"

#include <QHash>
#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

// "月份 between #2024-01-01# and #2024-12-01#": the year's months, so that the index on 月份 serves.
QString yearCondition(int year)
{
    return u"月份 between "_s + data::sqlDateLiteral(QDate(year, 1, 1)) + u" and "_s
        + data::sqlDateLiteral(QDate(year, 12, 1));
}

// The month (1–12) of a stored 月份 that falls in `year`, else 0.
int monthIn(const data::Field& field, int year)
{
    // A field that is not a date gives an invalid QDate and so 0. For example, a 月份 of 2024-03-01
    // gives 3 for year 2024 and 0 for 2023.
    const QDate date = field.toDate().date;
    return date.isValid() && date.year() == year ? date.month() : 0;
}

// Reads the statement to its end through `row`; false when it failed at the start or on the way.
template <typename RowFn>
bool readAll(const QString& sql, RowFn row)
{
    data::RecordSet rs = data::mainDb().query(sql);
    if (!rs.isValid())
        return false;
    for (; !rs.atEnd(); rs.next())
        row(rs);
    // A statement that stops partway returns false even though `row` has already seen some rows;
    // the callers discard or reset what was gathered.
    return !rs.failed();
}

}  // namespace

QString departmentLabel(const QString& stored)
{
    // The text after the first ">>": "总部>>财务" gives 财务, and text without ">>" gives 未知.
    const qsizetype at = stored.indexOf(u">>"_s);
    return at < 0 ? u"未知"_s : stored.mid(at + 2);
}

qint64 wholeYuan(double sum)
{
    // NaN and infinity become 0 rather than reaching the integer conversion.
    if (!std::isfinite(sum))
        return 0;
    // trunc drops the fraction toward zero, so a rounded 12.99 gives 12 and -3.70 gives -3.
    return qint64(std::trunc(roundToCents(sum)));
}

void YearlyAmounts::add(int month, qint64 amount)
{
    // The 0 that monthIn returns for another year lands here and is added to neither a month nor
    // the total.
    if (month < 1 || month > 12)
        return;
    months[month - 1] += amount;
    total += amount;
}

DepartmentMonthlyReport departmentMonthlyReport(const QDate& month)
{
    DepartmentMonthlyReport report;
    // Only slots in use, in ID order; that order fixes the report's columns.
    const QString itemsSql = u"select 名称,字段名,属性 from 工资基础资料 where 是否使用=true order by ID"_s;
    const bool itemsRead = readAll(itemsSql, [&](const data::RecordSet& rs) {
        // Only a slot's own name reaches the statement below; a04 holds text and has no sum.
        const int slot = slotNumber(rs.field(2).toText().trimmed());
        if (slot == 0 || isTextSlot(slot))
            return;
        const ReportItem item{rs.field(1).toText(), slotName(slot)};
        // Any 属性 other than 应发 counts as a deduction.
        if (rs.field(3).toText() == u"应发")
            report.earnings << item;
        else
            report.deductions << item;
    });
    // If the items cannot be read, the report returns before the sum query, with no columns or
    // totals.
    if (!itemsRead)
        return report;

    QStringList sums;
    // The columns are the earnings, then the deductions, then 实发工资. For example, two earnings and
    // one deduction give four columns.
    for (const QList<ReportItem>* items : {&report.earnings, &report.deductions})
        for (const ReportItem& item : *items)
            sums << u"sum("_s + item.field + u')';
    sums << u"sum(实发工资)"_s;
    const int columns = int(sums.size());
    report.totals = QList<double>(columns, 0.0);

    const QString sql = u"select 部门,"_s + sums.join(u',') + u" from 员工工资 where "_s + monthCondition(month)
        + u" group by 部门"_s;
    report.ok = readAll(sql, [&](const data::RecordSet& rs) {
        DepartmentMonthlyReport::Row row;
        // Fields count from 1 here and field 1 is 部门, so column c is read from field c + 2.
        row.department = rs.field(1).toText();
        row.amounts.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // Shown with two decimals, so the totals add the rounded amounts.
            const double shown = roundToCents(rs.field(c + 2).toNumber());
            row.amounts << shown;
            report.totals[c] += shown;
        }
        report.rows << row;
    });
    // Rounded again because adding many cent amounts in double can leave a fraction of a cent.
    for (double& total : report.totals)
        total = roundToCents(total);
    // A read that fails partway drops the rows already gathered.
    if (!report.ok)
        report.rows.clear();
    return report;
}

DepartmentYearlyReport departmentYearlyReport(int year)
{
    DepartmentYearlyReport report;
    QHash<QString, int> rowOf;
    // Every month of every year: a department with no pay in this year still gets its row.
    const QString sql = u"select 部门,月份,sum(实发工资) from 员工工资 group by 部门,月份 order by 部门,月份"_s;
    report.ok = readAll(sql, [&](const data::RecordSet& rs) {
        const QString department = rs.field(1).toText();
        auto found = rowOf.constFind(department);
        // A department's first row fixes its place; the query's order by 部门 sets the order of the
        // rows.
        if (found == rowOf.cend()) {
            found = rowOf.insert(department, int(report.rows.size()));
            report.rows.append({department, departmentLabel(department), {}});
        }
        // Rows from other years have still created the department's row above and add nothing
        // more.
        const int month = monthIn(rs.field(2), year);
        if (month == 0)
            return;
        const qint64 amount = wholeYuan(rs.field(3).toNumber());
        report.rows[*found].amounts.add(month, amount);
        report.totals.add(month, amount);
    });
    // On failure the whole report is reset, rows and totals included.
    if (!report.ok)
        report = {};
    return report;
}

EmployeeYearlyReport employeeYearlyReport(const QList<ChosenEmployee>& employees, int year,
                                          const std::function<void(int done, int total)>& progress)
{
    EmployeeYearlyReport report;
    report.year = year;
    // 编号 compares without case in the table, so the sums are looked up the same way.
    QHash<QString, YearlyAmounts> sums;
    // With no employees there is no query, and the report comes back ok with no rows.
    if (!employees.isEmpty()) {
        QStringList numbers;
        numbers.reserve(employees.size());
        for (const ChosenEmployee& employee : employees)
            numbers << data::sqlQuote(employee.number);
        const QString sql = u"select 编号,月份,sum(实发工资) from 员工工资 where "_s + yearCondition(year)
            + u" and 编号 in ("_s + numbers.join(u',') + u") group by 编号,月份"_s;
        const bool read = readAll(sql, [&](const data::RecordSet& rs) {
            // Keys are case-folded, so 编号 "a01" in the table meets "A01" in the list.
            sums[rs.field(1).toText().toCaseFolded()].add(monthIn(rs.field(2), year),
                                                          wholeYuan(rs.field(3).toNumber()));
        });
        // Returns before ok is set and before any row is added.
        if (!read)
            return report;
    }
    const int count = int(employees.size());
    report.rows.reserve(count);
    for (int k = 0; k < count; ++k) {
        const ChosenEmployee& employee = employees[k];
        // An employee with no pay rows in the year gets a default-constructed YearlyAmounts.
        const YearlyAmounts amounts = sums.value(employee.number.toCaseFolded());
        report.rows.append({employee, amounts});
        // The totals are added month by month, so their yearly total is the sum of the rows'
        // months.
        for (int m = 1; m <= 12; ++m)
            report.totals.add(m, amounts.months[m - 1]);
        // Called after each row with the count so far, from 1 to count.
        if (progress)
            progress(k + 1, count);
    }
    report.ok = true;
    return report;
}

}  // namespace payroll
