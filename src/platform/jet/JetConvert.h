#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <functional>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace jet {

// A Jet date-time: calendar date plus seconds since midnight; no time zone, so arithmetic never meets DST.
// Only years 100..9999 are valid, the range Jet can hold.
struct DateTime {
    QDate date;
    int secs = 0; // 0..86399

    bool isValid() const;
    bool hasTime() const { return secs != 0; }
    QDateTime toQDateTime() const; // local-time QDateTime with that date and time
    static DateTime fromQDateTime(const QDateTime& dt);
    // Jet/OLE serial: days since 1899-12-30, the fraction is the time of day. For negative serials the
    // fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00), as Jet reads them.
    // Out of Jet's range or not finite gives an invalid DateTime.
    static DateTime fromSerial(double days);
    double toSerial() const;

    // QDate has no <=> of its own in Qt 6.4; naming the category lets the compiler build it from == and <.
    std::strong_ordering operator<=>(const DateTime&) const = default;
    bool operator==(const DateTime&) const = default;
};

DateTime now(); // current local date-time, whole seconds, from the clock below
// Where now() (and so Now(), Date() and Time() in SQL) takes the time from; none for the system
// clock. The program's clock (data::setToday) sets it, so SQL and C++ agree on the day.
void setClock(std::function<QDateTime()> clock);

// Every date text CDate accepts here: "2006-12-11", "2006-1-5", " 2006- 12- 11", "2006/12/11", "2006.12.11",
// "2006年12月11日", "2006年12月11日23时13分27秒", "2006-12-11 23:13:27", "2006-12-11 23:13", "2006-12-11T23:13:27",
// and a time alone ("23:13:27", "23时13分"), which falls on 1899-12-30 as in Jet. Two-digit years use the
// Windows window (00..29 → 20xx, 30..99 → 19xx). Blanks around the whole text and around each part are allowed.
std::optional<DateTime> parseDate(QStringView text);
// The same on UTF-8 bytes, for the SQLite functions that would otherwise build a QString per row.
std::optional<DateTime> parseDateUtf8(std::string_view text);

QString storedText(const DateTime& dt);   // "2006-01-05", or "2006-01-05 13:04:05" when the time is not midnight
QString standardText(const DateTime& dt); // "2006年1月5日", or "2006年1月5日13时4分5秒" when the time is not midnight

// Jet's text of a number (CStr, concatenation, record set to text): integers without decimals, others with
// up to 15 significant digits and no trailing zeros, exponent form ("1E+15", "1E-05") outside 1E-05..1E+15.
QString numberText(double v);
std::string numberTextUtf8(double v);

// Val(): blanks, tabs and line feeds are skipped anywhere, then the longest numeric prefix is read
// ("12abc" → 12, " 1 2" → 12, "abc" → 0). "&H1F" and "&O17" are read as hexadecimal and octal.
double val(QStringView text);

// A text that is a whole or decimal number (blanks around it allowed), as Jet's implicit text→number
// conversion accepts it; nullopt otherwise.
std::optional<double> parseNumber(QStringView text);
std::optional<double> parseNumberUtf8(std::string_view text);

} // namespace jet
