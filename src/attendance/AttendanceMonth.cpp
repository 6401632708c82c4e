/*
 * Turns a date into its register month, giving its first and last day, its length, its SQL key and
 * condition and its display text, and checks typed day counts.
 */
#include "attendance/AttendanceMonth.h"

#include "data/SqlText.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace attendance {

QDate firstDayOfMonth(const QDate& month)
{
    return QDate(month.year(), month.month(), 1);
}

QDate lastDayOfMonth(const QDate& month)
{
    return QDate(month.year(), month.month(), daysInMonth(month));
}

int daysInMonth(const QDate& month)
{
    return firstDayOfMonth(month).daysInMonth();
}

QString monthKey(const QDate& month)
{
    return data::sqlDateText(firstDayOfMonth(month));
}

QString monthCondition(const QDate& month)
{
    return u"月份="_s + data::sqlDateLiteral(firstDayOfMonth(month));
}

QString yearMonthText(const QDate& month)
{
    return QString::number(month.year()) + u'年' + QString::number(month.month()) + u'月';
}

std::optional<double> parseDayCount(const QString& text)
{
    // Accepts "3", "3." and ".5"; "2.3" passes this pattern but doubles to 4.6 and is refused
    // below, while "2.5" doubles to 5 and is kept.
    static const QRegularExpression plain(uR"(^([0-9]+(\.[0-9]*)?|\.[0-9]+)$)"_s);
    const QString trimmed = text.trimmed();
    // Blank text is 0, not an error.
    if (trimmed.isEmpty())
        return 0.0;
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Half days are exact in binary, so a whole or half day doubles to a whole number.
    if (std::floor(value * 2) != value * 2)
        return std::nullopt;
    return value;
}

}  // namespace attendance
