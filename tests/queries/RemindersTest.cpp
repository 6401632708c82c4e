// The reminders' counts and lists on a fixed day.

#include "ReminderFixture.h"

#include "data/Clock.h"
#include "queries/Reminders.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using queries::Reminder;

namespace {

class RemindersTest : public testsupport::ReminderFixture {
protected:
    QList<int> counts(const QDate& day)
    {
        data::setToday(day);
        QList<int> result;
        for (const Reminder& reminder : queries::reminders())
            result << queries::countReminder(reminder, data::today()).value_or(-1);
        return result;
    }
};

TEST_F(RemindersTest, CountsOnTheDayFixed)
{
    struct Case {
        QDate day;
        QList<int> counts;   // tags 100 to 1200
    };
    const Case cases[] = {
        // Birthday on 29 February; contract ends of the day and month (2023's February is another
        // year); probation of the one still on probation (E4 is not); memos done and not; 在职 E1 E2
        // E3 E6, 离职 and 退休 as not in service; 2024's joiners E2 E3; the departure of X9 has no
        // employee any more.
        {QDate(2024, 2, 29), {1, 2, 1, 2, 1, 2, 2, 3, 4, 2, 2, 1}},
        // 1 January: E2's birthday, never the empty birth date; a memo with a time of day.
        {QDate(2025, 1, 1), {1, 1, 1, 1, 1, 1, 1, 1, 4, 2, 2, 1}},
        // 28 February of a year without 29 February: E1's birthday is not today, but is this month.
        {QDate(2025, 2, 28), {0, 2, 0, 0, 0, 0, 0, 0, 4, 2, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(counts(c.day), c.counts) << c.day.toString(Qt::ISODate).toStdString();
}

TEST_F(RemindersTest, EachListHasItsCountOfRowsAndOneTextPerHeading)
{
    data::setToday(QDate(2024, 2, 29));
    ASSERT_EQ(queries::reminders().size(), 12u);
    for (const Reminder& reminder : queries::reminders()) {
        const queries::ReminderRows list = queries::readReminder(reminder, data::today());
        EXPECT_TRUE(list.ok) << reminder.tag;
        EXPECT_EQ(int(list.rows.size()), queries::countReminder(reminder, data::today()).value_or(-1)) << reminder.tag;
        for (const QStringList& row : list.rows)
            EXPECT_EQ(row.size(), reminder.columns.size()) << reminder.tag;
    }
}

TEST_F(RemindersTest, ListsShowDatesYesNoAndTheEmptyDateAsTheWindowShowsThem)
{
    data::setToday(QDate(2024, 2, 29));
    auto list = [](int tag) { return queries::readReminder(*queries::reminderOfTag(tag), data::today()).rows; };
    // The probation start is the stored empty date.
    EXPECT_EQ(list(500), (QList<QStringList>{{u"无生日"_s, u"E3"_s, u"办公室"_s, QString(), u"2024年2月29日"_s}}));
    EXPECT_EQ(list(700), (QList<QStringList>{{u"会议"_s, u"2024年2月29日"_s, u"校务会"_s, u"是"_s},
                                            {u"约见"_s, u"2024年2月29日"_s, u"家长"_s, u"否"_s}}));
    // The departure's kind leads; the stop of pay is the empty date.
    EXPECT_EQ(list(1200), (QList<QStringList>{{u"辞职"_s, u"二月生"_s, u"E4"_s, u"办公室"_s, u"2024年3月1日"_s, QString()}}));
    // Every employee not in service, his status first.
    const auto departed = list(1000);
    ASSERT_EQ(departed.size(), 2);
    EXPECT_EQ(departed[0].mid(0, 3), (QStringList{u"离职"_s, u"二月生"_s, u"E4"_s}));
    EXPECT_EQ(departed[1].mid(0, 3), (QStringList{u"退休"_s, u"退休者"_s, u"E5"_s}));
    EXPECT_EQ(queries::reminderOfTag(1000)->columns.first().heading, u"状态"_s);
}

TEST_F(RemindersTest, AFailingStatementCountsNothing)
{
    data::setToday(QDate(2024, 2, 29));
    exec(u"drop table 备忘录"_qs);
    const Reminder& memos = *queries::reminderOfTag(700);
    EXPECT_EQ(queries::countReminder(memos, data::today()), std::nullopt);
    const queries::ReminderRows list = queries::readReminder(memos, data::today());
    EXPECT_FALSE(list.ok);
    EXPECT_TRUE(list.rows.isEmpty());
}

}  // namespace
