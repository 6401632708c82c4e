/*
 * Converts between Jet's date-time and number rules and text or doubles. It parses dates, maps
 * dates to and from the OLE day serial, prints dates in the stored and Chinese forms, and reads
 * and prints numbers. The parsers are templates over the character type, so QString views and
 * UTF-8 bytes share one grammar through Scanner, which moves a pointer and reports failure by its
 * return value. Date parsing first tries the fixed stored forms by position and only then the free
 * grammar. now() reads a clock function held in a function-local static, falling back to the
 * system clock when it is empty.
 */
#include "platform/jet/JetConvert.h"

#include <QtCore/QTime>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace jet {

namespace {

// makeDateTime and DateTime::isValid both reject any year outside kMinYear..kMaxYear.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr int kSecsPerDay = 86400;
// Julian day of 1899-12-30, day 0 of the serial.
constexpr qint64 kSerialEpochJd = 2415019;
// Serials of 0100-01-01 and 9999-12-31; anything outside cannot be a Jet date.
constexpr double kMinSerial = -657434.0;
constexpr double kMaxSerial = 2958466.0;

// Encoded markers of the Chinese date and time forms. 時 is accepted beside 时 for texts typed on
// traditional-character systems.
enum class Mark : char16_t {
    Year = u'年',
    Month = u'月',
    Day = u'日',
    Hour = u'时',
    HourTrad = u'時',
    Minute = u'分',
    Second = u'秒',
};

// A cursor over UTF-16 units or UTF-8 bytes. Everything the date grammar needs is ASCII apart from the
// markers, so one scanner serves both encodings.
template <typename Ch>
struct Scanner {
    const Ch* p;
    const Ch* end;

    bool atEnd() const { return p == end; }
    bool peek(char c) const { return p != end && *p == Ch(c); }
    bool eat(char c)
    {
        if (!peek(c))
            return false;
        ++p;
        return true;
    }
    // Takes the upper-case letter and derives the lower-case one by offset, so only 'A'..'Z' may
    // be passed.
    bool eatAnyCase(char upper) { return eat(upper) || eat(char(upper - 'A' + 'a')); }
    // Returns whether anything was skipped: a date and a time written with digits need a blank between them.
    bool skipBlanks()
    {
        const Ch* start = p;
        while (p != end && (*p == Ch(' ') || *p == Ch('\t')))
            ++p;
        return p != start;
    }
    // Reads 1..maxDigits digits; returns the count, 0 when there is no number or it is too long.
    int number(int& value, int maxDigits)
    {
        int n = 0;
        value = 0;
        while (p != end && *p >= Ch('0') && *p <= Ch('9')) {
            if (++n > maxDigits)
                return 0;
            value = value * 10 + int(*p - Ch('0'));
            ++p;
        }
        return n;
    }
    bool eatMark(Mark m)
    {
        const auto code = char16_t(m);
        // In UTF-16 each marker is one code unit and is compared directly.
        if constexpr (sizeof(Ch) == 2) {
            if (p != end && char16_t(*p) == code) {
                ++p;
                return true;
            }
            return false;
        } else {
            // All markers are three-byte UTF-8 sequences.
            const unsigned char enc[3] = {
                static_cast<unsigned char>(0xE0 | (code >> 12)),
                static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)),
                static_cast<unsigned char>(0x80 | (code & 0x3F)),
            };
            // This length check also keeps every p[i] below inside the text.
            if (end - p < 3)
                return false;
            for (int i = 0; i < 3; ++i)
                if (static_cast<unsigned char>(p[i]) != enc[i])
                    return false;
            p += 3;
            return true;
        }
    }
};

bool validTime(int h, int m, int s) { return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60; }

