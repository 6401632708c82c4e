// The registrations as the absence list reads them: a month holds what starts in it, a range what
// overlaps it, and each condition of the filter narrows the list with its value quoted.

#include "AttendanceFixture.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AbsenceList.h"
#include "attendance/AbsenceRegistrations.h"

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

// Checks loadAbsenceList, loadAbsenceRow and amountText on registrations written through
// addRegistration, under the two categories that SetUp adds. listed turns a load into strings of
// name, amount with unit and start date as MM-dd, or into the single entry "failed" when the load
// returns nothing, so each expectation is one list comparison. Filters are built with designated
// initializers, and a condition left out does not narrow the list.
class AbsenceListTest : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        ASSERT_EQ(addCategory({u"KQ_001"_s, u"事假"_s, AbsenceUnit::Day, true}).step, CategoryAddition::Step::Added);
        ASSERT_EQ(addCategory({u"KQ_002"_s, u"迟到"_s, AbsenceUnit::Hour, false}).step, CategoryAddition::Step::Added);
    }

    qint64 add(qint64 employee, const QString& code, double amount, const QDate& start, const QString& note = {})
    {
        const RegistrationWrite written = addRegistration(employee, {code, amount, start, note});
        EXPECT_EQ(written.step, RegistrationWrite::Step::Written);
        return written.id;
    }

    // The listed registrations as "姓名 缺勤时间 登记时间", or "failed".
    static QStringList listed(const AbsenceListFilter& filter)
    {
        const auto rows = loadAbsenceList(filter);
        // A failed load shows as "failed", which keeps it distinct from an empty list.
        if (!rows)
            return {u"failed"_s};
        QStringList out;
        for (const AbsenceListRow& row : *rows)
            out << row.name + u' ' + amountText(row.amount, row.unitName) + u' ' + row.start.toString(u"MM-dd"_s);
        return out;
    }
};

TEST_F(AbsenceListTest, AMonthHoldsWhatStartsInItAndARangeWhatOverlapsIt)
{
    add(1, u"KQ_001"_s, 3, QDate(2024, 3, 30));    // 30 March to 1 April
    add(2, u"KQ_001"_s, 1, QDate(2024, 3, 31));    // the month's last day
    add(3, u"KQ_002"_s, 2, QDate(2024, 4, 1));
    add(1, u"KQ_001"_s, 0.5, QDate(2024, 2, 29));

    // Any day of a month selects the whole month: 17 March lists the two registrations that start
    // on 30 and 31 March, not those of 1 April or 29 February.
    EXPECT_EQ(listed({.startMonth = QDate(2024, 3, 17)}),
              (QStringList{u"张三 3天 03-30"_s, u"李四 1天 03-31"_s}));
    EXPECT_EQ(listed({.startMonth = QDate(2024, 4, 1)}), QStringList{u"O'Neil 2小时 04-01"_s});
    // The March registration that runs into April is found by a range over April; what ends before
    // a range is not.
    EXPECT_EQ(listed({.overlapFrom = QDate(2024, 4, 1), .overlapTo = QDate(2024, 4, 30)}),
              (QStringList{u"张三 3天 03-30"_s, u"O'Neil 2小时 04-01"_s}));
    // 3 days from 30 March end on 1 April, inside the range, while 1 day from 31 March ends that
    // same day and is left out. Both ends count, so a one-day range on 1 April still meets the
    // last day of the 30 March registration.
    EXPECT_EQ(listed({.overlapFrom = QDate(2024, 4, 1), .overlapTo = QDate(2024, 4, 1)}),
              (QStringList{u"张三 3天 03-30"_s, u"O'Neil 2小时 04-01"_s}));
    EXPECT_EQ(listed({.overlapFrom = QDate(2024, 4, 2), .overlapTo = QDate(2024, 4, 30)}), QStringList{});
    // Half a day from 29 February ends on that day.
    EXPECT_EQ(listed({.overlapFrom = QDate(2024, 2, 1), .overlapTo = QDate(2024, 2, 29)}),
              QStringList{u"张三 0.5天 02-29"_s});
}

