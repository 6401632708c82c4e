/*
 * Reads and writes the contract and probation columns of 员工列表 for employed staff. Every listing
 * goes through load. load joins the fixed select, the active-employee condition, an optional extra
 * condition and an order, then turns each row into a ContractRow. queryContracts turns the
 * one-field query into such a condition, or returns an empty result when the query can select
 * nobody. saveContract writes one row back by ID with bound values.
 */
#include "employees/Contracts.h"

#include "data/Comparisons.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "organization/Departments.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// load reads these ten columns as fields 1 to 10, in this order. The where clause ends with the
// active-employee condition, so further conditions can follow with "and".
const QString kSelect = u"select ID,编号,姓名,部门名称,合同类别,合同起始日,合同终止日,是否试用,试用起始日,试用终止日 "
                        u"from 员工列表 where "_s + data::activeEmployeeCondition();
// Text and probation queries sort by number; lists, department queries and date queries sort by
// ID.
const QString kByNumber = u" order by 部门编号,编号"_s;
const QString kById = u" order by 部门编号,ID"_s;

// The date of a date field; invalid for the empty date and for none.
QDate dateOf(const data::Field& field)
{
    // Both the empty date and a missing value give an empty display date, and so an invalid QDate.
    return data::displayDate(field).isEmpty() ? QDate() : field.toDate().date;
}

// The employed staff that also meet the condition (none: all of them), in the given order.
QList<ContractRow> load(const QString& condition, const QString& order)
{
    QList<ContractRow> rows;
    // An empty condition adds nothing, leaving only the active-employee filter.
    data::RecordSet rs = data::mainDb().query(kSelect + (condition.isEmpty() ? QString() : u" and " + condition) + order);
    for (rs.first(); !rs.atEnd(); rs.next()) {
        rows << ContractRow{rs.field(1).toInt(),     rs.field(2).toText(), rs.field(3).toText(),
                            rs.field(4).toText(),    rs.field(5).toText(), dateOf(rs.field(6)),
                            dateOf(rs.field(7)),     rs.field(8).toBool(), dateOf(rs.field(9)),
                            dateOf(rs.field(10))};
    }
    rs.close();
    return rows;
}

// An emptied date is stored as the empty date.
QDate storedDate(const QDate& date)
{
    // Clearing a date in the list stores 1900-01-01, which the listing reads back as an empty
    // date.
    return date.isValid() ? date : QDate(1900, 1, 1);
}

}  // namespace

QList<ContractRow> listContracts()
{
    return load({}, kById);
}

QList<ContractRow> listDepartmentContracts(const QString& departmentCode)
{
    return load(organization::departmentCondition(departmentCode, u"部门编号"_s), kById);
}

QList<ContractRow> queryContracts(const ContractQuery& query)
{
    // A word that is no comparison word yields nobody.
    const std::optional<QString> op = data::sqlComparison(query.comparison);
    if (!op)
        return {};
    const bool like = *op == u"like";
    const QString value = query.value.trimmed();
    switch (query.field) {
    case ContractField::Name:
    case ContractField::ShortCode:
    case ContractField::Type: {
        const QString column = query.field == ContractField::Name        ? u"姓名"_s
                               : query.field == ContractField::ShortCode ? u"简码"_s
                                                                         : u"合同类别"_s;
        // 近似于 becomes a prefix match: the value 张 gives like '张%'.
        if (like)
            return load(column + u" like " + data::sqlQuote(value + u'%'), kByNumber);
        return load(column + *op + data::sqlQuote(value), kByNumber);
    }
    case ContractField::Department: {
        // The code of "code>>name"; 近似于 takes the departments below it along.
        const QString code = value.section(u">>"_s, 0, 0);
        if (like)
            return load(organization::departmentCondition(code, u"部门编号"_s), kById);
        return load(u"部门编号" + *op + data::sqlQuote(code), kById);
    }
    case ContractField::Start:
    case ContractField::End: {
        // A date field needs a valid date and cannot use 近似于.
        if (!query.date.isValid() || like)
            return {};
        const QString column = query.field == ContractField::Start ? u"合同起始日"_s : u"合同终止日"_s;
        return load(column + *op + data::sqlDateLiteral(query.date), kById);
    }
    case ContractField::Probation: {
        // Matching ignores case, so TRUE and False both work; any other text lists nobody.
        const bool yes = value.compare(u"true", Qt::CaseInsensitive) == 0;
        if (!yes && value.compare(u"false", Qt::CaseInsensitive) != 0)
            return {};
        return load(u"是否试用" + (like ? u"="_s : *op) + data::sqlBool(yes), kByNumber);
    }
    }
    // Reached only for a field value outside the enum.
    return {};
}

bool saveContract(const ContractChange& change)
{
    data::MainDb& db = data::mainDb();
    const QVariantList values = {change.type,
                                 storedDate(change.start),
                                 storedDate(change.end),
                                 change.probation,
                                 storedDate(change.probationStart),
                                 storedDate(change.probationEnd),
                                 change.id};
    // The seven values bind in the order of the placeholders. Success needs exactly one changed
    // row, so an ID that matches no row gives false.
    return db.execute(u"update 员工列表 set 合同类别=?,合同起始日=?,合同终止日=?,是否试用=?,试用起始日=?,试用终止日=? "
                      u"where ID=?"_s,
                      values)
        && db.changes() == 1;
}

}  // namespace employees
