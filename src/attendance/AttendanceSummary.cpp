/*
 * Builds read-only queries over 考勤记录 and 员工列表 and turns each result set into the plain structs
 * declared in AttendanceSummary.h. summariseMonths groups a range of months per employee,
 * department and category. reportEmployees lists the active employees, and employeeYear places one
 * employee's rows into a twelve-slot array by month. Each function walks its RecordSet to the end
 * and then checks failed(), so a read that breaks partway gives nullopt rather than a partial
 * list.
 */
#include "attendance/AttendanceSummary.h"

#include "attendance/AttendanceMonth.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "organization/Departments.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

// Wraps each column in sum() and joins them with commas, so {a,b} gives "sum(a),sum(b)". The
// list's order is the order in which summariseMonths reads the fields back.
QString sums(const QStringList& columns)
{
    QStringList out;
    for (const QString& column : columns)
        out << u"sum("_s + column + u')';
    return out.join(u',');
}

}  // namespace

std::optional<QList<RegisterRow>> summariseMonths(const QDate& from, const QDate& to, const RegisterFilter& filter)
{
    static const QString keys = u"员工ID,编号,姓名,部门,员工类别"_s;
    // Both bounds are moved to the first day of their month, so a range from 15 January to 20
    // March selects 月份 from 1 January to 1 March inclusive.
    QString sql = u"select "_s + keys + u',' + sums(QStringList{u"本月天数"_s} + itemColumns() + QStringList{u"本月结余"_s, u"初始结余"_s})
        + u" from 考勤记录 where (月份 between "_s + data::sqlDateLiteral(firstDayOfMonth(from)) + u" and "_s
        + data::sqlDateLiteral(firstDayOfMonth(to)) + u')';
    if (const QString department = organization::departmentCondition(filter.departmentCode, u"部门"_s);
        !department.isEmpty())
        sql += u" and "_s + department;
    if (!filter.namePrefix.isEmpty())
        sql += u" and 姓名 like "_s + data::sqlQuote(filter.namePrefix + u'%');
    // Grouping by all five keys is what splits an employee whose department or category changed
    // within the range. Ordering by the same keys puts 员工ID first.
    sql += u" group by "_s + keys + u" order by "_s + keys;

    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<RegisterRow> rows;
    // Fields are 1-based and follow the select. Fields 1–5 are the keys, 6 is the summed 本月天数, and
    // 7–20 are items a … n. 本月结余 is 21 (7 + 14) and 初始结余 is 22 (8 + 14). The row's id stays 0.
    for (; !rs.atEnd(); rs.next()) {
        RegisterRow row;
        row.employeeId = rs.field(1).toInt();
        row.number = rs.field(2).toText();
        row.name = rs.field(3).toText();
        row.department = rs.field(4).toText();
        row.category = rs.field(5).toText();
        row.days = rs.field(6).toNumber();
        for (int item = 1; item <= kItemCount; ++item)
            row.items[size_t(item - 1)] = rs.field(6 + item).toNumber();
        row.balance = rs.field(7 + kItemCount).toNumber();
        row.initialBalance = rs.field(8 + kItemCount).toNumber();
        rows << row;
    }
    if (rs.failed())
        return std::nullopt;
    return rows;
}

std::optional<QList<ReportEmployee>> reportEmployees(const QString& search)
{
    // shortCodeOrNameCondition supplies its own leading " and ", so an empty search leaves only
    // the active-employee condition.
    QString sql = u"select ID,编号,姓名,员工类别,部门名称 from 员工列表 where "_s + data::activeEmployeeCondition();
    sql += shortCodeOrNameCondition(search);
    sql += u" order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<ReportEmployee> employees;
    for (; !rs.atEnd(); rs.next())
        employees << ReportEmployee{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(),
                                    rs.field(4).toText(), rs.field(5).toText()};
    if (rs.failed())
        return std::nullopt;
    return employees;
}

std::optional<YearCounts> employeeYear(qint64 employeeId, int year)
{
    const QString sql = u"select 月份,"_s + itemColumns().join(u',') + u",本月结余 from 考勤记录 where 员工ID="_s
        + QString::number(employeeId) + u" and 月份 between "_s + data::sqlDateLiteral(QDate(year, 1, 1)) + u" and "_s
        + data::sqlDateLiteral(QDate(year, 12, 1)) + u" order by 月份"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    YearCounts months;
    for (; !rs.atEnd(); rs.next()) {
        const QDate month = rs.field(1).toDateTime().date();
        // This guard keeps the index below within the requested year. If two rows fall in the same
        // month, the one read later overwrites the earlier one.
        if (month.year() != year)
            continue;
        MonthCounts counts;
        for (int item = 1; item <= kItemCount; ++item)
            counts.items[size_t(item - 1)] = rs.field(1 + item).toNumber();
        counts.balance = rs.field(2 + kItemCount).toNumber();
        months[size_t(month.month() - 1)] = counts;
    }
    if (rs.failed())
        return std::nullopt;
    return months;
}

}  // namespace attendance
