/*
 * Records an employee's job change, post transfer, departure or reinstatement as a history row
 * plus an update of 员工列表, handing both to the sub-record store in one call so that they succeed or
 * fail together. Job and post changes go through addSubRecord with an EmployeeSync from the sync
 * helpers. Departures and reinstatements build their own insert and update statements and go
 * through writeRecord. Each store outcome is translated to a MoveResult, and department texts are
 * split on ">>" before anything is written.
 */
#include "employees/PositionChanges.h"

#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/SubRecordStore.h"
#include "employees/SubRecords.h"

#include <QStringList>
#include <cmath>

namespace employees {
namespace {

using data::sqlQuote;

// SyncFailed leaves the switch and reaches the final return, so every failure of the employee
// update reports EmployeeFailed.
MoveResult moveResult(StoreResult result)
{
    switch (result) {
    case StoreResult::Done:
        return MoveResult::Written;
    case StoreResult::RecordFailed:
        return MoveResult::RecordFailed;
    case StoreResult::SyncFailed:
        break;
    }
    return MoveResult::EmployeeFailed;
}

// The history row and the employee's row are stored together or not at all.
MoveResult writeTogether(const QString& insert, const QString& update)
{
    return moveResult(writeRecord(insert, {}, EmployeeSync{update, {}}));
}

QString whereNumber(const QString& number)
{
    return u" where 编号=" + sqlQuote(number);
}

}  // namespace

bool splitDepartment(const QString& text, QString* code, QString* name)
{
    // Only the first two pieces are used: "01>>Sales>>x" gives code 01 and name Sales, "01>>"
    // gives code 01 and an empty name, and text without ">>" leaves both outputs untouched.
    const QStringList parts = text.split(u">>"_qs);
    if (parts.size() < 2)
        return false;
    *code = parts[0];
    *name = parts[1];
    return true;
}

MoveResult addPositionChange(const PositionChange& change)
{
    const bool job = change.kind == PositionChangeKind::Job;
    EmployeeSync sync;
    if (job) {
        sync = syncPostByNumber(change.employeeNumber, change.after);
    } else {
        QString code;
        QString name;
        if (!splitDepartment(change.after, &code, &name))
            return MoveResult::RecordFailed;
        sync = syncDepartmentByNumber(change.employeeNumber, code, name);
    }
    const SubRecordValues record{{data::sqlDateText(change.date), change.reason, change.before, change.after,
                                  change.wageBefore, change.wageAfter},
                                 {}};
    // The kind number follows the change, 4 for a job change and 5 for a post transfer; the
    // employee update travels in the same store call, and no new ID is requested.
    return moveResult(addSubRecord(*subRecordKind(job ? 4 : 5), change.employeeNumber, record, sync, nullptr));
}

MoveResult recordDeparture(const Departure& d)
{
    const QString insert = u"insert into 员工离职(离职性质,离职日期,停薪日期,离职原因,离职单号,员工编号) values("
        + sqlQuote(d.kind) + u',' + data::sqlDate(d.leaveDate) + u',' + data::sqlDate(d.payStopDate) + u','
        + sqlQuote(d.reason) + u',' + sqlQuote(d.formNumber) + u',' + sqlQuote(d.employeeNumber) + u')';
    // Only 状态 changes here; the department and post stay as they were.
    const QString update = u"update 员工列表 set 状态='离职'" + whereNumber(d.employeeNumber);
    return writeTogether(insert, update);
}

MoveResult recordReinstatement(const Reinstatement& r)
{
    QString code;
    QString name;
    if (!splitDepartment(r.newDepartment, &code, &name))
        return MoveResult::RecordFailed;
    const QString insert = u"insert into 员工复职(原部门,原职务,现部门,现职务,复职时间,复职原因,复职单号,员工编号) values("
        + sqlQuote(r.formerDepartment) + u',' + sqlQuote(r.formerPost) + u',' + sqlQuote(r.newDepartment) + u','
        + sqlQuote(r.newPost) + u',' + data::sqlDate(r.date) + u',' + sqlQuote(r.reason) + u','
        + sqlQuote(r.formNumber) + u',' + sqlQuote(r.employeeNumber) + u')';
    // The employee gets the active status, the split department code and name, and the new post;
    // 入本单位时间 is added only when the reinstatement date counts as the joining date.
    QString update = u"update 员工列表 set 状态=" + sqlQuote(QString::fromUtf16(data::kActiveStatus)) + u",部门编号=" + sqlQuote(code) + u",部门名称=" + sqlQuote(name)
        + u",职务=" + sqlQuote(r.newPost);
    if (r.dateIsJoiningDate)
        update += u",入本单位时间=" + data::sqlDate(r.date);
    update += whereNumber(r.employeeNumber);
    return writeTogether(insert, update);
}

}  // namespace employees
