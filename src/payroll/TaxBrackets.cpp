/*
 * Reads the 个人所得税 brackets, derives each bracket's quick deduction from the one before it in list
 * order, and picks the bracket for a taxable amount. The tax is taxable × rate − deduction,
 * rounded to cents. readTaxBrackets calls deriveQuickDeductions itself, so its lists are ready for
 * bracketFor and incomeTax.
 */
#include "payroll/TaxBrackets.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "payroll/SalarySlots.h"

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

// Incomes are typed in cents; this keeps 500.00 at a bound of 500 in the lower bracket.
constexpr double kTolerance = 1e-7;

}  // namespace

void deriveQuickDeductions(QList<TaxBracket>& brackets)
{
    double upperBefore = 0;
    double rateBefore = 0;
    double deductionBefore = 0;
    for (TaxBracket& bracket : brackets) {
        // Brackets 0–500 at 0.05 and 500–2000 at 0.10 give 0 × 0.05 + 0 = 0 for the first and 500
        // × (0.10 − 0.05) + 0 = 25 for the second.
        bracket.quickDeduction = upperBefore * (bracket.rate - rateBefore) + deductionBefore;
        upperBefore = bracket.upper.value_or(0);
        rateBefore = bracket.rate;
        deductionBefore = bracket.quickDeduction;
    }
}

std::optional<QList<TaxBracket>> readTaxBrackets()
{
    const QString sql = u"select 级数,下限,上限,税率 from 个人所得税 order by 级数"_s;
    data::RecordSet rows = data::mainDb().query(sql);
    if (!rows.isValid())
        return std::nullopt;
    QList<TaxBracket> brackets;
    for (; !rows.atEnd(); rows.next()) {
        TaxBracket bracket;
        bracket.level = int(rows.field(1).toInt());
        bracket.lower = rows.field(2).toNumber();
        if (!rows.field(3).isNull())
            bracket.upper = rows.field(3).toNumber();
        bracket.rate = rows.field(4).toNumber();
        brackets << bracket;
    }
    if (rows.failed())
        return std::nullopt;
    deriveQuickDeductions(brackets);
    return brackets;
}

const TaxBracket* bracketFor(const QList<TaxBracket>& brackets, double taxable)
{
    for (const TaxBracket& bracket : brackets) {
        // Brackets are tried in list order, so the list must ascend by 上限; an open 上限 takes any
        // amount.
        if (!bracket.upper || taxable <= *bracket.upper + kTolerance)
            return &bracket;
    }
    return brackets.isEmpty() ? nullptr : &brackets.last();
}

double incomeTax(const QList<TaxBracket>& brackets, double income, double base)
{
    const double taxable = income - base;
    // The tolerance lets a difference that is only float noise above zero pay no tax.
    if (taxable <= kTolerance)
        return 0;
    const TaxBracket* bracket = bracketFor(brackets, taxable);
    if (!bracket)
        return 0;
    return roundToCents(taxable * bracket->rate - bracket->quickDeduction);
}

QString taxText(double tax)
{
    return QString::number(tax, 'f', 2);
}

}  // namespace payroll
