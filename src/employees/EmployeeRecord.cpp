/*
 * Reads one employee row into an EmployeeRecord and writes a record back, as an insert or an
 * update, inside a transaction. readEmployee turns a key into a where clause and fills the
 * record's text map from the known column list. addEmployee and updateEmployee share one ordered
 * column list and one matching value list, so placeholders and values line up by position. A write
 * first builds its values and stops before touching the database when a date text cannot be
 * stored. The duplicate checks and the ID range are single queries that the editor uses before
 * saving and for moving between rows.
 */
#include "employees/EmployeeRecord.h"

#include "data/DataHelpers.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "employees/ShortCode.h"

#include <QVariantList>

namespace employees {

using namespace Qt::StringLiterals;

namespace {

// The status has a field of its own and the short code is made from the name whenever the row is
// written; every other text and date column is kept as the window shows it.
bool isRecordValue(const data::EmployeeColumn& column)
{
    // readEmployee uses this to choose which columns go into the record's text map. The probation
    // flag and the photo are read into fields of their own.
    return (column.kind == data::ColumnKind::Text || column.kind == data::ColumnKind::Date) && column.name != u"状态"
        && column.name != u"简码";
}

// The columns an add or an update writes, in the table's order: all but ID and 状态.
const QStringList& writtenColumns()
{
    // Built once, in the order of employeeColumnNames(). Because 状态 is left out, an update never
    // changes the status, and an insert supplies it as the literal '在职'.
    static const QStringList columns = [] {
        QStringList written = data::employeeColumnNames();
        written.removeAll(u"ID"_s);
        written.removeAll(u"状态"_s);
        return written;
    }();
    return columns;
}

// The values of writtenColumns() for this record; nullopt when a date cannot be stored.
std::optional<QVariantList> writtenValues(const EmployeeRecord& record)
{
    // The values follow writtenColumns() one for one, which is the order of the placeholders in
    // addEmployee and of the assignments in updateEmployee.
    QVariantList values;
    for (const QString& column : writtenColumns()) {
        // The short code is rebuilt from the name on every write, so it always follows the name
        // stored in the same row.
        if (column == u"简码")
            values << makeShortCode(record.value(u"姓名"_s));
        else if (column == u"是否试用")
            values << record.probation;
        else if (column == u"照片")
            values << record.photo;
        else if (data::employeeColumn(column)->kind == data::ColumnKind::Date) {
            // A single date that cannot be stored makes the whole write fail, before any statement
            // runs.
            const std::optional<QString> date = data::storedDateText(record.value(column));
            if (!date)
                return std::nullopt;
            values << *date;
        } else
            values << record.value(column);
    }
    return values;
}

}  // namespace

const QStringList& editorDateColumns()
{
    // Built once from the Date-kind columns, in the table's order.
    static const QStringList columns = data::employeeColumnNames(data::ColumnKind::Date);
    return columns;
}

namespace {

// For Before and After, the order clause puts the nearest row first, and readEmployee reads only
// that first row. For example, with IDs 3, 5 and 9, before(5) gives "ID<5 order by ID DESC", which
// returns 3 first; after(5) returns 9.
QString keyCondition(const EmployeeKey& key)
{
    const QString id = QString::number(key.id);
    switch (key.kind) {
    case EmployeeKey::Kind::Id:
        return u"ID=" + id;
    case EmployeeKey::Kind::Number:
        return u"编号=" + data::sqlQuote(key.number);
    case EmployeeKey::Kind::Before:
        return u"ID<" + id + u" order by ID DESC";
    case EmployeeKey::Kind::After:
        return u"ID>" + id + u" order by ID ASC";
    }
    return {};
}

}  // namespace

ReadResult readEmployee(const EmployeeKey& key, EmployeeRecord* record)
{
    data::RecordSet rs = data::mainDb().query(u"select " + data::employeeColumnNames().join(u',')
                                              + u" from 员工列表 where " + keyCondition(key));
    if (!rs.isValid())
        return ReadResult::Failed;
    // Only the first row is used, whatever the key kind.
    rs.first();
    if (rs.atEnd()) {
        rs.close();
        return ReadResult::NotFound;
    }
    // The record is filled in a local and moved into *record only on Found, so on NotFound or
    // Failed the caller's record stays as it was.
    EmployeeRecord found;
    found.id = rs.field(u"ID"_s).toInt();
    found.status = rs.field(u"状态"_s).toText();
    for (const data::EmployeeColumn& column : data::kEmployeeColumns) {
        if (!isRecordValue(column))
            continue;
        const QString name = column.nameText();
        const data::Field field = rs.field(name);
        // Date columns become display texts through displayDate; every other kept column is read
        // as plain text.
        found.values.insert(name, column.kind == data::ColumnKind::Date ? data::displayDate(field) : field.toText());
    }
    found.probation = rs.field(u"是否试用"_s).toBool();
    found.photo = rs.field(u"照片"_s).toBytes();
    rs.close();
    *record = std::move(found);
    return ReadResult::Found;
}

bool numberTaken(const QString& number)
{
    return data::recordExists(u"员工列表"_qs, u"编号"_qs, number);
}

bool idCardTaken(const QString& idCard)
{
    return data::recordExists(u"员工列表"_qs, u"身份证"_qs, idCard);
}

AddResult addEmployee(EmployeeRecord* record)
{
    // The values are checked before the transaction opens, so a bad date returns EmployeeFailed
    // without starting one.
    const std::optional<QVariantList> values = writtenValues(*record);
    if (!values)
        return AddResult::EmployeeFailed;
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return AddResult::EmployeeFailed;
    // There is one "?" for each written column; for example, three columns give "?,?,?".
    const QString placeholders = QStringList(writtenColumns().size(), u"?"_qs).join(u',');
    if (!db.execute(u"insert into 员工列表(状态," + writtenColumns().join(u',') + u") values('在职'," + placeholders + u')',
                    *values))
        return AddResult::EmployeeFailed;
    // The new ID is read straight after the employee insert, before the 固定工资 insert runs.
    const qint64 id = data::lastInsertId();
    // The select takes every employee whose ID is at least the new one. The 固定工资 insert and the
    // commit share one failure result.
    if (!addFixedSalaryRows(db, id) || !transaction.commit())
        return AddResult::FixedSalaryFailed;
    // The record gets its ID and status only after the commit has succeeded.
    record->id = id;
    record->status = u"在职"_qs;
    return AddResult::Added;
}

bool addFixedSalaryRows(data::MainDb& db, qint64 firstId)
{
    // The rows are keyed by 编号 and inserted in ID order. For an import, passing the first new ID
    // covers every row it added.
    return db.execute(u"insert into 固定工资(员工编号) select 编号 from 员工列表 where ID>=? order by ID"_qs, QVariant(firstId));
}

bool updateEmployee(const EmployeeRecord& record)
{
    const std::optional<QVariantList> values = writtenValues(record);
    // An ID of 0 or below means the record was never saved, so there is no row to update.
    if (!values || record.id <= 0)
        return false;
    QStringList assignments;
    for (const QString& column : writtenColumns())
        assignments << column + u"=?";
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    // Each step runs only when the one before it succeeded. A changes() count other than 1 means
    // no row had that ID, and the log entry is written inside the same transaction, so a failed
    // log entry leaves the update uncommitted.
    return transaction.isOpen()
        && db.execute(u"update 员工列表 set " + assignments.join(u',') + u" where ID=" + QString::number(record.id), *values)
        && db.changes() == 1
        && data::logAction(u"修改" + record.value(u"编号"_qs) + u"[" + record.value(u"姓名"_qs) + u"]的资料成功！")
        && transaction.commit();
}

IdRange employeeIdRange()
{
    // Fields are numbered from 1 in select order, so field 1 is MIN(ID) and field 2 is MAX(ID).
    data::RecordSet rs = data::mainDb().query(u"select MIN(ID),MAX(ID) from 员工列表"_qs);
    rs.first();
    IdRange range;
    if (!rs.atEnd()) {
        range.first = rs.field(1).toInt();
        range.last = rs.field(2).toInt();
    }
    rs.close();
    return range;
}

}  // namespace employees
