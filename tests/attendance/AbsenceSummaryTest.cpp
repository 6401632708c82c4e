// The monthly absence summary on a real database: who gets a row and with how many days, amounts
// and counts per category, days present less the day categories only, reruns that are declined or
// fail part-way, and the grouped statement against a plain per-employee computation on random data.

#include "ProgramDirFixture.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceRegistrations.h"
#include "attendance/AbsenceSummary.h"
#include "data/SqlText.h"

#include <QHash>
#include <QStringList>
#include <random>

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

// Tests the monthly absence summary against a real database. A month's run gives each active
// employee who had joined by the month's last day a row in 考勤汇总, with the month's days, days
// present, and an amount and a count per category. It records the month in 缺勤历史月. A rerun asks
// through the callback before replacing rows. A run that fails at any step leaves earlier months
// and the history as they were. AprilStaff builds a fixed case with hand-checked rows. The last
// test compares every column for four months against a loop over the rows read back.
const QDate april(2024, 4, 1);   // 30 days
const QDate may(2024, 5, 1);

class AbsenceSummary : public testsupport::ProgramDirFixture {
protected:
    QString addCategoryNamed(const QString& name, AbsenceUnit unit)
    {
        // nextCategoryCode supplies the code that becomes the category's column name in 考勤汇总.
        // countColumn(code) is the name of its count column.
        const NextCode next = nextCategoryCode();
        EXPECT_EQ(next.step, NextCode::Step::Made);
        EXPECT_EQ(addCategory({next.code, name, unit, true}).step, CategoryAddition::Step::Added) << name.toStdString();
        return next.code;
    }

    // Returns the new employee's ID. An empty join text stores Null.
    qint64 addEmployee(const QString& name, const QString& status, const QString& joined)
    {
        // The employee's name also serves as its 编号. Names and status are quoted with
        // data::sqlQuote, so names with quotes still insert.
        exec(u"insert into 员工列表(状态,编号,姓名,入本单位时间) values("_s + data::sqlQuote(status) + u','
             + data::sqlQuote(name) + u',' + data::sqlQuote(name) + u','
             + (joined.isEmpty() ? u"Null"_s : data::sqlQuote(joined)) + u')');
        // The new row is taken to be the one with the highest ID.
        return scalar(u"select max(ID) from 员工列表"_s).toLongLong();
    }

    void registerAbsence(qint64 employee, const QString& code, double amount, const QDate& start)
    {
        // The registration is written with an empty last field. The summary assigns it to a month
        // by its start date only.
        const RegistrationWrite written = addRegistration(employee, {code, amount, start, {}});
        ASSERT_EQ(written.step, RegistrationWrite::Step::Written);
    }

    AbsenceSummaryRun summarise(const QDate& month, bool overwrite = true)
    {
        // The callback is only reached when the month already has a summary. questions counts how
        // often it was asked, and overwrite is the answer given.
        return summariseAbsenceMonth(month, [this, overwrite] {
            ++questions;
            return overwrite;
        });
    }

    QStringList monthRows(const QDate& month, const QString& columns)
    {
        // The month is written as an Access-style #yyyy-MM-dd# date literal. Rows come back
        // ordered by employee ID, which is their insertion order here.
        return rows(u"select 员工ID,"_s + columns + u" from 考勤汇总 where 考勤月=#"_s + month.toString(u"yyyy-MM-dd"_s)
                    + u"# order by 员工ID"_s);
    }

    QStringList history() { return rows(u"select 考勤月 from 缺勤历史月 order by 考勤月"_s); }

    // Counts overwrite questions across all runs of one test.
    int questions = 0;
};