// The time after its hour has been read: "H:M[:S] [AM|PM]" or "H时[M分[S秒]]".
template <typename Ch>
bool parseTimeRest(Scanner<Ch>& sc, int hour, int& secs)
{
    // Minute and second default to 0, so "23时" alone gives 23:00:00.
    int minute = 0, second = 0;
    sc.skipBlanks();
    if (sc.eat(':')) {
        sc.skipBlanks();
        if (!sc.number(minute, 2))
            return false;
        sc.skipBlanks();
        if (sc.eat(':')) {
            sc.skipBlanks();
            if (!sc.number(second, 2))
                return false;
            sc.skipBlanks();
        }
        // eatAnyCase also takes the lower-case letter, and sc.p[-1] is the letter just taken,
        // which tells P from A. The M is optional. Example: "12:30 AM" gives 12 % 12 + 0 = 0, and
        // "1:05 pm" gives 1 % 12 + 12 = 13.
        if (sc.eatAnyCase('A') || sc.eatAnyCase('P')) {
            const bool pm = (sc.p[-1] == Ch('P') || sc.p[-1] == Ch('p'));
            sc.eatAnyCase('M');
            // On a 12-hour clock the hour must be 1..12, so "0:10 AM" and "13:00 PM" fail.
            if (hour < 1 || hour > 12)
                return false;
            hour = hour % 12 + (pm ? 12 : 0);
        }
    } else if (sc.eatMark(Mark::Hour) || sc.eatMark(Mark::HourTrad)) {
        sc.skipBlanks();
        // In the Chinese form the minute, and after it the second, are optional, but a number that
        // is read must be followed by its own marker.
        if (sc.number(minute, 2)) {
            sc.skipBlanks();
            if (!sc.eatMark(Mark::Minute))
                return false;
            sc.skipBlanks();
            if (sc.number(second, 2)) {
                sc.skipBlanks();
                if (!sc.eatMark(Mark::Second))
                    return false;
            }
        }
    } else {
        return false;
    }
    if (!validTime(hour, minute, second))
        return false;
    // Example: 23:13:27 gives 82800 + 780 + 27 = 83607 seconds.
    secs = hour * 3600 + minute * 60 + second;
    return true;
}

template <typename Ch>
bool parseTime(Scanner<Ch>& sc, int& secs)
{
    int hour = 0;
    if (!sc.number(hour, 2))
        return false;
    return parseTimeRest(sc, hour, secs);
}

// The digit count, not the value, decides the window: a one-digit 5 becomes 2005, 29 becomes 2029
// and 30 becomes 1930, while a four-digit "0099" stays 99 and fails kMinYear. QDate::isValid
// rejects days such as 2006-02-30.
std::optional<DateTime> makeDateTime(int year, int yearDigits, int month, int day, int secs)
{
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    if (year < kMinYear || year > kMaxYear || !QDate::isValid(year, month, day))
        return std::nullopt;
    return DateTime{QDate(year, month, day), secs};
}

template <typename Ch>
int digitsAt(const Ch* p, int n)
{
    // Reads n units without bounds checks, because callers have already checked the length.
    // Returns -1 at the first non-digit, which callers take as "not this form".
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < Ch('0') || p[i] > Ch('9'))
            return -1;
        v = v * 10 + int(p[i] - Ch('0'));
    }
    return v;
}

// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", the stored forms every write into a date column passes through.
template <typename Ch>
std::optional<std::optional<DateTime>> parseStoredForm(const Ch* p, qsizetype len)
{
    // The outer optional is empty when the text is not a stored form, so the free grammar is
    // tried. An engaged outer with an empty inner optional means the form matched but the value is
    // invalid. The length and separator checks keep every fixed index below inside the text.
    if ((len != 10 && len != 19) || p[4] != Ch('-') || p[7] != Ch('-'))
        return std::nullopt;
    const int y = digitsAt(p, 4), m = digitsAt(p + 5, 2), d = digitsAt(p + 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    int secs = 0;
    if (len == 19) {
        if (p[10] != Ch(' ') || p[13] != Ch(':') || p[16] != Ch(':'))
            return std::nullopt;
        const int h = digitsAt(p + 11, 2), mi = digitsAt(p + 14, 2), s = digitsAt(p + 17, 2);
        if (h < 0 || mi < 0 || s < 0)
            return std::nullopt;
        if (!validTime(h, mi, s))
            return std::optional<DateTime>{};
        secs = h * 3600 + mi * 60 + s;
    }
    return makeDateTime(y, 4, m, d, secs);
}

template <typename Ch>
std::optional<DateTime> parseDateImpl(const Ch* begin, const Ch* end)
{
    // A stored-form match ends parsing even when its value is invalid: "2006-02-30" gives nullopt
    // without reaching the grammar below.
    if (auto stored = parseStoredForm(begin, end - begin))
        return *stored;

    Scanner<Ch> sc{begin, end};
    sc.skipBlanks();
    int first = 0;
    // Up to four digits: a year, or the hour of a time written alone.
    const int firstDigits = sc.number(first, 4);
    if (!firstDigits)
        return std::nullopt;
    sc.skipBlanks();

    // A time alone lands on day 0 of the serial.
    if (Scanner<Ch> probe = sc; probe.eat(':') || probe.eatMark(Mark::Hour) || probe.eatMark(Mark::HourTrad)) {
        int secs = 0;
        // A first number of three or four digits cannot be an hour.
        if (firstDigits > 2 || !parseTimeRest(sc, first, secs))
            return std::nullopt;
        sc.skipBlanks();
        if (!sc.atEnd())
            return std::nullopt;
        return DateTime{QDate(1899, 12, 30), secs};
    }

    int month = 0, day = 0;
    bool chinese = false;
    // The same separator must appear twice, so "2006-12/11" fails at the second one. The order is
    // always year, month, day: "06/1/5" gives 2006-01-05.
    if (sc.peek('-') || sc.peek('/') || sc.peek('.')) {
        const Ch sep = *sc.p++;
        sc.skipBlanks();
        if (!sc.number(month, 2))
            return std::nullopt;
        sc.skipBlanks();
        if (sc.p == sc.end || *sc.p != sep)
            return std::nullopt;
        ++sc.p;
        sc.skipBlanks();
        if (!sc.number(day, 2))
            return std::nullopt;
    } else if (sc.eatMark(Mark::Year)) {
        chinese = true;
        sc.skipBlanks();
        if (!sc.number(month, 2))
            return std::nullopt;
        sc.skipBlanks();
        if (!sc.eatMark(Mark::Month))
            return std::nullopt;
        sc.skipBlanks();
        if (!sc.number(day, 2))
            return std::nullopt;
        sc.skipBlanks();
        if (!sc.eatMark(Mark::Day))
            return std::nullopt;
    } else {
        return std::nullopt;
    }

    int secs = 0;
    const bool blank = sc.skipBlanks();
    if (!sc.atEnd()) {
        // The Chinese form runs straight on into its time ("…11日23时13分27秒"); digits need a blank or 'T'.
        if (!chinese && !blank && !sc.eat('T'))
            return std::nullopt;
        if (!parseTime(sc, secs))
            return std::nullopt;
        sc.skipBlanks();
        if (!sc.atEnd())
            return std::nullopt;
    }
    // makeDateTime gets the digit count of the first number so that it can apply the two-digit
    // year window.
    return makeDateTime(first, firstDigits, month, day, secs);
}

// Writes v as exactly two digits, which is correct only for 0..99.
void put2(char16_t*& out, int v)
{
    *out++ = char16_t(u'0' + v / 10);
    *out++ = char16_t(u'0' + v % 10);
}

void putNumber(QString& s, int v)
{
    // Twelve chars hold any 32-bit int with its sign.
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(QLatin1StringView(buf, r.ptr - buf));
}

template <typename Ch>
bool isBlankChar(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\r') || c == Ch('\n');
}

template <typename Ch>
std::optional<double> parseNumberImpl(const Ch* p, const Ch* end)
{
    while (p != end && isBlankChar(*p))
        ++p;
    while (end != p && isBlankChar(end[-1]))
        --end;
    // Each copied character uses up one input character, and the sign is not copied, so at most
    // 400 characters reach buf.
    if (p == end || end - p > 400)
        return std::nullopt;

    // from_chars takes neither '+' nor the 'D' exponent, so the text is copied in normalised.
    char buf[402];
    int n = 0;
    bool negative = false;
    if (*p == Ch('+') || *p == Ch('-'))
        negative = *p++ == Ch('-');
    int mantissaDigits = 0;
    while (p != end && *p >= Ch('0') && *p <= Ch('9')) {
        buf[n++] = char(*p++);
        ++mantissaDigits;
    }
    // Digits may stand on either side of the point (".5", "5."), but a lone "." fails because
    // mantissaDigits stays 0.
    if (p != end && *p == Ch('.')) {
        buf[n++] = '.';
        ++p;
        while (p != end && *p >= Ch('0') && *p <= Ch('9')) {
            buf[n++] = char(*p++);
            ++mantissaDigits;
        }
    }
    if (!mantissaDigits)
        return std::nullopt;
    // A 'D' exponent is rewritten as 'e'. An exponent letter without digits, as in "1E" or "1E+",
    // rejects the whole text.
    if (p != end && (*p == Ch('e') || *p == Ch('E') || *p == Ch('d') || *p == Ch('D'))) {
        buf[n++] = 'e';
        ++p;
        if (p != end && (*p == Ch('+') || *p == Ch('-')))
            buf[n++] = char(*p++);
        int expDigits = 0;
        while (p != end && *p >= Ch('0') && *p <= Ch('9')) {
            buf[n++] = char(*p++);
            ++expDigits;
        }
        if (!expDigits)
            return std::nullopt;
    }
    // Anything left over, such as "12abc" or a blank inside the number, means the text is not a
    // number.
    if (p != end)
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v);
    // Overflow such as "1E400" gives nullopt here, whereas val() still returns a value.
    if (r.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

template <typename Ch>
double valImpl(const Ch* p, const Ch* end)
{
    // Blanks count for nothing anywhere in the text, so they are dropped while copying.
    std::string s;
    for (; p != end; ++p) {
        if (isBlankChar(*p))
            continue;
        // Copying stops at the first character above '~', so everything after a non-ASCII
        // character is ignored.
        if (static_cast<std::make_unsigned_t<Ch>>(*p) > 0x7E)
            break;
        s.push_back(char(*p));
    }

    // Hexadecimal reads at most 8 digits and octal at most 11, stopping at the first character
    // that is not a digit of the base.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        quint64 v = 0;
        size_t i = 2;
        for (; i < s.size() && i < 2 + (hex ? 8 : 11); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '7')
                d = c - '0';
            else if (hex && c >= '8' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            v = v * (hex ? 16 : 8) + quint64(d);
        }
        // Short literals are Integers and longer ones Longs, so the top bit makes them negative.
        const size_t digits = i - 2;
        // Example: "&HFFFF" has 4 digits and the value 65535, so it is a 16-bit Integer, -1.
        // "&H0FFFF" has 5 digits, so it is a Long, 65535. "&H" with no digits gives 0.
        if (v <= 0xFFFF && digits <= (hex ? 4u : 6u))
            return double(qint16(quint16(v)));
        return double(qint32(quint32(v & 0xFFFFFFFFu)));
    }

    size_t i = 0;
    std::string num;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            ++digits;
        }
    }
    // No digits gives 0, so "abc" and "-" both read as 0.
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        const size_t expStart = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exp.push_back(s[j++]);
        // An exponent without digits is dropped and the number before it stands: "12E" gives 12.
        if (j > expStart)
            num += exp;
    }
    double v = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        v = HUGE_VAL; // callers report the overflow
    return negative ? -v : v;
}

} // namespace

