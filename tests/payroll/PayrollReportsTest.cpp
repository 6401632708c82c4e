// The payroll statistics on a small organisation: two departments, one of them renamed during the
// year, a month without pay, a departed employee, a department text without its code and pay in
// the neighbouring years. The expected sums are worked out by hand from the rows below.

#include "payroll/PayrollReports.h"

#include "Builders.h"
#include "ProgramDirFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;
using testsupport::EmployeeBuilder;

namespace {

using Months = std::array<qint64, 12>;

// Each test reads its reports from the same seed: five employees and eleven 员工工资 rows. Those rows
// include one 2023 row and one 2025 row, which the 2024 reports must leave out. ids keeps the
// inserted employees' ids in insertion order (E01, E02, E03, E'07, E08), so ids[i] picks an
// employee by position. E08 gets no pay row at all.
class PayrollReportsTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        ids << EmployeeBuilder().number(u"E01"_s).name(u"甲一"_s).department(u"10"_s, u"财务处"_s).insert()
            << EmployeeBuilder().number(u"E02"_s).name(u"乙二"_s).department(u"10"_s, u"财务处"_s).insert()
            << EmployeeBuilder().number(u"E03"_s).name(u"丙三"_s).department(u"11"_s, u"教务处"_s).status(u"离职"_s).insert()
            << EmployeeBuilder().number(u"E'07"_s).name(u"丁七"_s).department(u"1001"_s, u"出纳组"_s).insert()
            << EmployeeBuilder().number(u"E08"_s).name(u"戊八"_s).department(u"12"_s, u"后勤处"_s).insert();
        // 财务部 became 财务处 in March; nobody was paid in April; E03 left after February.
        pay(u"2024-01-01", u"E01", u"10>>财务部", 3000.10, 200, 0.005, 100.05, 3100.05);
        // January for department 10 is E01 plus E02. a01 is 3000.10 + 1234.56 = 4234.66, and the
        // net pay is 3100.05 + 1234.56 = 4334.61. The yearly reports cut that net pay to 4334.
        pay(u"2024-01-01", u"E02", u"10>>财务部", 1234.56, 0, 0, 0, 1234.56);
        pay(u"2024-01-01", u"E03", u"11>>教务处", 2000, 500.25, 0.005, 50, 2450.25);
        pay(u"2024-02-01", u"E01", u"10>>财务部", 3000.60, 200, 0, 100.05, 3100.55);
        pay(u"2024-02-01", u"E03", u"11>>教务处", 2000, 500.25, 0, 50, 2450.25);
        pay(u"2024-03-01", u"E01", u"10>>财务处", 3000.10, 200, 0, 100.05, 3100.05);
        pay(u"2024-03-01", u"E02", u"10>>财务处", 1234.56, 0, 0, 0, 1234.56);
        pay(u"2024-05-01", u"E01", u"10>>财务处", 3000.10, 200, 0, 100.05, 3100.05);
        pay(u"2024-05-01", u"E'07", u"1001>>出纳组", 100.40, 0, 0, 0, 100.40);
        // E09 is no seeded employee, and its department text has no code part, so its label is 未知.
        // It was paid only in December 2023.
        pay(u"2023-12-01", u"E09", u"老部门", 999, 0, 0, 0, 999);
        // This is E01's only 2025 row. Every 2024 figure below must exclude its 5000.
        pay(u"2025-01-01", u"E01", u"10>>财务处", 5000, 0, 0, 0, 5000);
    }

    // The helper inserts one pay row with a fixed name 某人 and the text slot a04 set to 一档. Because
    // it asserts inside a void helper, a failed insert stops only this helper, and the failure
    // message carries the database error.
    void pay(QStringView month, QStringView number, QStringView department, double a01, double a02, double a05,
             double a31, double net)
    {
        ASSERT_TRUE(db().execute(u"insert into 员工工资(月份,编号,姓名,部门,a01,a02,a04,a05,a31,实发工资) "
                                 u"values(?,?,?,?,?,?,?,?,?,?)"_s,
                                 QVariantList{month.toString(), number.toString(), u"某人"_s, department.toString(),
                                              a01, a02, u"一档"_s, a05, a31, net}))
            << db().lastError().toStdString();
    }

    QList<qint64> ids;
};

// The helper builds a 12-month array from 1-based month numbers, and any month not listed stays 0.
// For example, months({{5, 100}}) sets index 4 to 100.
Months months(std::initializer_list<std::pair<int, qint64>> amounts)
{
    Months result{};
    for (const auto& [month, amount] : amounts)
        result[month - 1] = amount;
    return result;
}

