/*
 * Checks the SQLite functions that jet::registerFunctions installs on a new in-memory database by
 * running each expression as a one-column SELECT and comparing a printed form of the result. The
 * fixture opens the database in SetUp, eval turns the single result cell into text, and check runs
 * a table of Case rows through eval. The expected values cover how dates are counted and shifted,
 * half-to-even rounding, NULL passing through, and the messages raised on bad input. The last two
 * tests compare the registered argument counts and names with jet::functionArity and
 * jet::jetFunctionNames.
 */
#include "platform/jet/JetConvert.h"
#include "platform/jet/JetFunctions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An SQL expression and what SELECT gives for it: 'text' in quotes, numbers as SQLite writes them (so 3 is
// an integer and 3.0 a real), NULL, or "error: " and the message the statement failed with.
struct Case {
    // The text placed after SELECT; eval adds the keyword itself.
    const char* expr;
    // Compared exactly, so "3" and "3.0" differ: the first is an integer result and the second a
    // real one, as SQLite prints them.
    const char* expected;
};

class JetFunctions : public ::testing::Test {
protected:
    // Runs before every test, so each TEST_F starts with its own empty database. A fatal ASSERT
    // failure here makes gtest skip the test body.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // If registration fails, every later case would fail at prepare because the jet_ functions
        // are missing, so the test stops here instead.
        ASSERT_TRUE(jet::registerFunctions(db_));
    }
    // sqlite3_close on a null handle does nothing, so this is harmless when the open failed.
    void TearDown() override { sqlite3_close(db_); }

    // Prepares "SELECT expr", steps once and renders the first column: "NULL", text in single
    // quotes, or SQLite's own text form for integers, reals and blobs. A failed prepare (syntax,
    // unknown function, wrong argument count) gives "prepare failed: ", and an error raised while
    // stepping gives "error: " plus the connection's message. For example, jet_round(2.5) yields
    // the integer 2, printed "2", while jet_sqr(16) yields the real 4, printed "4.0".
    std::string eval(const std::string& expr)
    {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT " + expr;
        // The -1 length makes SQLite read up to the terminating NUL. On failure stmt stays null,
        // so returning early leaves nothing to finalize.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return std::string("prepare failed: ") + sqlite3_errmsg(db_);
        std::string out;
        // Any result other than SQLITE_ROW counts as an error. An error reported by a registered
        // function fails the step, and sqlite3_errmsg then carries its text, which the "error:
        // ..." cases compare against.
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            out = std::string("error: ") + sqlite3_errmsg(db_);
        } else {
            // This pointer is null for an SQL NULL, so it is only read in the non-NULL branches.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_NULL:
                out = "NULL";
                break;
            case SQLITE_TEXT:
                out = "'" + std::string(text) + "'";
                break;
            // Integers, reals and blobs print as SQLite writes them. For example, the real 1024
            // prints as "1024.0" and the real 3.5 as "3.5".
            default:
                out = text;
                break;
            }
        }
        // Reached on both the success and error paths once prepare has succeeded.
        sqlite3_finalize(stmt);
        return out;
    }

    // EXPECT rather than ASSERT, so one wrong row does not hide the rest; each failure prints its
    // expression.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
    }

    // Owned by the fixture: opened per test in SetUp and closed in TearDown.
    sqlite3* db_ = nullptr;
};