bool DateTime::isValid() const
{
    return date.isValid() && date.year() >= kMinYear && date.year() <= kMaxYear && secs >= 0 &&
           secs < kSecsPerDay;
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(secs * 1000));
}

DateTime DateTime::fromQDateTime(const QDateTime& dt)
{
    return DateTime{dt.date(), dt.time().msecsSinceStartOfDay() / 1000};
}

DateTime DateTime::fromSerial(double days)
{
    // A negative fraction counts forward from its truncated day, so serials between kMinSerial - 1
    // and kMinSerial still land on 0100-01-01.
    if (!std::isfinite(days) || days <= kMinSerial - 1 || days >= kMaxSerial)
        return {};
    const double whole = std::trunc(days);
    // The magnitude of the fraction gives the time of day. Example: 1.5 gives day 1, 1899-12-31,
    // and 0.5 × 86400 = 43200 seconds, noon.
    qint64 secs = std::llround(std::fabs(days - whole) * kSecsPerDay);
    qint64 jd = kSerialEpochJd + qint64(whole);
    // A fraction that rounds to a full day is the next midnight, whichever side of day 0 it is on.
    if (secs >= kSecsPerDay) {
        secs = 0;
        ++jd;
    }
    DateTime dt{QDate::fromJulianDay(jd), int(secs)};
    // A value that rounds past 9999-12-31 comes back invalid.
    return dt.isValid() ? dt : DateTime{};
}

