#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace payroll {

// A month's payroll in 员工工资: generation from the register, the fixed salaries and the salary
// templates, and the calculation that runs the formulas of 项目计算 over it. Each is one
// transaction; a failure rolls it back and names the step that stopped it.

// ---- generation ----------------------------------------------------------------------------------

// Asked when the month already has rows: true overwrites them, false leaves everything as it is.
using OverwriteQuestion = std::function<bool(const QDate& month)>;

struct Generation {
    enum class Step {
        Generated,           // rows committed (and then calculated, see calculation)
        Declined,            // the month exists and the question was answered No
        BeginFailed,         // the transaction or the existence check
        DeleteFailed,        // the month's old rows could not be removed
        InsertFailed,        // the items, the insert or the commit
        NobodySelected,      // the insert selected no employee; the month is as it was
        CalculationFailed,   // the rows are committed, the formulas were not applied
    };
    Step step = Step::BeginFailed;
    bool replacedMonth = false;   // the month had rows before (kept unless Generated)
    int rows = 0;                 // rows inserted
    int leftOut = 0;              // active employees without a 固定工资 row or a template
};

// Whether the month has rows already, so that the overwrite question can be asked before the work
// starts; nullopt when that cannot be read.
std::optional<bool> payrollMonthExists(const QDate& month);

// Creates the month's rows in one INSERT … SELECT, one row per active employee who has a 固定工资
// row and a 工资模板 row for his 工资类别 (the newest of each when there are several), then runs
// calculatePayroll. The fixed and template slots in use are copied; every other slot keeps its
// default.
Generation generatePayroll(const QDate& month, const OverwriteQuestion& overwrite);

// ---- calculation ---------------------------------------------------------------------------------

struct Calculation {
    enum class Step { Calculated, BeginFailed, ReadFailed, FormulaFailed, CommitFailed };
    Step step = Step::BeginFailed;
    int failedFormula = -1;   // position in 序号 order of the formula that failed
    QString error;            // why, for the diagnostic log; users see one message for every failure
    bool ok() const { return step == Step::Calculated; }
};

// Runs every formula of 项目计算 over the month's rows in 序号 order, all in one transaction: a
// formula's own condition becomes "(condition) and 月份=#K#". Results are stored rounded to cents,
// Null as 0, so a row's printed amounts add up to its printed totals.
Calculation calculatePayroll(const QDate& month);

// ---- formula checking ----------------------------------------------------------------------------

struct FormulaRow {
    QString field;        // 字段名
    QString expression;   // 表达式
};

struct FormulaCheck {
    int failedRow = -1;     // position of the first refused row in the list given
    bool untried = false;   // the trial run on the newest month could not be made
    QString reason;         // in the user's words, to show after the row's number
    bool ok() const { return failedRow < 0 && !untried; }
};

// Checks formulas before they are stored: the target must be a slot in use that is not free entry,
// or 实发工资; the expression one expression over slots (and 实发工资) with the dialect's functions,
// optionally followed by a lower-case "where" and one condition over 员工工资's columns. The
// statements the calculation will run are then prepared to catch what parsing cannot, and run, in
// order, on the newest generated month inside a transaction that is rolled back, to catch what only
// real rows show (a divisor that is 0 there).
FormulaCheck checkFormulas(const QList<FormulaRow>& rows);

// ---- message texts -------------------------------------------------------------------------------

// "2024年5份工资已经存在，生成工资将覆盖该月现有全部数据，确认真的这样操作吗？"
QString overwriteQuestionText(const QDate& month);
// "生成2024年5份工资失败。"
QString generationFailedText(const QDate& month);
QString overwriteFailedText();     // 覆盖该月现有工资数据失败，此操作将被取消。
QString calculationFailedText();   // 工资计算失败,请查找原因。
// What a generation that committed tells about the active employees it left out; empty when none.
QString leftOutNoticeText(const Generation& generation);
// Why a generation that selected nobody kept the month as it was.
QString nobodySelectedText(const Generation& generation);
// "第3行计算公式有误：" followed by the check's reason; the reason alone when no row is to blame.
QString formulaRefusedText(const FormulaCheck& check);

}  // namespace payroll
