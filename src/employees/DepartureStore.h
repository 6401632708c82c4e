#pragma once

#include "employees/PositionChanges.h"

namespace employees {

// A departure or a reinstatement as one action: its form number, read in the same transaction
// that writes the form, the history row, the employee's row and the entry in the program log, all
// stored or none.

// Which step stopped the action; the transaction has been rolled back by then.
enum class DepartureStep {
    Written,
    FormNumberFailed,   // the forms' numbers could not be read (reported by the data layer)
    RecordFailed,       // the history row (or the transaction's start)
    EmployeeFailed,     // the employee's row (or the commit)
    LogFailed,          // the entry in the program log
};

struct DepartureOutcome {
    DepartureStep step = DepartureStep::Written;
    QString formNumber;   // the form's number when written
};

// Numbers and records the departure (its formNumber is ignored) and logs
// "操作<employeeName>离职成功！".
DepartureOutcome storeDeparture(Departure departure, const QString& employeeName);
// Numbers and records the reinstatement (its formNumber is ignored) and logs
// "操作<employeeName>复职成功！".
DepartureOutcome storeReinstatement(Reinstatement reinstatement, const QString& employeeName);

}  // namespace employees
