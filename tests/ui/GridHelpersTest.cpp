/*
 * Checks the grid helpers: sorting a grid by one column, requiring checked rows to form one block
 * from the top, header setup, colour appearance, and filling combo boxes from a query. Colour and
 * alignment are read from the view's model through Qt roles, so the tests see what the view would
 * paint, not only what the grid stores. Each sort case runs one grid through ascending and
 * descending sorts and checks after every sort that each row moved whole. The check-order tests
 * send every message box to a recorder that answers Ok. The combo tests run against the program
 * directory fixture's database.
 */
#include "ui/GridHelpers.h"

#include "data/WorkstationSettings.h"

#include "Application.h"
#include "ProgramDirFixture.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ui::Grid;

// Reads the brush the model reports for BackgroundRole at one cell, the same route the view takes
// when painting it.
QColor background(const Grid& grid, int row, int col)
{
    return grid.view()->model()->index(row, col).data(Qt::BackgroundRole).value<QBrush>().color();
}

QColor foreground(const Grid& grid, int row, int col)
{
    return grid.view()->model()->index(row, col).data(Qt::ForegroundRole).value<QBrush>().color();
}

Qt::Alignment alignment(const Grid& grid, int row, int col)
{
    return grid.view()->model()->index(row, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
}

// Column 0 is the sort key; column 1 names the row; column 2 is a check box that must follow its row.
struct SortCase {
    const char* what;
    Grid::CellType type;
    QStringList keys;       // rows r0, r1, … in that order
    QStringList ascending;  // the rows' names after an ascending sort; ties by the rest of the row
};

class SortGridTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortGridTest, AscendingThenDescendingReversesWithRowsKeptWhole)
{
    testsupport::ensureApplication();
    const SortCase& c = GetParam();
    Grid grid;
    grid.setColumnCount(3);
    grid.setRowCount(1 + int(c.keys.size()));
    // Column 0 gets this case's type with 2 decimals. Column 2 is a check box, so its state has to
    // travel with its row for check() to pass.
    grid.setColumnType(0, c.type, 2);
    grid.setColumnType(2, Grid::CellType::CheckBox);
    for (int i = 0; i < c.keys.size(); ++i) {
        grid.setText(1 + i, 0, c.keys[i]);
        grid.setText(1 + i, 1, QString("r%1").arg(i));
        // Even rows are checked. check() compares each row's box with the parity of its original
        // index.
        grid.setChecked(1 + i, 2, i % 2 == 0);
    }
    // A background set before sorting must still be on cell (1,1) afterwards. Only the texts and
    // checks move, not cell styling.
    grid.setCellBackground(1, 1, Qt::yellow);

    auto check = [&](const QStringList& expected) {
        ASSERT_EQ(grid.rowCount(), 1 + expected.size());
        for (int r = 1; r < grid.rowCount(); ++r) {
            // Recovers the row's original index from its name, e.g. "r4" gives 4. That index is
            // then used to look up the key and the check state that must be on the same row.
            const int original = grid.text(r, 1).mid(1).toInt();
            EXPECT_EQ(grid.text(r, 1), expected[r - 1]) << "row " << r;
            EXPECT_EQ(grid.text(r, 0), c.keys[original]) << "row " << r;
            EXPECT_EQ(grid.isChecked(r, 2), original % 2 == 0) << "row " << r;
        }
    };
    sortGridByColumn(grid, 0, true);
    check(c.ascending);
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    sortGridByColumn(grid, 0, false);
    check(descending);
    // A second descending sort must leave the order as it is. The direction comes from the
    // argument, not from toggling the last sort.
    sortGridByColumn(grid, 0, false);
    check(descending);
    sortGridByColumn(grid, 0, true);
    check(c.ascending);
    // Row 0 is never sorted in among the data rows.
    EXPECT_EQ(grid.text(0, 0), "") << "header rows stay";
    EXPECT_EQ(background(grid, 1, 1), QColor(Qt::yellow)) << "only the texts move";
}

