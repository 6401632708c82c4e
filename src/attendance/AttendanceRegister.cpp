/*
 * Reads and writes the month rows of 考勤记录 and the item settings of 考勤基础资料 through the main
 * database. initialiseMonth replaces a month's rows with one per active employee, addEmployees
 * adds rows for chosen employees at the month's existing starting balance, and storeRowEdit stores
 * one edited row after recompute has derived a (days worked) and 本月结余 from the item flags. Queries
 * give nullopt when the statement or the reading fails, so callers can tell an empty month from an
 * error. Record fields are read 1-based in the column order of rowColumns.
 */
#include "attendance/AttendanceRegister.h"

#include "attendance/AttendanceMonth.h"
#include "data/DataHelpers.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "employees/EmployeeSelection.h"
#include "organization/Departments.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

const QString& rowColumns()
{
    // Built once: the 23-column order that rowOf reads and the grid shows, with the items as
    // columns a … n.
    static const QString columns = u"ID,员工ID,编号,姓名,部门,员工类别,本月天数,"_s + itemColumns().join(u',')
        + u",本月结余,初始结余"_s;
    return columns;
}

RegisterRow rowOf(const data::RecordSet& rs)
{
    RegisterRow row;
    // Field 1 is ID, so item k is field 7+k, and with fourteen items 本月结余 is field 22 and 初始结余
    // field 23.
    row.id = rs.field(1).toInt();
    row.employeeId = rs.field(2).toInt();
    row.number = rs.field(3).toText();
    row.name = rs.field(4).toText();
    row.department = rs.field(5).toText();
    row.category = rs.field(6).toText();
    row.days = rs.field(7).toNumber();
    for (int item = 1; item <= kItemCount; ++item)
        row.items[size_t(item - 1)] = rs.field(7 + item).toNumber();
    row.balance = rs.field(8 + kItemCount).toNumber();
    row.initialBalance = rs.field(9 + kItemCount).toNumber();
    return row;
}

std::optional<QList<RegisterRow>> readRows(const QString& sql)
{
    data::RecordSet rs = db().query(sql);
    // nullopt both on a failed statement and on an error while stepping, so a partial list is
    // never returned.
    if (!rs.isValid())
        return std::nullopt;
    QList<RegisterRow> rows;
    for (; !rs.atEnd(); rs.next())
        rows << rowOf(rs);
    if (rs.failed())
        return std::nullopt;
    return rows;
}

// The insert of initialising and of adding employees: the active employees that `where` picks.
QString insertRows(const QDate& month, double balance, const QString& where)
{
    // 本月天数 and item a (the days worked) both start at the month's length, items b … n at 0 and
    // both balances at `balance`; for May that is 31, 31, thirteen zeros, balance, balance.
    const QString days = QString::number(daysInMonth(month));
    const QString value = data::sqlNumber(balance);
    QStringList zeros;
    for (int item = 2; item <= kItemCount; ++item)
        zeros << u"0"_s;
    // The department is stored as code>>name, which the query window splits at ">>"; `where`
    // follows the active-employee condition directly, so it must be empty or start with " and ".
    return u"insert into 考勤记录(员工ID,编号,姓名,部门,员工类别,月份,本月天数,"_s + itemColumns().join(u',')
        + u",本月结余,初始结余) select ID,编号,姓名,部门编号&'>>'&部门名称,员工类别,"_s + data::sqlQuote(monthKey(month))
        + u',' + days + u',' + days + u',' + zeros.join(u',') + u',' + value + u',' + value
        + u" from 员工列表 where "_s + data::activeEmployeeCondition() + where + u" order by 部门编号,ID"_s;
}

QString idList(const QList<qint64>& ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// Writes one flag or name per item and the program log's entry in one transaction.
bool saveEachItem(const QList<AttendanceItem>& items, const QString& sql,
                  const std::function<QVariantList(const AttendanceItem&)>& values, const QString& logEntry)
{
    data::Transaction transaction;
    if (!transaction.isOpen())
        return false;
    for (const AttendanceItem& item : items) {
        // Item 1 is never written, whatever the list holds.
        if (item.id <= 1)
            continue;
        QVariantList bound = values(item);
        // The id goes last to bind the trailing "where ID=?".
        bound << item.id;
        // Returning here leaves the transaction uncommitted.
        if (!db().execute(sql, bound))
            return false;
    }
    // The log entry is written inside the same transaction, before the commit.
    return data::logActionStep(logEntry) && transaction.commit();
}

}  // namespace

