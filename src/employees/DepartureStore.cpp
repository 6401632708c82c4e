/*
 * Stores a departure or a reinstatement as one transaction. numberedAndLogged opens it, reads the
 * next form number, passes it to the record callback, logs the action and commits. The two public
 * functions supply the table, the number column, the log text and a callback that stamps the
 * number into their own copy of the record. Each early return leaves the transaction uncommitted.
 */
#include "employees/DepartureStore.h"

#include "data/DataHelpers.h"
#include "data/Transaction.h"

#include <functional>

namespace employees {
namespace {

// The starting code handed to nextSequentialCode for the form numbers.
const QString kFirstForm = u"00000001"_qs;

// The number is read, the form written and the action logged in one transaction, so that two
// forms never share a number and a form is never left without its log entry.
DepartureOutcome numberedAndLogged(const QString& table, const QString& column, const QString& logEntry,
                                   const std::function<MoveResult(const QString& formNumber)>& record)
{
    data::Transaction transaction;
    // A transaction that cannot start is reported as RecordFailed; nothing has been read or
    // written yet.
    if (!transaction.isOpen())
        return {DepartureStep::RecordFailed, {}};
    // The number is read inside the transaction, so no other form can take it before the commit.
    const QString formNumber = data::nextSequentialCode(table, column, kFirstForm);
    // data::kCodeError marks a number that could not be read.
    if (formNumber == QStringView(data::kCodeError))
        return {DepartureStep::FormNumberFailed, {}};
    switch (record(formNumber)) {
    case MoveResult::Written:
        break;
    case MoveResult::RecordFailed:
        return {DepartureStep::RecordFailed, {}};
    case MoveResult::EmployeeFailed:
        return {DepartureStep::EmployeeFailed, {}};
    }
    if (!data::logAction(logEntry))
        return {DepartureStep::LogFailed, {}};
    // A failed commit is reported as EmployeeFailed, the step the header assigns to it.
    if (!transaction.commit())
        return {DepartureStep::EmployeeFailed, {}};
    // The form number comes back only when all steps are written.
    return {DepartureStep::Written, formNumber};
}

}  // namespace

DepartureOutcome storeDeparture(Departure departure, const QString& employeeName)
{
    // The record is taken by value, so the callback can set its formNumber without touching the
    // caller's copy. The reference capture holds because the callback runs before this call
    // returns.
    return numberedAndLogged(u"员工离职"_qs, u"离职单号"_qs, u"操作" + employeeName + u"离职成功！",
                             [&departure](const QString& formNumber) {
                                 departure.formNumber = formNumber;
                                 return recordDeparture(departure);
                             });
}

DepartureOutcome storeReinstatement(Reinstatement reinstatement, const QString& employeeName)
{
    return numberedAndLogged(u"员工复职"_qs, u"复职单号"_qs, u"操作" + employeeName + u"复职成功！",
                             [&reinstatement](const QString& formNumber) {
                                 reinstatement.formNumber = formNumber;
                                 return recordReinstatement(reinstatement);
                             });
}

}  // namespace employees
