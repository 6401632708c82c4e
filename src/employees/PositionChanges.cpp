#include "employees/PositionChanges.h"

#include "data/MainDb.h"
#include "data/SqlText.h"

#include <QStringList>
#include <cmath>

namespace employees {
namespace {

using data::sqlQuote;

// Runs the history insert and the employee update in one transaction. The update must change the
// employee's row: one that matches no row would leave the history without its effect.
MoveResult writeTogether(const QString& insert, const QString& update)
{
    data::MainDb& db = data::mainDb();
    if (!db.beginTransaction())
        return MoveResult::RecordFailed;
    if (!db.execute(insert)) {
        db.rollback();
        return MoveResult::RecordFailed;
    }
    if (!db.execute(update) || db.changes() < 1 || !db.commit()) {
        db.rollback();
        return MoveResult::EmployeeFailed;
    }
    return MoveResult::Written;
}

QString whereNumber(const QString& number)
{
    return u" where 编号=" + sqlQuote(number);
}

}  // namespace

bool splitDepartment(const QString& text, QString* code, QString* name)
{
    const QStringList parts = text.split(u">>"_qs);
    if (parts.size() < 2)
        return false;
    *code = parts[0];
    *name = parts[1];
    return true;
}

std::optional<double> parseWage(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

MoveResult addPositionChange(const PositionChange& change)
{
    const bool job = change.kind == PositionChangeKind::Job;
    QString update;
    if (job) {
        update = u"update 员工列表 set 职务=" + sqlQuote(change.after) + whereNumber(change.employeeNumber);
    } else {
        QString code;
        QString name;
        if (!splitDepartment(change.after, &code, &name))
            return MoveResult::RecordFailed;
        update = u"update 员工列表 set 部门编号=" + sqlQuote(code) + u",部门名称=" + sqlQuote(name)
            + whereNumber(change.employeeNumber);
    }
    const QString insert = (job ? u"insert into 职务变动(变动时间,变动原因,变前职务,变后职务,变前工资,变后工资,员工编号) values("_qs
                                : u"insert into 岗位调动(变动时间,变动原因,变前岗位,变后岗位,变前工资,变后工资,员工编号) values("_qs)
        + data::sqlDate(change.date) + u',' + sqlQuote(change.reason) + u',' + sqlQuote(change.before) + u','
        + sqlQuote(change.after) + u',' + data::sqlNumber(change.wageBefore) + u',' + data::sqlNumber(change.wageAfter)
        + u',' + sqlQuote(change.employeeNumber) + u')';
    return writeTogether(insert, update);
}

MoveResult recordDeparture(const Departure& d)
{
    const QString insert = u"insert into 员工离职(离职性质,离职日期,停薪日期,离职原因,离职单号,员工编号) values("
        + sqlQuote(d.kind) + u',' + data::sqlDate(d.leaveDate) + u',' + data::sqlDate(d.payStopDate) + u','
        + sqlQuote(d.reason) + u',' + sqlQuote(d.formNumber) + u',' + sqlQuote(d.employeeNumber) + u')';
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
    QString update = u"update 员工列表 set 状态='在职',部门编号=" + sqlQuote(code) + u",部门名称=" + sqlQuote(name)
        + u",职务=" + sqlQuote(r.newPost);
    if (r.dateIsJoiningDate)
        update += u",入本单位时间=" + data::sqlDate(r.date);
    update += whereNumber(r.employeeNumber);
    return writeTogether(insert, update);
}

}  // namespace employees
