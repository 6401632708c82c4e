#include "payroll/PayrollRun.h"

#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "payroll/SalarySlots.h"
#include "platform/jet/JetParser.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

const QString kNetPay = u"实发工资"_s;
const QString kPayTable = u"员工工资"_s;

data::MainDb& db()
{
    return data::mainDb();
}

// The names of 员工工资's columns, lower-case, as a formula's condition may read them.
QSet<QString> payColumns()
{
    QSet<QString> names;
    for (const jet::Column& column : db().columns(kPayTable))
        names.insert(column.name.toLower());
    return names;
}

// The field names of the slots in use of one category, checked to be slot names, in slot order.
std::optional<QStringList> slotsInUse(const QString& category)
{
    const QString sql = u"select 字段名 from 工资基础资料 where 是否使用=true and 类别="_s + data::sqlQuote(category)
        + u" order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QStringList names;
    for (; !rs.atEnd(); rs.next()) {
        const int slot = slotNumber(rs.field(1).toText());
        if (slot)
            names << slotName(slot);
    }
    if (rs.failed())
        return std::nullopt;
    return names;
}

std::optional<qint64> scalar(const QString& sql)
{
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid() || rs.atEnd())
        return std::nullopt;
    return rs.field(1).toInt();
}

// A formula taken apart and put together again as the statement parts the calculation runs.
struct ParsedFormula {
    QString target;      // the column written, as the schema spells it
    QString value;       // Jet text of the value
    QString condition;   // Jet text of the formula's own condition; empty for none
    QString reason;      // why it was refused; empty when usable
};

// `strict` is the check before saving: the value may read only slots and 实发工资. The calculation
// itself accepts any column of 员工工资, as formulas stored before the check came may do.
ParsedFormula parseRow(const FormulaRow& row, const QSet<QString>& columns, bool strict)
{
    ParsedFormula parsed;
    const QString field = row.field.trimmed();
    if (field.isEmpty()) {
        parsed.reason = u"字段名不能为空。"_s;
        return parsed;
    }
    const int slot = slotNumber(field);
    if (slot)
        parsed.target = slotName(slot);
    else if (field.compare(kNetPay, Qt::CaseInsensitive) == 0)
        parsed.target = kNetPay;
    else {
        parsed.reason = u"字段名【"_s + field + u"】不是工资项目字段。"_s;
        return parsed;
    }

    const jet::Formula formula = jet::parseFormula(row.expression);
    if (!formula.ok()) {
        parsed.reason = u"表达式不是一个有效的计算式。"_s;
        return parsed;
    }
    // Only the lower-case word starts a condition, as it always has: an upper-case WHERE is refused
    // rather than read as part of the value.
    if (formula.condition && !row.expression.contains(u"where"_s)) {
        parsed.reason = u"条件须以小写的where开始。"_s;
        return parsed;
    }
    for (const QString& name : formula.value.names()) {
        const bool known = strict ? (slotNumber(name) != 0 || name.compare(kNetPay, Qt::CaseInsensitive) == 0)
                                  : columns.contains(name.toLower());
        if (!known) {
            parsed.reason = u"表达式中的【"_s + name + u"】不是工资项目字段。"_s;
            return parsed;
        }
    }
    if (formula.condition) {
        for (const QString& name : formula.condition->names()) {
            if (!columns.contains(name.toLower())) {
                parsed.reason = u"条件中的【"_s + name + u"】不是员工工资的字段。"_s;
                return parsed;
            }
        }
        parsed.condition = formula.condition->jetText();
    }
    parsed.value = formula.value.jetText();
    return parsed;
}

QString rowCondition(const ParsedFormula& formula, const QString& monthText)
{
    if (formula.condition.isEmpty())
        return u" where "_s + monthText;
    return u" where ("_s + formula.condition + u") and "_s + monthText;
}

// A value rounded to cents, halves away from zero (the nudge keeps 2.675 from rounding down), and
// Null as 0. Jet's own Round would take halves to even.
QString centsOf(const QString& value)
{
    const QString v = u'(' + value + u')';
    return u"Nz(Sgn("_s + v + u")*Int(Abs("_s + v + u")*100+0.5000001)/100,0)"_s;
}

// Runs one formula over the month, its value rounded to cents in the same statement, so the rows
// written are exactly the rows the condition matched before (a13=a01/3 where a13=0). The text slot
// is written as it is.
bool runFormula(const ParsedFormula& formula, const QString& monthText)
{
    const QString value = formula.target == slotName(kTextSlot) ? formula.value : centsOf(formula.value);
    return db().execute(u"update 员工工资 set "_s + formula.target + u'=' + value + rowCondition(formula, monthText));
}

// The newest month that has rows; invalid when there is none, nullopt when it cannot be read.
std::optional<QDate> latestMonth()
{
    data::RecordSet rs = db().query(u"select max(月份) from 员工工资"_s);
    if (!rs.isValid())
        return std::nullopt;
    if (rs.atEnd() || rs.field(1).isNull())
        return QDate();
    return rs.field(1).toDateTime().date();
}

