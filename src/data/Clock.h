#pragma once

#include <QDate>
#include <QDateTime>

namespace data {

// The one clock of the program: the day ages, seniority, age bands, reminders, probation and the
// default months and ranges of the windows are computed for, and what Date() and Now() give in SQL.
// Today by default; tests fix another day.
QDate today();
// The day with the current time of day.
QDateTime now();

// Fixes the clock on this day (the time of day keeps running); an invalid date returns to the
// system clock.
void setToday(const QDate& day);

}  // namespace data
