/*
 * Reads the record cards of a selection's employees. It selects every 员工列表 column in the
 * selection's order, converts the card fields to printable text and adds the photo. It builds the
 * work-history and certificate texts with one query each per employee, keyed by 编号. Each card goes
 * to the callback as soon as it is complete. A count query runs only when a progress callback
 * wants a total.
 */
#include "employees/EmployeeCardData.h"

#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/EmployeeSelection.h"

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// A value as the card prints it: dates as date texts, the empty date left empty.
QString cardText(const data::Field& field)
{
    // Date-time fields go through displayDate, which leaves the empty date empty; all other fields
    // are plain text.
    return field.type() == data::Field::Type::DateTime ? data::displayDate(field) : field.toText();
}

QString workHistory(const QString& number)
{
    data::RecordSet rs = data::mainDb().query(
        u"select 开始时间,结束时间,所在单位,岗位职称,担任职务,证明人 from 工作经历 where 员工编号=" + data::sqlQuote(number)
        + u" order by ID");
    QString text;
    // Each history row becomes one line, such as start至end,单位岗位职称,职务；. The unit and title are
    // joined with no separator between them.
    for (rs.first(); !rs.atEnd(); rs.next())
        text += cardText(rs.field(1)) + u"至" + cardText(rs.field(2)) + u"," + rs.field(3).toText() + rs.field(4).toText()
            + u"," + rs.field(5).toText() + u"；\n";
    rs.close();
    return text;
}

QString certificates(const QString& number)
{
    data::RecordSet rs = data::mainDb().query(u"select 证件名称,证件号,发证单位,发证日期,有效日期 from 证件资料 where 员工编号="
                                              + data::sqlQuote(number) + u" order by ID");
    QString text;
    // Each certificate becomes one line with its own captions; both dates are printed as card
    // dates.
    for (rs.first(); !rs.atEnd(); rs.next())
        text += u"证件：" + rs.field(1).toText() + u",编号：" + rs.field(2).toText() + u",发证单位：" + rs.field(3).toText()
            + u",发证日期：" + cardText(rs.field(4)) + u",有效日期：" + cardText(rs.field(5)) + u"；\n";
    rs.close();
    return text;
}

}  // namespace

bool readEmployeeCards(const EmployeeSelection& selection, const std::function<void(const EmployeeCardData&)>& card,
                       const std::function<void(int done, int total)>& progress)
{
    const SelectionSql sql = selectionSql(selection);
    int total = 0;
    if (progress) {
        // Uses the same condition as the main query, so the total matches the cards read. When the
        // count cannot be read, the total stays 0.
        data::RecordSet count = data::mainDb().query(u"select count(*) from 员工列表 " + (sql.condition.isEmpty() ? QString() : u"where " + sql.condition));
        if (count.first())
            total = int(count.field(1).toInt());
        count.close();
    }
    data::RecordSet rs =
        data::mainDb().query(u"select " + data::employeeColumnNames().join(u',') + u" from 员工列表 " + sql.whereAndOrder());
    // Only a main query that cannot be read gives false; the counts and sub-queries are not
    // checked.
    if (!rs.isValid())
        return false;
    int done = 0;
    // One value is reused for every employee: each card field and the other three members are
    // assigned again on each row, so nothing carries over from the previous card.
    EmployeeCardData data;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        for (const CardCell& cell : kCardCells) {
            const QString field = QString::fromUtf16(cell.field);
            data.fields.insert(field, cardText(rs.field(field)));
        }
        data.photo = rs.field(u"照片"_qs).toBytes();
        const QString number = rs.field(u"编号"_qs).toText();
        data.workHistory = workHistory(number);
        data.certificates = certificates(number);
        // The card is handed on before progress runs, so progress(n, total) is heard after the
        // n-th card has been handled.
        card(data);
        if (progress)
            progress(++done, total);
    }
    rs.close();
    return true;
}

}  // namespace employees
