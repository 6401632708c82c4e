#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace payroll {

// The income-tax brackets of 个人所得税 and the tax they give. The bracket for an income is chosen
// from the table's own 上限, so an edited table gives its own tax and a short one still answers.

struct TaxBracket {
    int level = 0;                  // 级数
    double lower = 0;               // 下限
    std::optional<double> upper;    // 上限; none on the open top bracket
    double rate = 0;                // 税率, a fraction
    double quickDeduction = 0;      // 速算扣除数, derived from the brackets below
};

// Fills in each bracket's 速算扣除数 in the given order: Dᵢ = Uᵢ₋₁ × (Rᵢ − Rᵢ₋₁) + Dᵢ₋₁, starting
// from U₀ = R₀ = D₀ = 0 (a missing 上限 counts as 0).
void deriveQuickDeductions(QList<TaxBracket>& brackets);

// Every row of 个人所得税 ordered by 级数, with its 速算扣除数; nullopt when the table cannot be read.
std::optional<QList<TaxBracket>> readTaxBrackets();

// The bracket that taxes `taxable`: the first whose 上限 is missing or not below it; above every
// 上限 the last bracket. nullptr for an empty list.
const TaxBracket* bracketFor(const QList<TaxBracket>& brackets, double taxable);

// Tax on `income` above `base` (the allowance) in cents, halves away from zero: 0 when the income
// does not exceed the base or there are no brackets.
double incomeTax(const QList<TaxBracket>& brackets, double income, double base);

// A tax amount as the calculator shows it, with two decimals.
QString taxText(double tax);

}  // namespace payroll