// Traced from the expected orders. In "numbers", 1.00000005, 1 and 1.0000003 tie, so r2, r3 and r6
// fall back to the rest of the row. The empty key sorts between -3 and 1. In "dates", 2006年12月11日
// and 2006-12-11 tie, both empty keys come first, and 9999-12-31 comes last. In the pinyin case,
// the empty text comes first, Chinese comes before Latin, and abc comes before ABC. In "whole
// numbers", 10 comes after 9.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortGridTest,
    ::testing::Values(
        SortCase{"numbers", Grid::CellType::Number,
                 {"10", "9.5", "1.00000005", "1", "-3", "", "1.0000003"},
                 {"r4", "r5", "r2", "r3", "r6", "r1", "r0"}},
        SortCase{"dates", Grid::CellType::Date,
                 {"2006年12月11日", "2006-12-11", "", "2001-1-5", "9999-12-31", "1999年3月1日", ""},
                 {"r2", "r6", "r5", "r3", "r0", "r1", "r4"}},
        // Chinese texts in pinyin order, not by code point (张 comes before 李 there).
        SortCase{"texts in pinyin order", Grid::CellType::Text,
                 {"张三", "abc", "ABC", "李四", "", "b", "abc"},
                 {"r4", "r3", "r0", "r1", "r6", "r2", "r5"}},
        SortCase{"surnames", Grid::CellType::Text, {"张", "李", "王", "赵", "阿"}, {"r4", "r1", "r2", "r0", "r3"}},
        SortCase{"whole numbers", Grid::CellType::Number, {"2", "10", "9"}, {"r0", "r2", "r1"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Parameter names may not contain spaces, e.g. "whole numbers" becomes "whole_numbers".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

class CheckUseOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        // Every box is recorded and answered Ok, so no refusal can block the test on a modal
        // dialog.
        ui::Messages::setHandler([this](const ui::Messages::Box& box) {
            boxes.push_back(box);
            return ui::Messages::Answer::Ok;
        });
    }
    // An empty handler is installed after each test so later tests do not record into a destroyed
    // fixture.
    void TearDown() override { ui::Messages::setHandler({}); }

    std::vector<ui::Messages::Box> boxes;
};

TEST_F(CheckUseOrderTest, CheckedRowsMustBeOneBlockFromTheFirstRow)
{
    struct Case {
        const char* what;
        std::vector<bool> checked;   // rows 1..5 as they are after the user's click
        int current;
        bool accepted;
    };
    // checkUseOrder is called with the limit 4, so only rows 1 to 4 are judged. That is why the
    // last case, with only row 5 checked, is accepted.
    const std::vector<Case> cases = {
        {"block grows by one", {true, true, true, false, false}, 3, true},
        {"block shrinks at its end", {true, true, false, false, false}, 3, true},
        {"first row checked alone", {true, false, false, false, false}, 1, true},
        {"checked after a gap", {true, true, false, true, false}, 4, false},
        {"checked with nothing before", {false, true, false, false, false}, 2, false},
        {"unchecked inside the block", {true, false, true, false, false}, 2, false},
        {"unchecked first row", {false, true, true, false, false}, 1, false},
        {"rows past the limit do not count", {false, false, false, false, true}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        Grid grid;
        grid.setColumnCount(2);
        grid.setRowCount(7);
        grid.setColumnType(1, Grid::CellType::CheckBox);
        for (int r = 1; r <= 5; ++r)
            grid.setChecked(r, 1, c.checked[size_t(r - 1)]);
        grid.setCurrentCell(c.current, 1);
        EXPECT_EQ(ui::checkUseOrder(grid, 4), c.accepted);
        const bool before = c.checked[size_t(c.current - 1)];
        // A refused click is undone: the current cell's box ends up opposite to the state given in
        // the case, which is the state after the user's click.
        EXPECT_EQ(grid.isChecked(c.current, 1), c.accepted ? before : !before) << "refused clicks are undone";
        if (c.accepted) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        // Each refusal shows exactly one information box with a single Ok button.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "使用顺序必须从首行开始,且中间不能有间隔。");
        EXPECT_EQ(boxes[0].title, "温馨提示");
        EXPECT_EQ(boxes[0].icon, ui::Messages::Icon::Information);
        EXPECT_EQ(boxes[0].buttons, ui::Messages::Buttons::Ok);
    }
}

TEST(GridHeaderTest, SetupGivesTitlesWidthsStripesBlueTitlesAndLocksPresentCells)
{
    testsupport::ensureApplication();
    Grid grid;
    grid.setColumnCount(2);
    grid.setRowCount(4);
    // Four titles on a two-column grid: the grid grows to four columns. Width 0 hides column 3 in
    // the view, while the grid still reports the width it was given.
    ui::setupGridHeader(grid, {"编号", "姓名", "备注", "内部"}, {60, 80, 120, 0});

    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.text(0, 1), "姓名");
    EXPECT_EQ(grid.text(0, 3), "内部");
    EXPECT_EQ(grid.columnWidth(2), 120);
    EXPECT_EQ(grid.view()->columnWidth(2), 120);
    EXPECT_TRUE(grid.view()->isColumnHidden(3)) << "width 0 hides";

    const QColor white(255, 255, 255);
    const QColor greyGreen(231, 239, 231);
    // Pins windowsColour's conversion so that the stripe checks below compare against the same
    // colour the setup uses.
    EXPECT_EQ(data::windowsColour(15200231), greyGreen);
    // Data rows alternate white and grey-green, starting with white at row 1. Header text is blue
    // in every column.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(background(grid, 1, c), white);
        EXPECT_EQ(background(grid, 2, c), greyGreen);
        EXPECT_EQ(background(grid, 3, c), white);
        EXPECT_EQ(foreground(grid, 0, c), QColor(0, 0, 255));
    }
    // Columns 0 and 2 are centred in every row, header included. Every cell present at setup is
    // read-only.
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(alignment(grid, r, 0), Qt::AlignCenter) << r;
        EXPECT_EQ(alignment(grid, r, 2), Qt::AlignCenter) << r;
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(grid.isReadOnly(r, c)) << r << "," << c;
    }
    EXPECT_EQ(alignment(grid, 1, 3) & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << "the last column keeps its own";

    // Setup only touches cells that exist when it runs. A row added later is editable and keeps
    // left alignment.
    const int added = grid.addRow();
    EXPECT_FALSE(grid.isReadOnly(added, 0)) << "rows added later can be edited";
    EXPECT_EQ(alignment(grid, added, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(GridHeaderTest, AppearanceReachesHeaderCellsSelectionAndLines)
{
    testsupport::ensureApplication();
    Grid grid;
    grid.setColumnCount(2);
    grid.setRowCount(3);
    ui::GridAppearance look;
    look.lineStyle = 1;
    look.rowHeight = 30;
    look.headerBackground = QColor(10, 20, 30);
    look.headerText = QColor(200, 210, 220);
    look.cellBackground = QColor(250, 250, 240);
    look.cellText = QColor(5, 5, 5);
    look.selectionBackground = QColor(0, 128, 0);
    look.selectionText = QColor(255, 255, 0);
    look.lineColour = QColor(128, 0, 0);
    ui::applyGridColours(grid, look);

    EXPECT_EQ(background(grid, 0, 1), look.headerBackground);
    EXPECT_EQ(foreground(grid, 0, 1), look.headerText);
    // Data cells get no BackgroundRole of their own. Their colours come from the palettes checked
    // below.
    EXPECT_FALSE(grid.view()->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
    // The main, header and frozen views must all carry the same palette and row height, or their
    // rows would not line up.
    for (QTableView* v : {grid.view(), grid.headerView(), grid.frozenView()}) {
        const QPalette p = v->palette();
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Base), look.cellBackground);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), look.cellText);
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), look.selectionBackground);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), look.selectionText);
        EXPECT_EQ(v->rowHeight(2), 30);
    }
    EXPECT_EQ(grid.headerView()->height(), 30);

    // Horizontal lines only, in the line colour: the bottom edge of a cell, not its right edge.
    grid.resize(300, 200);
    grid.setColumnWidth(0, 100);
    grid.show();
    QApplication::processEvents();
    const QImage image = grid.view()->viewport()->grab().toImage();
    const QRect cell = grid.view()->visualRect(grid.view()->model()->index(1, 0));
    // One pixel on the cell's bottom edge must be in the line colour, and one on its right edge
    // must not.
    EXPECT_EQ(image.pixelColor(cell.left() + 10, cell.bottom()), look.lineColour);
    EXPECT_NE(image.pixelColor(cell.right(), cell.top() + 5), look.lineColour);
}

class FillComboTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
    }
};

TEST_F(FillComboTest, ReplacesTheItemsWithTheQueryRows)
{
    QComboBox combo;
    combo.addItem("旧的");
    // The old item is dropped, and the combo ends up with exactly the 15 names returned by this
    // query, in ID order.
    ui::fillCombo(combo, "基本设置", "名称", "类别='职务' order by ID");
    ASSERT_EQ(combo.count(), 15);
    EXPECT_EQ(combo.itemText(0), "董事长");
    EXPECT_EQ(combo.itemText(14), "教师");
    EXPECT_EQ(combo.findText("旧的"), -1);

    exec("delete from 基本设置 where 类别='民族'");
    exec("insert into 基本设置(类别,名称) values ('民族','汉族')");
    // The field expression joins both fields per row, so the single row gives 汉族 followed by 民族.
    ui::fillCombo(combo, "基本设置", "名称 & 类别", "类别='民族'");
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "汉族民族");

    // Without a condition, every row of the table becomes an item.
    ui::fillCombo(combo, "基本设置", "名称");
    EXPECT_EQ(combo.count(), scalar("select count(*) from 基本设置").toInt());
    ui::fillCombo(combo, "没有这张表", "名称");
    EXPECT_EQ(combo.count(), 0) << "a failed query leaves the combo empty";
}

}  // namespace
