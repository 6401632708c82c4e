#include "platform/jet/JetFunctions.h"

#include "platform/jet/JetConvert.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace jet {

namespace {

using Ctx = sqlite3_context;
using Value = sqlite3_value;

// Short English texts of the Jet run-time errors; the statement fails with them as it would in Jet.
constexpr char kTypeMismatch[] = "type mismatch";
constexpr char kDataTypeMismatch[] = "data type mismatch";
constexpr char kInvalidCall[] = "invalid procedure call";
constexpr char kOverflow[] = "overflow";
constexpr char kDivisionByZero[] = "division by zero";

constexpr double kExactIntLimit = 9007199254740992.0; // 2^53: beyond it a double no longer holds every integer
constexpr double kInt64Limit = 9223372036854775808.0; // 2^63
constexpr int kSecsPerDay = 86400;

void fail(Ctx* ctx, const char* message)
{
    sqlite3_result_error(ctx, message, -1);
}

int typeOf(Value* v)
{
    return sqlite3_value_type(v);
}

bool isNull(Value* v)
{
    return typeOf(v) == SQLITE_NULL;
}

bool anyNull(int argc, Value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

std::string_view utf8(Value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!text)
        return {};
    return {text, size_t(sqlite3_value_bytes(v))};
}

// ---------------------------------------------------------------------------------------------------------
// Numbers

struct Num {
    bool isInt = true;
    qint64 i = 0;
    double d = 0;

