#pragma once

#include "data/Field.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace data {

// Every value enters SQL text through one of these.

// A text value between single quotes, its own quotes doubled: O'Brien → 'O''Brien'.
QString sqlQuote(const QString& value);
// A date as the SQL date text between quotes, for inserts and updates: '2006-12-11'.
QString sqlDate(const QDate& date);
// A date as a Jet date literal, for conditions: #2006-12-11#.
QString sqlDateLiteral(const QDate& date);
// A number written bare; non-finite numbers become 0.
QString sqlNumber(double value);
// An amount as typed: blanks at both ends ignored, empty for 0; nullopt when it is not a finite
// number. It enters SQL only through sqlNumber or as a bound value.
std::optional<double> parseAmount(const QString& text);
// yes/no as the words true and false.
QString sqlBool(bool value);
// The condition that `column` begins with `prefix` as written. like alone reads % and _ in the
// prefix as wildcards, so a prefix holding them must also stand at the column's start.
QString sqlBeginsWith(const QString& column, const QString& prefix);

// The SQL date text: four-digit year, month and day joined by hyphens (2006-12-11).
QString sqlDateText(const QDate& date);
// The stored form of an empty date.
inline constexpr char16_t kEmptySqlDate[] = u"1900-01-01";

// The standard date text: 2006年12月11日, with 23时13分27秒 when the time is not midnight.
QString standardDateText(const QDate& date);
QString standardDateText(const QDateTime& dateTime);
// The standard date text of the present moment, as log entries and file names use it.
QString nowText();
// Reads a standard date text (or any date text Jet accepts); invalid when it is not a date.
QDateTime parseDateText(const QString& text);

// An empty date is stored as 1900-01-01 and read as 100-01-01 when Null; both show empty.
bool isEmptyDateText(const QString& text);
// What a date field typed by the user is stored as: the SQL date text of its date, or the empty
// date when the field is empty; nullopt when the text is no date.
std::optional<QString> storedDateText(const QString& fieldText);

// The condition that a date column holds a date someone gave: neither Null nor the stored empty
// date, which would otherwise sort before every date, fall in January and match "before" conditions.
QString givenDateCondition(const QString& column);

// The text a window shows for a date field: the standard date text, or empty for an empty date.
QString displayDate(const Field& field);

}  // namespace data