// wholeYuan rounds to cents first and then drops the fraction toward zero. Ten additions of
// 3000.10 give a double just below 30001, but rounding to cents makes it 30001.00, so the result
// is 30001. For 0.996 it rounds to 1.00, giving 1. For 0.994 it rounds to 0.99, giving 0. For
// -1234.56 the result is -1234, not -1235.
TEST(PayrollReportRounding, YearlySumsAreRoundedToCentsThenCutTowardZero)
{
    double tenTimes = 0;
    for (int i = 0; i < 10; ++i)
        tenTimes += 3000.10;
    ASSERT_LT(tenTimes, 30001.0);   // what the sum of doubles really is
    const struct {
        double sum;
        qint64 shown;
    } cases[] = {{tenTimes, 30001}, {1234.56, 1234}, {-1234.56, -1234}, {0.996, 1}, {0.994, 0}, {-0.996, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(wholeYuan(c.sum), c.shown) << c.sum;
    // Only text after ">>" becomes the label. Text without ">>", including a null string, is
    // labelled 未知.
    EXPECT_EQ(departmentLabel(u"10>>财务处"_s), u"财务处");
    EXPECT_EQ(departmentLabel(u"老部门"_s), u"未知");
    EXPECT_EQ(departmentLabel(QString()), u"未知");
}

TEST_F(PayrollReportsTest, MonthlyReportSumsEachStoredDepartmentWithTwoDecimals)
{
    // Any day of the month selects that month, so the 17th stands for January.
    const DepartmentMonthlyReport report = departmentMonthlyReport(QDate(2024, 1, 17));
    ASSERT_TRUE(report.ok);
    // The seed's items in use: a01–a13 without the text slot a04, and a31–a38.
    ASSERT_EQ(report.earnings.size(), 12);
    ASSERT_EQ(report.deductions.size(), 8);
    EXPECT_EQ(report.earnings[0].name, u"基本工资");
    EXPECT_EQ(report.earnings[3].field, u"a05");
    EXPECT_EQ(report.deductions[0].field, u"a31");

    ASSERT_EQ(report.rows.size(), 2);
    // Rows follow the department text as stored in each pay row. The renamed department therefore
    // appears under its January text, 财务部, not under its current name.
    EXPECT_EQ(report.rows[0].department, u"10>>财务部");
    EXPECT_EQ(report.rows[1].department, u"11>>教务处");
    // These are column indexes into amounts and totals. The 12 earnings come first (a05 is index 3
    // because a04 is skipped), then the 8 deductions start at 12, and net pay is at 20. That makes
    // 21 columns.
    const int a01 = 0, a02 = 1, a05 = 3, a31 = 12, net = 20;
    const struct {
        int column;
        double finance, teaching, total;
    } expected[] = {
        {a01, 4234.66, 2000, 6234.66},
        {a02, 200, 500.25, 700.25},
        {a05, 0.01, 0.01, 0.02},   // 0.005 each is shown as 0.01, and the total adds what is shown
        {a31, 100.05, 50, 150.05},
        {net, 4334.61, 2450.25, 6784.86},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_DOUBLE_EQ(report.rows[0].amounts[e.column], e.finance);
        EXPECT_DOUBLE_EQ(report.rows[1].amounts[e.column], e.teaching);
        EXPECT_DOUBLE_EQ(report.totals[e.column], e.total);
    }

    // A month without pay has no rows and totals of 0.
    const DepartmentMonthlyReport april = departmentMonthlyReport(QDate(2024, 4, 1));
    ASSERT_TRUE(april.ok);
    EXPECT_TRUE(april.rows.isEmpty());
    // The totals still have all 21 columns even when there are no rows.
    EXPECT_EQ(april.totals, QList<double>(21, 0.0));
}

TEST_F(PayrollReportsTest, DepartmentYearlyReportListsEveryStoredTextWithCutMonthSums)
{
    // The expected rows are in the order of their stored text compared character by character. So
    // 1001>>… comes before 10>>… because '0' precedes '>'.
    const DepartmentYearlyReport report = departmentYearlyReport(2024);
    ASSERT_TRUE(report.ok);
    const struct {
        QString department, label;
        Months months;
        qint64 total;
    } expected[] = {
        {u"1001>>出纳组"_s, u"出纳组"_s, months({{5, 100}}), 100},
        {u"10>>财务处"_s, u"财务处"_s, months({{3, 4334}, {5, 3100}}), 7434},
        // 4334.61 and 3100.55 are cut to 4334 and 3100; the total adds the cut values (7434, not 7435).
        {u"10>>财务部"_s, u"财务部"_s, months({{1, 4334}, {2, 3100}}), 7434},
        {u"11>>教务处"_s, u"教务处"_s, months({{1, 2450}, {2, 2450}}), 4900},
        // Paid only in 2023: listed, all 0.
        {u"老部门"_s, u"未知"_s, months({}), 0},
    };
    ASSERT_EQ(report.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].department.toStdString());
        EXPECT_EQ(report.rows[i].department, expected[i].department);
        EXPECT_EQ(report.rows[i].label, expected[i].label);
        EXPECT_EQ(report.rows[i].amounts.months, expected[i].months);
        EXPECT_EQ(report.rows[i].amounts.total, expected[i].total);
    }
    // The monthly totals add the rows' already cut values. January is 4334 + 2450 = 6784, February
    // 3100 + 2450 = 5550, and May 3100 + 100 = 3200. The total of 19868 is the sum of the twelve
    // totals.
    EXPECT_EQ(report.totals.months, months({{1, 6784}, {2, 5550}, {3, 4334}, {5, 3200}}));
    EXPECT_EQ(report.totals.total, 19868);
}

