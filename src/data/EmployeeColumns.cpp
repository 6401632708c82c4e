/*
 * Answers run-time questions about the kEmployeeColumns table by scanning it in table order. It
 * also builds the SQL condition that selects employees on the staff.
 */
#include "data/EmployeeColumns.h"

#include <algorithm>

namespace data {

// Fails the build if a column is added or dropped without this count changing.
static_assert(std::size(kEmployeeColumns) == 52, "员工列表 has 52 columns");

const EmployeeColumn* employeeColumn(QStringView name)
{
    for (const EmployeeColumn& column : kEmployeeColumns)
        if (QStringView(column.name) == name)
            return &column;
    return nullptr;
}

const QStringList& employeeColumnNames()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList names = [] {
        QStringList all;
        for (const EmployeeColumn& column : kEmployeeColumns)
            all << column.nameText();
        return all;
    }();
    return names;
}

QStringList employeeColumnNames(ColumnKind kind)
{
    QStringList names;
    for (const EmployeeColumn& column : kEmployeeColumns)
        if (column.kind == kind)
            names << column.nameText();
    return names;
}

QList<const EmployeeColumn*> employeeListColumns()
{
    QList<const EmployeeColumn*> listed;
    // ID and 照片 have position 0 and are left out; 备注, at 50, sorts after 学段 at 49.
    for (const EmployeeColumn& column : kEmployeeColumns)
        if (column.listPosition > 0)
            listed << &column;
    std::sort(listed.begin(), listed.end(),
              [](const EmployeeColumn* a, const EmployeeColumn* b) { return a->listPosition < b->listPosition; });
    return listed;
}

QString activeEmployeeCondition(const QString& alias)
{
    // With alias "y" this gives y.状态='在职'; with no alias, 状态='在职'.
    return (alias.isEmpty() ? QString() : alias + u'.') + u"状态='" + QString::fromUtf16(kActiveStatus) + u'\'';
}

}  // namespace data
