// Slot names, the month key, amounts rounded to cents and slot values as they enter SQL.

#include "payroll/SalarySlots.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;

// Only "a" followed by exactly two digits from 01 to 45 names a slot, in either case; anything
// else gives 0. slotName writes lowercase, so A30 maps back to a30.
TEST(SalarySlots, NamesAndNumbersMatchBothWays)
{
    struct Case {
        QString name;
        int slot;
    };
    const Case cases[] = {{u"a01"_s, 1}, {u"a04"_s, 4}, {u"A30"_s, 30}, {u"a45"_s, 45}, {u"a46"_s, 0},
                          {u"a00"_s, 0}, {u"a4"_s, 0},  {u"b01"_s, 0},  {u"实发工资"_s, 0}, {u"a1x"_s, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(slotNumber(c.name), c.slot) << c.name.toStdString();
        if (c.slot)
            EXPECT_EQ(slotName(c.slot), c.name.toLower());
    }
    EXPECT_EQ(slotNames().size(), kSlotCount);
    EXPECT_EQ(slotNames().last(), u"a45"_s);
}

// Any day of a month keys to that month's first day. monthCondition writes the key as a
// #-delimited date literal.
TEST(SalarySlots, MonthKeyIsTheFirstDayWhateverTheDay)
{
    EXPECT_EQ(payrollMonthKey(QDate(2024, 5, 17)), u"2024-05-01"_s);
    EXPECT_EQ(payrollMonthKey(QDate(2024, 12, 31)), u"2024-12-01"_s);
    EXPECT_EQ(monthCondition(QDate(2024, 2, 29)), u"月份=#2024-02-01#"_s);
}

// Halves must round away from zero even when the binary double sits just below them, as 2.675 and
// 1.005 do. For example, 2.675 gives 2.68 and -2.675 gives -2.68.
TEST(SalarySlots, RoundsToCentsHalvesAwayFromZero)
{
    const std::pair<double, double> cases[] = {
        {2.675, 2.68},   {1.005, 1.01},   {-2.675, -2.68}, {0.125, 0.13},   {-0.125, -0.13},
        {2.674, 2.67},   {-0.004, 0.0},   {100.0, 100.0},  {1234567.895, 1234567.9},
        {0.285, 0.29},   {-1.005, -1.01}, {19.999, 20.0},
    };
    for (const auto& [amount, cents] : cases) {
        EXPECT_DOUBLE_EQ(roundToCents(amount), cents) << amount;
        // EXPECT_DOUBLE_EQ treats -0.0 as equal to 0.0, so a negative zero from -0.004 has to be
        // caught through signbit.
        EXPECT_FALSE(std::signbit(roundToCents(amount)) && cents == 0) << "negative zero for " << amount;
    }
}

// Slot 4 is quoted text, with apostrophes doubled; even "12" stays text, and empty becomes ''.
// Every other slot must parse as a number: blank text becomes 0 and outer spaces are trimmed.
// Units, trailing SQL, a quoted value and inf are refused with nullopt. slotAssignment fails
// exactly when slotSqlValue does, and otherwise gives name=value.
TEST(SalarySlots, TextSlotIsQuotedAndEveryOtherParsed)
{
    struct Case {
        int slot;
        QString typed;
        std::optional<QString> sql;
    };
    const Case cases[] = {
        {4, u"二档"_s, u"'二档'"_s},
        {4, u"O'Neil"_s, u"'O''Neil'"_s},
        {4, u""_s, u"''"_s},
        {4, u"12"_s, u"'12'"_s},
        {1, u""_s, u"0"_s},
        {1, u"   "_s, u"0"_s},
        {5, u" 12.5 "_s, u"12.5"_s},
        {31, u"-3"_s, u"-3"_s},
        {2, u"12元"_s, std::nullopt},
        {3, u"1;delete from 员工工资"_s, std::nullopt},
        {45, u"'0'"_s, std::nullopt},
        {6, u"inf"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotSqlValue(c.slot, c.typed), c.sql) << c.slot << " " << c.typed.toStdString();
        const auto assignment = slotAssignment(c.slot, c.typed);
        EXPECT_EQ(assignment.has_value(), c.sql.has_value());
        if (assignment)
            EXPECT_EQ(*assignment, slotName(c.slot) + u'=' + *c.sql);
    }
}