double DateTime::toSerial() const
{
    // Mirrors fromSerial: before day 0 the fraction is subtracted, so 1899-12-29 18:00 gives -1 -
    // 0.75 = -1.75.
    const double days = double(date.toJulianDay() - kSerialEpochJd);
    const double frac = double(secs) / kSecsPerDay;
    return days >= 0 ? days + frac : days - frac;
}

namespace {
std::function<QDateTime()>& clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}
}  // namespace

void setClock(std::function<QDateTime()> clock)
{
    clockSource() = std::move(clock);
}

// Milliseconds are dropped by fromQDateTime, so the result is in whole seconds.
DateTime now()
{
    const auto& clock = clockSource();
    return DateTime::fromQDateTime(clock ? clock() : QDateTime::currentDateTime());
}

std::optional<DateTime> parseDate(QStringView text)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    return parseDateImpl(p, p + text.size());
}

std::optional<DateTime> parseDateUtf8(std::string_view text)
{
    return parseDateImpl(text.data(), text.data() + text.size());
}

// The year is written as two halves, so years below 1000 get leading zeros (100 gives "0100"). buf
// holds the 19 units of the longest form, and midnight is written without a time.
QString storedText(const DateTime& dt)
{
    const int y = dt.date.year(), m = dt.date.month(), d = dt.date.day();
    char16_t buf[19];
    char16_t* out = buf;
    put2(out, y / 100);
    put2(out, y % 100);
    *out++ = u'-';
    put2(out, m);
    *out++ = u'-';
    put2(out, d);
    if (dt.secs) {
        *out++ = u' ';
        put2(out, dt.secs / 3600);
        *out++ = u':';
        put2(out, dt.secs / 60 % 60);
        *out++ = u':';
        put2(out, dt.secs % 60);
    }
    return QString(reinterpret_cast<const QChar*>(buf), out - buf);
}

// Unlike storedText, the numbers are not padded: 13:04:05 prints as 13时4分5秒.
QString standardText(const DateTime& dt)
{
    QString s;
    s.reserve(20);
    putNumber(s, dt.date.year());
    s.append(QChar(u'年'));
    putNumber(s, dt.date.month());
    s.append(QChar(u'月'));
    putNumber(s, dt.date.day());
    s.append(QChar(u'日'));
    if (dt.secs) {
        putNumber(s, dt.secs / 3600);
        s.append(QChar(u'时'));
        putNumber(s, dt.secs / 60 % 60);
        s.append(QChar(u'分'));
        putNumber(s, dt.secs % 60);
        s.append(QChar(u'秒'));
    }
    return s;
}

std::string numberTextUtf8(double v)
{
    if (v == 0)
        return "0"; // no "-0"
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Inf" : "-Inf";
    // %.15G is Jet's rule exactly: 15 significant digits, trailing zeros dropped, exponent form when the
    // exponent is below -5 or at least 15. to_chars does it without looking at the C locale.
    char buf[40];
    // Forty chars hold the longest result, which is a sign, 15 digits, a point and a signed
    // exponent.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

QString numberText(double v)
{
    const std::string s = numberTextUtf8(v);
    // The text from numberTextUtf8 is ASCII only, so reading it as Latin-1 keeps it unchanged.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

double val(QStringView text)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    return valImpl(p, p + text.size());
}

std::optional<double> parseNumber(QStringView text)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    return parseNumberImpl(p, p + text.size());
}

std::optional<double> parseNumberUtf8(std::string_view text)
{
    return parseNumberImpl(text.data(), text.data() + text.size());
}

} // namespace jet
