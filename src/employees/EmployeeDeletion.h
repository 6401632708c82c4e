#pragma once

#include <QString>

class QWidget;

namespace employees {

// Deletes an employee and every row recorded about him — all ten kinds of sub-records, departures
// and reinstatements, custom values, attendance and absences, fixed and monthly salary — in one
// transaction. On failure nothing is deleted and *failedTable names the table whose statement
// failed. A table without rows of his is no failure.
bool deleteEmployeeEverywhere(qint64 id, const QString& number, QString* failedTable);

struct ListedEmployee;

// 删除员工 for the employee selected in the main list: asks, deletes, logs and takes his row out,
// or names the table that failed.
void confirmAndDeleteEmployee(QWidget* parent, const ListedEmployee& employee);

}  // namespace employees