QStringList itemColumns()
{
    QStringList columns;
    for (int item = 1; item <= kItemCount; ++item)
        columns << itemColumn(item);
    return columns;
}

QString shortCodeOrNameCondition(const QString& search)
{
    const QString condition = employees::shortCodeOrNameCondition(search);
    // Prefixed with " and " so it can be appended to a where clause; an empty condition stays
    // empty.
    return condition.isEmpty() ? QString() : u" and "_s + condition;
}

QString itemColumn(int item)
{
    // Item 1 is column a and item 14 column n.
    return QString(QChar(u'a' + (item - 1)));
}

std::optional<QList<AttendanceItem>> readItems()
{
    const QString sql = u"select ID,名称,是否使用,是否减,是否减一 from 考勤基础资料 order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<AttendanceItem> items;
    for (; !rs.atEnd(); rs.next())
        items << AttendanceItem{int(rs.field(1).toInt()), rs.field(2).toText(), rs.field(3).toBool(),
                                rs.field(4).toBool(), rs.field(5).toBool()};
    if (rs.failed())
        return std::nullopt;
    return items;
}

bool saveItemNames(const QList<AttendanceItem>& items)
{
    return saveEachItem(items, u"update 考勤基础资料 set 是否使用=?,名称=? where ID=?"_s,
                        [](const AttendanceItem& item) { return QVariantList{item.inUse, item.name}; },
                        u"更新考勤基础资料成功！"_s);
}

bool saveItemFlags(const QList<AttendanceItem>& items)
{
    return saveEachItem(items, u"update 考勤基础资料 set 是否减=?,是否减一=? where ID=?"_s,
                        [](const AttendanceItem& item) { return QVariantList{item.fromWorked, item.fromBalance}; },
                        u"更新自定义公式成功！"_s);
}

void recompute(RegisterRow& row, const QList<AttendanceItem>& items)
{
    double worked = row.days;
    double balance = row.initialBalance;
    for (const AttendanceItem& item : items) {
        // Item 1 is the result rather than an input, and ids out of range are ignored.
        if (item.id < 2 || item.id > kItemCount)
            continue;
        const double days = row.items[size_t(item.id - 1)];
        if (item.fromWorked)
            worked -= days;
        if (item.fromBalance)
            balance -= days;
    }
    // With 31 days, 初始结余 5 and item c = 2 flagged for both, a becomes 29 and 本月结余 3.
    row.items[0] = worked;
    row.balance = balance;
}

std::optional<QList<RegisterRow>> loadRegister(const QDate& month, const RegisterFilter& filter)
{
    QString sql = u"select "_s + rowColumns() + u" from 考勤记录 where "_s + monthCondition(month);
    // The department filter is added only when departmentCondition gives a condition for the code.
    if (const QString department = organization::departmentCondition(filter.departmentCode, u"部门"_s);
        !department.isEmpty())
        sql += u" and "_s + department;
    if (!filter.namePrefix.isEmpty())
        sql += u" and 姓名 like "_s + data::sqlQuote(filter.namePrefix + u'%');
    sql += u" order by 员工ID,ID"_s;
    return readRows(sql);
}

std::optional<RegisterRow> loadRow(qint64 id)
{
    const auto rows = readRows(u"select "_s + rowColumns() + u" from 考勤记录 where ID="_s + QString::number(id));
    // No row and several rows with that ID both give nullopt.
    if (!rows || rows->size() != 1)
        return std::nullopt;
    return rows->front();
}

std::optional<int> monthRowCount(const QDate& month)
{
    data::RecordSet rs = db().query(u"select count(ID) from 考勤记录 where "_s + monthCondition(month));
    // nullopt only on a failed count, so a month without rows (0) differs from an error.
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return int(rs.field(1).toInt());
}

Initialisation initialiseMonth(const QDate& month, double balance)
{
    Initialisation result;
    data::Transaction transaction;
    // If no transaction opens, the result goes back as constructed; neither rows nor a step are
    // set here.
    if (!transaction.isOpen())
        return result;
    auto fail = [&](Initialisation::Step step) {
        result.step = step;
        return result;
    };
    // Delete and insert share one transaction so the month is replaced as a whole.
    if (!db().execute(u"delete from 考勤记录 where "_s + monthCondition(month)))
        return fail(Initialisation::Step::DeleteFailed);
    if (!db().execute(insertRows(month, balance, {})))
        return fail(Initialisation::Step::InsertFailed);
    // The number of rows the insert added, read before the commit.
    result.rows = db().changes();
    // A failed commit is reported as an insert failure.
    if (!transaction.commit())
        return fail(Initialisation::Step::InsertFailed);
    result.step = Initialisation::Step::Done;
    return result;
}