// The function counts unit boundaries crossed, not whole units elapsed: 2005-12-31 to 2006-01-01
// is one year, while a full year inside 2006 is zero. Reversed arguments give negative counts, and
// the unit letter ignores case. "y" counts days, and numbers are day serials (38722 is
// 2006-01-05). "w" counts whole seven-day spans, while "ww" counts week starts, Sunday by default
// or Monday when the fourth argument is 2.
TEST_F(JetFunctions, DateDiffCountsBoundariesCrossed)
{
    // 2006-12-10 is a Sunday.
    check({
        {"jet_datediff('yyyy', '2005-12-31', '2006-01-01')", "1"},
        {"jet_datediff('yyyy', '2006-01-01', '2006-12-31 23:59:59')", "0"},
        {"jet_datediff('YYYY', '2006-06-01', '2001-12-31')", "-5"},
        {"jet_datediff('q', '2006-03-31', '2006-04-01')", "1"},
        {"jet_datediff('m', '2006-01-31', '2006-02-01')", "1"},
        {"jet_datediff('m', '2006-01-01', '2006-01-31')", "0"},
        {"jet_datediff('m', '2006-03-15', '2005-12-20')", "-3"},
        {"jet_datediff('d', '2006-12-11 23:59:59', '2006-12-12 00:00:01')", "1"},
        {"jet_datediff('d', '2006-12-12 00:00:01', '2006-12-12 23:59:59')", "0"},
        {"jet_datediff('d', '2006年12月11日23时13分27秒', '2006-12-12')", "1"},
        {"jet_datediff('D', '2006-03-01', '2006-02-01')", "-28"},
        {"jet_datediff('y', '2004-02-28', '2004-03-01')", "2"},
        {"jet_datediff('d', 38722, '2006-01-05 18:00:00')", "0"},
        {"jet_datediff('d', 0, 1.75)", "1"},
        {"jet_datediff('w', '2006-12-01', '2006-12-14')", "1"},
        {"jet_datediff('w', '2006-12-14', '2006-12-01')", "-1"},
        {"jet_datediff('ww', '2006-12-09', '2006-12-10')", "1"},
        {"jet_datediff('ww', '2006-12-10', '2006-12-16')", "0"},
        {"jet_datediff('ww', '2006-12-16', '2006-12-03')", "-1"},
        {"jet_datediff('ww', '2006-12-09', '2006-12-10', 2)", "0"},
        {"jet_datediff('ww', '2006-12-10', '2006-12-11', 2)", "1"},
        {"jet_datediff('h', '2006-12-11 23:59:59', '2006-12-12')", "1"},
        {"jet_datediff('h', '2006-12-12 00:59:59', '2006-12-12')", "0"},
        {"jet_datediff('n', '2006-12-11 10:00:59', '2006-12-11 10:01:00')", "1"},
        {"jet_datediff('s', '2006-12-11 10:00:00', '2006-12-11 09:59:00')", "-60"},
        {"jet_datediff('d', NULL, '2006-12-12')", "NULL"},
        {"jet_datediff('x', '2006-12-11', '2006-12-12')", "error: invalid procedure call"},
        {"jet_datediff('d', 'abc', '2006-12-12')", "error: type mismatch"},
        {"jet_datediff('ww', '2006-12-11', '2006-12-12', 8)", "error: invalid procedure call"},
    });
}

