/*
 * Implements Jet's date and time SQL functions as SQLite scalar callbacks and lists them in one
 * table of entries. Arguments go through toDate (a serial number or parseable text into a
 * DateTime), toInterval (a case-insensitive interval code) and toFirstDay. Results go back through
 * resultDate, which writes the "yyyy-mm-dd[ hh:mm:ss]" text. Day and time arithmetic works on one
 * absolute second count built from the Julian day. Month arithmetic works on a year*12+month
 * count. Both use floor division so that negative values round down, and dateFunctionEntries
 * exposes the table.
 */
#include "platform/jet/JetFunctionSupport.h"

#include <QtCore/QDate>

#include <algorithm>
#include <string>
#include <string_view>

namespace jet::sqlfn {

namespace {

// Writes v as exactly `width` decimal digits, filling right to left with leading zeros, then
// advances `out` past them. Only the lowest `width` digits are kept, so 12345 at width 4 writes
// "2345".
void putDigits(char*& out, int v, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + v % 10);
        v /= 10;
    }
    out += width;
}

}  // namespace

// The 19-byte buffer holds the longest form: 10 date characters, a blank and 8 time characters.
// The returned view points into buf, so it is valid only while buf lives.
std::string_view dateTextUtf8(const DateTime& dt, char (&buf)[19])
{
    // storedText, written straight into UTF-8: every date write goes through here.
    char* out = buf;
    putDigits(out, dt.date.year(), 4);
    *out++ = '-';
    putDigits(out, dt.date.month(), 2);
    *out++ = '-';
    putDigits(out, dt.date.day(), 2);
    // Midnight (secs 0) is written as the bare date. Otherwise, for example, secs 45296 gives
    // 45296/3600 = 12, 45296/60 % 60 = 34 and 45296 % 60 = 56, so 12:34:56.
    if (dt.secs) {
        *out++ = ' ';
        putDigits(out, dt.secs / 3600, 2);
        *out++ = ':';
        putDigits(out, dt.secs / 60 % 60, 2);
        *out++ = ':';
        putDigits(out, dt.secs % 60, 2);
    }
    return {buf, size_t(out - buf)};
}

