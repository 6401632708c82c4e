#pragma once

#include <QList>
#include <optional>

namespace payroll {

// One row of 个人所得税 with its quick deduction: the tax of an income in this bracket is
// income × rate − deduction.
struct TaxRate {
    int level = 0;                  // 级数
    double lower = 0;               // 下限
    std::optional<double> upper;    // 上限; none for the open top bracket
    double rate = 0;                // 税率, a fraction
    double deduction = 0;           // 速算扣除数
};

// The brackets ordered by 级数, each deduction built from the bracket below it:
// upper(below) × (rate − rate(below)) + deduction(below).
QList<TaxRate> readTaxRates();

}  // namespace payroll
