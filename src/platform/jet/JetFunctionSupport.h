#pragma once

// What the files of the Jet function library share: reading SQLite values as Jet reads them, the
// run-time errors, and the rows of the registration table. Not for use outside src/platform/jet.

#include "platform/jet/JetConvert.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace jet::sqlfn {

using Ctx = sqlite3_context;
using Value = sqlite3_value;

// Short English texts of the Jet run-time errors; the statement fails with them as it would in Jet.
inline constexpr char kTypeMismatch[] = "type mismatch";
inline constexpr char kDataTypeMismatch[] = "data type mismatch";
inline constexpr char kInvalidCall[] = "invalid procedure call";
inline constexpr char kOverflow[] = "overflow";
inline constexpr char kDivisionByZero[] = "division by zero";

inline constexpr double kExactIntLimit = 9007199254740992.0; // 2^53: beyond it a double no longer holds every integer
inline constexpr double kInt64Limit = 9223372036854775808.0; // 2^63
inline constexpr int kSecsPerDay = 86400;

inline void fail(Ctx* ctx, const char* message)
{
    sqlite3_result_error(ctx, message, -1);
}

inline int typeOf(Value* v)
{
    return sqlite3_value_type(v);
}

inline bool isNull(Value* v)
{
    return typeOf(v) == SQLITE_NULL;
}

inline bool anyNull(int argc, Value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

inline std::string_view utf8(Value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!text)
        return {};
    return {text, size_t(sqlite3_value_bytes(v))};
}

// Statements that call these functions with SQL NULLs get NULL back, so most functions start with this.
#define JET_NULL_IN_NULL_OUT()                                                                                 \
    do {                                                                                                       \
        if (::jet::sqlfn::anyNull(argc, argv)) {                                                               \
            sqlite3_result_null(ctx);                                                                          \
            return;                                                                                            \
        }                                                                                                      \
    } while (false)

// ---- numbers --------------------------------------------------------------------------------------------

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

void resultNum(Ctx* ctx, const Num& n);
double roundHalfEven(double x, int digits);
// A number from any value, as Jet's arithmetic sees it: numeric texts are read, and a date text counts as
// its serial (a date column here holds text). Reports the error and returns false otherwise.
bool toNum(Ctx* ctx, Value* v, Num& out);
// A whole number as Jet's Integer/Long conversions make it: rounded half to even, overflow outside lo..hi.
bool toLong(Ctx* ctx, Value* v, qint64& out, qint64 lo = std::numeric_limits<qint32>::min(),
            qint64 hi = std::numeric_limits<qint32>::max());

// ---- dates ----------------------------------------------------------------------------------------------

// The stored text of a valid date, written into buf.
std::string_view dateTextUtf8(const DateTime& dt, char (&buf)[19]);
// The date as its stored text, or the overflow error when it is out of Jet's range.
void resultDate(Ctx* ctx, const DateTime& dt);
// A date from a stored text, any text CDate accepts, or a serial number.
bool toDate(Ctx* ctx, Value* v, DateTime& out, const char* mismatch = kTypeMismatch);

// ---- registration ---------------------------------------------------------------------------------------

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

std::span<const Entry> dateFunctionEntries();

} // namespace jet::sqlfn