// Month, quarter and year steps keep the day unless the target month is shorter; then they land on
// its last day, so 2006-01-31 plus 13 months is 2007-02-28. A result with a zero time prints as a
// bare date, so one second after 23:59:59 gives "2006-01-02". "w" adds plain days, the count is
// truncated toward zero (1.9 adds one day, -1.9 subtracts one), and 8000 years lands out of range.
TEST_F(JetFunctions, DateAddClampsToTheMonthEnd)
{
    check({
        {"jet_dateadd('m', 1, '2006-01-31')", "'2006-02-28'"},
        {"jet_dateadd('m', 1, '2004-01-31')", "'2004-02-29'"},
        {"jet_dateadd('m', -1, '2006-03-31')", "'2006-02-28'"},
        {"jet_dateadd('m', 13, '2006-01-31 08:30:00')", "'2007-02-28 08:30:00'"},
        {"jet_dateadd('yyyy', 1, '2004-02-29')", "'2005-02-28'"},
        {"jet_dateadd('yyyy', 4, '2004-02-29')", "'2008-02-29'"},
        {"jet_dateadd('q', 1, '2006-11-30')", "'2007-02-28'"},
        {"jet_dateadd('d', 1, '2006-12-31')", "'2007-01-01'"},
        {"jet_dateadd('y', -1, '2006-03-01')", "'2006-02-28'"},
        {"jet_dateadd('w', 3, '2006-12-30')", "'2007-01-02'"},
        {"jet_dateadd('ww', -1, '2006-01-03')", "'2005-12-27'"},
        {"jet_dateadd('h', 1, '2006-12-31 23:30:00')", "'2007-01-01 00:30:00'"},
        {"jet_dateadd('n', -30, '2006-01-01 00:10:00')", "'2005-12-31 23:40:00'"},
        {"jet_dateadd('s', 1, '2006-01-01 23:59:59')", "'2006-01-02'"},
        {"jet_dateadd('m', 1, '2006年1月31日8时0分0秒')", "'2006-02-28 08:00:00'"},
        // the count loses its fraction
        {"jet_dateadd('d', 1.9, '2006-01-01')", "'2006-01-02'"},
        {"jet_dateadd('d', -1.9, '2006-01-01')", "'2005-12-31'"},
        {"jet_dateadd('d', '2', '2006-01-01')", "'2006-01-03'"},
        {"jet_dateadd('yyyy', 8000, '2006-01-01')", "error: invalid procedure call"},
        {"jet_dateadd('d', 'x', '2006-01-01')", "error: type mismatch"},
        {"jet_dateadd('d', NULL, '2006-01-01')", "NULL"},
    });
}

// cdate reads the 年月日 form and ISO text with stray blanks, and refuses impossible dates such as
// 2006-02-30 with "type mismatch". The serial 38722.5 is noon on 2006-01-05. timevalue keeps only
// the time, on day zero 1899-12-30. jet_to_date drops a midnight time and answers bad input with
// "data type mismatch" instead.
TEST_F(JetFunctions, DateConversions)
{
    check({
        {"jet_cdate('2006年12月11日23时13分27秒')", "'2006-12-11 23:13:27'"},
        {"jet_cdate(' 2006- 12- 11')", "'2006-12-11'"},
        {"jet_cdate('2006-2-30')", "error: type mismatch"},
        {"jet_cdate('abc')", "error: type mismatch"},
        {"jet_cdate('')", "error: type mismatch"},
        {"jet_cdate(38722.5)", "'2006-01-05 12:00:00'"},
        {"jet_cdate(3e6)", "error: overflow"},
        {"jet_cdate(NULL)", "NULL"},
        {"jet_cvdate('2006/1/5')", "'2006-01-05'"},
        {"jet_datevalue('2006-01-05 13:04:05')", "'2006-01-05'"},
        {"jet_timevalue('2006-01-05 13:04:05')", "'1899-12-30 13:04:05'"},
        // every write into a date column
        {"jet_to_date('2006-01-05')", "'2006-01-05'"},
        {"jet_to_date('2006-01-05 00:00:00')", "'2006-01-05'"},
        {"jet_to_date('2006年12月11日23时13分27秒')", "'2006-12-11 23:13:27'"},
        {"jet_to_date(38722)", "'2006-01-05'"},
        {"jet_to_date(NULL)", "NULL"},
        {"jet_to_date('')", "error: data type mismatch"},
        {"jet_to_date('2006-02-30')", "error: data type mismatch"},
        {"jet_to_date(x'00')", "error: data type mismatch"},
    });
}

