#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace attendance {

// A month of the attendance register is named by its first day; only the year and the month of a
// date count.

QDate firstDayOfMonth(const QDate& month);
QDate lastDayOfMonth(const QDate& month);
// 28 … 31, leap years as the calendar has them (2000 and 2024 leap, 2100 not).
int daysInMonth(const QDate& month);
// The month's key as SQL date text: "2024-05-01".
QString monthKey(const QDate& month);
// "月份=#2024-05-01#", the condition that picks the month's rows of 考勤记录.
QString monthCondition(const QDate& month);
// "2024年5月", as the messages name a month.
QString yearMonthText(const QDate& month);

// A day count or a rest-day balance as typed. The whole text (blanks at both ends aside) must be a
// plain decimal number, not negative, and a whole or half day; empty counts as 0. Anything else
// (a sign, letters, an exponent, "2.3", more text after the number) is nullopt, so such a text
// never reaches a statement.
std::optional<double> parseDayCount(const QString& text);

}  // namespace attendance
