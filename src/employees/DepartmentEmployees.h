#pragma once

#include <QList>
#include <QString>

namespace employees {

// An employee as the selection window lists him: enough to find his rows in other tables.
struct ChosenEmployee {
    qint64 id = 0;
    QString number;   // 编号, by which his pay and attendance rows are found
    QString name;
};

// The employees of the department with this code and every one below it, whatever their status, in
// ID order; the root ("0") and an empty code list every employee. Empty when they cannot be read.
QList<ChosenEmployee> employeesOfDepartment(const QString& code);

}  // namespace employees