// weekday counts Sunday as 1 unless the second argument moves the first day; with 2, Monday is 1
// and Sunday is 7. datepart "ww" numbers weeks from the one holding January 1, so Sunday
// 2006-01-08 starts week 2, and with the extra arguments 2, 3, 2005-01-01 is week 52. dateserial
// rolls excess months and days into neighbouring months and years (day 0 of March is the last day
// of February), and maps the two-digit years 6 and 99 to 2006 and 1999.
TEST_F(JetFunctions, DateParts)
{
    check({
        {"jet_year('2006年12月11日23时13分27秒')", "2006"},
        {"jet_month('2006年12月11日23时13分27秒')", "12"},
        {"jet_day('2006年12月11日23时13分27秒')", "11"},
        {"jet_hour('2006年12月11日23时13分27秒')", "23"},
        {"jet_minute('2006年12月11日23时13分27秒')", "13"},
        {"jet_second('2006年12月11日23时13分27秒')", "27"},
        {"jet_hour('2006-12-11')", "0"},
        {"jet_year(NULL)", "NULL"},
        {"jet_weekday('2006-12-10')", "1"},
        {"jet_weekday('2006-12-16')", "7"},
        {"jet_weekday('2006-12-10', 2)", "7"},
        {"jet_weekday('2006-12-11', 2)", "1"},
        {"jet_datepart('q', '2006-08-01')", "3"},
        {"jet_datepart('y', '2006-12-31')", "365"},
        {"jet_datepart('w', '2006-12-10')", "1"},
        {"jet_datepart('ww', '2006-01-01')", "1"},
        {"jet_datepart('ww', '2006-01-07')", "1"},
        {"jet_datepart('ww', '2006-01-08')", "2"},
        {"jet_datepart('ww', '2006-12-31')", "53"},
        {"jet_datepart('ww', '2005-01-01', 2, 3)", "52"},
        {"jet_datepart('n', '2006-12-11 23:13:27')", "13"},
        {"jet_dateserial(2006, 13, 1)", "'2007-01-01'"},
        {"jet_dateserial(2006, 3, 0)", "'2006-02-28'"},
        {"jet_dateserial(2004, 2, 30)", "'2004-03-01'"},
        {"jet_dateserial(2006, 0, 1)", "'2005-12-01'"},
        {"jet_dateserial(2006, 1, -1)", "'2005-12-30'"},
        {"jet_dateserial(6, 1, 5)", "'2006-01-05'"},
        {"jet_dateserial(99, 1, 5)", "'1999-01-05'"},
        {"jet_dateserial(10000, 1, 1)", "error: invalid procedure call"},
    });
}

// Midnight may pass between the calls, so jet_date is accepted against the date read either just
// before or just after. jet_now must parse back within two seconds of the local clock, and
// jet_time carries day zero as its date.
TEST_F(JetFunctions, NowDateAndTimeAreTheClock)
{
    const QDate before = QDate::currentDate();
    const std::string today = eval("jet_date()");
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == "'" + before.toString(Qt::ISODate).toStdString() + "'" ||
                today == "'" + after.toString(Qt::ISODate).toStdString() + "'")
        << today;

    // The quotes added by eval are removed before the value is parsed back.
    const auto nowText = QString::fromStdString(eval("jet_now()")).remove(u'\'');
    const auto nowValue = jet::parseDate(nowText);
    ASSERT_TRUE(nowValue) << nowText.toStdString();
    EXPECT_LE(std::abs(nowValue->toQDateTime().secsTo(QDateTime::currentDateTime())), 2);

    const auto timeValue = jet::parseDate(QString::fromStdString(eval("jet_time()")).remove(u'\''));
    ASSERT_TRUE(timeValue);
    EXPECT_EQ(timeValue->date, QDate(1899, 12, 30));
}

