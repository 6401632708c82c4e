// The attendance register's store and month helpers on a real database: initialising a month in
// one transaction, edits recomputed from the flags, the balance shift, added employees, and the
// item definitions.

#include "AttendanceFixture.h"

#include "attendance/AttendanceMonth.h"
#include "attendance/AttendanceRegister.h"

#include <QDate>

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

using Register = attendancetest::AttendanceFixture;

// The cases cover a leap February (2024), a century year that is not a leap year (2100), a fourth
// century that is (2000) and a plain year (2023). The days lie mid-month, so the first and last
// day are worked out from the day's year and month alone.
TEST(AttendanceMonth, KnowsTheLengthAndTheNamesOfAMonth)
{
    const struct {
        QDate day;
        int days;
    } months[] = {
        {{2024, 2, 17}, 29}, {{2100, 2, 1}, 28}, {{2000, 2, 29}, 29}, {{2023, 2, 5}, 28},
        {{2024, 4, 30}, 30}, {{2024, 12, 31}, 31},
    };
    for (const auto& m : months) {
        SCOPED_TRACE(m.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(daysInMonth(m.day), m.days);
        EXPECT_EQ(firstDayOfMonth(m.day), QDate(m.day.year(), m.day.month(), 1));
        EXPECT_EQ(lastDayOfMonth(m.day), QDate(m.day.year(), m.day.month(), m.days));
    }
    // Any day gives the first of its month: 2024-05-17 becomes "2024-05-01" with a zero-padded
    // month, the condition wraps that key in # marks, and the 年/月 text leaves the month unpadded.
    EXPECT_EQ(monthKey({2024, 5, 17}), u"2024-05-01");
    EXPECT_EQ(monthCondition({2024, 5, 17}), u"月份=#2024-05-01#");
    EXPECT_EQ(yearMonthText({2024, 5, 17}), u"2024年5月");
}

// parseDayCount takes only non-negative multiples of one half, written in plain decimals. Empty
// text counts as 0 and surrounding spaces are dropped. It refuses the whole text (std::nullopt)
// for a sign, exponent, hex prefix, comma, full-width digit, trailing words or a non-finite value.
TEST(AttendanceMonth, TakesOnlyWholeOrHalfDaysWrittenAsPlainNumbers)
{
    const struct {
        const char16_t* text;
        std::optional<double> days;
    } cases[] = {
        {u"0", 0.0},          {u"3", 3.0},           {u"2.5", 2.5},       {u"1.50", 1.5},     {u" 4 ", 4.0},
        {u".5", 0.5},         {u"6.", 6.0},          {u"", 0.0},          {u"abc", {}},       {u"2.3", {}},
        {u"1.2", {}},         {u"-1", {}},           {u"-0.5", {}},       {u"+1", {}},        {u"1 where 1=0", {}},
        {u"1e1", {}},         {u"0x10", {}},         {u"1,5", {}},        {u"２", {}},        {u"1;delete", {}},
        {u"inf", {}},         {u"nan", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseDayCount(text), c.days);
    }
}

TEST_F(Register, InitialisingAMonthMakesARowPerEmployedEmployee)
{
    // The departed E04 gets no row, so three rows. May has 31 days, so each row starts with 31
    // days worked, and both balances start at 2.5.
    const Initialisation done = initialiseMonth(may, 2.5);
    EXPECT_EQ(done.step, Initialisation::Step::Done);
    EXPECT_EQ(done.rows, 3);
    EXPECT_EQ(monthRows(may), (QStringList{u"张三|31|31|0|0|2.5|2.5"_s, u"李四|31|31|0|0|2.5|2.5"_s,
                                           u"O'Neil|31|31|0|0|2.5|2.5"_s}));
    // The department is stored as "code>>name" as the employee stood at initialisation.
    EXPECT_EQ(rows(u"select 编号,部门,员工类别,月份 from 考勤记录 where 姓名='李四'"_s),
              QStringList{u"E02|0101>>文书科|工人|2024年5月1日"_s});

    // loadRegister lists the rows in 员工ID order. items[0] is item 1 (出勤), which starts equal to
    // the month's days.
    const auto loaded = loadRegister(may);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 3);
    EXPECT_EQ(loaded->at(2).name, u"O'Neil");
    EXPECT_EQ(loaded->at(2).employeeId, 3);
    EXPECT_EQ(loaded->at(2).days, 31);
    EXPECT_EQ(loaded->at(2).items[0], 31);
    EXPECT_EQ(monthRowCount(may), 3);
    // A month never initialised has no rows rather than an error.
    EXPECT_EQ(monthRowCount(QDate(2024, 6, 1)), 0);

    // The department of a row is its code with the departments below it; the root is everyone.
    const auto names = [&](const RegisterFilter& filter) {
        QStringList out;
        for (const RegisterRow& row : loadRegister(may, filter).value_or(QList<RegisterRow>{}))
            out << row.name;
        return out;
    };
    EXPECT_EQ(names({u"01"_s, {}}), (QStringList{u"张三"_s, u"李四"_s}));
    EXPECT_EQ(names({u"0"_s, {}}), (QStringList{u"张三"_s, u"李四"_s, u"O'Neil"_s}));
    // A name search with an apostrophe still finds O'Neil.
    EXPECT_EQ(names({{}, u"O'"_s}), QStringList{u"O'Neil"_s});
}