TEST_F(PayrollReportsTest, EmployeeYearlyReportKeepsTheChosenOrderAndQuotesNumbers)
{
    // The report must return rows in this order, not in the order of the ids. The number E'07
    // contains a single quote. E08 has no pay row, so it must still get a row of zeros.
    const QList<ChosenEmployee> chosen{{ids[2], u"E03"_s, u"丙三"_s},
                                       {ids[0], u"e01"_s, u"甲一"_s},   // 编号 compares without case
                                       {ids[1], u"E02"_s, u"乙二"_s},
                                       {ids[3], u"E'07"_s, u"丁七"_s},
                                       {ids[4], u"E08"_s, u"戊八"_s}};
    // The progress callback records each (done, total) pair. With five employees chosen there are
    // five calls, and the last is (5, 5).
    QList<std::pair<int, int>> steps;
    const EmployeeYearlyReport report =
        employeeYearlyReport(chosen, 2024, [&](int done, int total) { steps.append({done, total}); });
    ASSERT_TRUE(report.ok);
    const struct {
        Months months;
        qint64 total;
    } expected[] = {
        {months({{1, 2450}, {2, 2450}}), 4900},                     // departed after February
        {months({{1, 3100}, {2, 3100}, {3, 3100}, {5, 3100}}), 12400},   // 2025 not counted
        {months({{1, 1234}, {3, 1234}}), 2468},                     // 1234.56 → 1234
        {months({{5, 100}}), 100},
        {months({}), 0},                                            // no pay at all
    };
    ASSERT_EQ(report.rows.size(), chosen.size());
    for (int i = 0; i < chosen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.rows[i].employee.id, chosen[i].id);
        EXPECT_EQ(report.rows[i].employee.name, chosen[i].name);
        EXPECT_EQ(report.rows[i].amounts.months, expected[i].months);
        EXPECT_EQ(report.rows[i].amounts.total, expected[i].total);
    }
    EXPECT_EQ(report.totals.months, months({{1, 6784}, {2, 5550}, {3, 4334}, {5, 3200}}));
    EXPECT_EQ(report.totals.total, 19868);
    EXPECT_EQ(steps.size(), 5);
    EXPECT_EQ(steps.last(), (std::pair{5, 5}));

    // With an empty choice and no progress callback, the report is still ok, with no rows and a
    // zero total.
    const EmployeeYearlyReport none = employeeYearlyReport({}, 2024);
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.totals.total, 0);
}

// Ten 3000.10 rows in one month sum in doubles to just under 30001. Both yearly reports round the
// sum to cents before cutting, so they show 30001, not 30000. The monthly report keeps 30001.00 in
// its last column, the net pay.
TEST_F(PayrollReportsTest, TenRowsOf3000Point10MakeThirtyThousandAndOne)
{
    exec(u"delete from 员工工资"_s);
    for (int i = 0; i < 10; ++i)
        pay(u"2024-06-01", u"E01", u"10>>财务处", 3000.10, 0, 0, 0, 3000.10);
    const DepartmentYearlyReport departments = departmentYearlyReport(2024);
    ASSERT_EQ(departments.rows.size(), 1);
    EXPECT_EQ(departments.rows[0].amounts.months, months({{6, 30001}}));
    EXPECT_EQ(departments.totals.total, 30001);
    const EmployeeYearlyReport employees = employeeYearlyReport({{ids[0], u"E01"_s, u"甲一"_s}}, 2024);
    ASSERT_EQ(employees.rows.size(), 1);
    EXPECT_EQ(employees.rows[0].amounts.total, 30001);
    EXPECT_DOUBLE_EQ(departmentMonthlyReport(QDate(2024, 6, 1)).totals.last(), 30001.0);
}

}  // namespace