// A non-negative number gets a leading blank where a minus sign would go, and a zero before the
// point is dropped (0.5 gives " .5"). Numeric text is trimmed and converted first; other text is a
// type mismatch. The closing check shows that cdate accepts the blanks Str leaves in " 2006- 12-
// 11".
TEST_F(JetFunctions, StrPutsABlankBeforeNonNegativeNumbers)
{
    check({
        {"jet_str(2006)", "' 2006'"},
        {"jet_str(-3)", "'-3'"},
        {"jet_str(1.5)", "' 1.5'"},
        {"jet_str(0)", "' 0'"},
        {"jet_str(0.5)", "' .5'"},
        {"jet_str(-0.25)", "'-.25'"},
        {"jet_str('12')", "' 12'"},
        {"jet_str(' -7.5 ')", "'-7.5'"},
        {"jet_str(NULL)", "NULL"},
        {"jet_str('abc')", "error: type mismatch"},
        {"jet_str$(7)", "' 7'"},
    });
    // Dates built from Str pieces, as the program does, read back as dates.
    EXPECT_EQ(eval("jet_cdate(jet_str(2006) || '-' || jet_str(12) || '-' || jet_str(11))"), "'2006-12-11'");
}

// Lengths and positions count characters, not UTF-8 bytes, so a three-character CJK text has
// length 3. Numbers are read as their text (len(1.5) is 3), and mid past the end gives empty text.
// A negative length or a mid start of 0 is an invalid procedure call. trim also strips U+3000, and
// string repeats only the first character, or the character with the given code.
TEST_F(JetFunctions, TextFunctionsCountCharacters)
{
    check({
        {"jet_left('张三丰', 2)", "'张三'"},
        {"jet_left('abc', 10)", "'abc'"},
        {"jet_left(12345, 2)", "'12'"},
        {"jet_left('abc', -1)", "error: invalid procedure call"},
        {"jet_left(NULL, 1)", "NULL"},
        {"jet_right('张三丰', 1)", "'丰'"},
        {"jet_mid('张三丰', 2)", "'三丰'"},
        {"jet_mid('张三丰', 2, 1)", "'三'"},
        {"jet_mid('abc', 5)", "''"},
        {"jet_mid('abc', 0)", "error: invalid procedure call"},
        {"jet_mid$('abcdef', 2, 3)", "'bcd'"},
        {"jet_len('张三丰')", "3"},
        {"jet_len(1.5)", "3"},
        {"jet_len(NULL)", "NULL"},
        {"jet_trim('  a b  ')", "'a b'"},
        {"jet_ltrim('  a ')", "'a '"},
        {"jet_rtrim('  a ')", "'  a'"},
        {"jet_trim('　张三　')", "'张三'"},
        {"jet_ucase('abc张')", "'ABC张'"},
        {"jet_lcase('ABC')", "'abc'"},
        {"jet_space(3)", "'   '"},
        {"jet_string(3, '*')", "'***'"},
        {"jet_string(2, '张三')", "'张张'"},
        {"jet_string(2, 65)", "'AA'"},
        {"jet_chr(65)", "'A'"},
        {"jet_asc('张')", "24352"},
    });
}

// The optional start comes first and the compare mode last. Mode 0 matches case exactly, so the
// "c" is found at 6, while the default, like mode 1, ignores case and finds 3. An empty search
// text matches at 1, a start past the end gives 0, and a start of 0 is refused.
TEST_F(JetFunctions, InStrComparesAsText)
{
    check({
        {"jet_instr('ABCabc', 'c')", "3"},
        {"jet_instr(4, 'ABCabc', 'C')", "6"},
        {"jet_instr(1, 'ABCabc', 'c', 0)", "6"},
        {"jet_instr(1, 'ABCabc', 'c', 1)", "3"},
        {"jet_instr('张三丰', '丰')", "3"},
        {"jet_instr('abc', 'z')", "0"},
        {"jet_instr('', 'a')", "0"},
        {"jet_instr('abc', '')", "1"},
        {"jet_instr(9, 'abc', 'a')", "0"},
        {"jet_instr(0, 'abc', 'a')", "error: invalid procedure call"},
        {"jet_instr(NULL, 'a')", "NULL"},
    });
}

