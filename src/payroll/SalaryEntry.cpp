/*
 * Reads and writes single slots of 员工工资 rows through the main database. editableSlots lists item
 * IDs from 工资基础资料, and readSalarySlot selects one slot column of one row. writeSalaryCell builds
 * an update from slotAssignment, runs it in its own transaction and then reads the slot back
 * whatever happened, so the caller can show what is really stored. Every query result is checked
 * for validity before reading and for failure after it.
 */
#include "payroll/SalaryEntry.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "payroll/SalarySlots.h"

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

}  // namespace

std::optional<QList<int>> editableSlots()
{
    const QString sql = u"select ID from 工资基础资料 where 是否使用=true and 类别<>'工资计算项目' order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<int> slots;
    for (; !rs.atEnd(); rs.next()) {
        // Only the ID column is selected; IDs outside 1 … kSlotCount are skipped, so an item with
        // no slot column never becomes editable.
        const qint64 id = rs.field(1).toInt();
        if (id >= 1 && id <= kSlotCount)
            slots << int(id);
    }
    // A read that fails partway gives nullopt, not a partial list.
    if (rs.failed())
        return std::nullopt;
    return slots;
}

StoredSlot readSalarySlot(qint64 rowId, int slot)
{
    StoredSlot stored;
    // An out-of-range slot returns read = false before any column name is built from it.
    if (slot < 1 || slot > kSlotCount)
        return stored;
    const QString sql = u"select "_s + slotName(slot) + u" from 员工工资 where ID="_s + QString::number(rowId);
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid() || rs.atEnd())
        return stored;
    const data::Field field = rs.field(1);
    if (isTextSlot(slot))
        stored.text = field.toText();
    else if (!field.isNull())
        stored.amount = field.toNumber();
    // read is true only when the row exists and reading it did not fail; a Null amount still
    // counts as read, with no amount.
    stored.read = !rs.failed();
    return stored;
}

SalaryCellResult writeSalaryCell(const SalaryCellWrite& write)
{
    SalaryCellResult result;
    if (write.slot < 1 || write.slot > kSlotCount) {
        result.step = SalaryCellResult::Step::BadSlot;
        return result;
    }
    const auto assignment = slotAssignment(write.slot, write.typed);
    // No assignment means the typed text cannot go into this slot; nothing is executed, and the
    // current value is read back so the cell can be restored.
    if (!assignment) {
        result.step = SalaryCellResult::Step::NotANumber;
        result.stored = readSalarySlot(write.rowId, write.slot);
        return result;
    }

    const QString update = u"update 员工工资 set "_s + *assignment + u" where ID="_s + QString::number(write.rowId)
        + u" and "_s + monthCondition(write.month);
    // Stays UpdateFailed unless the update runs and then either matches no row or commits.
    result.step = SalaryCellResult::Step::UpdateFailed;
    {
        data::Transaction transaction;
        if (transaction.isOpen() && db().execute(update)) {
            // When no row matched, the transaction ends with its block uncommitted.
            if (db().changes() == 0)
                result.step = SalaryCellResult::Step::NoSuchRow;
            else if (transaction.commit())
                result.step = SalaryCellResult::Step::Written;
        }
    }
    // Read after the transaction's block has closed.
    result.stored = readSalarySlot(write.rowId, write.slot);
    return result;
}

QString salaryUpdateFailedText()
{
    return u"更新员工工资失败。"_s;
}

}  // namespace payroll
