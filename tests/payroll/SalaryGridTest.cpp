// The shared salary grid: its headings from 工资基础资料 and a month loaded through a filter with
// its 合计 row.

#include "payroll/SalaryGrid.h"

#include "Application.h"
#include "ProgramDirFixture.h"
#include "data/SqlText.h"
#include "ui/Grid.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;

namespace {

// Each test starts from a fresh program directory with its own database. The QApplication must
// exist before the grid is built, because the grid owns a QTableView.
class SalaryGridTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::ensureApplication();
        grid = std::make_unique<ui::Grid>();
    }
    void TearDown() override
    {
        // The grid is destroyed before the fixture's own teardown, reversing the order in which
        // SetUp created them.
        grid.reset();
        ProgramDirFixture::TearDown();
    }

    // Inserts one 员工工资 row with 工资类别 fixed to 一类. Only the name goes through sqlQuote, so the
    // other text arguments must hold no apostrophe. a01 and netPay are spliced in unquoted and
    // must be numeric literals; a04 lands inside quotes as text.
    void payRow(const QString& month, const QString& number, const QString& name, const QString& department,
                const QString& staffKind, const QString& a01, const QString& a04, const QString& netPay)
    {
        exec(u"insert into 员工工资(月份,编号,姓名,部门,员工类别,工资类别,a01,a04,实发工资) values('"_s + month + u"','"_s
             + number + u"',"_s + data::sqlQuote(name) + u",'"_s + department + u"','"_s + staffKind + u"','一类',"_s + a01 + u",'"_s
             + a04 + u"',"_s + netPay + u')');
    }

    // Reads column 1 of the data rows only, skipping the kSalaryHeaderRows heading rows and the 合计
    // row, which is always last. For example, with two employees the data rows are 2 and 3 and 合计
    // is row 4, as the width test reads them.
    QStringList numbers()
    {
        QStringList list;
        for (int row = kSalaryHeaderRows; row < grid->rowCount() - 1; ++row)
            list << grid->text(row, 1);
        return list;
    }

    std::unique_ptr<ui::Grid> grid;
};

// Renames item 1 and switches item 13 off, then checks the layout. Row 0 holds group headings and
// row 1 holds item names. A width of 0 is a hidden column, so the unused item 13 disappears. Slot
// 4 holds grade text, so it is a Text column, while slot 5 stays Number.
TEST_F(SalaryGridTest, HeaderFollowsTheItemsInUse)
{
    // The doubled apostrophe is SQL escaping, so the heading must show a single one.
    exec(u"update 工资基础资料 set 名称='基本''工资' where ID=1"_s);
    exec(u"update 工资基础资料 set 是否使用=false where ID=13"_s);
    ASSERT_TRUE(buildSalaryGridHeader(*grid));
    EXPECT_EQ(grid->columnCount(), kSalaryGridColumns);
    EXPECT_EQ(grid->fixedRows(), 2);
    EXPECT_EQ(grid->frozenColumns(), 4);
    EXPECT_EQ(grid->text(1, slotColumn(1)), u"基本'工资"_s);
    EXPECT_EQ(grid->text(1, slotColumn(45)), u"借款扣还"_s);
    EXPECT_EQ(grid->text(0, slotColumn(1)), u"应发项目"_s);
    EXPECT_EQ(grid->text(0, slotColumn(31)), u"应扣项目"_s);
    EXPECT_EQ(grid->text(0, kNetPayColumn), u"实发合计"_s);
    const std::pair<int, int> widths[] = {{0, 0},  {1, 60}, {2, 60},  {3, 0}, {10, 0}, {slotColumn(12), 55},
                                          {slotColumn(13), 0}, {slotColumn(14), 0}, {slotColumn(31), 55},
                                          {kNetPayColumn, 60}};
    for (const auto& [col, width] : widths)
        EXPECT_EQ(grid->columnWidth(col), width) << "column " << col;
    EXPECT_EQ(grid->columnType(slotColumn(4)), ui::Grid::CellType::Text);
    EXPECT_EQ(grid->columnType(slotColumn(5)), ui::Grid::CellType::Number);
}

