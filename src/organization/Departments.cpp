/*
 * Holds every query and write on the department table and on the employees' department columns,
 * together with the small code rules the trees rely on. Reads go through readRows into
 * DepartmentRow values. Writes bind their values, and multi-step writes run inside a transaction
 * that is committed only after the last step. A parent is stored as the position of its row in ID
 * order, so rewriteDepartments recreates every row at once in the new order instead of updating
 * one row's parent.
 */
#include "organization/Departments.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace organization {
namespace {

// Shared by addDepartment and rewriteDepartments, so both fill the icon index column the same way,
// from the code.
const QString kInsertDepartment = u"INSERT INTO 部门(编号,名称,父索引,图片索引) VALUES(?,?,?,?)"_s;

QList<DepartmentRow> readRows(const QString& sql)
{
    QList<DepartmentRow> rows;
    data::RecordSet rs = data::mainDb().query(sql);
    for (rs.first(); !rs.atEnd(); rs.next())
        rows << DepartmentRow{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toInt(),
                              int(rs.field(5).toInt())};
    rs.close();
    return rows;
}

}  // namespace

int iconIndexOfCode(const QString& code)
{
    // Examples: "0" gives 0, "10" gives 1, and "1001" or any longer code gives 2.
    return std::min<int>(int(code.size() / 2), 2);
}

QString nextTwoDigits(const QString& code)
{
    // Only the last two characters count: "1005" gives "06", while "99" gives 100, padded to
    // "0100" and cut to "00". For the root's "0" the result is "01".
    const int next = code.right(2).toInt() + 1;
    return QString(u'0' + QString::number(next)).right(2);
}

bool codeHasNoRoom(const QString& code)
{
    // The length check keeps a bare "0" or an empty code from counting as full.
    return code.size() >= 2 && code.endsWith(u"00");
}

QString departmentCondition(const QString& code, const QString& column)
{
    if (code.isEmpty() || code == kRootDepartmentCode)
        return {};
    // Example: code "10" and column 部门编号 give 部门编号 like '10%'. The code is quoted by sqlQuote,
    // while the column name is inserted as given.
    return column + u" like " + data::sqlQuote(code + u'%');
}

QList<DepartmentRow> departmentRows()
{
    return readRows(u"SELECT ID,编号,名称,父索引,图片索引 FROM 部门 ORDER BY ID"_s);
}

std::optional<DepartmentRow> departmentById(qint64 id)
{
    const QList<DepartmentRow> rows =
        readRows(u"SELECT ID,编号,名称,父索引,图片索引 FROM 部门 WHERE ID=" + QString::number(id));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<DepartmentRow> departmentsInCodeOrder()
{
    return readRows(u"select ID,编号,名称,父索引,图片索引 from 部门 where 编号<>'0' order by 编号"_s);
}

QString lastChildCode(int parentIndex)
{
    data::RecordSet rs =
        data::mainDb().query(u"SELECT 编号 FROM 部门 WHERE 父索引=" + QString::number(parentIndex) + u" ORDER BY ID");
    rs.first();
    QString code;
    // last() is tried only on a non-empty result; the rows are in ID order, so it lands on the
    // child with the highest ID.
    if (!rs.atEnd() && rs.last())
        code = rs.field(1).toText();
    rs.close();
    return code;
}

bool departmentNameTaken(const QString& name)
{
    return data::recordExists(u"部门"_s, u"名称"_s, name);
}

bool departmentNameTakenByOther(const QString& newName, const QString& oldName)
{
    return data::duplicateOnEdit(u"部门"_s, u"名称"_s, newName, oldName);
}

bool departmentHasEmployees(const QString& code)
{
    return data::countMatches(u"员工列表"_s, u"部门编号"_s, code);
}

bool addDepartment(const NewDepartment& department, qint64* newId)
{
    // The icon index is computed from the code rather than taken from the caller.
    if (!data::mainDb().execute(kInsertDepartment, QVariantList{department.code, department.name,
                                                                department.parentIndex,
                                                                iconIndexOfCode(department.code)}))
        return false;
    if (newId)
        *newId = data::lastInsertId();
    return true;
}

DepartmentResult renameDepartment(const DepartmentRename& rename)
{
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    // A transaction that would not open is reported like a failed row update; every early return
    // below leaves without a commit.
    if (!transaction.isOpen() || !db.execute(u"UPDATE 部门 SET 名称=? WHERE ID=?"_s, QVariantList{rename.newName, rename.id}))
        return DepartmentResult::DepartmentFailed;
    if (!db.execute(u"update 员工列表 set 部门名称=? where 部门编号=?"_s, QVariantList{rename.newName, rename.code}))
        return DepartmentResult::EmployeesFailed;
    if (!data::logAction(u"修改" + rename.oldName + u"为" + rename.newName + u"部门成功！"))
        return DepartmentResult::LogFailed;
    return transaction.commit() ? DepartmentResult::Done : DepartmentResult::EmployeesFailed;
}

bool moveDepartmentEmployees(const DepartmentMerge& merge)
{
    const QString source = departmentCondition(merge.sourceCode, u"部门编号"_s);
    // A root or empty source gives no condition and is refused here, as the statement would
    // otherwise end in a bare where.
    if (source.isEmpty())
        return false;
    return data::mainDb().execute(u"update 员工列表 set 部门编号=?,部门名称=? where " + source,
                                  QVariantList{merge.targetCode, merge.targetName});
}

DepartmentRewrite rewriteDepartments(const QList<DepartmentPlace>& places, const QString& logEntry)
{
    DepartmentRewrite result;
    // Each failure clears newIds, so a caller sees IDs only on success; the lambda returns a copy
    // of the result.
    auto fail = [&result](DepartmentRewrite::Step step, int row = -1) {
        result.step = step;
        result.failedRow = row;
        result.newIds.clear();
        return result;
    };
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return fail(DepartmentRewrite::Step::RowFailed, 0);
    // Read inside the transaction, so that the copies are of the rows that are removed.
    QHash<qint64, QPair<QString, QString>> rows;
    data::RecordSet rs = db.query(u"SELECT ID,编号,名称 FROM 部门"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        rows.insert(rs.field(1).toInt(), {rs.field(2).toText(), rs.field(3).toText()});
    rs.close();

    for (int n = 0; n < places.size(); ++n) {
        const auto row = rows.constFind(places[n].id);
        const bool copied = row != rows.constEnd()
            && db.execute(kInsertDepartment, QVariantList{row->first, row->second, places[n].parentIndex,
                                                          iconIndexOfCode(row->first)});
        // A place whose ID has no row stops the whole rewrite at that position.
        if (!copied)
            return fail(DepartmentRewrite::Step::RowFailed, n);
        result.newIds << data::lastInsertId();
    }
    // The new rows have the highest IDs; everything below the first of them is old.
    const bool removed = result.newIds.isEmpty()
        || db.execute(u"delete from 部门 where ID<?"_s, QVariant(result.newIds.first()));
    if (!removed)
        return fail(DepartmentRewrite::Step::OldRowsFailed);
    if (!logEntry.isEmpty() && !data::logAction(logEntry))
        return fail(DepartmentRewrite::Step::LogFailed);
    // A failed commit is reported under the old-rows step.
    if (!transaction.commit())
        return fail(DepartmentRewrite::Step::OldRowsFailed);
    return result;
}

QString departmentFieldText(const QString& code, const QString& name)
{
    // The text is empty only when both parts are; a code alone gives "10>>".
    return code.isEmpty() && name.isEmpty() ? QString() : code + u">>" + name;
}

}  // namespace organization
