/*
 * Builds the SQL behind the absence list and reads its rows into AbsenceListRow values. Every
 * query starts from kSelect, which joins each registration to its employee and its category.
 * conditionOf then appends one " and (...)" part for each filter field that is set. readRows turns
 * the record set into rows, and gives nullopt when the query is invalid or the read fails partway,
 * so a caller never receives a partial list.
 */
#include "attendance/AbsenceList.h"

#include "attendance/AttendanceMonth.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "organization/Departments.h"

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

// The column order here fixes the field numbers in readRows, counted from 1. For example, field 7
// is q.缺勤时间 and field 8 is l.计时单位, so the two must change together.
const QString kSelect = u"select q.ID,q.员工ID,y.编号,y.姓名,l.名称,l.编号,q.缺勤时间,l.计时单位,q.登记时间,q.终止时间,q.备注 "
                        u"from 员工列表 y,缺勤登记 q,缺勤类别 l where (y.ID=q.员工ID) and (l.编号=q.缺勤类别)"_s;

std::optional<QList<AbsenceListRow>> readRows(const QString& sql)
{
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<AbsenceListRow> rows;
    for (; !rs.atEnd(); rs.next()) {
        AbsenceListRow row;
        row.id = rs.field(1).toInt();
        row.employeeId = rs.field(2).toInt();
        row.number = rs.field(3).toText();
        row.name = rs.field(4).toText();
        row.categoryName = rs.field(5).toText();
        row.categoryCode = rs.field(6).toText();
        row.amount = rs.field(7).toNumber();
        row.unitName = rs.field(8).toText();
        row.start = rs.field(9).toDateTime().date();
        row.end = rs.field(10).toDateTime().date();
        row.note = rs.field(11).toText();
        rows << row;
    }
    // A failure during the loop discards the rows already read.
    if (rs.failed())
        return std::nullopt;
    return rows;
}

QString conditionOf(const AbsenceListFilter& filter)
{
    QString where;
    if (filter.startMonth) {
        // Up to the next month's first day, so that a time of day on the last day still counts.
        const QDate first = firstDayOfMonth(*filter.startMonth);
        where += u" and (q.登记时间>="_s + data::sqlDateLiteral(first) + u" and q.登记时间<"_s
            + data::sqlDateLiteral(first.addMonths(1)) + u')';
    }
    if (filter.overlapFrom)
        where += u" and (q.终止时间>="_s + data::sqlDateLiteral(*filter.overlapFrom) + u')';
    if (filter.overlapTo)
        where += u" and (q.登记时间<"_s + data::sqlDateLiteral(filter.overlapTo->addDays(1)) + u')';
    if (const QString department = organization::departmentCondition(filter.departmentCode, u"y.部门编号"_s);
        !department.isEmpty())
        where += u" and ("_s + department + u')';
    if (filter.employeeId)
        where += u" and (q.员工ID="_s + QString::number(*filter.employeeId) + u')';
    if (!filter.categoryCode.isEmpty())
        where += u" and (q.缺勤类别="_s + data::sqlQuote(filter.categoryCode) + u')';
    // A deductsPay of false still restricts the list, to categories that do not deduct pay; only
    // an unset value adds nothing.
    if (filter.deductsPay)
        where += u" and (l.是否扣薪="_s + data::sqlBool(*filter.deductsPay) + u')';
    return where;
}

}  // namespace

std::optional<QList<AbsenceListRow>> loadAbsenceList(const AbsenceListFilter& filter)
{
    return readRows(kSelect + conditionOf(filter) + u" order by q.ID"_s);
}

std::optional<AbsenceListRow> loadAbsenceRow(qint64 id)
{
    const auto rows = readRows(kSelect + u" and (q.ID="_s + QString::number(id) + u')');
    // Anything other than exactly one row gives nullopt, including no rows when the registration
    // is gone.
    if (!rows || rows->size() != 1)
        return std::nullopt;
    return rows->front();
}

std::optional<AbsenceEmployee> activeEmployeeByNumber(const QString& number)
{
    // An empty number returns before any query runs. When several employees match, the lowest ID
    // is taken.
    if (number.isEmpty())
        return std::nullopt;
    data::RecordSet rs = data::mainDb().query(u"select ID,编号,姓名 from 员工列表 where 编号="_s + data::sqlQuote(number)
                                              + u" and "_s + data::activeEmployeeCondition() + u" order by ID"_s);
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return AbsenceEmployee{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText()};
}

QString amountText(double amount, const QString& unitName)
{
    // The shortest text that reads back as the number: 1.5, 2, never 2.000000.
    return QString::number(amount, 'g', 15) + unitName;
}

}  // namespace attendance