// A month initialised again whose insert the engine refuses keeps its rows and every typed count.
TEST_F(Register, ARefusedInitialisationKeepsTheMonthAsItWas)
{
    ASSERT_EQ(initialiseMonth(may, 4).step, Initialisation::Step::Done);
    exec(u"update 考勤记录 set b=2,c=1.5,a=29 where 姓名='李四'"_s);
    const QStringList before = monthRows(may);
    ASSERT_EQ(before.size(), 3);

    // refuse makes the database turn down the named statement on 考勤记录 until stopRefusing. A
    // refused insert must also undo the delete of the month's old rows.
    refuse("INSERT", "考勤记录", "1");
    EXPECT_EQ(initialiseMonth(may, 6).step, Initialisation::Step::InsertFailed);
    EXPECT_EQ(monthRows(may), before);
    stopRefusing();

    refuse("DELETE", "考勤记录", "1");
    EXPECT_EQ(initialiseMonth(may, 6).step, Initialisation::Step::DeleteFailed);
    EXPECT_EQ(monthRows(may), before);
    // Neither failure leaves a transaction open.
    EXPECT_FALSE(db().inTransaction());
}

// With flagOnlyBAndC, b (items[1]) comes off the days worked and c (items[2]) off the balance. For
// 李四, days worked are 31 − 2 = 29 and the balance is 4 − 1 = 3. storeRowEdit writes these results
// back into row as well as into the table.
TEST_F(Register, AnEditIsRecomputedFromTheFlagsAndStoredAsShown)
{
    flagOnlyBAndC();
    // Item 1 is the result of the sum and never takes itself off, whatever its flags say.
    exec(u"update 考勤基础资料 set 是否减=true,是否减一=true where ID=1"_s);
    ASSERT_EQ(initialiseMonth(may, 4).step, Initialisation::Step::Done);
    auto row = loadRegister(may)->at(1);
    row.items[1] = 2;
    row.items[2] = 1;
    ASSERT_EQ(storeRowEdit(may, row).step, RowEdit::Step::Stored);
    EXPECT_EQ(row.items[0], 29);
    EXPECT_EQ(row.balance, 3);
    EXPECT_EQ(monthRows(may).at(1), u"李四|31|29|2|1|3|4");

    // An item not in use still counts with the days it holds.
    exec(u"update 考勤基础资料 set 是否使用=false,是否减=true where ID=14"_s);
    // Item 14 is flagged to reduce days worked though unused: 31 − 2 − 1.5 = 27.5.
    row.items[13] = 1.5;
    ASSERT_EQ(storeRowEdit(may, row).step, RowEdit::Step::Stored);
    EXPECT_EQ(row.items[0], 27.5);

    // A refused update stores nothing, and a row that is gone is no success.
    const QStringList before = monthRows(may);
    refuse("UPDATE", "考勤记录", "1");
    row.items[1] = 5;
    EXPECT_EQ(storeRowEdit(may, row).step, RowEdit::Step::UpdateFailed);
    EXPECT_EQ(monthRows(may), before);
    stopRefusing();
    RegisterRow gone = row;
    gone.id = 999;
    // An ID that matches no row counts as a failed update.
    EXPECT_EQ(storeRowEdit(may, gone).step, RowEdit::Step::UpdateFailed);
}

// The initial balance moves from 4 to 6, so every balance gains 2. 张三, at 4 − 1 = 3 after his c,
// ends at 5. The others go from 4 to 6.
TEST_F(Register, ANewInitialBalanceMovesEveryBalanceByTheDifference)
{
    flagOnlyBAndC();
    ASSERT_EQ(initialiseMonth(may, 4).step, Initialisation::Step::Done);
    auto row = loadRegister(may)->at(0);
    row.items[2] = 1;
    ASSERT_EQ(storeRowEdit(may, row).step, RowEdit::Step::Stored);
    ASSERT_TRUE(setInitialBalance(may, 6));
    EXPECT_EQ(monthRows(may), (QStringList{u"张三|31|31|0|1|5|6"_s, u"李四|31|31|0|0|6|6"_s,
                                           u"O'Neil|31|31|0|0|6|6"_s}));
}

