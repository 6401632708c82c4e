/*
 * Checks the Jet conversion helpers against fixed examples. Date text in many written forms parses
 * into a DateTime, which is a QDate plus seconds since midnight, and is written back as stored or
 * standard text. Serial day numbers convert both ways, counted from 1899-12-30. Numbers are
 * written as text, a numeric prefix is read with val, and parseNumber reads only a whole number.
 * Each parser that has both a QString and a UTF-8 form is held to the same expected results
 * through both.
 */
#include "platform/jet/JetConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using jet::DateTime;

// Folds the clock into seconds since midnight. For example, 13:04:05 becomes 13*3600 + 4*60 + 5 =
// 47045.
DateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime{QDate(y, m, d), h * 3600 + mi * 60 + s};
}

// Maps a failed parse to "(rejected)", so accepted and refused cases can be compared as strings in
// one EXPECT_EQ.
std::string show(const std::optional<DateTime>& dt)
{
    return dt ? jet::storedText(*dt).toStdString() : std::string("(rejected)");
}

// The date parts may be separated by -, / or ., or by 年月日, with spaces after a separator allowed.
// A midnight time leaves only the date in the stored text. AM/PM converts to 24 hours. Two-digit
// years 06 and 29 land in the 2000s, while 30 lands in the 1900s.
TEST(JetParseDate, AcceptsTheFormsDatesAreWrittenIn)
{
    struct Case {
        const char* text;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"2006-12-11", "2006-12-11"},
        {"2006-1-5", "2006-01-05"},
        {" 2006- 12- 11", "2006-12-11"},
        {"2006/12/11", "2006-12-11"},
        {"2006.12.11", "2006-12-11"},
        {"2006年12月11日", "2006-12-11"},
        {"2006年12月11日23时13分27秒", "2006-12-11 23:13:27"},
        {"2006年 1月 5日 8时5分", "2006-01-05 08:05:00"},
        {"2006年12月11日 23:13:27", "2006-12-11 23:13:27"},
        {"2006-12-11 23:13:27", "2006-12-11 23:13:27"},
        {"2006-12-11 23:13", "2006-12-11 23:13:00"},
        {"2006-12-11T23:13:27", "2006-12-11 23:13:27"},
        {"2006-12-11 1:02:03 PM", "2006-12-11 13:02:03"},
        {"  2006-01-05 13:04:05  ", "2006-01-05 13:04:05"},
        {"2006-01-05 00:00:00", "2006-01-05"},
        {"2004-02-29", "2004-02-29"},
        {"0100-01-01", "0100-01-01"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        // two-digit years follow the Windows window
        {"06-1-5", "2006-01-05"},
        {"29-12-31", "2029-12-31"},
        {"30-1-1", "1930-01-01"},
        // a time alone is on day 0, as in Jet
        {"23:13:27", "1899-12-30 23:13:27"},
        {"23时13分", "1899-12-30 23:13:00"},
        {"12:00:00 AM", "1899-12-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(show(jet::parseDate(text)), c.stored);
        EXPECT_EQ(show(jet::parseDateUtf8(c.text)), c.stored);
    }
}

// The parser refuses impossible days such as Feb 30 and Feb 29 of 2005, and hour 24 or minute or
// second 60. It also refuses a date glued to its time, mixed separators and trailing text. Bare
// numbers, years outside 0100..9999 and 年月 forms without a day are refused, as are PM after hour
// 13 and em-dashes used as separators.
TEST(JetParseDate, RejectsWhatIsNotADate)
{
    const std::vector<const char*> texts = {
        "", "   ", "abc", "2006-2-30", "2005-02-29", "2006-13-01", "2006-0-1", "2006-12",
        "2006-12-11 24:00:00", "2006-12-11 23:60", "2006-12-11 23:13:60", "2006-12-1123:13", "2006-12/11",
        "2006-12-11x", "2006-12-11 23:13:27 x", "38000", "12.5", "0099-01-01", "10000-01-01", "2006年12月",
        "2006年12月11", "2006-12-11 13:00 PM", "2006—12—11",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(show(jet::parseDate(QString::fromUtf8(text))), "(rejected)");
        EXPECT_EQ(show(jet::parseDateUtf8(text)), "(rejected)");
    }
}

// Stored text is zero-padded and drops a zero time. Standard text is unpadded and adds 时分秒 only
// when there is a time. Both must parse back to the same DateTime.
TEST(JetDateText, StoredAndStandardFormsRoundTrip)
{
    struct Case {
        DateTime dt;
        const char* stored;
        const char* standard;
    };
    const std::vector<Case> cases = {
        {at(2006, 1, 5), "2006-01-05", "2006年1月5日"},
        {at(2006, 1, 5, 13, 4, 5), "2006-01-05 13:04:05", "2006年1月5日13时4分5秒"},
        {at(2006, 12, 11, 0, 0, 1), "2006-12-11 00:00:01", "2006年12月11日0时0分1秒"},
        {at(100, 1, 1), "0100-01-01", "100年1月1日"},
        {at(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59", "9999年12月31日23时59分59秒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(jet::storedText(c.dt).toStdString(), c.stored);
        EXPECT_EQ(jet::standardText(c.dt), QString::fromUtf8(c.standard));
        EXPECT_EQ(jet::parseDate(jet::storedText(c.dt)), std::optional(c.dt));
        // the program log writes standard texts and later reads them back as dates
        EXPECT_EQ(jet::parseDate(jet::standardText(c.dt)), std::optional(c.dt));
    }
}

// The whole part of a serial counts days from 1899-12-30, and the fraction is the time of day. For
// example, 38722.75 is 2006-01-05 18:00. Valid serials run from -657434 (0100-01-01) to the end of
// 9999-12-31; anything beyond that, and NaN, is invalid.
TEST(JetDateTime, SerialsFollowJet)
{
    struct Case {
        double serial;
        std::optional<DateTime> dt; // nullopt: out of Jet's range
        bool roundTrips;
    };
    const std::vector<Case> cases = {
        {0, at(1899, 12, 30), true},
        {1, at(1899, 12, 31), true},
        {38722, at(2006, 1, 5), true},
        {38722.5, at(2006, 1, 5, 12), true},
        {38722.75, at(2006, 1, 5, 18), true},
        {-1, at(1899, 12, 29), true},
        // negative serials: the fraction still runs forward from that day's midnight
        {-1.25, at(1899, 12, 29, 6), true},
        {-0.5, at(1899, 12, 30, 12), false}, // the same moment as 0.5
        {38722.999999999, at(2006, 1, 6), false},
        {-657434, at(100, 1, 1), true},
        {2958465.5, at(9999, 12, 31, 12), true},
        {-657435, std::nullopt, false},
        {2958466, std::nullopt, false},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // fromSerial reports out-of-range input as an invalid DateTime rather than an empty
        // optional, so validity is checked first.
        const DateTime dt = DateTime::fromSerial(c.serial);
        EXPECT_EQ(dt.isValid(), c.dt.has_value());
        if (!c.dt)
            continue;
        EXPECT_EQ(dt, *c.dt) << jet::storedText(dt).toStdString();
        // Only cases whose DateTime maps back to the very same serial are compared; -0.5 and the
        // near-midnight case are skipped.
        if (c.roundTrips) {
            EXPECT_DOUBLE_EQ(dt.toSerial(), c.serial);
        }
    }
}

// DateTimes order by date and then by seconds. hasTime is false only for zero seconds. Year 99 and
// 86400 seconds are out of range.
TEST(JetDateTime, OrdersAndConvertsToQDateTime)
{
    EXPECT_LT(at(2006, 1, 5, 23, 59, 59), at(2006, 1, 6));
    EXPECT_LT(at(2006, 1, 5), at(2006, 1, 5, 0, 0, 1));
    EXPECT_FALSE(at(2006, 1, 5).hasTime());
    EXPECT_TRUE(at(2006, 1, 5, 0, 0, 1).hasTime());
    EXPECT_FALSE(at(99, 12, 31).isValid());
    EXPECT_FALSE((DateTime{QDate(2006, 1, 5), 86400}).isValid());

    const DateTime dt = at(2006, 12, 11, 23, 13, 27);
    const QDateTime q = dt.toQDateTime();
    EXPECT_EQ(q.date(), QDate(2006, 12, 11));
    EXPECT_EQ(q.time(), QTime(23, 13, 27));
    EXPECT_EQ(q.timeSpec(), Qt::LocalTime);
    // The 900 ms are dropped, not rounded up, so 23:13:27.900 equals 23:13:27.
    EXPECT_EQ(DateTime::fromQDateTime(QDateTime(QDate(2006, 12, 11), QTime(23, 13, 27, 900))), dt);

    const DateTime n = jet::now();
    EXPECT_TRUE(n.isValid());
    // now must read the local clock, within two seconds of Qt's current time.
    EXPECT_LE(std::abs(n.toQDateTime().secsTo(QDateTime::currentDateTime())), 2);
}

// Numbers are written with at most 15 significant digits. That is why 0.1+0.2 prints 0.3 and 1/3
// prints fifteen 3s. The exponent form, with a sign and at least two exponent digits, is used from
// 1E+15 up and below 0.0001. Negative zero prints as 0.
TEST(JetNumberText, WritesNumbersAsJetDoes)
{
    struct Case {
        double v;
        const char* text;
    };
    const std::vector<Case> cases = {
        {2, "2"},
        {-3, "-3"},
        {1.5, "1.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {1234567.125, "1234567.125"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {-1.5e100, "-1.5E+100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000012345, "1.2345E-05"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jet::numberText(c.v).toStdString(), c.text);
        EXPECT_EQ(jet::numberTextUtf8(c.v), c.text);
    }
}

// val reads the leading numeric part and ignores spaces, tabs and newlines anywhere inside it, so
// " 1 2" gives 12 and "  -  3" gives -3. It stops at the first other character, so "1.2.3" gives
// 1.2. The letter d acts as an exponent, and a bare trailing e is ignored. &H and &O read hex and
// octal: four hex digits come out 16-bit signed (&hFFFF is -1), while five digits stay positive.
TEST(JetNumberText, ValReadsTheNumericPrefix)
{
    struct Case {
        const char* text;
        double v;
    };
    const std::vector<Case> cases = {
        {"12abc", 12},    {" 1 2", 12},     {"abc", 0},      {"", 0},         {"  -  3", -3},
        {".5", 0.5},      {"1.2.3", 1.2},   {"-1.5e2x", -150}, {"1d2", 100},  {"1e", 1},
        {"12 张三", 12},  {"&H10", 16},     {"&hFFFF", -1},  {"&HFFFFF", 1048575}, {"&O17", 15},
        {"\t7\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(jet::val(QString::fromUtf8(c.text)), c.v);
    }
}

// Unlike val, parseNumber needs the whole trimmed text to be one number; leading and trailing
// points, signs and exponents are allowed. It refuses inner spaces, trailing text, an empty
// exponent, a double sign, overflow such as 1e400, and dates.
TEST(JetNumberText, ParseNumberTakesOnlyWholeNumbers)
{
    struct Case {
        const char* text;
        std::optional<double> v;
    };
    const std::vector<Case> cases = {
        {"12", 12},         {" 1.5 ", 1.5},       {"-3", -3},         {"+4", 4},
        {".5", 0.5},        {"5.", 5},            {"1e3", 1000},      {"-2.5E-1", -0.25},
        {"abc", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"12abc", std::nullopt},
        {" 1 2", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt},
        {"1e400", std::nullopt}, {"2006-01-05", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jet::parseNumber(QString::fromUtf8(c.text)), c.v);
        EXPECT_EQ(jet::parseNumberUtf8(c.text), c.v);
    }
}

} // namespace
