// Nominal ages and seniority as the age and seniority statistics count them, and the ages typed
// into their number boxes.

#include "queries/Seniority.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Parses an ISO date. The empty text gives an invalid QDate, which the cases use for a start or
// birth that is not there at all.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Worked through the first case: from 2005-03-20, the last monthly anniversary before 2008-03-05
// is 2008-02-20, which is two years and eleven months on. From there, 9 days to the end of
// February 2008 plus 5 days in March give 14.
TEST(Seniority, CountsWholeMonthsAndTheDaysSinceTheLastMonthlyAnniversary)
{
    struct Case {
        const char* start;
        const char* today;
        QString expected;   // empty: no seniority
    };
    // A start on the 31st takes a shorter month's last day as its anniversary. From 2008-01-31,
    // 2008-02-28 is still 28 days on, 2008-02-29 is one whole month, and 2008-03-30 is 30 days
    // after that February anniversary.
    const Case cases[] = {
        // Days from the anniversary in February, not the borrowed days of March.
        {"2005-03-20", "2008-03-05", u"2年11个月14天"_s},
        {"2000-12-31", "2008-01-05", u"7年0个月5天"_s},
        {"2008-03-05", "2008-03-05", u"0年0个月0天"_s},
        {"2007-03-05", "2008-03-05", u"1年0个月0天"_s},
        {"2007-03-06", "2008-03-05", u"0年11个月28天"_s},
        {"2007-12-15", "2008-01-14", u"0年0个月30天"_s},
        // The 31st falls on a shorter month's last day, and comes back in the next long month.
        {"2008-01-31", "2008-02-28", u"0年0个月28天"_s},
        {"2008-01-31", "2008-02-29", u"0年1个月0天"_s},
        {"2008-01-31", "2008-03-30", u"0年1个月30天"_s},
        {"2008-01-31", "2008-03-31", u"0年2个月0天"_s},
        {"2007-01-31", "2007-02-28", u"0年1个月0天"_s},
        {"2007-08-31", "2007-11-30", u"0年3个月0天"_s},
        // 29 February: on 28 February in the years without one.
        {"2004-02-29", "2005-02-27", u"0年11个月29天"_s},
        {"2004-02-29", "2005-02-28", u"1年0个月0天"_s},
        {"2004-02-29", "2005-03-28", u"1年0个月28天"_s},
        {"2004-02-29", "2008-02-29", u"4年0个月0天"_s},
        // No date: the stored empty date, a Null as read, nothing at all; and a start still to come.
        {"1900-01-01", "2008-03-05", {}},
        {"0100-01-01", "2008-03-05", {}},
        {"", "2008-03-05", {}},
        {"2008-03-06", "2008-03-05", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.today);
        EXPECT_EQ(queries::seniorityText(day(c.start), day(c.today)), c.expected);
        // seniority() and seniorityText() must agree: a value exists exactly when the text is not
        // empty.
        const auto service = queries::seniority(day(c.start), day(c.today));
        EXPECT_EQ(service.has_value(), !c.expected.isEmpty());
        if (service) {
            // Whole months carry into years, so months stay below 12, and days are never negative.
            EXPECT_LT(service->months, 12);
            EXPECT_GE(service->days, 0);
        }
    }
}

