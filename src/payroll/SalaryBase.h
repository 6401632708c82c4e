#pragma once

#include "payroll/PayrollRun.h"
#include "payroll/SalarySlots.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace payroll {

// The stored side of 工资基础维护: the 45 salary items, the personal fixed amounts, the template
// amounts and the formula table. Edits are held by the window and written here at 保存, each kind in
// one transaction with its program log entry, so no write lock is held while the user types and a
// failed save changes nothing, its log entry included.
// Values reach the statements only as bound values.

// The four kinds of item, in the order the drop-down offers them.
QStringList itemCategories();
inline constexpr char16_t kFixedCategory[] = u"个人固定项目";
inline constexpr char16_t kTemplateCategory[] = u"工资模板项目";
inline constexpr char16_t kFreeEntryCategory[] = u"自由录入项目";
inline constexpr char16_t kCalculatedCategory[] = u"工资计算项目";
inline constexpr char16_t kNetPayField[] = u"实发工资";

struct SalaryItem {
    int slot = 0;   // 1–45, the row of 工资基础资料
    QString name;
    QString category;
    bool inUse = false;
    bool printed = false;
};

// The items in slot order; empty when they could not be read.
QList<SalaryItem> readItems();

// ---- the items tab ---------------------------------------------------------------------------

// What a change of row `index` (0-based) of the items breaks.
enum class ItemProblem {
    None,
    UseOrder,          // the slots in use of a group must run from its first row without a gap
    EmptyCategory,
    UnknownCategory,
};
// Checks the row after a change; on UseOrder the row's 是否使用 is set back in `items`. The first
// row is never checked.
ItemProblem checkItemChange(QList<SalaryItem>& items, int index);

// Whether the item at `index` may move up or down: within its group, among items in use, and never
// onto or off the text slot, whose amounts cannot change places with numbers.
bool canMoveUp(const QList<SalaryItem>& items, int index);
bool canMoveDown(const QList<SalaryItem>& items, int index);

// The items as edited, with the moves made since editing began. A move exchanges name, category,
// use and 是否打印 of two neighbouring slots, so an item keeps its settings as it keeps its amounts.
class ItemsEdit {
public:
    explicit ItemsEdit(QList<SalaryItem> items) : m_items(std::move(items)) {}
    QList<SalaryItem>& items() { return m_items; }
    const QList<SalaryItem>& items() const { return m_items; }
    // False (and nothing changes) when the move is not allowed.
    bool moveUp(int index);
    bool moveDown(int index);
    // The slot pairs exchanged, in order.
    const QList<QPair<int, int>>& swaps() const { return m_swaps; }

private:
    bool swap(int index, int other);
    QList<SalaryItem> m_items;
    QList<QPair<int, int>> m_swaps;
};

// Writes every item and moves the amounts of each swapped slot pair with it: in 固定工资, 工资模板
// and 员工工资 the two columns exchange their values, and in 项目计算 the two slot names exchange
// places, so every amount and formula stays under its item's name. One transaction; false after a
// rollback.
bool saveItems(const ItemsEdit& edit);

// Exchanges the slot names `first` and `second` wherever they stand as names in a formula text;
// quoted texts are left as they are.
QString swapSlotNames(const QString& text, int first, int second);

// ---- fixed salaries and templates --------------------------------------------------------------

struct SalaryRow {
    qint64 id = 0;   // the ID of the 固定工资 or 工资模板 row
    // 固定工资: 编号, 姓名, 性别, 部门名称, 职务, 职称, 身份证, 银行帐号, 员工类别, 工资类别;
    // 工资模板: only its 名称, in the last place.
    QStringList fixed;
    QStringList amounts;   // a01 … a45 as text
};

// The active employees with a 固定工资 row, of the department with this code and those below it;
// the root or an empty code for all.
QList<SalaryRow> readFixedSalaries(const QString& departmentCode);
QList<SalaryRow> readTemplates();

// Typed amounts, by row ID and slot, kept until saved or discarded.
using AmountEdits = QHash<QPair<qint64, int>, QString>;

enum class AmountTable { FixedSalary, Template };

// Which cell stopped a save; nothing was written.
struct AmountSave {
    bool ok = true;
    qint64 failedId = 0;
    int failedSlot = 0;
};
// A cleared cell is 0, a04 is stored as typed, every other slot only as a number.
AmountSave saveAmounts(AmountTable table, const AmountEdits& edits);

// ---- the formula table ---------------------------------------------------------------------------

QList<FormulaRow> readFormulas();
// The names a formula may use, for the reference list: (名称, 字段名, 类别) of every item in use,
// then 实发工资.
QList<QStringList> formulaReferences();


struct FormulaSave {
    enum class Step { Done, BadRow, ClearFailed, InsertFailed };
    Step step = Step::Done;
    int row = -1;          // 0-based, for BadRow and InsertFailed
    FormulaCheck check;    // why a BadRow was refused
};
// Checks every row, then replaces the table with the rows numbered 100, 200, … in one transaction.
FormulaSave saveFormulas(const QList<FormulaRow>& rows);

}  // namespace payroll