// Five May rows and one June row. Loading with 2024-05-20 must pick May by month alone, so the
// June E1 row with 9999 never appears.
TEST_F(SalaryGridTest, MonthLoadsThroughTheFilterWithItsTotals)
{
    payRow(u"2024-05-01"_s, u"E1"_s, u"张三"_s, u"01>>办公室"_s, u"工人"_s, u"1000.5"_s, u"一档"_s, u"900"_s);
    payRow(u"2024-05-01"_s, u"E2"_s, u"李四"_s, u"0101>>文书科"_s, u"干部"_s, u"2000.25"_s, u"二档"_s, u"1800"_s);
    payRow(u"2024-05-01"_s, u"F3"_s, u"张五"_s, u"02>>财务科"_s, u"工人"_s, u"3000"_s, u"三档"_s, u"2700"_s);
    payRow(u"2024-06-01"_s, u"E1"_s, u"张三"_s, u"01>>办公室"_s, u"工人"_s, u"9999"_s, u"一档"_s, u"9999"_s);
    // The apostrophe and % in this row check that filters match these characters literally.
    payRow(u"2024-05-01"_s, u"E9"_s, u"O'Neil"_s, u"01%>>x"_s, u"工人"_s, u"1"_s, u"x"_s, u"1"_s);
    ASSERT_TRUE(buildSalaryGridHeader(*grid));

    struct Case {
        SalaryFilter filter;
        QStringList numbers;
    };
    // departmentCode matches leading characters: "01" takes E1, E2 and E9 (whose department begins
    // "01%"), "0101" takes only E2, and "01%" takes only E9, so % is no wildcard. Combined fields
    // must all hold: number E and kind 工 drop the 干部 E2. employeeNumber is exact, so "E" matches
    // no one, and no row has 工资类别 二类.
    const Case cases[] = {
        {{}, {u"E1"_s, u"E2"_s, u"F3"_s, u"E9"_s}},
        {{.departmentCode = u"01"_s}, {u"E1"_s, u"E2"_s, u"E9"_s}},
        {{.departmentCode = u"0101"_s}, {u"E2"_s}},
        {{.departmentCode = u"01%"_s}, {u"E9"_s}},
        {{.numberPrefix = u"E"_s, .staffKindPrefix = u"工"_s}, {u"E1"_s, u"E9"_s}},
        {{.namePrefix = u"张"_s}, {u"E1"_s, u"F3"_s}},
        {{.namePrefix = u"O'"_s}, {u"E9"_s}},
        // Latin letters in either case, as like compares them.
        {{.numberPrefix = u"e"_s}, {u"E1"_s, u"E2"_s, u"E9"_s}},
        {{.numberPrefix = u"f3"_s}, {u"F3"_s}},
        {{.namePrefix = u"o'NEIL"_s}, {u"E9"_s}},
        {{.employeeNumber = u"E"_s}, {}},
        {{.payClassPrefix = u"二类"_s}, {}},
    };
    // Each load replaces the previous contents, and its return value is the number of employee
    // rows. Even an empty result still ends with a 合计 row, labelled in column 2.
    for (const Case& c : cases) {
        const int loaded = loadMonthlySalaryGrid(*grid, QDate(2024, 5, 20), c.filter);
        EXPECT_EQ(loaded, c.numbers.size()) << salaryFilterCondition(c.filter).toStdString();
        EXPECT_EQ(numbers(), c.numbers) << salaryFilterCondition(c.filter).toStdString();
        EXPECT_EQ(grid->text(grid->rowCount() - 1, 2), u"合计"_s);
    }

    // With department 01 for May, a01 totals 1000.5 + 2000.25 + 1 = 3001.75 and net pay totals 900
    // + 1800 + 1 = 2701.00. The text slot 4 gets no total. Row 3 is E2, the second data row.
    ASSERT_EQ(loadMonthlySalaryGrid(*grid, QDate(2024, 5, 1), {.departmentCode = u"01"_s}), 3);
    const int totals = grid->rowCount() - 1;
    EXPECT_EQ(grid->text(totals, slotColumn(1)), u"3001.75"_s);
    EXPECT_EQ(grid->text(totals, kNetPayColumn), u"2701.00"_s);
    EXPECT_TRUE(grid->text(totals, slotColumn(4)).isEmpty());
    EXPECT_EQ(grid->text(3, slotColumn(4)), u"二档"_s);
    EXPECT_EQ(grid->text(3, 4), u"0101>>文书科"_s);
    EXPECT_TRUE(grid->isReadOnly(2, slotColumn(1)));
}

// The layout's widths are minimums: an amount column grows until its widest amount shows whole, the
// 合计 included; a column of short amounts keeps its width and a hidden one stays hidden.
TEST_F(SalaryGridTest, AmountColumnsGrowToShowWholeAmounts)
{
    // The huge net pay makes both the row amount and its total, 1234567.5 + 1 = 1234568.50, wider
    // than the layout. a03 is set to 5 on every row so slot 3 has only short amounts.
    payRow(u"2024-05-01"_s, u"E1"_s, u"张三"_s, u"01>>办公室"_s, u"工人"_s, u"18400"_s, u"一档"_s, u"1234567.5"_s);
    payRow(u"2024-05-01"_s, u"E2"_s, u"李四"_s, u"01>>办公室"_s, u"工人"_s, u"18400"_s, u"二档"_s, u"1"_s);
    exec(u"update 员工工资 set a03=5"_s);
    ASSERT_TRUE(buildSalaryGridHeader(*grid));
    ASSERT_EQ(loadMonthlySalaryGrid(*grid, QDate(2024, 5, 1)), 2);

    const QTableView* view = grid->view();
    // Subtracting the focus-frame margin plus one on each side approximates the room a cell leaves
    // for its text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const struct {
        int row;
        int col;
        QString text;
    } shown[] = {
        {2, slotColumn(1), u"18400.00"_s},
        {4, slotColumn(1), u"36800.00"_s},
        {2, kNetPayColumn, u"1234567.50"_s},
        {4, kNetPayColumn, u"1234568.50"_s},
    };
    for (const auto& c : shown) {
        ASSERT_EQ(grid->text(c.row, c.col), c.text);
        // elidedText returns the text unchanged only when it fits the given width, so equality
        // means the whole amount shows.
        EXPECT_EQ(view->fontMetrics().elidedText(c.text, Qt::ElideRight, view->columnWidth(c.col) - 2 * margin), c.text)
            << "column " << c.col << " is " << view->columnWidth(c.col) << " wide";
    }
    EXPECT_EQ(grid->columnWidth(slotColumn(3)), 55);
    EXPECT_EQ(grid->columnWidth(slotColumn(20)), 0);
}

}  // namespace
