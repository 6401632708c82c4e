#pragma once

#include <QString>

namespace employees {

// The employee a deletion removes, as the list shows him.
struct EmployeeToDelete {
    qint64 id = 0;
    QString number;
    QString name;
};

// Which step stopped a deletion; nothing has been deleted by then.
struct EmployeeDeletionResult {
    enum class Step {
        Done,
        TableFailed,   // the statement on failedTable (or the transaction's start or commit)
        LogFailed,     // the entry in the program log
    };
    Step step = Step::Done;
    QString failedTable;
};

// Deletes an employee and every row recorded about him — all ten kinds of sub-records, departures
// and reinstatements, custom values, attendance and absences, fixed and monthly salary — and logs
// "成功删除员工<name>！", in one transaction. A table without rows of his is no failure.
EmployeeDeletionResult deleteEmployeeEverywhere(const EmployeeToDelete& employee);

}  // namespace employees