// Only the calendar years count: 1980-12-31 on 2008-01-01 and 1980-01-01 on 2008-12-31 both give
// 2008 - 1980 + 1 = 29. A 1900-01-01 birth counts as no date and has no age.
TEST(Seniority, NominalAgeIsTheDifferenceOfTheYearsPlusOne)
{
    struct Case {
        const char* birth;
        const char* today;
        std::optional<int> age;
    };
    const Case cases[] = {
        {"1980-12-31", "2008-01-01", 29},
        {"1980-01-01", "2008-12-31", 29},
        {"2008-01-01", "2008-01-01", 1},
        {"1901-01-01", "2008-01-01", 108},
        {"1900-01-01", "2008-01-01", std::nullopt},
        {"0100-01-01", "2008-01-01", std::nullopt},
        {"", "2008-01-01", std::nullopt},
        {"2008-06-01", "2008-01-01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + " on " + c.today);
        EXPECT_EQ(queries::nominalAge(day(c.birth), day(c.today)), c.age);
        // ageText() is the same age written as a plain number, or empty where nominalAge() has
        // none.
        EXPECT_EQ(queries::ageText(day(c.birth), day(c.today)), c.age ? QString::number(*c.age) : QString());
    }
}

// A 1980-12-31 birth is 29 on 2008-03-05, and every condition here holds for 29. A 1900-01-01
// birth or a null date has no age, so it fails them all, NotEqual included.
TEST(Seniority, AnEmployeeWithoutAnAgeMatchesNoAgeCondition)
{
    using queries::AgeCondition;
    using queries::Comparison;
    const QDate today = day("2008-03-05");
    const AgeCondition conditions[] = {
        AgeCondition::compare(Comparison::Equal, 29),      AgeCondition::compare(Comparison::NotEqual, 30),
        AgeCondition::compare(Comparison::Less, 30),       AgeCondition::compare(Comparison::Greater, 28),
        AgeCondition::compare(Comparison::LessOrEqual, 29), AgeCondition::compare(Comparison::GreaterOrEqual, 29),
        AgeCondition::between(20, 30),
    };
    for (const AgeCondition& condition : conditions) {
        EXPECT_TRUE(queries::ageMatches(condition, day("1980-12-31"), today));
        EXPECT_FALSE(queries::ageMatches(condition, day("1900-01-01"), today));
        EXPECT_FALSE(queries::ageMatches(condition, QDate(), today));
    }
    // A range given the wrong way round holds nobody.
    EXPECT_FALSE(queries::ageMatches(AgeCondition::between(30, 20), day("1980-12-31"), today));
}

TEST(Seniority, TheOperatorWordsOfTheQuickQueries)
{
    using queries::Comparison;
    // The words come in this fixed order, and comparisonOfWord() must map each one back to its own
    // Comparison.
    EXPECT_EQ(queries::quickComparisonWords(),
              (QStringList{u"等于"_s, u"小于"_s, u"大于"_s, u"不等于"_s, u"小于等于"_s, u"大于等于"_s}));
    const std::pair<QString, Comparison> words[] = {
        {u"等于"_s, Comparison::Equal},          {u"小于"_s, Comparison::Less},
        {u"大于"_s, Comparison::Greater},        {u"不等于"_s, Comparison::NotEqual},
        {u"小于等于"_s, Comparison::LessOrEqual}, {u"大于等于"_s, Comparison::GreaterOrEqual},
    };
    for (const auto& [word, comparison] : words)
        EXPECT_EQ(queries::comparisonOfWord(word), comparison) << word.toStdString();
    // Matching is exact: a word with a leading space, an ASCII operator or an empty string gives
    // no comparison.
    for (const QString& other : {u"近似于"_s, u">="_s, u" 等于"_s, QString()})
        EXPECT_EQ(queries::comparisonOfWord(other), std::nullopt) << other.toStdString();
}

TEST(Seniority, OnlyAWholeNumberIsAnAge)
{
    // Surrounding spaces are trimmed and 0 to 200 are accepted. Signs, decimals, exponents, hex,
    // full-width digits, trailing text, values above 200 and a twenty-digit number all give
    // nothing.
    EXPECT_EQ(queries::parseAge(u"16"_s), 16);
    EXPECT_EQ(queries::parseAge(u" 30 "_s), 30);
    EXPECT_EQ(queries::parseAge(u"0"_s), 0);
    EXPECT_EQ(queries::parseAge(u"200"_s), 200);
    for (const QString& text : {u""_s, u"  "_s, u"abc"_s, u"16 or 1=1"_s, u"16'--"_s, u"-5"_s, u"+5"_s, u"16.5"_s,
                                u"1e2"_s, u"0x10"_s, u"１６"_s, u"201"_s, u"99999999999999999999"_s})
        EXPECT_EQ(queries::parseAge(text), std::nullopt) << text.toStdString();
}

}  // namespace
