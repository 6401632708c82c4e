#include "platform/jet/JetFunctions.h"

#include "platform/jet/JetFunctionSupport.h"

#include <QtCore/QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace jet {

namespace sqlfn {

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
bool toLong(Ctx* ctx, Value* v, qint64& out, qint64 lo, qint64 hi)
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

} // namespace sqlfn

namespace {

using namespace sqlfn;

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

// An operand of a step: an argument as SQLite holds it, or the result of the step before.
struct Operand {
    int type = SQLITE_NULL;   // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    Num num;                  // SQLITE_INTEGER, SQLITE_FLOAT
    std::string_view text;    // SQLITE_TEXT

    static Operand of(Value* v)
    {
        Operand o;
        o.type = typeOf(v);
        if (o.type == SQLITE_INTEGER)
            o.num = Num::ofInt(sqlite3_value_int64(v));
        else if (o.type == SQLITE_FLOAT)
            o.num = Num::ofDouble(sqlite3_value_double(v));
        else if (o.type == SQLITE_TEXT)
            o.text = utf8(v);
        return o;
    }
    // A step's number as SQLite would hand it to the next step; false where resultNum fails.
    static bool ofNum(Operand& o, const Num& n)
    {
        if (!n.isInt && !std::isfinite(n.d))
            return false;
        o.type = n.isInt ? SQLITE_INTEGER : SQLITE_FLOAT;
        o.num = n;
        return true;
    }
};

// Appends the value as Jet's text operators show it: Null as nothing, numbers as Jet writes them.
// False for a blob.
bool appendText(const Operand& o, std::string& out)
{
    switch (o.type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_TEXT:
        out += o.text;
        return true;
    case SQLITE_INTEGER: {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, o.num.i);
        out.append(buf, r.ptr);
        return true;
    }
    case SQLITE_FLOAT:
        out += numberTextUtf8(o.num.d);
        return true;
    default:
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
    if (appendText(Operand::of(argv[0]), s))
        resultUtf8(ctx, s);
    else
        fail(ctx, kTypeMismatch);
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

// The operator functions take any number of operands and fold them from the left, so that a chain
// a+b+c+… is one call rather than calls nested as deep as the chain is long (SQLite's parser has a
// fixed stack). Each step is exactly the two-operand operator; the value carried between steps is what
// the nested call would have returned.

void resultOperand(Ctx* ctx, const Operand& o)
{
    switch (o.type) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        break;
    case SQLITE_TEXT:
        resultUtf8(ctx, o.text);
        break;
    default:
        resultNum(ctx, o.num);
        break;
    }
}

// One Jet '+': numbers add, texts concatenate, a numeric text meeting a number is read as a number, and a
// date (a date column holds text here) plus a number is a date again. A text result is kept in `store`,
// which must not be the storage of either operand. Returns the error, or nullptr.
const char* addStep(const Operand& a, const Operand& b, Operand& out, std::string& store)
{
    if (a.type == SQLITE_NULL || b.type == SQLITE_NULL) {
        out = Operand();
        return nullptr;
    }
    if (a.type == SQLITE_BLOB || b.type == SQLITE_BLOB)
        return kTypeMismatch;
    if (a.type == SQLITE_TEXT && b.type == SQLITE_TEXT) {
        store.assign(a.text);
        store += b.text;
        out = Operand();
        out.type = SQLITE_TEXT;
        out.text = store;
        return nullptr;
    }
    Num n[2];
    std::optional<DateTime> date;
    const Operand* operands[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const Operand& v = *operands[k];
        if (v.type != SQLITE_TEXT) {
            n[k] = v.num;
        } else if (auto parsed = parseNumberUtf8(v.text)) {
            n[k] = Num::ofWhole(*parsed);
        } else if ((date = parseDateUtf8(v.text))) {
            n[k] = Num::ofDouble(date->toSerial());
        } else {
            return kTypeMismatch;
        }
    }
    if (date) {
        const DateTime sum = DateTime::fromSerial(n[0].value() + n[1].value());
        if (!sum.isValid())
            return kOverflow;
        char buf[19];
        store.assign(dateTextUtf8(sum, buf));
        out = Operand();
        out.type = SQLITE_TEXT;
        out.text = store;
        return nullptr;
    }
    qint64 sum = 0;
    const bool ok = n[0].isInt && n[1].isInt && !__builtin_add_overflow(n[0].i, n[1].i, &sum)
        ? Operand::ofNum(out, Num::ofInt(sum))
        : Operand::ofNum(out, Num::ofDouble(n[0].value() + n[1].value()));
    return ok ? nullptr : kOverflow;
}

// Jet '&': NULL counts as an empty text unless both sides are NULL.
const char* ampStep(const Operand& a, const Operand& b, Operand& out, std::string& store)
{
    if (a.type == SQLITE_NULL && b.type == SQLITE_NULL) {
        out = Operand();
        return nullptr;
    }
    store.clear();
    if (!appendText(a, store) || !appendText(b, store))
        return kTypeMismatch;
    out = Operand();
    out.type = SQLITE_TEXT;
    out.text = store;
    return nullptr;
}

template <const char* (*step)(const Operand&, const Operand&, Operand&, std::string&)>
void fnFold(Ctx* ctx, int argc, Value** argv)
{
    // Two stores, so a step never writes the text it reads.
    std::string stores[2];
    Operand acc = Operand::of(argv[0]);
    for (int k = 1; k < argc; ++k) {
        Operand next;
        if (const char* error = step(acc, Operand::of(argv[k]), next, stores[k % 2])) {
            fail(ctx, error);
            return;
        }
        acc = next;
    }
    resultOperand(ctx, acc);
}

// Jet '/': a zero divisor fails the statement, where SQLite's own '/' would give Null. The operands are
// read as SQLite's arithmetic reads them, so every other result stays what the native division gave.
void fnDiv(Ctx* ctx, int argc, Value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    double acc = sqlite3_value_double(argv[0]);
    for (int k = 1; k < argc; ++k) {
        if (isNull(argv[k])) {
            sqlite3_result_null(ctx);
            return;
        }
        const double divisor = sqlite3_value_double(argv[k]);
        if (divisor == 0) {
            fail(ctx, kDivisionByZero);
            return;
        }
        acc /= divisor;
        if (!std::isfinite(acc)) {
            fail(ctx, kOverflow);
            return;
        }
    }
    sqlite3_result_double(ctx, acc);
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

constexpr qint64 kIntMin = std::numeric_limits<qint16>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint16>::max();
constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();

// The maximum argument count of the operator functions, which fold any number of operands.
constexpr int kAnyCount = -1;

constexpr Entry kEntries[] = {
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
    {"add", 2, kAnyCount, fnFold<addStep>, true, false, false},
    {"amp", 2, kAnyCount, fnFold<ampStep>, true, false, false},
    {"div", 2, kAnyCount, fnDiv, true, false, false},
    {"intdiv", 2, 2, fnIntDiv, true, false, false},
    {"mod", 2, 2, fnMod, true, false, false},
    {"pow", 2, 2, fnPow, true, false, false},
};

bool registerOne(sqlite3* db, const std::string& name, const Entry& e)
{
    const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (e.maxArgs == kAnyCount)
        return sqlite3_create_function_v2(db, name.c_str(), -1, flags, nullptr, e.fn, nullptr, nullptr, nullptr)
            == SQLITE_OK;
    for (int n = e.minArgs; n <= e.maxArgs; ++n)
        if (sqlite3_create_function_v2(db, name.c_str(), n, flags, nullptr, e.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

} // namespace

bool registerFunctions(sqlite3* db)
{
    for (const auto table : {std::span<const Entry>(kEntries), dateFunctionEntries()}) {
        for (const Entry& e : table) {
            const std::string name = std::string("jet_") + e.name;
            if (!registerOne(db, name, e) || (e.dollarForm && !registerOne(db, name + "$", e)))
                return false;
        }
    }
    return true;
}

namespace {

using namespace Qt::StringLiterals;

// Jet names (lower case, '$' forms included) and the argument counts they accept. IIf, Switch and
// IsNull are written out by the translator; Switch takes any even count.
const QHash<QString, FunctionArity>& functionTable()
{
    static const QHash<QString, FunctionArity> table = [] {
        QHash<QString, FunctionArity> t;
        for (const auto entries : {std::span<const Entry>(kEntries), dateFunctionEntries()}) {
            for (const Entry& e : entries) {
                if (!e.jetName)
                    continue;
                t.insert(QString::fromLatin1(e.name), {e.minArgs, e.maxArgs});
                if (e.dollarForm)
                    t.insert(QString::fromLatin1(e.name) + u'$', {e.minArgs, e.maxArgs});
            }
        }
        t.insert(u"switch"_s, {2, std::numeric_limits<int>::max()});
        return t;
    }();
    return table;
}

} // namespace

const QSet<QString>& jetFunctionNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> s;
        const auto& table = functionTable();
        for (auto it = table.begin(); it != table.end(); ++it)
            if (it.key() != u"switch")
                s.insert(it.key());
        return s;
    }();
    return names;
}

std::optional<FunctionArity> functionArity(QStringView name)
{
    const auto& table = functionTable();
    const auto it = table.constFind(name.toString().toLower());
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

} // namespace jet