// An invalid DateTime is reported as overflow instead of producing text. SQLITE_TRANSIENT has
// SQLite copy the text, which is needed because buf lives on this stack frame.
void resultDate(Ctx* ctx, const DateTime& dt)
{
    if (!dt.isValid()) {
        fail(ctx, kOverflow);
        return;
    }
    char buf[19];
    const std::string_view text = dateTextUtf8(dt, buf);
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// A date from a stored text, any text CDate accepts, or a serial number.
bool toDate(Ctx* ctx, Value* v, DateTime& out, const char* mismatch)
{
    // Integers and floats are both read as a double serial day number. A serial out of range is an
    // overflow, while a blob, a null or unparseable text is reported with the caller's `mismatch`
    // error.
    switch (typeOf(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = DateTime::fromSerial(sqlite3_value_double(v));
        if (out.isValid())
            return true;
        fail(ctx, kOverflow);
        return false;
    case SQLITE_TEXT:
        if (auto d = parseDateUtf8(utf8(v))) {
            out = *d;
            return true;
        }
        break;
    default:
        break;
    }
    fail(ctx, mismatch);
    return false;
}

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Non-text values and unknown codes fail with kInvalidCall. Only ASCII letters are lowered, and
// names match whole, so "ww" never matches "w".
bool toInterval(Ctx* ctx, Value* v, Interval& out)
{
    struct Name {
        std::string_view text;
        Interval interval;
    };
    static constexpr Name names[] = {
        {"yyyy", Interval::Year}, {"q", Interval::Quarter},   {"m", Interval::Month},
        {"y", Interval::DayOfYear}, {"d", Interval::Day},     {"w", Interval::Weekday},
        {"ww", Interval::Week},   {"h", Interval::Hour},      {"n", Interval::Minute},
        {"s", Interval::Second},
    };
    if (typeOf(v) == SQLITE_TEXT) {
        std::string lower(utf8(v));
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        for (const Name& n : names) {
            if (n.text == lower) {
                out = n.interval;
                return true;
            }
        }
    }
    fail(ctx, kInvalidCall);
    return false;
}

// The optional first-day-of-week argument: 1 = Sunday … 7 = Saturday; 0 is the system's, Sunday here.
bool toFirstDay(Ctx* ctx, int argc, Value** argv, int index, int& out)
{
    // Sunday is the default for a missing or Null argument.
    out = 1;
    if (argc <= index || isNull(argv[index]))
        return true;
    qint64 v = 0;
    if (!toLong(ctx, argv[index], v))
        return false;
    if (v < 0 || v > 7) {
        fail(ctx, kInvalidCall);
        return false;
    }
    // 0 is mapped to 1, following the comment above.
    out = v == 0 ? 1 : int(v);
    return true;
}

int sundayBased(QDate d)
{
    // Maps Qt's numbering to Sunday = 1 … Saturday = 7: Sunday 7 % 7 + 1 = 1, Monday 1 % 7 + 1 =
    // 2, Saturday 6 % 7 + 1 = 7.
    return d.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 … Sunday = 7
}

int weekday(QDate d, int firstDay)
{
    // Position 1..7 within a week that starts on firstDay. With firstDay 2 (Monday), a Monday
    // gives (2-2+7)%7+1 = 1 and a Sunday gives (1-2+7)%7+1 = 7.
    return (sundayBased(d) - firstDay + 7) % 7 + 1;
}

QDate weekStart(QDate d, int firstDay)
{
    // Steps back to the first day of d's week; a date whose weekday is 1 is returned unchanged.
    return d.addDays(1 - weekday(d, firstDay));
}

// Rounds toward negative infinity, where C++ division truncates toward zero. For floorDiv(-7, 2),
// q is -3, the remainder is nonzero and the signs differ, so the result is -4.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Date and time of day as one count, so that adding or comparing hours, minutes or seconds carries
// across midnight.
qint64 absoluteSecs(const DateTime& dt)
{
    return dt.date.toJulianDay() * kSecsPerDay + dt.secs;
}

DateTime fromAbsoluteSecs(qint64 s)
{
    // Inverse of absoluteSecs. Floor division keeps the time of day between 0 and kSecsPerDay-1
    // even when s is negative.
    return DateTime{QDate::fromJulianDay(floorDiv(s, kSecsPerDay)), int(s - floorDiv(s, kSecsPerDay) * kSecsPerDay)};
}

// Year and month moved by `months`, the day clamped to the end of the month (31 January + 1 month is the
// 28th or 29th of February).
DateTime addMonths(const DateTime& dt, qint64 months)
{
    // Zero-based month count. For 2006-01-31 plus 1 month: total = 2006*12 + 0 + 1, which gives
    // year 2006 and month 2, and the day becomes min(31, 28) = 28.
    const qint64 total = qint64(dt.date.year()) * 12 + dt.date.month() - 1 + months;
    const qint64 year = floorDiv(total, 12);
    // A result outside years 100..9999 gives an invalid DateTime, which the callers report.
    if (year < 100 || year > 9999)
        return {};
    const int month = int(total - year * 12) + 1;
    const int day = std::min(dt.date.day(), QDate(int(year), month, 1).daysInMonth());
    return DateTime{QDate(int(year), month, day), dt.secs};
}

// ---------------------------------------------------------------------------------------------------------
// Date functions

void fnDateDiff(Ctx* ctx, int argc, Value** argv)
{
    // A Null interval or a Null date gives Null; the first-day argument is read only when present.
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    Interval interval;
    DateTime a, b;
    int firstDay = 1;
    if (!toInterval(ctx, argv[0], interval) || !toDate(ctx, argv[1], a) || !toDate(ctx, argv[2], b) ||
        !toFirstDay(ctx, argc, argv, 3, firstDay))
        return;
    // Jet counts the boundaries crossed between the two, not elapsed whole units.
    qint64 r = 0;
    switch (interval) {
    case Interval::Year:
        // Only the year fields count, so 31 December 2006 to 1 January 2007 gives 1.
        r = b.date.year() - a.date.year();
        break;
    case Interval::Quarter:
        // Each date becomes a quarter index year*4 + (month-1)/3, and the result is the difference
        // of the two indexes.
        r = (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
        break;
    case Interval::Month:
        r = (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        // "y" and "d" both count calendar days; the time of day plays no part.
        r = a.date.daysTo(b.date);
        break;
    case Interval::Weekday:
        // Whole days divided by 7, truncated toward zero, so 13 days gives 1 and -13 gives -1.
        r = a.date.daysTo(b.date) / 7;
        break;
    case Interval::Week:
        // Both dates move back to the start of their week, so the day difference is an exact
        // multiple of 7 and the result counts week starts crossed.
        r = weekStart(a.date, firstDay).daysTo(weekStart(b.date, firstDay)) / 7;
        break;
    case Interval::Hour:
        // Flooring each instant counts hour boundaries, so 10:59:59 to 11:00:00 gives 1.
        r = floorDiv(absoluteSecs(b), 3600) - floorDiv(absoluteSecs(a), 3600);
        break;
    case Interval::Minute:
        r = floorDiv(absoluteSecs(b), 60) - floorDiv(absoluteSecs(a), 60);
        break;
    case Interval::Second:
        r = absoluteSecs(b) - absoluteSecs(a);
        break;
    }
    sqlite3_result_int64(ctx, r);
}

void fnDateAdd(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Interval interval;
    Num number;
    DateTime d;
    if (!toInterval(ctx, argv[0], interval) || !toNum(ctx, argv[1], number) || !toDate(ctx, argv[2], d))
        return;
    // Jet documents rounding the count, but what DateAdd does is drop the fraction (DateAdd("d", 1.9, x) is
    // one day later), so Fix it is.
    const double whole = std::trunc(number.value());
    // Counts whose magnitude is above 1e12 are reported as overflow before the conversion to
    // qint64.
    if (std::fabs(whole) > 1e12) {
        fail(ctx, kOverflow);
        return;
    }
    const auto n = qint64(whole);
    DateTime r;
    switch (interval) {
    case Interval::Year:
        r = addMonths(d, n * 12);
        break;
    case Interval::Quarter:
        r = addMonths(d, n * 3);
        break;
    case Interval::Month:
        r = addMonths(d, n);
        break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        // Day, day-of-year and weekday all add plain days and keep the time of day.
        r = fromAbsoluteSecs(absoluteSecs(d) + n * kSecsPerDay);
        break;
    case Interval::Week:
        r = fromAbsoluteSecs(absoluteSecs(d) + n * 7 * kSecsPerDay);
        break;
    case Interval::Hour:
        r = fromAbsoluteSecs(absoluteSecs(d) + n * 3600);
        break;
    case Interval::Minute:
        r = fromAbsoluteSecs(absoluteSecs(d) + n * 60);
        break;
    case Interval::Second:
        r = fromAbsoluteSecs(absoluteSecs(d) + n);
        break;
    }
    // A result outside the supported dates is reported as an invalid call here, not as an
    // overflow.
    if (!r.isValid()) {
        fail(ctx, kInvalidCall);
        return;
    }
    resultDate(ctx, r);
}

void fnDatePart(Ctx* ctx, int argc, Value** argv)
{
    // Only the interval and the date are checked for Null; Null option arguments fall back to
    // their defaults.
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    Interval interval;
    DateTime d;
    int firstDay = 1;
    if (!toInterval(ctx, argv[0], interval) || !toDate(ctx, argv[1], d) || !toFirstDay(ctx, argc, argv, 2, firstDay))
        return;
    // Week 1 is the week holding 1 January, 4 January (first four-day week) or 7 January (first full week).
    int firstWeekDay = 1;
    if (argc > 3 && !isNull(argv[3])) {
        qint64 fw = 0;
        if (!toLong(ctx, argv[3], fw))
            return;
        if (fw < 0 || fw > 3) {
            fail(ctx, kInvalidCall);
            return;
        }
        // 0 and 1 anchor week 1 on 1 January, 2 on 4 January and 3 on 7 January.
        firstWeekDay = fw == 2 ? 4 : fw == 3 ? 7 : 1;
    }
    const QDate date = d.date;
    qint64 r = 0;
    switch (interval) {
    case Interval::Year:
        r = date.year();
        break;
    case Interval::Quarter:
        r = (date.month() - 1) / 3 + 1;
        break;
    case Interval::Month:
        r = date.month();
        break;
    case Interval::DayOfYear:
        r = date.dayOfYear();
        break;
    case Interval::Day:
        r = date.day();
        break;
    case Interval::Weekday:
        r = weekday(date, firstDay);
        break;
    case Interval::Week: {
        // Week 1 begins at the start of the week that holds the anchor day. A date earlier than
        // that is counted from the previous year's anchor. With Sunday first and a 1 January
        // anchor, 2006-01-01 is a Sunday, so 2006-01-08 gives 7/7 + 1 = 2.
        QDate first = weekStart(QDate(date.year(), 1, firstWeekDay), firstDay);
        if (date < first)
            first = weekStart(QDate(date.year() - 1, 1, firstWeekDay), firstDay);
        r = first.daysTo(weekStart(date, firstDay)) / 7 + 1;
        break;
    }
    case Interval::Hour:
        // Hour, minute and second come from the seconds since midnight and ignore the date.
        r = d.secs / 3600;
        break;
    case Interval::Minute:
        r = d.secs / 60 % 60;
        break;
    case Interval::Second:
        r = d.secs % 60;
        break;
    }
    sqlite3_result_int64(ctx, r);
}

// Registered for both cdate and cvdate.
void fnCDate(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    if (toDate(ctx, argv[0], d))
        resultDate(ctx, d);
}

void fnDateValue(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    // Keeps the date with time zero, so the text is the bare date.
    if (toDate(ctx, argv[0], d))
        resultDate(ctx, DateTime{d.date, 0});
}

void fnTimeValue(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    // Keeps only the time of day on the 1899-12-30 date. A zero time gives just that date.
    if (toDate(ctx, argv[0], d))
        resultDate(ctx, DateTime{QDate(1899, 12, 30), d.secs});
}

// The conversion on every write into a date column.
void fnToDate(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    // The only caller that passes kDataTypeMismatch; every other caller uses toDate's default
    // mismatch error.
    if (toDate(ctx, argv[0], d, kDataTypeMismatch))
        resultDate(ctx, d);
}

// Part indexes `values`: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second, matching the entries
// below.
template <int Part>
void fnDatePartOf(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    if (!toDate(ctx, argv[0], d))
        return;
    const int values[] = {d.date.year(), d.date.month(), d.date.day(), d.secs / 3600, d.secs / 60 % 60, d.secs % 60};
    sqlite3_result_int(ctx, values[Part]);
}

void fnWeekday(Ctx* ctx, int argc, Value** argv)
{
    // Only the date is checked for Null; a Null first-day argument is handled by toFirstDay as
    // Sunday.
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTime d;
    int firstDay = 1;
    if (toDate(ctx, argv[0], d) && toFirstDay(ctx, argc, argv, 1, firstDay))
        sqlite3_result_int(ctx, weekday(d.date, firstDay));
}

void fnNow(Ctx* ctx, int, Value**)
{
    resultDate(ctx, now());
}

void fnDate(Ctx* ctx, int, Value**)
{
    resultDate(ctx, DateTime{now().date, 0});
}

void fnTime(Ctx* ctx, int, Value**)
{
    resultDate(ctx, DateTime{QDate(1899, 12, 30), now().secs});
}

void fnDateSerial(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 y = 0, m = 0, d = 0;
    if (!toLong(ctx, argv[0], y) || !toLong(ctx, argv[1], m) || !toLong(ctx, argv[2], d))
        return;
    // Years 0..29 become 2000..2029 and 30..99 become 1900..1999; other years, negatives included,
    // are used as given.
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days outside their range roll over into the neighbours: (2006, 13, 0) is 2006-12-31.
    const qint64 total = y * 12 + m - 1;
    // With (2006, 13, 0): total = 2006*12 + 12, so year 2007 and month 1, and 2007-01-01 plus (0 -
    // 1) days is 2006-12-31.
    const qint64 year = floorDiv(total, 12);
    if (year < 0 || year > 10000) {
        fail(ctx, kInvalidCall);
        return;
    }
    const QDate date = QDate(int(year), int(total - year * 12) + 1, 1).addDays(d - 1);
    const DateTime r{date, 0};
    // Day counts that move the date outside the supported range are rejected here.
    if (!r.isValid()) {
        fail(ctx, kInvalidCall);
        return;
    }
    resultDate(ctx, r);
}

// cdate and cvdate share one callback, and year through second are instances of one template.
constexpr Entry kDateEntries[] = {
    {"datediff", 3, 5, fnDateDiff, true, true, false},
    {"dateadd", 3, 3, fnDateAdd, true, true, false},
    {"datepart", 2, 4, fnDatePart, true, true, false},
    {"cdate", 1, 1, fnCDate, true, true, false},
    {"cvdate", 1, 1, fnCDate, true, true, false},
    {"datevalue", 1, 1, fnDateValue, true, true, false},
    {"timevalue", 1, 1, fnTimeValue, true, true, false},
    {"year", 1, 1, fnDatePartOf<0>, true, true, false},
    {"month", 1, 1, fnDatePartOf<1>, true, true, false},
    {"day", 1, 1, fnDatePartOf<2>, true, true, false},
    {"hour", 1, 1, fnDatePartOf<3>, true, true, false},
    {"minute", 1, 1, fnDatePartOf<4>, true, true, false},
    {"second", 1, 1, fnDatePartOf<5>, true, true, false},
    {"weekday", 1, 2, fnWeekday, true, true, false},
    {"now", 0, 0, fnNow, false, true, false},
    {"date", 0, 0, fnDate, false, true, false},
    {"time", 0, 0, fnTime, false, true, false},
    {"dateserial", 3, 3, fnDateSerial, true, true, false},
    {"to_date", 1, 1, fnToDate, true, false, false},
};

}  // namespace

// A view over the static table, valid for the life of the program.
std::span<const Entry> dateFunctionEntries()
{
    return kDateEntries;
}

} // namespace jet::sqlfn