// April 2024 with three categories and a small staff whose join dates and status decide who counts
// and for how many days.
class AprilStaff : public AbsenceSummary {
protected:
    // The seven employees cover one case each: long-serving, joined mid-month, joined after April,
    // no join date, 1900-01-01, left the company, and joined on the month's last day.
    void SetUp() override
    {
        AbsenceSummary::SetUp();
        leave = addCategoryNamed(u"事假"_s, AbsenceUnit::Day);
        overtime = addCategoryNamed(u"加班"_s, AbsenceUnit::Hour);
        sick = addCategoryNamed(u"病假"_s, AbsenceUnit::Day);
        veteran = addEmployee(u"张三"_s, u"在职"_s, u"2010-03-01"_s);
        joiner = addEmployee(u"李四"_s, u"在职"_s, u"2024-04-20"_s);
        later = addEmployee(u"王五"_s, u"在职"_s, u"2024-05-02"_s);
        unknown = addEmployee(u"赵六"_s, u"在职"_s, {});
        emptyDate = addEmployee(u"钱七"_s, u"在职"_s, u"1900-01-01"_s);
        departed = addEmployee(u"孙八"_s, u"离职"_s, u"2000-01-01"_s);
        lastDay = addEmployee(u"周九"_s, u"在职"_s, u"2024-04-30"_s);

        // 张三's April: leave 3 + 3 = 6 days in two registrations, overtime 2 hours, and sick leave
        // 1.5 days. Only the days lower days present, so 30 − 6 − 1.5 = 22.5.
        registerAbsence(veteran, leave, 3, QDate(2024, 4, 8));
        registerAbsence(veteran, overtime, 2, QDate(2024, 4, 9));
        registerAbsence(veteran, sick, 1.5, QDate(2024, 4, 15));
        // From the 30th into May: it counts whole in April and not at all in May.
        registerAbsence(veteran, leave, 3, QDate(2024, 4, 30));
        // Outside the month on either side.
        registerAbsence(veteran, leave, 1, QDate(2024, 3, 31));
        // Starts on May 1, so it counts only in May: there 31 − 2 = 29 days present.
        registerAbsence(veteran, sick, 2, QDate(2024, 5, 1));
        registerAbsence(joiner, overtime, 4, QDate(2024, 4, 22));
        // 王五 joins on May 2, so this April registration appears in no summary row: April skips him
        // and May ignores April starts.
        registerAbsence(later, leave, 1, QDate(2024, 4, 25));
        // 孙八 is not 在职, so neither he nor this registration gets a row.
        registerAbsence(departed, leave, 2, QDate(2024, 4, 10));
    }

    // Each category column is followed by its count column, in the order leave, overtime, sick.
    QString columns() const
    {
        return u"当月天数,出勤天数,"_s + QStringList{leave, countColumn(leave), overtime, countColumn(overtime), sick,
                                                  countColumn(sick)}
                                        .join(u',');
    }

    QString leave, overtime, sick;
    qint64 veteran = 0, joiner = 0, later = 0, unknown = 0, emptyDate = 0, departed = 0, lastDay = 0;
};

TEST_F(AprilStaff, EachActiveEmployeeWhoHadJoinedGetsTheMonthsDaysAmountsAndCounts)
{
    ASSERT_EQ(isAbsenceMonthSummarised(april), false);
    const AbsenceSummaryRun run = summarise(april);
    EXPECT_EQ(run.step, AbsenceSummaryRun::Step::Summarised);
    // Five rows: 孙八 is excluded by status and 王五 by join date.
    EXPECT_EQ(run.employees, 5);
    // A month not yet summarised asks no question.
    EXPECT_EQ(questions, 0);
    // A successful run has no message to show.
    EXPECT_EQ(absenceSummaryMessage(run, april), QString());

    // Days present per row: 李四 joined on April 20, giving 30 − 20 + 1 = 11 days, and the hours he
    // worked over add nothing. 周九 joined on April 30, giving 1 day. Null and 1900-01-01 join dates
    // both give the full 30.
    const auto id = [](qint64 value) { return QString::number(value); };
    // 当月天数|出勤天数|事假|次数|加班(小时)|次数|病假|次数: only the day categories lower the days present.
    EXPECT_EQ(monthRows(april, columns()), (QStringList{
                                               id(veteran) + u"|30|22.5|6|2|2|1|1.5|1"_s,
                                               id(joiner) + u"|11|11|0|0|4|1|0|0"_s,   // joined on the 20th
                                               id(unknown) + u"|30|30|0|0|0|0|0|0"_s,  // no join date
                                               id(emptyDate) + u"|30|30|0|0|0|0|0|0"_s,
                                               id(lastDay) + u"|1|1|0|0|0|0|0|0"_s,
                                           }));
    // No registration gives 0, never Null.
    EXPECT_EQ(scalar(u"select count(*) from 考勤汇总 where "_s + leave + u" is null or "_s + countColumn(sick)
                     + u" is null or 出勤天数 is null"_s),
              u"0"_s);
    // The history holds the month's first day, formatted as text, once.
    EXPECT_EQ(history(), QStringList{u"2024年4月1日"_s});
    // Any date within the month finds it summarised.
    EXPECT_EQ(isAbsenceMonthSummarised(QDate(2024, 4, 17)), true);
    EXPECT_EQ(isAbsenceMonthSummarised(may), false);

    // May: 王五 has joined by now, the registration from April 30 is not counted again.
    ASSERT_EQ(summarise(may).step, AbsenceSummaryRun::Step::Summarised);
    // mid(0, 3) keeps the first three rows by ID: 张三, 李四 and 王五. 王五's May is 31 − 2 + 1 = 30 days.
    EXPECT_EQ(monthRows(may, u"当月天数,出勤天数,"_s + leave + u',' + sick).mid(0, 3),
              (QStringList{id(veteran) + u"|31|29|0|2"_s, id(joiner) + u"|31|31|0|0"_s, id(later) + u"|30|30|0|0"_s}));
}

