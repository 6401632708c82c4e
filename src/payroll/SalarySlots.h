#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace payroll {

// The 45 salary slots a01 … a45 are columns of 固定工资, 工资模板 and 员工工资 alike; 工资基础资料
// row n says what slot n means. Slots 1–30 are earnings, 31–45 deductions. a04 holds text, every
// other slot an amount.

inline constexpr int kSlotCount = 45;
inline constexpr int kLastEarningSlot = 30;
inline constexpr int kTextSlot = 4;

// "a01" … "a45" for 1 … 45.
QString slotName(int slot);
// 1 … 45 for "a01" … "a45" in any case; 0 for anything else.
int slotNumber(QStringView name);
// All 45 names in slot order.
const QStringList& slotNames();
inline bool isTextSlot(int slot) { return slot == kTextSlot; }

// A month's key: the first day of the month as SQL date text ("2024-05-01"); only the year and
// the month of `month` count.
QString payrollMonthKey(const QDate& month);
// "月份=#2024-05-01#", the condition that picks a month's rows of 员工工资.
QString monthCondition(const QDate& month);

// An amount rounded to cents, halves away from zero: 2.675 → 2.68, -0.005 → -0.01. The nudge
// makes amounts such as 2.675, whose double lies just below the half, round as written.
double roundToCents(double amount);

// A value typed for a slot, as it enters SQL: a04's text quoted, every other slot's text parsed as
// a number (blanks ignored, empty for 0) and written bare. nullopt when an amount is no number.
std::optional<QString> slotSqlValue(int slot, const QString& typed);
// "a05=12.5" or "a04='二档'"; nullopt as slotSqlValue.
std::optional<QString> slotAssignment(int slot, const QString& typed);

}  // namespace payroll