bool setInitialBalance(const QDate& month, double initialBalance)
{
    // Shifts 本月结余 by the change in 初始结余, keeping each row's deductions: with 本月结余 3, 初始结余 5 and a
    // new 8, 本月结余 becomes 6.
    return db().execute(u"update 考勤记录 set 本月结余=本月结余+?-初始结余,初始结余=? where "_s + monthCondition(month),
                        QVariantList{initialBalance, initialBalance});
}

RowEdit storeRowEdit(const QDate& month, RegisterRow& row)
{
    RowEdit result;
    // Items are read afresh for each edit, so flags saved in the formula window apply at once; if
    // reading fails nothing is written.
    const auto items = readItems();
    if (!items)
        return result;
    // The row is changed in place, so the caller gets the recomputed a and 本月结余 to show.
    recompute(row, *items);
    QStringList assignments;
    QVariantList values;
    for (int item = 1; item <= kItemCount; ++item) {
        assignments << itemColumn(item) + u"=?"_s;
        values << row.items[size_t(item - 1)];
    }
    assignments << u"本月结余=?"_s << u"初始结余=?"_s;
    values << row.balance << row.initialBalance;
    // The month condition keeps the update from touching a row of another month; anything but
    // exactly one changed row counts as failure.
    const QString sql = u"update 考勤记录 set "_s + assignments.join(u',') + u" where ID="_s + QString::number(row.id)
        + u" and "_s + monthCondition(month);
    result.step = db().execute(sql, values) && db().changes() == 1 ? RowEdit::Step::Stored : RowEdit::Step::UpdateFailed;
    return result;
}

bool deleteRow(qint64 id)
{
    // Succeeds only when exactly one row was deleted.
    return db().execute(u"delete from 考勤记录 where ID="_s + QString::number(id)) && db().changes() == 1;
}

std::optional<QList<Candidate>> activeEmployees(const QString& search)
{
    QString sql = u"select ID,编号,姓名 from 员工列表 where "_s + data::activeEmployeeCondition();
    // The search narrows the list only when it yields a condition.
    sql += shortCodeOrNameCondition(search);
    sql += u" order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<Candidate> candidates;
    for (; !rs.atEnd(); rs.next())
        candidates << Candidate{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText()};
    if (rs.failed())
        return std::nullopt;
    return candidates;
}

std::optional<bool> hasMonthRow(const QDate& month, qint64 employeeId)
{
    data::RecordSet rs = db().query(u"select count(ID) from 考勤记录 where 员工ID="_s + QString::number(employeeId)
                                    + u" and "_s + monthCondition(month));
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    // A count above zero means the employee already has a row for the month.
    return rs.field(1).toInt() > 0;
}

Addition addEmployees(const QDate& month, const QList<qint64>& employeeIds)
{
    Addition result;
    // No ids: nothing is inserted and the result goes back as constructed.
    if (employeeIds.isEmpty())
        return result;
    double balance = 0;
    {
        // New rows take the 初始结余 of the month's row with the lowest ID; a month without rows fails
        // with BalanceFailed, so it must be initialised first.
        data::RecordSet rs =
            db().query(u"select top 1 初始结余 from 考勤记录 where "_s + monthCondition(month) + u" order by ID"_s);
        if (!rs.isValid() || rs.atEnd()) {
            result.step = Addition::Step::BalanceFailed;
            return result;
        }
        balance = rs.field(1).toNumber();
    }
    const QString ids = idList(employeeIds);
    // The ids go into the statement as numbers joined by idList.
    if (!db().execute(insertRows(month, balance, u" and ID in ("_s + ids + u')'))) {
        result.step = Addition::Step::InsertFailed;
        return result;
    }
    // Reads back every row of these employees in the month, not only the rows just inserted.
    const auto rows = readRows(u"select "_s + rowColumns() + u" from 考勤记录 where "_s + monthCondition(month)
                               + u" and 员工ID in ("_s + ids + u") order by 员工ID,ID"_s);
    if (!rows) {
        result.step = Addition::Step::ReadFailed;
        return result;
    }
    result.rows = *rows;
    result.step = Addition::Step::Added;
    return result;
}

}  // namespace attendance
