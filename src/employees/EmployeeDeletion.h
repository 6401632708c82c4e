#pragma once

#include <QString>

namespace employees {

// Deletes an employee and every row recorded about him — all ten kinds of sub-records, departures
// and reinstatements, custom values, attendance and absences, fixed and monthly salary — in one
// transaction. On failure nothing is deleted and *failedTable names the table whose statement
// failed. A table without rows of his is no failure.
bool deleteEmployeeEverywhere(qint64 id, const QString& number, QString* failedTable);

}  // namespace employees