TEST_F(AprilStaff, ARerunAnsweredNoChangesNothing)
{
    ASSERT_EQ(summarise(april).step, AbsenceSummaryRun::Step::Summarised);
    const QStringList before = monthRows(april, columns());
    // This registration arrives after the first run, so only a replacing run can show it.
    registerAbsence(unknown, leave, 2, QDate(2024, 4, 3));

    // Answering no returns Declined without a message. Rows and history are left exactly as they
    // were.
    const AbsenceSummaryRun declined = summarise(april, false);
    EXPECT_EQ(declined.step, AbsenceSummaryRun::Step::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(absenceSummaryMessage(declined, april), QString());
    EXPECT_EQ(monthRows(april, columns()), before);
    EXPECT_EQ(history(), QStringList{u"2024年4月1日"_s});

    // Answered Yes, the month is replaced, not doubled, and keeps one history row.
    ASSERT_EQ(summarise(april).step, AbsenceSummaryRun::Step::Summarised);
    EXPECT_EQ(questions, 2);
    // Row index 2 is 赵六, after 张三 and 李四, and 30 − 2 = 28 days present. There are still 5 rows,
    // not 10, and still one history row.
    EXPECT_EQ(monthRows(april, u"当月天数,出勤天数,"_s + leave).at(2), QString::number(unknown) + u"|30|28|2"_s);
    EXPECT_EQ(monthRows(april, u"当月天数"_s).size(), 5);
    EXPECT_EQ(history(), QStringList{u"2024年4月1日"_s});
}

TEST_F(AprilStaff, ARunThatFailsPartWayLeavesTheMonthAsItWas)
{
    ASSERT_EQ(summarise(april).step, AbsenceSummaryRun::Step::Summarised);
    const QStringList aprilRows = monthRows(april, columns());
    registerAbsence(unknown, leave, 2, QDate(2024, 4, 3));
    // With registrations pending in both months, any step that had written before the failure
    // would show up in the checks below.
    registerAbsence(unknown, leave, 2, QDate(2024, 5, 3));

    // April, already summarised, fails on clearing, inserting or updating 考勤汇总. May, never
    // summarised, fails on the history insert or on the summary writes. Each case expects its own
    // step and message.
    const struct {
        const char* event;
        const char* table;
        QDate month;   // April has been summarised, May not
        AbsenceSummaryRun::Step step;
        const char16_t* message;
    } cases[] = {
        {"DELETE", "考勤汇总", april, AbsenceSummaryRun::Step::ClearFailed, u"清空[2024-04-01]历史汇总失败。"},
        {"INSERT", "考勤汇总", april, AbsenceSummaryRun::Step::BaseRowsFailed, u"将员工基础资料添加到汇总表失败。"},
        {"UPDATE", "考勤汇总", april, AbsenceSummaryRun::Step::PresentDaysFailed, u"更新考勤汇总出勤天数失败."},
        {"INSERT", "缺勤历史月", may, AbsenceSummaryRun::Step::HistoryFailed, u"添加缺勤汇总历史月失败。"},
        {"INSERT", "考勤汇总", may, AbsenceSummaryRun::Step::BaseRowsFailed, u"将员工基础资料添加到汇总表失败。"},
        {"UPDATE", "考勤汇总", may, AbsenceSummaryRun::Step::PresentDaysFailed, u"更新考勤汇总出勤天数失败."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.table + " " + c.month.toString(Qt::ISODate).toStdString());
        // stopRefusing comes right after the run, so the checks below read with nothing refused.
        refuse(c.event, c.table, "1");
        const AbsenceSummaryRun run = summarise(c.month);
        stopRefusing();
        EXPECT_EQ(run.step, c.step);
        // A failed run reports no employees.
        EXPECT_EQ(run.employees, 0);
        EXPECT_EQ(absenceSummaryMessage(run, c.month), QString::fromUtf16(c.message));
        // No transaction may remain open after a failure.
        EXPECT_FALSE(db().inTransaction());
        // April keeps its first summary and May stays empty. The history still names only April,
        // so no failed step left a partial write.
        EXPECT_EQ(monthRows(april, columns()), aprilRows);
        EXPECT_EQ(monthRows(may, columns()), QStringList());
        EXPECT_EQ(history(), QStringList{u"2024年4月1日"_s});
    }
}

TEST_F(AbsenceSummary, WithoutCategoriesTheDaysAloneAreSummedAndALaterCategoryIsEmptyUntilTheRerun)
{
    const qint64 staff = addEmployee(u"张三"_s, u"在职"_s, u"2024-04-20"_s);
    ASSERT_EQ(summarise(april).step, AbsenceSummaryRun::Step::Summarised);
    // With no category, days present equal the 11 days since the 20th.
    EXPECT_EQ(monthRows(april, u"当月天数,出勤天数"_s), QStringList{QString::number(staff) + u"|11|11"_s});

    const QString leave = addCategoryNamed(u"事假"_s, AbsenceUnit::Day);
    registerAbsence(staff, leave, 1, QDate(2024, 4, 22));
    const QString columns = u"出勤天数,"_s + leave + u',' + countColumn(leave);
    // The new category's column exists, but the April row holds Null in it, shown as empty cells,
    // until the month is summarised again.
    EXPECT_EQ(monthRows(april, columns), QStringList{QString::number(staff) + u"|11||"_s});
    ASSERT_EQ(summarise(april).step, AbsenceSummaryRun::Step::Summarised);
    // After the rerun, 11 − 1 = 10 days present, with leave 1 and count 1.
    EXPECT_EQ(monthRows(april, columns), QStringList{QString::number(staff) + u"|10|1|1"_s});
}

// Random staff and registrations over three months, with times of day on some first days, against a
// plain computation per employee and category from the rows read back.
TEST_F(AbsenceSummary, TheGroupedStatementAgreesWithAPerEmployeeComputation)
{
    // The fixed seed makes every run draw the same staff and registrations.
    std::mt19937 random(20240417);
    // uniform_int_distribution bounds are inclusive at both ends.
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    // Three day, two hour and one minute categories. Only the day ones lower days present.
    const AbsenceUnit units[] = {AbsenceUnit::Day, AbsenceUnit::Hour, AbsenceUnit::Minute, AbsenceUnit::Day,
                                 AbsenceUnit::Hour, AbsenceUnit::Day};
    QStringList codes;
    for (int i = 0; i < int(std::size(units)); ++i)
        codes << addCategoryNamed(u"类别"_s + QString::number(i), units[i]);

    // The 300 employees are inserted in one transaction and committed before any summary runs.
    ASSERT_TRUE(db().beginTransaction());
    for (int i = 0; i < 300; ++i) {
        QString joined;
        switch (pick(0, 9)) {
        case 0:
            break;   // Null
        case 1:
            joined = u"1900-01-01"_s;
            break;
        case 2:
        case 3:   // around the months summarised
            // March 1 plus 0 to 120 days reaches late June. These employees join before, inside or
            // after each summarised month.
            joined = QDate(2024, 3, 1).addDays(pick(0, 120)).toString(Qt::ISODate);
            break;
        default:
            joined = QDate(2015, 1, 1).addDays(pick(0, 3300)).toString(Qt::ISODate);
        }
        // About one employee in ten gets the leaving status.
        addEmployee(u"员工"_s + QString::number(i), pick(0, 9) == 0 ? u"离职"_s : u"在职"_s, joined);
    }
    // Registrations pick employees as firstId plus 0 to 299, which relies on the 300 IDs following
    // one another.
    const qint64 firstId = scalar(u"select min(ID) from 员工列表"_s).toLongLong();
    for (int i = 0; i < 2000; ++i) {
        const int category = pick(0, codes.size() - 1);
        // Day amounts are halves from 0.5 to 5. Hour and minute amounts are whole numbers from 1
        // to 240.
        const double amount = units[category] == AbsenceUnit::Day ? pick(1, 10) / 2.0 : pick(1, 240);
        // Starts run from March 25 to June 8, so March and June are only partly covered.
        QString start = QDate(2024, 3, 25).addDays(pick(0, 75)).toString(Qt::ISODate);
        // About one start in five gets a time of day. Those on a month's first day test that a
        // time does not push the start out of the month.
        if (pick(0, 4) == 0)
            start += u" 15:30:00"_s;
        // Registrations are written directly, with start and end equal, so the random data does
        // not go through addRegistration.
        exec(u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间) values("_s
             + QString::number(firstId + pick(0, 299)) + u',' + data::sqlQuote(codes[category]) + u','
             + QString::number(amount) + u',' + data::sqlQuote(start) + u',' + data::sqlQuote(start) + u')');
    }
    ASSERT_TRUE(db().commit());

    struct Employee {
        qint64 id;
        bool active;
        QDate joined;   // invalid when Null
    };
    QList<Employee> staff;
    // Join dates are read back from the table rather than taken from the drawn text, so the
    // comparison uses what the database stored.
    for (data::RecordSet rs = db().query(u"select ID,状态,入本单位时间 from 员工列表 order by ID"_s); !rs.atEnd(); rs.next())
        staff << Employee{rs.field(1).toInt(), rs.field(2).toText() == u"在职", rs.field(3).isNull() ? QDate()
                                                                                   : rs.field(3).toDateTime().date()};
    struct Registration {
        qint64 employee;
        QString code;
        double amount;
        QDate start;
    };
    QList<Registration> registrations;
    for (data::RecordSet rs = db().query(u"select 员工ID,缺勤类别,缺勤时间,登记时间 from 缺勤登记"_s); !rs.atEnd(); rs.next())
        registrations << Registration{rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toNumber(),
                                      rs.field(4).toDateTime().date()};
    ASSERT_EQ(registrations.size(), 2000);

    for (const QDate& month : {QDate(2024, 3, 1), april, may, QDate(2024, 6, 1)}) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        ASSERT_EQ(summarise(month).step, AbsenceSummaryRun::Step::Summarised);
        // The month's last day bounds both the join test and the registration test.
        const QDate last(month.year(), month.month(), month.daysInMonth());

        QStringList expected;
        for (const Employee& employee : staff) {
            // Inactive employees and those joining after the last day get no row. An invalid date
            // stands for a Null join date and never excludes.
            if (!employee.active || (employee.joined.isValid() && employee.joined > last))
                continue;
            double days = month.daysInMonth();
            // A join on or after the first shortens the month: a join on April 20 gives 20→30 = 10
            // days, plus 1 = 11.
            if (employee.joined.isValid() && employee.joined >= month)
                days = employee.joined.daysTo(last) + 1;
            double present = days;
            QStringList cells{QString::number(employee.id), QString::number(days)};
            for (int category = 0; category < codes.size(); ++category) {
                double sum = 0;
                int count = 0;
                for (const Registration& registration : registrations) {
                    if (registration.employee == employee.id && registration.code == codes[category]
                        && registration.start >= month && registration.start <= last) {
                        sum += registration.amount;
                        ++count;
                    }
                }
                if (units[category] == AbsenceUnit::Day)
                    present -= sum;
                cells << QString::number(sum) << QString::number(count);
            }
            // Days present go after ID and month days, matching the column order 员工ID, 当月天数, 出勤天数,
            // then each code and its count.
            cells.insert(2, QString::number(present));
            expected << cells.join(u'|');
        }
        QStringList columns{u"当月天数"_s, u"出勤天数"_s};
        for (const QString& code : codes)
            columns << code << countColumn(code);
        EXPECT_EQ(monthRows(month, columns.join(u',')), expected);
    }
}

}  // namespace