QString yearMonth(const QDate& month)
{
    return QString::number(month.year()) + u'年' + QString::number(month.month());
}

}  // namespace

std::optional<bool> payrollMonthExists(const QDate& month)
{
    const auto existing = scalar(u"select count(月份) from 员工工资 where "_s + monthCondition(month));
    if (!existing)
        return std::nullopt;
    return *existing > 0;
}

Generation generatePayroll(const QDate& month, const OverwriteQuestion& overwrite)
{
    Generation result;
    const QString key = payrollMonthKey(month);
    const QString ofMonth = u" where "_s + monthCondition(month);

    // Asked before the transaction starts, so no lock is held while the user reads the question.
    const std::optional<bool> existing = payrollMonthExists(month);
    if (!existing)
        return result;
    result.replacedMonth = *existing;
    if (result.replacedMonth && !(overwrite && overwrite(month))) {
        result.step = Generation::Step::Declined;
        return result;
    }

    data::Transaction transaction;
    if (!transaction.isOpen())
        return result;
    auto fail = [&](Generation::Step step) {
        result.step = step;
        result.rows = 0;
        result.leftOut = 0;
        return result;
    };
    if (result.replacedMonth && !db().execute(u"delete from 员工工资"_s + ofMonth))
        return fail(Generation::Step::DeleteFailed);

    const auto fixed = slotsInUse(u"个人固定项目"_s);
    const auto templated = slotsInUse(u"工资模板项目"_s);
    if (!fixed || !templated)
        return fail(Generation::Step::InsertFailed);

    QStringList targets{u"月份"_s, u"编号"_s, u"姓名"_s, u"性别"_s, u"部门"_s, u"职务"_s, u"职称"_s,
                        u"身份证"_s, u"银行帐号"_s, u"员工类别"_s, u"工资类别"_s};
    QStringList values{data::sqlQuote(key), u"y.编号"_s, u"y.姓名"_s, u"y.性别"_s, u"y.部门编号&'>>'&y.部门名称"_s,
                       u"y.职务"_s, u"y.职称"_s, u"y.身份证"_s, u"y.银行帐号"_s, u"y.员工类别"_s, u"y.工资类别"_s};
    for (const QString& slot : *fixed) {
        targets << slot;
        values << u"g."_s + slot;
    }
    for (const QString& slot : *templated) {
        targets << slot;
        values << u"m."_s + slot;
    }
    // One row per employee even when an employee has two fixed rows or a 工资类别 has two templates
    // (a class deleted and added again): the newest row of each counts.
    const QString insert = u"insert into 员工工资("_s + targets.join(u',') + u") select "_s + values.join(u',')
        + u" from 员工列表 y,固定工资 g,工资模板 m where y.编号=g.员工编号 and y.工资类别=m.名称 and "_s
        + data::activeEmployeeCondition(u"y"_s)
        + u" and g.ID=(select max(f.ID) from 固定工资 f where f.员工编号=y.编号)"_s
          u" and m.ID=(select max(t.ID) from 工资模板 t where t.名称=y.工资类别) order by y.ID"_s;
    if (!db().execute(insert))
        return fail(Generation::Step::InsertFailed);
    result.rows = db().changes();
    // An empty month would replace the old one with nothing; the month stays as it was instead.
    if (result.rows == 0)
        return fail(Generation::Step::NobodySelected);
    const auto active = scalar(u"select count(*) from 员工列表 where "_s + data::activeEmployeeCondition());
    if (!active)
        return fail(Generation::Step::InsertFailed);
    const int leftOut = int(*active) - result.rows;
    if (!transaction.commit())
        return fail(Generation::Step::InsertFailed);
    result.leftOut = std::max(0, leftOut);

    result.step = calculatePayroll(month).ok() ? Generation::Step::Generated : Generation::Step::CalculationFailed;
    return result;
}

Calculation calculatePayroll(const QDate& month)
{
    Calculation result;
    data::Transaction transaction;
    if (!transaction.isOpen())
        return result;
    auto fail = [&](Calculation::Step step, int formula) {
        result.error = db().lastError();
        transaction.rollBack();
        result.step = step;
        result.failedFormula = formula;
        return result;
    };

    QList<FormulaRow> rows;
    {
        const QString sql = u"select 字段名,表达式 from 项目计算 order by 序号"_s;
        data::RecordSet rs = db().query(sql);
        if (!rs.isValid())
            return fail(Calculation::Step::ReadFailed, -1);
        for (; !rs.atEnd(); rs.next())
            rows << FormulaRow{rs.field(1).toText(), rs.field(2).toText()};
        if (rs.failed())
            return fail(Calculation::Step::ReadFailed, -1);
    }

    const QSet<QString> columns = payColumns();
    const QString monthText = monthCondition(month);
    for (int i = 0; i < rows.size(); ++i) {
        const ParsedFormula formula = parseRow(rows[i], columns, false);
        if (!formula.reason.isEmpty()) {
            db().noteFailure(u"项目计算: "_s + formula.reason);
            return fail(Calculation::Step::FormulaFailed, i);
        }
        if (!runFormula(formula, monthText))
            return fail(Calculation::Step::FormulaFailed, i);
    }
    if (!transaction.commit())
        return fail(Calculation::Step::CommitFailed, -1);
    result.step = Calculation::Step::Calculated;
    return result;
}

