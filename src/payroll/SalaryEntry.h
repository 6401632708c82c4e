#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace payroll {

// The writes of "工资录入" and "卡片式录入": one cell of a month's row of 员工工资 at a time, each
// committed at once, and the slots those windows let the user type into.

// The slots in use whose item is not calculated (工资计算项目), in slot order: fixed, template and
// free-entry slots can be corrected by hand, calculated slots and 实发工资 cannot. nullopt when the
// items cannot be read.
std::optional<QList<int>> editableSlots();

// What a slot of a row holds, as the grid shows it: a04's text, every other slot's amount (none for
// Null).
struct StoredSlot {
    bool read = false;              // false when the row could not be read
    QString text;                   // a04
    std::optional<double> amount;   // every other slot
};
StoredSlot readSalarySlot(qint64 rowId, int slot);

struct SalaryCellWrite {
    qint64 rowId = 0;   // 员工工资.ID
    QDate month;        // only its year and month count
    int slot = 0;       // 1 … 45
    QString typed;      // as typed; empty is 0 for an amount
};

struct SalaryCellResult {
    enum class Step {
        Written,
        BadSlot,        // no slot 1 … 45
        NotANumber,     // an amount slot got text that is no number; nothing was tried
        UpdateFailed,   // the transaction, the update or the commit
        NoSuchRow,      // the update found no row of that ID in the month
    };
    Step step = Step::UpdateFailed;
    // What the cell holds after the attempt, read back whatever happened: the value written, or the
    // one kept when the write failed.
    StoredSlot stored;
    bool ok() const { return step == Step::Written; }
};

// Writes one slot of one row of the month in its own transaction.
SalaryCellResult writeSalaryCell(const SalaryCellWrite& write);

// "更新员工工资失败。"
QString salaryUpdateFailedText();

}  // namespace payroll
