// The register's summary over a range of months and an employee's year, read from a real database.

#include "AttendanceFixture.h"

#include "attendance/AttendanceSummary.h"

using namespace Qt::StringLiterals;
using namespace attendance;

namespace {

using Summary = attendancetest::AttendanceFixture;

// A summed row as "姓名|部门|本月天数|a|b|c|本月结余|初始结余".
QStringList shown(const std::optional<QList<RegisterRow>>& rows)
{
    QStringList out;
    if (!rows) {
        out << u"(not read)"_s;
        return out;
    }
    for (const RegisterRow& row : *rows) {
        QStringList cells{row.name, row.department};
        for (double n : {row.days, row.items[0], row.items[1], row.items[2], row.balance, row.initialBalance})
            cells << QString::number(n);
        out << cells.join(u'|');
    }
    return out;
}

// 李四 changed department between April and May: he has a row for each, and only the months of the
// range count.
TEST_F(Summary, AddsUpEachEmployeesMonthsPerDepartmentWithinTheRange)
{
    twoMonthsWithATransfer();
    const QStringList everyone{
        u"张三|01>>办公室|61|61|3|0.5|4.5|5"_s,
        u"李四|0101>>文书科|30|30|0|1|1|2"_s,
        u"李四|02>>教务处|31|31|0.5|2|1|3"_s,
        u"O'Neil|02>>教务处|61|61|0|0|5|5"_s,
    };
    EXPECT_EQ(shown(summariseMonths(april, may)), everyone);
    // Any day of a month stands for the whole month.
    EXPECT_EQ(shown(summariseMonths(QDate(2024, 4, 30), QDate(2024, 5, 17))), everyone);
    EXPECT_EQ(shown(summariseMonths(may, may)),
              (QStringList{u"张三|01>>办公室|31|31|2|0|3|3"_s, u"李四|02>>教务处|31|31|0.5|2|1|3"_s,
                           u"O'Neil|02>>教务处|31|31|0|0|3|3"_s}));
    // A range without rows, or one that ends before it begins, sums nothing.
    EXPECT_EQ(shown(summariseMonths(QDate(2023, 1, 1), QDate(2023, 12, 1))), QStringList{});
    EXPECT_EQ(shown(summariseMonths(may, april)), QStringList{});

    // The summed rows carry the employee; the 编号 and category are those of the register rows.
    const auto rows = summariseMonths(april, may);
    ASSERT_TRUE(rows && rows->size() == 4);
    EXPECT_EQ(rows->at(2).employeeId, 2);
    EXPECT_EQ(rows->at(2).number, u"E02");
    EXPECT_EQ(rows->at(2).category, u"工人");
    EXPECT_EQ(rows->at(2).id, 0);
}

TEST_F(Summary, IsNarrowedByDepartmentOrNamePrefix)
{
    twoMonthsWithATransfer();
    const auto names = [&](const RegisterFilter& filter) {
        QStringList out;
        for (const RegisterRow& row : summariseMonths(april, may, filter).value_or(QList<RegisterRow>{}))
            out << row.name + u'@' + row.department.section(u">>"_s, 0, 0);
        return out;
    };
    const struct {
        RegisterFilter filter;
        QStringList names;
    } cases[] = {
        {{u"01"_s, {}}, {u"张三@01"_s, u"李四@0101"_s}},
        {{u"0101"_s, {}}, {u"李四@0101"_s}},
        {{u"02"_s, {}}, {u"李四@02"_s, u"O'Neil@02"_s}},
        {{u"0"_s, {}}, {u"张三@01"_s, u"李四@0101"_s, u"李四@02"_s, u"O'Neil@02"_s}},
        {{{}, u"李"_s}, {u"李四@0101"_s, u"李四@02"_s}},
        {{{}, u"O'"_s}, {u"O'Neil@02"_s}},
        {{{}, u"x' or '1'='1"_s}, {}},
        {{u"01' or '1'='1"_s, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.filter.departmentCode + u'/' + c.filter.namePrefix).toStdString());
        EXPECT_EQ(names(c.filter), c.names);
    }
}

// Months without a row are empty; rows of the years around it stay out.
TEST_F(Summary, AnEmployeesYearHasTheMonthsHeHasRowsFor)
{
    twoMonthsWithATransfer();
    ASSERT_EQ(initialiseMonth(QDate(2023, 12, 1), 8).step, Initialisation::Step::Done);
    ASSERT_EQ(initialiseMonth(QDate(2025, 1, 1), 8).step, Initialisation::Step::Done);
    const auto year = employeeYear(1, 2024);
    ASSERT_TRUE(year);
    QStringList months;
    for (int m = 1; m <= 12; ++m) {
        const auto& counts = (*year)[size_t(m - 1)];
        months << (counts ? QString::number(counts->items[0]) + u'|' + QString::number(counts->items[1]) + u'|'
                                + QString::number(counts->items[2]) + u'|' + QString::number(counts->balance)
                          : QString());
    }
    EXPECT_EQ(months, (QStringList{{}, {}, u"31|9|9|5"_s, u"30|1|0.5|1.5"_s, u"31|2|0|3"_s, u"30|9|9|7"_s, {}, {}, {},
                                   {}, {}, {}}));
    const auto other = employeeYear(1, 2023);
    ASSERT_TRUE(other);
    for (int m = 1; m <= 11; ++m)
        EXPECT_FALSE((*other)[size_t(m - 1)]) << m;
    ASSERT_TRUE((*other)[11]);
    EXPECT_EQ((*other)[11]->balance, 8);
    // An employee without rows has an empty year.
    const auto none = employeeYear(4, 2024);
    ASSERT_TRUE(none);
    for (const auto& month : *none)
        EXPECT_FALSE(month);
}

TEST_F(Summary, TheYearlyReportListsActiveEmployeesByShortCodeOrName)
{
    const auto listed = [&](const QString& search) {
        QStringList out;
        for (const ReportEmployee& e : reportEmployees(search).value_or(QList<ReportEmployee>{}))
            out << QStringList{QString::number(e.id), e.number, e.name, e.category, e.department}.join(u'|');
        return out;
    };
    EXPECT_EQ(listed({}), (QStringList{u"1|E01|张三|干部|办公室"_s, u"2|E02|李四|工人|文书科"_s,
                                       u"3|E03|O'Neil|工人|教务处"_s}));
    EXPECT_EQ(listed(u"l"_s), QStringList{u"2|E02|李四|工人|文书科"_s});
    EXPECT_EQ(listed(u"O'"_s), QStringList{u"3|E03|O'Neil|工人|教务处"_s});
    EXPECT_EQ(listed(u"赵"_s), QStringList{}) << "赵离 has left";
}

}  // namespace