TEST_F(Register, AddedEmployeesTakeTheBalanceOfTheMonthsFirstRow)
{
    ASSERT_EQ(initialiseMonth(may, 4).step, Initialisation::Step::Done);
    // The first row by ID holds 2.5; a later one 9, which a look at any row might find.
    exec(u"update 考勤记录 set 初始结余=2.5,本月结余=2.5 where 姓名='张三'"_s);
    exec(u"update 考勤记录 set 初始结余=9,本月结余=9 where 姓名='O''Neil'"_s);
    ASSERT_TRUE(deleteRow(loadRegister(may)->at(1).id));
    EXPECT_FALSE(deleteRow(999));
    exec(u"update 员工列表 set 状态='在职' where 姓名='赵离'"_s);

    // 李四 (whose row was deleted) and the re-employed 赵离 come back with 2.5, the first row's
    // balance, not O'Neil's 9. The added rows follow the order of the IDs given.
    const Addition added = addEmployees(may, {2, 4});
    ASSERT_EQ(added.step, Addition::Step::Added);
    ASSERT_EQ(added.rows.size(), 2);
    EXPECT_EQ(added.rows[0].name, u"李四");
    EXPECT_EQ(added.rows[1].name, u"赵离");
    EXPECT_EQ(added.rows[1].days, 31);
    EXPECT_EQ(monthRows(may), (QStringList{u"张三|31|31|0|0|2.5|2.5"_s, u"李四|31|31|0|0|2.5|2.5"_s,
                                           u"O'Neil|31|31|0|0|9|9"_s, u"赵离|31|31|0|0|2.5|2.5"_s}));

    // Nobody ticked is said so; an employee of the month already is refused by the key, and the
    // other employee of the same addition is not added either.
    EXPECT_EQ(addEmployees(may, {}).step, Addition::Step::NobodyTicked);
    exec(u"delete from 考勤记录 where 姓名='赵离'"_s);
    EXPECT_EQ(hasMonthRow(may, 1), true);
    EXPECT_EQ(hasMonthRow(may, 4), false);
    // Employee 1 already has a May row, so the addition fails as a whole and the count stays 3.
    EXPECT_EQ(addEmployees(may, {1, 4}).step, Addition::Step::InsertFailed);
    EXPECT_EQ(monthRowCount(may), 3);
    // June has no rows, so there is no first row to take a balance from.
    EXPECT_EQ(addEmployees(QDate(2024, 6, 1), {4}).step, Addition::Step::BalanceFailed);
}

TEST_F(Register, TheItemDefinitionsAreSavedWholeOrNotAtAll)
{
    // readItems returns every item, kItemCount of them.
    auto items = readItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), kItemCount);
    const QStringList before = rows(u"select * from 考勤基础资料 order by ID"_s);

    for (AttendanceItem& item : *items) {
        item.name += u"'改"_s;
        item.inUse = item.id <= 3;
        item.fromWorked = !item.fromWorked;
        item.fromBalance = !item.fromBalance;
    }
    // Only item 14's update is refused, yet both saves fail. The table is unchanged, so the
    // updates of items 1 to 13 in the same save are undone too.
    refuse("UPDATE", "考勤基础资料", "NEW.ID=14");
    EXPECT_FALSE(saveItemNames(*items));
    EXPECT_FALSE(saveItemFlags(*items));
    EXPECT_EQ(rows(u"select * from 考勤基础资料 order by ID"_s), before);
    stopRefusing();

    ASSERT_TRUE(saveItemNames(*items));
    ASSERT_TRUE(saveItemFlags(*items));
    const auto saved = readItems();
    ASSERT_TRUE(saved);
    // Row 1 is never changed.
    EXPECT_EQ(saved->at(0).name, u"出勤");
    EXPECT_FALSE(saved->at(0).fromWorked);
    // The apostrophe in the new name is stored as typed.
    EXPECT_EQ(saved->at(1).name, u"事假'改");
    EXPECT_TRUE(saved->at(2).inUse);
    EXPECT_FALSE(saved->at(3).inUse);
    EXPECT_FALSE(saved->at(1).fromWorked);
    // Both flags of 事假 were flipped, so the seed had it taken from days worked and not from the
    // balance.
    EXPECT_TRUE(saved->at(1).fromBalance);
}

TEST_F(Register, TheChoiceOfEmployeesToAddIsTheEmployedBySearch)
{
    const auto names = [](const QString& search) {
        QStringList out;
        for (const Candidate& c : activeEmployees(search).value_or(QList<Candidate>{}))
            out << c.number + u':' + c.name;
        return out;
    };
    // Only 在职 employees are offered, so E04 is absent. With no search text, every one of them is
    // listed by number.
    EXPECT_EQ(names({}), (QStringList{u"E01:张三"_s, u"E02:李四"_s, u"E03:O'Neil"_s}));
    // "l" finds only 李四 (code LS), although O'Neil ends in l, so the search does not match a
    // letter anywhere in the name.
    EXPECT_EQ(names(u"l"_s), QStringList{u"E02:李四"_s});
    EXPECT_EQ(names(u"张"_s), QStringList{u"E01:张三"_s});
    EXPECT_EQ(names(u"O'"_s), QStringList{u"E03:O'Neil"_s});
}

}  // namespace
