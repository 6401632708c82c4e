/*
 * Builds the SQL that reads 员工工资 and 工资基础资料 for the salary grids and turns each record into
 * per-column texts and amounts. salaryFilterCondition chains one " and …" clause per non-empty
 * filter part, and monthlySalaryRows appends it to the month condition. The select list is the
 * fixed columns, the 45 slot names and 实发工资, so select position col + 1 is grid column col. Each
 * reader returns nullopt when the query cannot run or reading fails partway.
 */
#include "payroll/SalaryRows.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "payroll/SalarySlots.h"

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

// " and left(部门,2)='01'"; nothing for an empty prefix.
QString leading(const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return {};
    // The prefix length sets how many leading characters are compared, so code "01" matches "01"
    // and "0103" but not "1001".
    return u" and left("_s + column + u',' + QString::number(prefix.size()) + u")="_s + data::sqlQuote(prefix);
}

// " and 编号 like 'e0012%'": the typed beginning, Latin letters in either case; nothing for an
// empty prefix.
QString beginsWith(const QString& column, const QString& prefix)
{
    if (prefix.isEmpty())
        return {};
    return u" and "_s + column + u" like "_s + data::sqlQuote(prefix + u'%');
}

}  // namespace

const QStringList& salaryFixedColumns()
{
    static const QStringList columns{u"ID"_s,   u"编号"_s,   u"姓名"_s,     u"性别"_s,     u"部门"_s,    u"职务"_s,
                                     u"职称"_s, u"身份证"_s, u"银行帐号"_s, u"员工类别"_s, u"工资类别"_s};
    return columns;
}

bool isSalaryAmountColumn(int column)
{
    // slotColumn(0) is 10, which is 工资类别, so every column from 11 on counts except slotColumn(4) =
    // 14 (a04). Column 56, 实发合计, is included.
    return column > slotColumn(0) && column != slotColumn(kTextSlot);
}

std::optional<QList<SalaryItemHeading>> salaryItemHeadings()
{
    const QString sql = u"select 名称,是否使用 from 工资基础资料 order by  ID"_s;
    data::RecordSet rs = data::mainDb().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<SalaryItemHeading> items;
    // Reading stops at 45 items, so extra rows of 工资基础资料 are ignored; fewer rows give a shorter
    // list.
    for (; !rs.atEnd() && items.size() < kSlotCount; rs.next())
        items << SalaryItemHeading{rs.field(1).toText(), rs.field(2).toBool()};
    if (rs.failed())
        return std::nullopt;
    return items;
}

QString salaryFilterCondition(const SalaryFilter& filter)
{
    QString condition = leading(u"部门"_s, filter.departmentCode) + beginsWith(u"编号"_s, filter.numberPrefix)
        + beginsWith(u"姓名"_s, filter.namePrefix) + beginsWith(u"员工类别"_s, filter.staffKindPrefix)
        + beginsWith(u"工资类别"_s, filter.payClassPrefix);
    if (!filter.employeeNumber.isEmpty())
        condition += u" and 编号="_s + data::sqlQuote(filter.employeeNumber);
    return condition;
}

std::optional<QList<MonthlySalaryRow>> monthlySalaryRows(const QDate& month, const SalaryFilter& filter)
{
    QStringList columns = salaryFixedColumns();
    columns += slotNames();
    columns << u"实发工资"_s;
    const QString sql = u"select "_s + columns.join(u',') + u" from 员工工资 where "_s + monthCondition(month)
        + salaryFilterCondition(filter);
    data::RecordSet rs = data::mainDb().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<MonthlySalaryRow> rows;
    for (; !rs.atEnd(); rs.next()) {
        MonthlySalaryRow row;
        row.texts.reserve(kSalaryGridColumns);
        // amounts gets one entry per column up front, so it can be indexed by column. texts is
        // only reserved and grows by one entry per column below.
        row.amounts.resize(kSalaryGridColumns);
        for (int col = 0; col < kSalaryGridColumns; ++col) {
            // Record set fields count from 1, so grid column 0 (ID) is field 1.
            const data::Field field = rs.field(col + 1);
            // An amount column holding a number stores it in amounts and leaves its text empty. A
            // Null amount and any text column keep only their text.
            if (isSalaryAmountColumn(col) && !field.isNull()) {
                row.amounts[col] = field.toNumber();
                row.texts << QString();
            } else {
                row.texts << field.toText();
            }
        }
        rows << std::move(row);
    }
    if (rs.failed())
        return std::nullopt;
    return rows;
}

std::optional<QDate> latestSalaryMonth(const QString& number)
{
    data::RecordSet latest = data::mainDb().query(u"select max(月份) from 员工工资 where 编号="_s + data::sqlQuote(number));
    if (!latest.isValid())
        return std::nullopt;
    // max() over no rows gives Null, so an employee without rows gets an invalid QDate rather than
    // nullopt.
    if (latest.atEnd() || latest.field(1).isNull())
        return QDate();
    return latest.field(1).toDateTime().date();
}

}  // namespace payroll