// The default match is exact (only the lower-case x changes) unless the sixth argument is 1. The
// fourth argument is a start that also drops everything before it ("abcabc" from 3 gives "cac").
// The fifth limits how many replacements are made, with -1 meaning all, and an empty search text
// leaves the input unchanged.
TEST_F(JetFunctions, ReplaceSubstitutes)
{
    check({
        {"jet_replace('aXbxc', 'x', '-')", "'aXb-c'"},
        {"jet_replace('aXbxc', 'x', '-', 1, -1, 1)", "'a-b-c'"},
        {"jet_replace('abcabc', 'b', 'B', 1, 1)", "'aBcabc'"},
        {"jet_replace('abcabc', 'b', '', 3)", "'cac'"},
        {"jet_replace('张三丰', '三', '四')", "'张四丰'"},
        {"jet_replace('abc', '', 'x')", "'abc'"},
        {"jet_replace(NULL, 'a', 'b')", "NULL"},
    });
}

// Ties go to the even digit, judged on the decimal value: 2.345 and 1.005 round down to 2.34 and
// 1.0, 2.355 rounds up to 2.36, and 0.05 to one place gives 0.0. With no places given the result
// is an integer (2.5 gives 2), otherwise a real. Negative places are refused.
TEST_F(JetFunctions, RoundIsHalfToEvenOnTheDecimalValue)
{
    check({
        {"jet_round(2.5)", "2"},
        {"jet_round(3.5)", "4"},
        {"jet_round(-2.5)", "-2"},
        {"jet_round(0.5)", "0"},
        {"jet_round(2.51)", "3"},
        {"jet_round(2.345, 2)", "2.34"},
        {"jet_round(2.355, 2)", "2.36"},
        {"jet_round(0.125, 2)", "0.12"},
        {"jet_round(1.005, 2)", "1.0"},
        {"jet_round(0.05, 1)", "0.0"},
        {"jet_round(0.051, 1)", "0.1"},
        {"jet_round(-1.2345, 3)", "-1.234"},
        {"jet_round(1.5, 5)", "1.5"},
        {"jet_round(7)", "7"},
        {"jet_round('2.5')", "2"},
        {"jet_round(2.5, -1)", "error: invalid procedure call"},
        {"jet_round(NULL)", "NULL"},
    });
}

// int rounds down and fix rounds toward zero. cint and clng round half to even and check the
// range, so 32767.5 becomes 32768 and overflows. val reads leading digits, skipping blanks,
// understands &H, and gives 0.0 when there are none. cdbl of a date text gives its day serial,
// cstr prints 0.1+0.2 as "0.3", and cbool gives -1 for true.
TEST_F(JetFunctions, NumberFunctions)
{
    check({
        {"jet_int(-2.5)", "-3"},
        {"jet_int(2.5)", "2"},
        {"jet_int('3.7')", "3"},
        {"jet_fix(-2.5)", "-2"},
        {"jet_int('x')", "error: type mismatch"},
        {"jet_abs(-3)", "3"},
        {"jet_abs(-2.5)", "2.5"},
        {"jet_sgn(-0.5)", "-1"},
        {"jet_sgn(0)", "0"},
        {"jet_sqr(16)", "4.0"},
        {"jet_sqr(-1)", "error: invalid procedure call"},
        {"jet_val('12abc')", "12.0"},
        {"jet_val(' 1 2')", "12.0"},
        {"jet_val('abc')", "0.0"},
        {"jet_val('&H10')", "16.0"},
        {"jet_val(NULL)", "NULL"},
        {"jet_cint(2.5)", "2"},
        {"jet_cint(3.5)", "4"},
        {"jet_cint(32767.4)", "32767"},
        {"jet_cint(32767.5)", "error: overflow"},
        {"jet_cint('abc')", "error: type mismatch"},
        {"jet_clng(-2.5)", "-2"},
        {"jet_clng('  42 ')", "42"},
        {"jet_clng(2147483648)", "error: overflow"},
        {"jet_cdbl('1.5')", "1.5"},
        {"jet_cdbl('2006-01-05 12:00:00')", "38722.5"},
        {"jet_csng(0.1)", "0.1"},
        {"jet_csng(1e39)", "error: overflow"},
        {"jet_cstr(1.5)", "'1.5'"},
        {"jet_cstr(0.1 + 0.2)", "'0.3'"},
        {"jet_cstr(42)", "'42'"},
        {"jet_cstr('x')", "'x'"},
        {"jet_cbool(2)", "-1"},
        {"jet_cbool(0)", "0"},
        {"jet_cbool('True')", "-1"},
        {"jet_cbool('x')", "error: type mismatch"},
    });
}

