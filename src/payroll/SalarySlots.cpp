/*
 * Converts between slot numbers and their column names, builds the month key that selects 员工工资
 * rows, and rounds amounts to cents. It also renders a typed slot value as SQL: quoted for a04 and
 * a parsed bare number for every other slot.
 */
#include "payroll/SalarySlots.h"

#include "data/SqlText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace payroll {

QString slotName(int slot)
{
    // rightJustified pads to two digits: 5 gives "a05" and 45 gives "a45".
    return u"a"_s + QString::number(slot).rightJustified(2, u'0');
}

int slotNumber(QStringView name)
{
    if (name.size() != 3 || (name[0] != u'a' && name[0] != u'A') || !name[1].isDigit() || !name[2].isDigit())
        return 0;
    const int slot = name.mid(1).toInt();
    // Two digits allow 00 … 99, and only 1 … 45 are kept, so "a00" and "a46" give 0.
    return slot >= 1 && slot <= kSlotCount ? slot : 0;
}

const QStringList& slotNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int slot = 1; slot <= kSlotCount; ++slot)
            list << slotName(slot);
        return list;
    }();
    return names;
}

QString payrollMonthKey(const QDate& month)
{
    // The day is dropped, so 15 May and 31 May give the same key.
    return data::sqlDateText(QDate(month.year(), month.month(), 1));
}

QString monthCondition(const QDate& month)
{
    return u"月份=#"_s + payrollMonthKey(month) + u'#';
}

double roundToCents(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const double cents = std::abs(amount) * 100.0;
    // For 2.675, cents is 267.49999999999997. Adding 0.5 and the 1e-7 nudge reaches just above
    // 268, which floors to 268. The nudge grows with the amount past a million cents.
    const double rounded = std::floor(cents + 0.5 + 1e-7 * std::max(1.0, cents / 1e6));
    return std::copysign(rounded / 100.0, amount) + 0.0;   // + 0.0 turns -0 into 0
}

std::optional<QString> slotSqlValue(int slot, const QString& typed)
{
    if (isTextSlot(slot))
        return data::sqlQuote(typed);
    const std::optional<double> value = data::parseAmount(typed);
    if (!value)
        return std::nullopt;
    return data::sqlNumber(*value);
}

std::optional<QString> slotAssignment(int slot, const QString& typed)
{
    const auto value = slotSqlValue(slot, typed);
    if (!value)
        return std::nullopt;
    return slotName(slot) + u'=' + *value;
}

}  // namespace payroll