namespace {

// Runs the formulas, in their order, over the newest month's rows as the calculation would, and
// undoes it all: what only real rows show (a divisor that is 0 there, a free-entry item nobody has
// typed yet) stops the save instead of every calculation of the month. Nothing to try on without a
// month.
FormulaCheck tryOnLatestMonth(const QList<ParsedFormula>& formulas)
{
    FormulaCheck check;
    if (formulas.isEmpty())
        return check;
    const std::optional<QDate> month = latestMonth();
    if (month && !month->isValid())
        return check;
    std::optional<data::Transaction> trial;
    if (month)
        trial.emplace();
    if (!trial || !trial->isOpen()) {
        check.untried = true;
        check.reason = u"无法用已生成的工资试算计算公式，公式未保存。"_s;
        return check;
    }
    const QString monthText = monthCondition(*month);
    for (int i = 0; i < formulas.size(); ++i) {
        if (!runFormula(formulas[i], monthText)) {
            check.failedRow = i;
            check.reason = u"用"_s + yearMonth(*month) + u"月份的工资试算时出错（如除数为0）。"_s;
            break;
        }
    }
    // A trial only: what it wrote goes when the guard does.
    return check;
}

}  // namespace

FormulaCheck checkFormulas(const QList<FormulaRow>& rows)
{
    FormulaCheck check;
    QSet<QString> computable{kNetPay.toLower()};
    {
        const QString sql = u"select 字段名 from 工资基础资料 where 是否使用=true and 类别<>'自由录入项目'"_s;
        data::RecordSet rs = db().query(sql);
        for (; rs.isValid() && !rs.atEnd(); rs.next())
            computable.insert(rs.field(1).toText().toLower());
    }
    const QSet<QString> columns = payColumns();
    QList<ParsedFormula> parsedRows;
    for (int i = 0; i < rows.size(); ++i) {
        const ParsedFormula formula = parseRow(rows[i], columns, true);
        parsedRows << formula;
        check.reason = formula.reason;
        if (check.reason.isEmpty() && !computable.contains(formula.target.toLower()))
            check.reason = u"【"_s + formula.target + u"】不是已使用的计算项目，自由录入项目不能用公式计算。"_s;
        // Prepared over no row: what only the engine knows (a type it cannot convert, say) shows
        // here, and nothing is read or written.
        if (check.reason.isEmpty()) {
            QString where = formula.condition.isEmpty() ? u" where 1=0"_s
                                                        : u" where ("_s + formula.condition + u") and 1=0"_s;
            data::RecordSet probe =
                db().query(u"select "_s + formula.target + u',' + formula.value + u" from 员工工资"_s + where);
            if (!probe.isValid())
                check.reason = u"表达式无法计算。"_s;
        }
        if (!check.reason.isEmpty()) {
            check.failedRow = i;
            return check;
        }
    }
    return tryOnLatestMonth(parsedRows);
}

QString overwriteQuestionText(const QDate& month)
{
    return yearMonth(month) + u"份工资已经存在，生成工资将覆盖该月现有全部数据，确认真的这样操作吗？"_s;
}

QString generationFailedText(const QDate& month)
{
    return u"生成"_s + yearMonth(month) + u"份工资失败。"_s;
}

QString overwriteFailedText()
{
    return u"覆盖该月现有工资数据失败，此操作将被取消。"_s;
}

QString calculationFailedText()
{
    return u"工资计算失败,请查找原因。"_s;
}

QString leftOutNoticeText(const Generation& generation)
{
    if (generation.leftOut <= 0)
        return {};
    return u"有"_s + QString::number(generation.leftOut)
        + u"名在职员工没有固定工资记录或没有对应的工资模板，未列入本月工资。"_s;
}

QString nobodySelectedText(const Generation& generation)
{
    const QString why = u"没有在职员工同时具有固定工资记录和对应的工资模板，未生成工资"_s;
    return generation.replacedMonth ? why + u"，该月原有工资数据保持不变。"_s : why + u"。"_s;
}

QString formulaRefusedText(const FormulaCheck& check)
{
    if (check.failedRow < 0)
        return check.reason;
    return u"第"_s + QString::number(check.failedRow + 1) + u"行计算公式有误："_s + check.reason;
}

}  // namespace payroll