    double value() const { return isInt ? double(i) : d; }
    static Num ofInt(qint64 v) { return {true, v, 0}; }
    static Num ofDouble(double v) { return {false, 0, v}; }
    // Whole results that a double holds exactly travel as SQLite integers.
    static Num ofWhole(double v)
    {
        if (std::fabs(v) < kExactIntLimit && v == std::trunc(v))
            return ofInt(qint64(v));
        return ofDouble(v);
    }
};

void resultNum(Ctx* ctx, const Num& n)
{
    if (n.isInt) {
        sqlite3_result_int64(ctx, n.i);
    } else if (!std::isfinite(n.d)) {
        fail(ctx, kOverflow);
    } else {
        sqlite3_result_double(ctx, n.d);
    }
}

// Round half to even at `digits` decimals, working on the shortest decimal text of the double rather than
// on its binary value: 0.125 and 2.345 are ties to even (0.12, 2.34), and 1.005 is a tie that stays at 1.
// Scaling by 10^digits first would let the binary error decide instead.
double roundHalfEven(double x, int digits)
{
    if (!std::isfinite(x) || x == 0 || digits > 300)
        return x;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string_view s(buf, size_t(r.ptr - buf));
    const size_t ePos = s.find('e');
    std::string mantissa;
    for (char c : s.substr(0, ePos))
        if (c != '.')
            mantissa.push_back(c);
    const char* expBegin = s.data() + ePos + 1;
    if (*expBegin == '+')
        ++expBegin;
    int exponent = 0;
    std::from_chars(expBegin, s.data() + s.size(), exponent);

    // Digits of the mantissa that stay; the first one stands for 10^exponent.
    const int keep = exponent + 1 + digits;
    if (keep >= int(mantissa.size()))
        return x;
    quint64 n = 0;
    for (int k = 0; k < keep; ++k)
        n = n * 10 + quint64(mantissa[size_t(k)] - '0');
    if (keep >= 0) {
        const char next = mantissa[size_t(keep)];
        bool restNonZero = false;
        for (size_t k = size_t(keep) + 1; k < mantissa.size(); ++k)
            restNonZero = restNonZero || mantissa[k] != '0';
        if (next > '5' || (next == '5' && (restNonZero || (n & 1))))
            ++n;
    }
    if (n == 0)
        return 0;
    // n × 10^-digits read back as one decimal, so the result is the double nearest to it.
    char out[48];
    char* o = std::to_chars(out, out + 24, n).ptr;
    *o++ = 'e';
    o = std::to_chars(o, out + sizeof out, -digits).ptr;
    double v = 0;
    std::from_chars(out, o, v);
    return x < 0 ? -v : v;
}

// A number from any value, as Jet's arithmetic sees it: numeric texts are read, and a date text counts as
// its serial (a date column here holds text). Reports the error and returns false otherwise.
bool toNum(Ctx* ctx, Value* v, Num& out)
{
    switch (typeOf(v)) {
    case SQLITE_INTEGER:
        out = Num::ofInt(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = Num::ofDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const auto text = utf8(v);
        if (auto n = parseNumberUtf8(text)) {
            out = Num::ofWhole(*n);
            return true;
        }
        if (auto d = parseDateUtf8(text)) {
            out = Num::ofDouble(d->toSerial());
            return true;
        }
        break;
    }
    default:
        break;
    }
    fail(ctx, kTypeMismatch);
    return false;
}

// A whole number as Jet's Integer/Long conversions make it: rounded half to even, overflow outside lo..hi.
bool toLong(Ctx* ctx, Value* v, qint64& out, qint64 lo = std::numeric_limits<qint32>::min(),
            qint64 hi = std::numeric_limits<qint32>::max())
{
    Num n;
    if (!toNum(ctx, v, n))
        return false;
    if (n.isInt) {
        out = n.i;
    } else {
        const double r = roundHalfEven(n.d, 0);
        if (!(std::fabs(r) < kInt64Limit)) {
            fail(ctx, kOverflow);
            return false;
        }
        out = qint64(r);
    }
    if (out < lo || out > hi) {
        fail(ctx, kOverflow);
        return false;
    }
    return true;
}

// Jet's True is -1.
constexpr qint64 kTrue = -1;

// ---------------------------------------------------------------------------------------------------------
// Texts

// Text of a value for the text functions; numbers are shown as Jet shows them.
bool toText(Ctx* ctx, Value* v, QString& out)
{
    switch (typeOf(v)) {
    case SQLITE_TEXT: {
        const auto t = utf8(v);
        out = QString::fromUtf8(t.data(), qsizetype(t.size()));
        return true;
    }
    case SQLITE_INTEGER:
        out = QString::number(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = numberText(sqlite3_value_double(v));
        return true;
    default:
        fail(ctx, kTypeMismatch);
        return false;
    }
}

bool appendUtf8(Ctx* ctx, Value* v, std::string& out)
{
    switch (typeOf(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_TEXT:
        out += utf8(v);
        return true;
    case SQLITE_INTEGER: {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(v));
        out.append(buf, r.ptr);
        return true;
    }
    case SQLITE_FLOAT:
        out += numberTextUtf8(sqlite3_value_double(v));
        return true;
    default:
        fail(ctx, kTypeMismatch);
        return false;
    }
}

void resultText(Ctx* ctx, const QString& s)
{
    const QByteArray bytes = s.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void resultUtf8(Ctx* ctx, std::string_view s)
{
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// A count or position argument of the text functions: a Long that must not be negative.
bool toCount(Ctx* ctx, Value* v, qint64& out, qint64 min = 0)
{
    if (!toLong(ctx, v, out))
        return false;
    if (out < min) {
        fail(ctx, kInvalidCall);
        return false;
    }
    return true;
}

bool isTrimmed(QChar c)
{
    // Jet on a Chinese system trims the full-width blank too.
    return c == u' ' || c == u'\u3000';
}

// ---------------------------------------------------------------------------------------------------------
// Dates

void putDigits(char*& out, int v, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + v % 10);
        v /= 10;
    }
    out += width;
}

void resultDate(Ctx* ctx, const DateTime& dt)
{
    if (!dt.isValid()) {
        fail(ctx, kOverflow);
        return;
    }
    // storedText, written straight into UTF-8: every date write goes through here.
    char buf[19];
    char* out = buf;
    putDigits(out, dt.date.year(), 4);
    *out++ = '-';
    putDigits(out, dt.date.month(), 2);
    *out++ = '-';
    putDigits(out, dt.date.day(), 2);
    if (dt.secs) {
        *out++ = ' ';
        putDigits(out, dt.secs / 3600, 2);
        *out++ = ':';
        putDigits(out, dt.secs / 60 % 60, 2);
        *out++ = ':';
        putDigits(out, dt.secs % 60, 2);
    }
    sqlite3_result_text(ctx, buf, int(out - buf), SQLITE_TRANSIENT);
}

// A date from a stored text, any text CDate accepts, or a serial number.
bool toDate(Ctx* ctx, Value* v, DateTime& out, const char* mismatch = kTypeMismatch)
{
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

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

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
    out = v == 0 ? 1 : int(v);
    return true;
}

int sundayBased(QDate d)
{
    return d.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 … Sunday = 7
}

int weekday(QDate d, int firstDay)
{
    return (sundayBased(d) - firstDay + 7) % 7 + 1;
}

QDate weekStart(QDate d, int firstDay)
{
    return d.addDays(1 - weekday(d, firstDay));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

qint64 absoluteSecs(const DateTime& dt)
{
    return dt.date.toJulianDay() * kSecsPerDay + dt.secs;
}

DateTime fromAbsoluteSecs(qint64 s)
{
    return DateTime{QDate::fromJulianDay(floorDiv(s, kSecsPerDay)), int(s - floorDiv(s, kSecsPerDay) * kSecsPerDay)};
}

// Year and month moved by `months`, the day clamped to the end of the month (31 January + 1 month is the
// 28th or 29th of February).
DateTime addMonths(const DateTime& dt, qint64 months)
{
    const qint64 total = qint64(dt.date.year()) * 12 + dt.date.month() - 1 + months;
    const qint64 year = floorDiv(total, 12);
    if (year < 100 || year > 9999)
        return {};
    const int month = int(total - year * 12) + 1;
    const int day = std::min(dt.date.day(), QDate(int(year), month, 1).daysInMonth());
    return DateTime{QDate(int(year), month, day), dt.secs};
}

// Statements that call these functions with SQL NULLs get NULL back, so most functions start with this.
#define JET_NULL_IN_NULL_OUT()                                                                                 \
    do {                                                                                                       \
        if (anyNull(argc, argv)) {                                                                             \
            sqlite3_result_null(ctx);                                                                          \
            return;                                                                                            \
        }                                                                                                      \
    } while (false)

// ---------------------------------------------------------------------------------------------------------
// Date functions

void fnDateDiff(Ctx* ctx, int argc, Value** argv)
{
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
        r = b.date.year() - a.date.year();
        break;
    case Interval::Quarter:
        r = (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
        break;
    case Interval::Month:
        r = (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        r = a.date.daysTo(b.date);
        break;
    case Interval::Weekday:
        r = a.date.daysTo(b.date) / 7;
        break;
    case Interval::Week:
        r = weekStart(a.date, firstDay).daysTo(weekStart(b.date, firstDay)) / 7;
        break;
    case Interval::Hour:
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
    if (!r.isValid()) {
        fail(ctx, kInvalidCall);
        return;
    }
    resultDate(ctx, r);
}

void fnDatePart(Ctx* ctx, int argc, Value** argv)
{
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
        QDate first = weekStart(QDate(date.year(), 1, firstWeekDay), firstDay);
        if (date < first)
            first = weekStart(QDate(date.year() - 1, 1, firstWeekDay), firstDay);
        r = first.daysTo(weekStart(date, firstDay)) / 7 + 1;
        break;
    }
    case Interval::Hour:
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
    if (toDate(ctx, argv[0], d))
        resultDate(ctx, DateTime{d.date, 0});
}

void fnTimeValue(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    if (toDate(ctx, argv[0], d))
        resultDate(ctx, DateTime{QDate(1899, 12, 30), d.secs});
}

// The conversion on every write into a date column.
void fnToDate(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    DateTime d;
    if (toDate(ctx, argv[0], d, kDataTypeMismatch))
        resultDate(ctx, d);
}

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
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    // Months and days outside their range roll over into the neighbours: (2006, 13, 0) is 2006-12-31.
    const qint64 total = y * 12 + m - 1;
    const qint64 year = floorDiv(total, 12);
    if (year < 0 || year > 10000) {
        fail(ctx, kInvalidCall);
        return;
    }
    const QDate date = QDate(int(year), int(total - year * 12) + 1, 1).addDays(d - 1);
    const DateTime r{date, 0};
    if (!r.isValid()) {
        fail(ctx, kInvalidCall);
        return;
    }
    resultDate(ctx, r);
}

// ---------------------------------------------------------------------------------------------------------
// Text functions

void fnStr(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    std::string s;
    if (typeOf(argv[0]) == SQLITE_INTEGER) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        s = (v >= 0 ? " " : "") + std::to_string(v);
    } else {
        double v = 0;
        if (typeOf(argv[0]) == SQLITE_FLOAT) {
            v = sqlite3_value_double(argv[0]);
        } else if (auto n = typeOf(argv[0]) == SQLITE_TEXT ? parseNumberUtf8(utf8(argv[0])) : std::nullopt) {
            v = *n;
        } else {
            fail(ctx, kTypeMismatch);
            return;
        }
        s = numberTextUtf8(v);
        // Str drops the zero before the point: Str(0.5) is " .5".
        if (s.starts_with("0."))
            s.erase(0, 1);
        else if (s.starts_with("-0."))
            s.erase(1, 1);
        if (v >= 0)
            s.insert(0, " ");
    }
    resultUtf8(ctx, s);
}

void fnLeft(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    qint64 n = 0;
    if (toText(ctx, argv[0], s) && toCount(ctx, argv[1], n))
        resultText(ctx, s.left(qsizetype(n)));
}

void fnRight(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    qint64 n = 0;
    if (toText(ctx, argv[0], s) && toCount(ctx, argv[1], n))
        resultText(ctx, s.right(qsizetype(n)));
}

void fnMid(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    qint64 start = 0, length = -1;
    if (!toText(ctx, argv[0], s) || !toCount(ctx, argv[1], start, 1))
        return;
    if (argc > 2 && !toCount(ctx, argv[2], length))
        return;
    if (start > s.size())
        resultText(ctx, QString());
    else
        resultText(ctx, s.mid(qsizetype(start - 1), qsizetype(length)));
}

void fnLen(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    if (toText(ctx, argv[0], s))
        sqlite3_result_int64(ctx, s.size());
}

template <bool Left, bool Right>
void fnTrim(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    if (!toText(ctx, argv[0], s))
        return;
    qsizetype b = 0, e = s.size();
    while (Left && b < e && isTrimmed(s[b]))
        ++b;
    while (Right && e > b && isTrimmed(s[e - 1]))
        --e;
    resultText(ctx, s.mid(b, e - b));
}

template <bool Upper>
void fnCase(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    if (toText(ctx, argv[0], s))
        resultText(ctx, Upper ? s.toUpper() : s.toLower());
}

// The compare argument of InStr and Replace: 0 binary, 1 text, 2 database (text here), -1 the default.
bool toCaseSensitivity(Ctx* ctx, Value* v, Qt::CaseSensitivity fallback, Qt::CaseSensitivity& out)
{
    qint64 c = 0;
    if (!toLong(ctx, v, c))
        return false;
    switch (c) {
    case -1:
        out = fallback;
        return true;
    case 0:
        out = Qt::CaseSensitive;
        return true;
    case 1:
    case 2:
        out = Qt::CaseInsensitive;
        return true;
    default:
        fail(ctx, kInvalidCall);
        return false;
    }
}

void fnInStr(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    // Two arguments are the texts; three or four start with the position.
    qint64 start = 1;
    const int first = argc >= 3 ? 1 : 0;
    if (first && !toCount(ctx, argv[0], start, 1))
        return;
    QString haystack, needle;
    if (!toText(ctx, argv[first], haystack) || !toText(ctx, argv[first + 1], needle))
        return;
    // The database runs in text compare mode, so Latin letters match regardless of case.
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4 && !toCaseSensitivity(ctx, argv[3], Qt::CaseInsensitive, cs))
        return;
    qint64 r = 0;
    if (haystack.isEmpty() || start > haystack.size() + 1)
        r = 0;
    else if (needle.isEmpty())
        r = start;
    else
        r = haystack.indexOf(needle, qsizetype(start - 1), cs) + 1;
    sqlite3_result_int64(ctx, r);
}

void fnSpace(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 n = 0;
    if (toCount(ctx, argv[0], n))
        resultText(ctx, QString(qsizetype(n), u' '));
}

void fnString(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 n = 0;
    if (!toCount(ctx, argv[0], n))
        return;
    QChar c;
    if (typeOf(argv[1]) == SQLITE_TEXT) {
        QString s;
        toText(ctx, argv[1], s);
        if (s.isEmpty()) {
            fail(ctx, kInvalidCall);
            return;
        }
        c = s[0];
    } else {
        qint64 code = 0;
        if (!toCount(ctx, argv[1], code))
            return;
        c = QChar(char16_t(code % 256)); // Jet folds larger character codes this way
    }
    resultText(ctx, QString(qsizetype(n), c));
}

void fnReplace(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s, find, with;
    if (!toText(ctx, argv[0], s) || !toText(ctx, argv[1], find) || !toText(ctx, argv[2], with))
        return;
    qint64 start = 1, count = -1;
    // Unlike InStr, Replace compares binary unless told otherwise.
    Qt::CaseSensitivity cs = Qt::CaseSensitive;
    if (argc > 3 && !toCount(ctx, argv[3], start, 1))
        return;
    if (argc > 4 && !toCount(ctx, argv[4], count, -1))
        return;
    if (argc > 5 && !toCaseSensitivity(ctx, argv[5], Qt::CaseSensitive, cs))
        return;
    // The result begins at start, as in Jet.
    const QString source = start > s.size() ? QString() : s.mid(qsizetype(start - 1));
    if (find.isEmpty() || count == 0) {
        resultText(ctx, source);
        return;
    }
    QString out;
    qsizetype pos = 0;
    for (qint64 done = 0; count < 0 || done < count; ++done) {
        const qsizetype hit = source.indexOf(find, pos, cs);
        if (hit < 0)
            break;
        out += QStringView(source).mid(pos, hit - pos);
        out += with;
        pos = hit + find.size();
    }
    out += QStringView(source).mid(pos);
    resultText(ctx, out);
}

// Chr and Asc work in Unicode, as ChrW and AscW: the system code page has no place in an SQLite file.
void fnChr(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 code = 0;
    if (!toLong(ctx, argv[0], code))
        return;
    if (code < 0 || code > 0xFFFF) {
        fail(ctx, kInvalidCall);
        return;
    }
    resultText(ctx, QString(QChar(char16_t(code))));
}

void fnAsc(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    if (!toText(ctx, argv[0], s))
        return;
    if (s.isEmpty()) {
        fail(ctx, kInvalidCall);
        return;
    }
    sqlite3_result_int(ctx, s[0].unicode());
}

// ---------------------------------------------------------------------------------------------------------
// Number functions

template <double (*Op)(double)>
void fnWhole(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (!toNum(ctx, argv[0], n))
        return;
    resultNum(ctx, n.isInt ? n : Num::ofWhole(Op(n.d)));
}

double floorOf(double v)
{
    return std::floor(v);
}

double truncOf(double v)
{
    return std::trunc(v);
}

void fnRound(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    qint64 digits = 0;
    if (!toNum(ctx, argv[0], n) || (argc > 1 && !toCount(ctx, argv[1], digits)))
        return;
    if (n.isInt) {
        resultNum(ctx, n);
        return;
    }
    const double r = roundHalfEven(n.d, int(std::min<qint64>(digits, 400)));
    resultNum(ctx, digits == 0 ? Num::ofWhole(r) : Num::ofDouble(r));
}

void fnAbs(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (!toNum(ctx, argv[0], n))
        return;
    if (n.isInt && n.i != std::numeric_limits<qint64>::min())
        resultNum(ctx, Num::ofInt(n.i < 0 ? -n.i : n.i));
    else
        resultNum(ctx, Num::ofDouble(std::fabs(n.value())));
}

void fnSgn(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (!toNum(ctx, argv[0], n))
        return;
    const double v = n.value();
    sqlite3_result_int(ctx, v > 0 ? 1 : v < 0 ? -1 : 0);
}

void fnSqr(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (!toNum(ctx, argv[0], n))
        return;
    if (n.value() < 0) {
        fail(ctx, kInvalidCall);
        return;
    }
    sqlite3_result_double(ctx, std::sqrt(n.value()));
}

void fnVal(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    QString s;
    if (!toText(ctx, argv[0], s))
        return;
    resultNum(ctx, Num::ofDouble(val(s)));
}

template <qint64 Lo, qint64 Hi>
void fnCLong(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 v = 0;
    if (toLong(ctx, argv[0], v, Lo, Hi))
        sqlite3_result_int64(ctx, v);
}

void fnCDbl(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (toNum(ctx, argv[0], n))
        resultNum(ctx, Num::ofDouble(n.value()));
}

void fnCSng(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num n;
    if (!toNum(ctx, argv[0], n))
        return;
    const double v = n.value();
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) {
        fail(ctx, kOverflow);
        return;
    }
    // A Single shows at most 7 digits; going through its shortest text keeps CSng(0.1) at 0.1 once it is
    // a double again instead of 0.100000001490116.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, float(v));
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    resultNum(ctx, Num::ofDouble(d));
}

