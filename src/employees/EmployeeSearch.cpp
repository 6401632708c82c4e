/*
 * Runs the employee search behind the pickers. It reads ID, 编号, 姓名 and 部门名称 of the rows that match
 * shortCodeOrNameCondition, in ID order, into search matches.
 */
#include "employees/EmployeeSearch.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "employees/EmployeeSelection.h"

using namespace Qt::StringLiterals;

namespace employees {

std::optional<QList<EmployeeMatch>> findEmployees(const QString& text, bool matchNumber)
{
    // shortCodeOrNameCondition is empty for empty text, which would leave nothing after "where",
    // so empty text returns an empty list without a query.
    if (text.isEmpty())
        return QList<EmployeeMatch>();
    data::RecordSet rs = data::mainDb().query(u"select ID,编号,姓名,部门名称 from 员工列表 where "_s
                                              + shortCodeOrNameCondition(text, matchNumber) + u" order by ID"_s);
    if (!rs.isValid())
        return std::nullopt;
    QList<EmployeeMatch> found;
    for (rs.first(); !rs.atEnd(); rs.next())
        found.append({rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toText()});
    rs.close();
    return found;
}

}  // namespace employees
