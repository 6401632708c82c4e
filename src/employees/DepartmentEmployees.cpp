/*
 * Reads the employees of a department subtree with one query on 员工列表, narrowed by the department
 * condition and ordered by ID. Any read failure gives an empty list, never a partial one.
 */
#include "employees/DepartmentEmployees.h"

#include "data/MainDb.h"
#include "organization/Departments.h"

using namespace Qt::StringLiterals;

namespace employees {

QList<ChosenEmployee> employeesOfDepartment(const QString& code)
{
    QList<ChosenEmployee> employees;
    const QString condition = organization::departmentCondition(code, u"部门编号"_s);
    // An empty condition drops the where clause, so every employee is listed.
    const QString sql = u"select ID,编号,姓名 from 员工列表"_s + (condition.isEmpty() ? QString() : u" where "_s + condition)
        + u" order by ID"_s;
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(sql);
    if (!rs.isValid())
        return {};
    for (; !rs.atEnd(); rs.next())
        employees.append({rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText()});
    // A failure partway through the rows discards those already read.
    if (rs.failed())
        return {};
    return employees;
}

}  // namespace employees