// nz with no default turns NULL into empty text but leaves empty text as it is. isnull gives 1 or
// 0, and iif treats NULL and the text "0" as false.
TEST_F(JetFunctions, NullHandling)
{
    check({
        {"jet_nz(NULL)", "''"},
        {"jet_nz(NULL, 0)", "0"},
        {"jet_nz(5, 0)", "5"},
        {"jet_nz('', 'x')", "''"},
        {"jet_isnull(NULL)", "1"},
        {"jet_isnull('')", "0"},
        {"jet_iif(1 > 0, 'a', 'b')", "'a'"},
        {"jet_iif(NULL, 'a', 'b')", "'b'"},
        {"jet_iif('0', 'a', 'b')", "'b'"},
    });
}

// Two numbers add and two texts join, while text next to a number is converted and added ("1" + 2
// is 3), failing when it is not numeric. NULL on either side gives NULL, and integer overflow
// falls back to a real. A date text plus a number moves it by days, a fraction counting as part of
// a day, and the result stays a date text.
TEST_F(JetFunctions, PlusAddsNumbersAndJoinsTexts)
{
    check({
        {"jet_add(1, 2)", "3"},
        {"jet_add(1, 2.5)", "3.5"},
        {"jet_add('a', 'b')", "'ab'"},
        {"jet_add('1', '2')", "'12'"},
        {"jet_add('1', 2)", "3"},
        {"jet_add(2, ' 1.5 ')", "3.5"},
        {"jet_add('abc', 1)", "error: type mismatch"},
        {"jet_add(NULL, 1)", "NULL"},
        {"jet_add('a', NULL)", "NULL"},
        {"jet_add(x'00', 1)", "error: type mismatch"},
        {"jet_add(9223372036854775807, 1)", "9.22337203685478e+18"},
        // a date column holds text; adding days to it gives a date
        {"jet_add('2006-01-31', 1)", "'2006-02-01'"},
        {"jet_add(0.5, '2006-01-31')", "'2006-01-31 12:00:00'"},
    });
}

// Both sides become text with NULL as empty, so only two NULLs give NULL. Numbers print as cstr
// prints them, and a blob is refused.
TEST_F(JetFunctions, AmpersandJoinsWithNullAsEmpty)
{
    check({
        {"jet_amp('a', NULL)", "'a'"},
        {"jet_amp(NULL, 'b')", "'b'"},
        {"jet_amp(NULL, NULL)", "NULL"},
        {"jet_amp(NULL, 1)", "'1'"},
        {"jet_amp(1.5, 'x')", "'1.5x'"},
        {"jet_amp(0.1 + 0.2, '')", "'0.3'"},
        {"jet_amp('张', 3)", "'张3'"},
        {"jet_amp(x'00', 'a')", "error: type mismatch"},
    });
}