TEST_F(AbsenceListTest, EachConditionNarrowsTheListAndValuesStayValues)
{
    const QDate march(2024, 3, 4);
    add(1, u"KQ_001"_s, 1.5, march);
    add(2, u"KQ_002"_s, 2, march);
    add(3, u"KQ_001"_s, 2, march);
    add(4, u"KQ_002"_s, 0.25, march);   // a departed employee's registration is listed too
    const QStringList all{u"张三 1.5天 03-04"_s, u"李四 2小时 03-04"_s, u"O'Neil 2天 03-04"_s, u"赵离 0.25小时 03-04"_s};

    // Code 01 takes in 0101 beneath it, along with the departed 赵离's registration. Pay follows the
    // category: KQ_001 deducts and KQ_002 does not.
    const struct {
        const char* what;
        AbsenceListFilter filter;
        QStringList expected;
    } cases[] = {
        {"nothing", {}, all},
        {"the root", {.departmentCode = u"0"_s}, all},
        {"a department with its sub-department",
         {.departmentCode = u"01"_s},
         {u"张三 1.5天 03-04"_s, u"李四 2小时 03-04"_s, u"赵离 0.25小时 03-04"_s}},
        {"the sub-department", {.departmentCode = u"0101"_s}, {u"李四 2小时 03-04"_s}},
        {"an employee", {.employeeId = 3}, {u"O'Neil 2天 03-04"_s}},
        {"a category", {.categoryCode = u"KQ_002"_s}, {u"李四 2小时 03-04"_s, u"赵离 0.25小时 03-04"_s}},
        {"deducting pay", {.deductsPay = true}, {u"张三 1.5天 03-04"_s, u"O'Neil 2天 03-04"_s}},
        {"not deducting pay", {.deductsPay = false}, {u"李四 2小时 03-04"_s, u"赵离 0.25小时 03-04"_s}},
        {"all together",
         {.startMonth = march, .departmentCode = u"01"_s, .employeeId = 1, .categoryCode = u"KQ_001"_s,
          .deductsPay = true},
         {u"张三 1.5天 03-04"_s}},
        {"a quote in the category", {.categoryCode = u"KQ_001' or 'a'='a"_s}, {}},
        {"a quote in the department", {.departmentCode = u"0' or '1%"_s}, {}},
    };
    // Values that hold quotes are matched as text, so they select nothing instead of every row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.filter), c.expected);
    }
}

TEST_F(AbsenceListTest, OneRowByItsId)
{
    // The quote in the note is stored and read back unchanged.
    const qint64 id = add(3, u"KQ_001"_s, 2.5, QDate(2024, 5, 6), u"O'Brien 的事"_s);
    const auto row = loadAbsenceRow(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->employeeId, 3);
    EXPECT_EQ(row->number, u"E03");
    EXPECT_EQ(row->name, u"O'Neil");
    EXPECT_EQ(row->categoryName, u"事假");
    EXPECT_EQ(row->categoryCode, u"KQ_001");
    EXPECT_EQ(row->amount, 2.5);
    EXPECT_EQ(row->start, QDate(2024, 5, 6));
    // 2.5 days from 6 May end on the 8th.
    EXPECT_EQ(row->end, QDate(2024, 5, 8));
    EXPECT_EQ(row->note, u"O'Brien 的事");
    ASSERT_TRUE(deleteRegistration(id));
    // Once the registration is deleted, its ID gives no row.
    EXPECT_FALSE(loadAbsenceRow(id));
}

TEST(AbsenceAmountText, NumbersWithoutTrailingZeros)
{
    EXPECT_EQ(amountText(1.5, u"天"_s), u"1.5天");
    // Whole numbers get no decimal point.
    EXPECT_EQ(amountText(2, u"天"_s), u"2天");
    // The double sum 0.30000000000000004 still prints as 0.3.
    EXPECT_EQ(amountText(0.1 + 0.2, u"小时"_s), u"0.3小时");
    EXPECT_EQ(amountText(120, u"分钟"_s), u"120分钟");
}

}  // namespace
