/*
 * Holds the filters and the sort of the employee list and turns them into SQL on 员工列表. The setters
 * check column names against the known employee columns and refuse without changing anything.
 * selectionSql joins one condition for each filter that is set with "and", then builds an order by
 * that always ends on ID. shortCodeOrNameCondition is the shared prefix search that findEmployees
 * and the selection both use.
 */
#include "employees/EmployeeSelection.h"

#include "data/ChineseOrder.h"
#include "data/EmployeeColumns.h"
#include "data/SqlText.h"
#include "organization/Departments.h"

using namespace Qt::StringLiterals;

namespace employees {
namespace {

bool isListColumn(const QString& name)
{
    // ID is accepted in its own right, next to the columns that employeeColumn knows.
    return name == u"ID" || data::employeeColumn(name) != nullptr;
}

bool hasWildcard(const QString& text)
{
    return text.contains(u'%') || text.contains(u'_');
}

// `like` alone reads % and _ in the value as wildcards; then the column must also begin with the
// value as written.
QString beginsWith(const QString& column, const QString& prefix, const QString& likeCondition)
{
    if (!hasWildcard(prefix))
        return likeCondition;
    // A literal prefix match guards against wildcards in the value. For example, a code of "A_1"
    // gives "(<like condition> and instr(部门编号,'A_1')=1)", so a value such as "AB1" no longer
    // matches.
    return u'(' + likeCondition + u" and instr(" + column + u',' + data::sqlQuote(prefix) + u")=1)";
}

// What a column sorts by: the dates of probation only while on probation, as the list shows them.
QString sortKey(const QString& column)
{
    // iif yields null while 是否试用 is false, so the stale probation dates of former trainees do not
    // spread them through the order.
    if (column == u"试用起始日" || column == u"试用终止日")
        return u"iif(是否试用=true, " + column + u", null)";
    const data::EmployeeColumn* known = data::employeeColumn(column);
    if (known && known->kind == data::ColumnKind::Text)
        return data::chineseOrder(column);
    return column;
}

}  // namespace

bool EmployeeSelection::setCategory(const QString& column, const QString& value)
{
    // Only text columns are accepted as a category column.
    if (!data::isEmployeeColumn(column.toStdU16String(), data::ColumnKind::Text))
        return false;
    m_category = Category{column, value};
    return true;
}

bool EmployeeSelection::setCondition(const jet::Expression& condition, QString* error)
{
    if (!condition.ok()) {
        if (error)
            *error = condition.error();
        return false;
    }
    // The first name that is not a list column stops the check, and the earlier condition is kept.
    for (const QString& name : condition.names()) {
        if (!isListColumn(name)) {
            if (error)
                *error = unknownColumnMessage(name);
            return false;
        }
    }
    m_condition = condition;
    return true;
}

bool EmployeeSelection::setSort(const QList<SortKey>& keys)
{
    // 照片 is a list column but is never accepted as a sort key.
    for (const SortKey& key : keys)
        if (!isListColumn(key.column) || key.column == u"照片")
            return false;
    m_sort = keys;
    return true;
}

EmployeeSelection EmployeeSelection::unsorted() const
{
    EmployeeSelection copy = *this;
    copy.clearSort();
    return copy;
}

QString SelectionSql::whereAndOrder() const
{
    return condition.isEmpty() ? order : u"where " + condition + u' ' + order;
}

SelectionSql selectionSql(const EmployeeSelection& selection)
{
    QStringList parts;
    if (selection.status)
        parts << (*selection.status == data::kActiveStatus ? data::activeEmployeeCondition()
                                                           : u"状态=" + data::sqlQuote(*selection.status));
    const QString code = selection.departmentCode;
    const QString department = organization::departmentCondition(code, u"部门编号"_s);
    if (!department.isEmpty())
        parts << beginsWith(u"部门编号"_s, code, department);
    if (const QString search = shortCodeOrNameCondition(selection.searchPrefix); !search.isEmpty())
        parts << search;
    if (selection.joinedSince)
        parts << u"入本单位时间>=" + data::sqlDateLiteral(*selection.joinedSince);
    // For example, an end day D becomes "入本单位时间<D+1", so an entry at noon on day D is still
    // included.
    if (selection.joinedUntil)   // before the next day: a time of day on the last day counts
        parts << u"入本单位时间<" + data::sqlDateLiteral(selection.joinedUntil->addDays(1));
    if (selection.onProbationOn) {
        // Probation dates stay on the record after probation ends; only the flag says who is on it.
        const QString day = data::sqlDateLiteral(*selection.onProbationOn);
        parts << u"是否试用=true and 试用起始日<=" + day + u" and 试用终止日>=" + day;
    }
    if (!selection.certificateKind.isEmpty())
        parts << u"编号 in (select 员工编号 from 证件资料 where 证件名称=" + data::sqlQuote(selection.certificateKind)
                + u')';
    if (selection.ids) {
        QStringList numbers;
        for (qint64 id : *selection.ids)
            numbers << QString::number(id);
        // An empty ID list becomes "1=0", which matches nobody.
        parts << (numbers.isEmpty() ? u"1=0"_s : u"ID in (" + numbers.join(u',') + u')');
    }
    if (const auto& category = selection.category())
        parts << data::sqlBeginsWith(category->column, category->value);
    if (const auto& condition = selection.condition())
        parts << u'(' + condition->jetText() + u')';

    SelectionSql sql;
    sql.condition = parts.join(u" and ");
    QStringList keys;
    bool byId = false;
    for (const EmployeeSelection::SortKey& key : selection.sort()) {
        keys << sortKey(key.column) + (key.ascending ? QString() : u" desc"_s);
        // When ID is already one of the keys, no extra ID key is added.
        byId = byId || key.column == u"ID";
    }
    // Equal keys keep the order of the IDs, in the direction of the first key.
    if (!byId)
        keys << (selection.sort().isEmpty() || selection.sort().first().ascending ? u"ID"_s : u"ID desc"_s);
    sql.order = u"order by " + keys.join(u", ");
    return sql;
}

QString shortCodeOrNameCondition(const QString& prefix, bool matchNumber)
{
    if (prefix.isEmpty())
        return {};
    // The brackets keep the alternatives together when the result is joined with "and"; 编号 is
    // added as a third alternative only when matchNumber is true.
    return u'(' + data::sqlBeginsWith(u"简码"_s, prefix) + u" or " + data::sqlBeginsWith(u"姓名"_s, prefix)
        + (matchNumber ? u" or " + data::sqlBeginsWith(u"编号"_s, prefix) : QString()) + u')';
}

QString unknownColumnMessage(const QString& name)
{
    return u"条件中的“" + name + u"”不是员工列表的字段。";
}

}  // namespace employees