TEST_F(JetFunctions, IntegerDivisionModAndPower)
{
    check({
        {"jet_intdiv(7, 2)", "3"},
        {"jet_intdiv(-7, 2)", "-3"},
        {"jet_intdiv(7.5, 2)", "4"},
        {"jet_intdiv(6.5, 2)", "3"},
        {"jet_intdiv('9', 2)", "4"},
        {"jet_intdiv(5, 0.4)", "error: division by zero"},
        {"jet_intdiv(NULL, 2)", "NULL"},
        {"jet_mod(7, 3)", "1"},
        {"jet_mod(-7, 3)", "-1"},
        {"jet_mod(5.5, 2)", "0"},
        {"jet_mod(4.5, 3)", "1"},
        {"jet_mod(7, 0)", "error: division by zero"},
        {"jet_pow(2, 10)", "1024.0"},
        {"jet_pow(2, -1)", "0.5"},
        {"jet_pow(-8, 1.0 / 3)", "error: invalid procedure call"},
        {"jet_pow(NULL, 2)", "NULL"},
    });
}

// A zero divisor, including 0.0 and the text "0", is division by zero, even for 0/0, but NULL on
// either side gives NULL first. A quotient beyond the double range is an overflow error rather
// than infinity.
TEST_F(JetFunctions, DivisionFailsOnAZeroDivisorAndPassesNullOn)
{
    check({
        {"jet_div(7, 2)", "3.5"},
        {"jet_div(-1, 4)", "-0.25"},
        {"jet_div('7', 2)", "3.5"},
        {"jet_div(1, 0)", "error: division by zero"},
        {"jet_div(1, 0.0)", "error: division by zero"},
        {"jet_div(0, 0)", "error: division by zero"},
        {"jet_div(1, '0')", "error: division by zero"},
        {"jet_div(NULL, 0)", "NULL"},
        {"jet_div(1, NULL)", "NULL"},
        {"jet_div(1e308, 1e-308)", "error: overflow"},
    });
}

TEST_F(JetFunctions, ArgumentCountsAreTheRegisteredOnes)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT narg FROM pragma_function_list WHERE name = ?1", -1, &stmt, nullptr),
              SQLITE_OK);
    for (const QString& name : jet::jetFunctionNames()) {
        // The list holds lower-case names (see "datediff" below), so asking in upper case also
        // checks that the lookup ignores case.
        const auto arity = jet::functionArity(name.toUpper());
        ASSERT_TRUE(arity.has_value()) << name.toStdString();
        const QByteArray registered = (u"jet_" + name).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not rely on registered
        // staying alive.
        sqlite3_bind_text(stmt, 1, registered.constData(), -1, SQLITE_TRANSIENT);
        std::vector<int> counts;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            counts.push_back(sqlite3_column_int(stmt, 0));
        // The reset lets the same statement run again for the next name, whose bind replaces this
        // one.
        sqlite3_reset(stmt);
        std::sort(counts.begin(), counts.end());
        // An empty list means no jet_ function of this name is registered at all.
        ASSERT_FALSE(counts.empty()) << name.toStdString();
        EXPECT_EQ(counts.front(), arity->min) << name.toStdString();
        EXPECT_EQ(counts.back(), arity->max) << name.toStdString();
    }
    sqlite3_finalize(stmt);
    EXPECT_FALSE(jet::functionArity(u"shell").has_value());
    EXPECT_TRUE(jet::functionArity(u"Switch").has_value());   // written out by the translator
}

// The listed names use Jet spelling, including the $ forms, and leave out the translator's
// helpers. Each must appear as jet_<name> among SQLite's functions. Only that direction is
// checked, so helpers such as jet_add can be registered without being listed.
TEST_F(JetFunctions, EveryListedNameIsRegistered)
{
    const QSet<QString>& names = jet::jetFunctionNames();
    EXPECT_TRUE(names.contains(QStringLiteral("datediff")));
    EXPECT_TRUE(names.contains(QStringLiteral("left$")));
    // the operator and column helpers are the translator's own, not Jet names
    for (const char* helper : {"to_date", "add", "amp", "intdiv", "mod", "pow"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(helper))) << helper;

    QSet<QString> registered;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT name FROM pragma_function_list", -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        registered.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    for (const QString& name : names)
        EXPECT_TRUE(registered.contains(u"jet_" + name)) << name.toStdString();
}

} // namespace