void fnCStr(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    if (typeOf(argv[0]) == SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    std::string s;
    if (appendUtf8(ctx, argv[0], s))
        resultUtf8(ctx, s);
}

// Truth of a value as Jet reads it; false after reporting an error in `ok`.
bool truthOf(Ctx* ctx, Value* v, bool& ok)
{
    ok = true;
    if (typeOf(v) == SQLITE_TEXT) {
        const QString s = QString::fromUtf8(utf8(v).data(), qsizetype(utf8(v).size())).trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
    }
    Num n;
    if (!toNum(ctx, v, n)) {
        ok = false;
        return false;
    }
    return n.value() != 0;
}

void fnCBool(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    bool ok = true;
    const bool b = truthOf(ctx, argv[0], ok);
    if (ok)
        sqlite3_result_int64(ctx, b ? kTrue : 0);
}

// ---------------------------------------------------------------------------------------------------------
// Null handling

void fnNz(Ctx* ctx, int argc, Value** argv)
{
    if (!isNull(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnIsNull(Ctx* ctx, int, Value** argv)
{
    sqlite3_result_int(ctx, isNull(argv[0]) ? 1 : 0);
}

void fnIIf(Ctx* ctx, int, Value** argv)
{
    bool ok = true;
    const bool b = !isNull(argv[0]) && truthOf(ctx, argv[0], ok);
    if (ok)
        sqlite3_result_value(ctx, argv[b ? 1 : 2]);
}

// ---------------------------------------------------------------------------------------------------------
// Operators

// Jet '+': numbers add, texts concatenate, a numeric text meeting a number is read as a number, and a date
// (a date column holds text here) plus a number is a date again.
void fnAdd(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    const int ta = typeOf(argv[0]), tb = typeOf(argv[1]);
    if (ta == SQLITE_BLOB || tb == SQLITE_BLOB) {
        fail(ctx, kTypeMismatch);
        return;
    }
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        std::string s(utf8(argv[0]));
        s += utf8(argv[1]);
        resultUtf8(ctx, s);
        return;
    }
    Num n[2];
    std::optional<DateTime> date;
    for (int k = 0; k < 2; ++k) {
        Value* v = argv[k];
        if (typeOf(v) == SQLITE_INTEGER) {
            n[k] = Num::ofInt(sqlite3_value_int64(v));
        } else if (typeOf(v) == SQLITE_FLOAT) {
            n[k] = Num::ofDouble(sqlite3_value_double(v));
        } else if (auto parsed = parseNumberUtf8(utf8(v))) {
            n[k] = Num::ofWhole(*parsed);
        } else if ((date = parseDateUtf8(utf8(v)))) {
            n[k] = Num::ofDouble(date->toSerial());
        } else {
            fail(ctx, kTypeMismatch);
            return;
        }
    }
    if (date) {
        resultDate(ctx, DateTime::fromSerial(n[0].value() + n[1].value()));
        return;
    }
    qint64 sum = 0;
    if (n[0].isInt && n[1].isInt && !__builtin_add_overflow(n[0].i, n[1].i, &sum))
        resultNum(ctx, Num::ofInt(sum));
    else
        resultNum(ctx, Num::ofDouble(n[0].value() + n[1].value()));
}

// Jet '&': NULL counts as an empty text unless both sides are NULL.
void fnAmp(Ctx* ctx, int, Value** argv)
{
    if (isNull(argv[0]) && isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string s;
    if (appendUtf8(ctx, argv[0], s) && appendUtf8(ctx, argv[1], s))
        resultUtf8(ctx, s);
}

bool toIntegerOperands(Ctx* ctx, Value** argv, qint64& a, qint64& b)
{
    constexpr qint64 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    if (!toLong(ctx, argv[0], a, lo, hi) || !toLong(ctx, argv[1], b, lo, hi))
        return false;
    if (b == 0) {
        fail(ctx, kDivisionByZero);
        return false;
    }
    if (a == lo && b == -1) {
        fail(ctx, kOverflow);
        return false;
    }
    return true;
}

// Jet '\' and Mod round both operands half to even first, then divide truncating.
void fnIntDiv(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 a = 0, b = 0;
    if (toIntegerOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a / b);
}

void fnMod(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    qint64 a = 0, b = 0;
    if (toIntegerOperands(ctx, argv, a, b))
        sqlite3_result_int64(ctx, a % b);
}

void fnPow(Ctx* ctx, int argc, Value** argv)
{
    JET_NULL_IN_NULL_OUT();
    Num a, b;
    if (!toNum(ctx, argv[0], a) || !toNum(ctx, argv[1], b))
        return;
    const double r = std::pow(a.value(), b.value());
    if (std::isnan(r))
        fail(ctx, kInvalidCall);
    else if (std::isinf(r))
        fail(ctx, a.value() == 0 ? kDivisionByZero : kOverflow);
    else
        sqlite3_result_double(ctx, r);
}

// ---------------------------------------------------------------------------------------------------------
// Registration

using Fn = void (*)(Ctx*, int, Value**);

struct Entry {
    const char* name;   // without the jet_ prefix
    int minArgs;
    int maxArgs;
    Fn fn;
    bool deterministic; // now(), date() and time() are not
    bool jetName;       // a Jet function name the translator maps, not one of its own helpers
    bool dollarForm;    // also reachable as name$
};

constexpr qint64 kIntMin = std::numeric_limits<qint16>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint16>::max();
constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();

constexpr Entry kEntries[] = {
    // dates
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
    // texts
    {"str", 1, 1, fnStr, true, true, true},
    {"left", 2, 2, fnLeft, true, true, true},
    {"right", 2, 2, fnRight, true, true, true},
    {"mid", 2, 3, fnMid, true, true, true},
    {"len", 1, 1, fnLen, true, true, false},
    {"trim", 1, 1, fnTrim<true, true>, true, true, true},
    {"ltrim", 1, 1, fnTrim<true, false>, true, true, true},
    {"rtrim", 1, 1, fnTrim<false, true>, true, true, true},
    {"ucase", 1, 1, fnCase<true>, true, true, true},
    {"lcase", 1, 1, fnCase<false>, true, true, true},
    {"instr", 2, 4, fnInStr, true, true, false},
    {"space", 1, 1, fnSpace, true, true, true},
    {"string", 2, 2, fnString, true, true, true},
    {"replace", 3, 6, fnReplace, true, true, false},
    {"chr", 1, 1, fnChr, true, true, true},
    {"chrw", 1, 1, fnChr, true, true, true},
    {"asc", 1, 1, fnAsc, true, true, false},
    {"ascw", 1, 1, fnAsc, true, true, false},
    // numbers
    {"int", 1, 1, fnWhole<floorOf>, true, true, false},
    {"fix", 1, 1, fnWhole<truncOf>, true, true, false},
    {"round", 1, 2, fnRound, true, true, false},
    {"abs", 1, 1, fnAbs, true, true, false},
    {"sgn", 1, 1, fnSgn, true, true, false},
    {"sqr", 1, 1, fnSqr, true, true, false},
    {"val", 1, 1, fnVal, true, true, false},
    {"cint", 1, 1, fnCLong<kIntMin, kIntMax>, true, true, false},
    {"clng", 1, 1, fnCLong<kLongMin, kLongMax>, true, true, false},
    {"cdbl", 1, 1, fnCDbl, true, true, false},
    {"csng", 1, 1, fnCSng, true, true, false},
    {"cstr", 1, 1, fnCStr, true, true, false},
    {"cbool", 1, 1, fnCBool, true, true, false},
    // nulls and choices
    {"nz", 1, 2, fnNz, true, true, false},
    {"isnull", 1, 1, fnIsNull, true, true, false},
    {"iif", 3, 3, fnIIf, true, true, false},
    // operators
    {"add", 2, 2, fnAdd, true, false, false},
    {"amp", 2, 2, fnAmp, true, false, false},
    {"intdiv", 2, 2, fnIntDiv, true, false, false},
    {"mod", 2, 2, fnMod, true, false, false},
    {"pow", 2, 2, fnPow, true, false, false},
};

bool registerOne(sqlite3* db, const std::string& name, const Entry& e)
{
    const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
    for (int n = e.minArgs; n <= e.maxArgs; ++n)
        if (sqlite3_create_function_v2(db, name.c_str(), n, flags, nullptr, e.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

} // namespace

bool registerFunctions(sqlite3* db)
{
    for (const Entry& e : kEntries) {
        const std::string name = std::string("jet_") + e.name;
        if (!registerOne(db, name, e) || (e.dollarForm && !registerOne(db, name + "$", e)))
            return false;
    }
    return true;
}

const QSet<QString>& jetFunctionNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const Entry& e : kEntries) {
            if (!e.jetName)
                continue;
            s.insert(QString::fromLatin1(e.name));
            if (e.dollarForm)
                s.insert(QString::fromLatin1(e.name) + u'$');
        }
        return s;
    }();
    return names;
}

} // namespace jet
