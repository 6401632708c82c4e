/*
 * Writes, deletes and reads one employee's sub-records, building each statement from the kind's
 * table and column list. Adds and updates both go through writeRecord. It runs the record
 * statement and, for job changes and transfers, the sync of the employee's own row, and each must
 * change exactly one row. Picture kinds are recognised by their table, and they append the 图片
 * column and its bytes after the ordinary ones. Reading turns each row into grid texts, formatting
 * dates and merging a work-history period.
 */
#include "employees/SubRecordStore.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "employees/SubRecords.h"

namespace employees {
namespace {

bool hasPicture(const SubRecordKind& kind)
{
    return kind.table == u"图片";
}

// Values in the same order as writtenColumns(): the kind's columns, then the picture bytes for the
// picture table. The two lists must stay the same length, because updateSubRecord gives one
// placeholder to each column.
QVariantList boundValues(const SubRecordKind& kind, const SubRecordValues& record)
{
    QVariantList values = record.values;
    if (hasPicture(kind))
        values << record.picture;
    return values;
}

// Date columns that show the empty date as an empty cell; the others show its text.
bool hidesEmptyDate(const QString& column)
{
    static const QStringList columns = {u"奖惩时间"_qs, u"解除时间"_qs, u"考评日期"_qs, u"创建日期"_qs,
                                        u"获取日期"_qs, u"发证日期"_qs, u"有效日期"_qs};
    return columns.contains(column);
}

QStringList writtenColumns(const SubRecordKind& kind)
{
    QStringList columns = kind.columns;
    if (hasPicture(kind))
        columns << u"图片"_qs;
    return columns;
}

}  // namespace

StoreResult writeRecord(const QString& sql, const QVariantList& values, const std::optional<EmployeeSync>& sync,
                        qint64* newId)
{
    data::MainDb& db = data::mainDb();
    // Inside a caller's transaction the writes join it, and the caller commits them.
    std::optional<data::Transaction> own;
    // A transaction is opened only when there is a sync to pair with the record. A lone record
    // statement runs by itself.
    if (sync && !db.inTransaction()) {
        own.emplace(db);
        if (!own->isOpen())
            return StoreResult::RecordFailed;
    }
    // Exactly one row must change. An update whose ID matches nothing changes zero rows and fails
    // here.
    if (!db.execute(sql, values) || db.changes() != 1)
        return StoreResult::RecordFailed;
    // Read right after the record statement and before the sync runs, so *newId is set even when
    // the sync then fails.
    if (newId)
        *newId = data::lastInsertId();
    if (!sync)
        return StoreResult::Done;
    // A failing sync returns without committing this function's own transaction. Inside a caller's
    // transaction, the caller decides what becomes of the record already written.
    if (!db.execute(sync->sql, sync->values) || db.changes() != 1 || (own && !own->commit()))
        return StoreResult::SyncFailed;
    return StoreResult::Done;
}

// A sync must also change exactly one row, so a number or ID that matches no employee makes
// writeRecord report SyncFailed.
EmployeeSync syncPostByNumber(const QString& employeeNumber, const QString& post)
{
    return {u"update 员工列表 set 职务=? where 编号=?"_qs, {post, employeeNumber}};
}

EmployeeSync syncPostById(qint64 employeeId, const QString& post)
{
    return {u"update 员工列表 set 职务=? where ID=?"_qs, {post, employeeId}};
}

EmployeeSync syncDepartmentByNumber(const QString& employeeNumber, const QString& code, const QString& name)
{
    return {u"update 员工列表 set 部门编号=?,部门名称=? where 编号=?"_qs, {code, name, employeeNumber}};
}

EmployeeSync syncDepartmentById(qint64 employeeId, const QString& code, const QString& name)
{
    return {u"update 员工列表 set 部门编号=?,部门名称=? where ID=?"_qs, {code, name, employeeId}};
}

StoreResult addSubRecord(const SubRecordKind& kind, const QString& employeeNumber, const SubRecordValues& record,
                         const std::optional<EmployeeSync>& sync, qint64* newId)
{
    // 员工编号 goes after the kind's columns and before 图片, and the values follow the same order.
    // There is one '?' per column: for example, kind 10 gets four columns plus 员工编号, so five
    // placeholders.
    QStringList columns = kind.columns;
    columns << u"员工编号"_qs;
    QVariantList values = record.values;
    values << employeeNumber;
    if (hasPicture(kind)) {
        columns << u"图片"_qs;
        values << record.picture;
    }
    const QString sql = u"insert into " + kind.table + u'(' + columns.join(u',') + u") values("
        + QStringList(columns.size(), u"?"_qs).join(u',') + u')';
    return writeRecord(sql, values, sync, newId);
}

StoreResult updateSubRecord(const SubRecordKind& kind, qint64 id, const SubRecordValues& record,
                            const std::optional<EmployeeSync>& sync)
{
    QStringList assignments;
    for (const QString& column : writtenColumns(kind))
        assignments << column + u"=?";
    // The ID is written into the statement as a number. Only the column values are bound.
    const QString sql = u"update " + kind.table + u" set " + assignments.join(u',') + u" where ID=" + QString::number(id);
    return writeRecord(sql, boundValues(kind, record), sync, nullptr);
}

bool deleteSubRecord(const SubRecordKind& kind, qint64 id)
{
    data::MainDb& db = data::mainDb();
    return db.execute(u"delete from " + kind.table + u" where ID=" + QString::number(id)) && db.changes() == 1;
}

QList<QStringList> subRecordTexts(const SubRecordKind& kind, const QString& employeeNumber)
{
    QList<QStringList> records;
    // Selecting ID first makes field 1 the ID, and field f the kind's column f-2.
    data::RecordSet rs = data::mainDb().query(u"select ID," + kind.columns.join(u',') + u" from " + kind.table
                                              + u" where 员工编号=" + data::sqlQuote(employeeNumber) + u" order by ID");
    const bool workHistory = kind.role == SubRecordRole::Period;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        QStringList texts{rs.field(1).toText()};
        for (int f = 2; f <= rs.columnCount(); ++f) {
            const data::Field value = rs.field(f);
            const QString& name = kind.columns[f - 2];
            QString text;
            if (value.type() == data::Field::Type::DateTime) {
                const QString date = data::standardDateText(value.toDate().date);
                // Only the columns listed in hidesEmptyDate turn the empty date into an empty
                // cell. Other date columns, such as 出生日期, show the empty date's text.
                text = hidesEmptyDate(name) && data::isEmptyDateText(date) ? QString() : date;
            } else {
                text = value.toText();
            }
            // For work history, field 2 is 开始时间 and field 3 is 结束时间. They merge into "start -
            // end", and ++f skips field 3. A row therefore holds the ID plus five texts, matching
            // the kind's five headings.
            if (workHistory && f == 2) {
                const data::Field end = rs.field(3);
                text += u" - "_qs + (end.type() == data::Field::Type::DateTime ? data::standardDateText(end.toDate().date)
                                                                               : end.toText());
                ++f;
            }
            texts << text;
        }
        records << texts;
    }
    rs.close();
    return records;
}

QByteArray subRecordPicture(qint64 id)
{
    data::RecordSet rs = data::mainDb().query(u"select 图片 from 图片 where ID=" + QString::number(id));
    rs.first();
    // When no row has this ID, the result is empty bytes rather than a failure.
    const QByteArray bytes = rs.atEnd() ? QByteArray() : rs.field(1).toBytes();
    rs.close();
    return bytes;
}

}  // namespace employees
