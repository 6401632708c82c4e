/*
 * Drives ui::Grid through its views the way a user would, with key and mouse events sent straight
 * to the widgets. The tests check what the grid stores, what its model shows and which signals it
 * emits. The grid spreads its cells over a main view, a header view for fixed rows, a frozen view
 * for frozen columns and a corner view, and the tests check that these stay aligned while
 * scrolling. settle() flushes posted and deferred-delete events after each interaction, so an
 * editor lookup finds only a live editor. ListSource implements GridRowSource over a list of
 * indices and records which rows and sorts the grid asks for.
 */
#include "Application.h"
#include "ui/Grid.h"
#include "ui/GridRowSource.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Key and mouse input as a person gives it, delivered to the widget itself so that no window
// manager focus is needed.
void key(QWidget* w, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, code, modifiers, text);
    // Press and release are delivered synchronously, so the grid has handled the key by the time
    // key() returns.
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(w, &up);
}

void typeText(QWidget* w, const QString& text)
{
    for (QChar ch : text) {
        // ASCII characters use their upper-case code as the key code, since Qt::Key_A equals 'A'.
        // Other characters, e.g. 新, get code 0 and travel only as the event text, which line
        // editors insert.
        const int code = ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
        key(w, code, Qt::NoModifier, QString(ch));
    }
}

void mouse(QAbstractItemView* view, QEvent::Type type, const QPoint& at)
{
    // Press and double-click report the left button as held. A release reports no button held,
    // matching the button state Qt gives after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // Item views take mouse input on their viewport, not on the view widget itself.
    QApplication::sendEvent(view->viewport(), &event);
}

void click(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = view->visualRect(index).center();
    mouse(view, QEvent::MouseButtonPress, at);
    mouse(view, QEvent::MouseButtonRelease, at);
}

// Deletes closed editors, so that the next lookup finds only an open one.
void settle()
{
    QApplication::processEvents();
    // Editors closed with deleteLater stay children of the viewport until their deferred delete is
    // delivered. Without this, findChild could return one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Editor>
Editor* openEditor(QAbstractItemView* view)
{
    settle();
    // Returns nullptr when no editor of that type is open.
    return view->viewport()->findChild<Editor*>();
}

// One (row, column) pair taken from a grid signal. The defaulted == lets whole vectors of them be
// compared in EXPECT_EQ.
struct Change {
    int row;
    int col;
    bool operator==(const Change&) const = default;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        grid = std::make_unique<ui::Grid>();
        // A fixed size gives the views room to lay out and paint enough rows and columns for the
        // visualRect and indexAt checks.
        grid->resize(640, 400);
        // Every cellChanged is recorded. Tests clear the list before each case and compare it to
        // the edits they expect.
        QObject::connect(grid.get(), &ui::Grid::cellChanged,
                         [this](int row, int col) { changes.push_back({row, col}); });
    }

    void show()
    {
        grid->show();
        settle();
    }

    QModelIndex index(QTableView* view, int row, int col) { return view->model()->index(row, col); }

    std::unique_ptr<ui::Grid> grid;
    std::vector<Change> changes;
};

TEST_F(GridTest, TypedCellsShowAndReadBackTheirValues)
{
    using T = ui::Grid::CellType;
    struct Case {
        const char* what;
        T type;
        int columnDecimals;
        std::function<void(ui::Grid&)> set;   // writes row 1, column 0
        QString text;                         // text() afterwards
        double number;
        QString shown;                        // what the view displays
    };
    // The number cases are traced here. In "number rounded to its decimals", -0.04 with 1 decimal
    // reads back as 0 and shows "0.0", with no minus sign. In "number text shown with the
    // decimals", setText("7") keeps the text "7" while the view shows "7.00". In "date text",
    // number() of 2006年12月11日 reads 2006. Check boxes read back as 真 or 假 and show no text.
    const std::vector<Case> cases = {
        {"number with the column's decimals", T::Number, 2, [](ui::Grid& g) { g.setNumber(1, 0, 1234.5); },
         "1234.50", 1234.5, "1234.50"},
        {"number with its own decimals", T::Number, 2, [](ui::Grid& g) { g.setNumber(1, 0, 2, 3); }, "2.000", 2,
         "2.000"},
        {"number rounded to its decimals", T::Number, 1, [](ui::Grid& g) { g.setNumber(1, 0, -0.04); }, "0.0", 0,
         "0.0"},
        {"number text shown with the decimals", T::Number, 2, [](ui::Grid& g) { g.setText(1, 0, "7"); }, "7", 7,
         "7.00"},
        {"number in a text column", T::Text, 0, [](ui::Grid& g) { g.setNumber(1, 0, 1.5); }, "1.5", 1.5, "1.5"},
        {"checked box", T::CheckBox, 0, [](ui::Grid& g) { g.setChecked(1, 0, true); }, "真", 0, ""},
        {"cleared box", T::CheckBox, 0, [](ui::Grid& g) { g.setChecked(1, 0, false); }, "假", 0, ""},
        {"box never set", T::CheckBox, 0, [](ui::Grid&) {}, "假", 0, ""},
        {"date text", T::Date, 0, [](ui::Grid& g) { g.setText(1, 0, "2006年12月11日"); }, "2006年12月11日", 2006,
         "2006年12月11日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Grid g;
        g.setColumnCount(1);
        g.setRowCount(2);
        g.setColumnType(0, c.type, c.columnDecimals);
        c.set(g);
        EXPECT_EQ(g.text(1, 0), c.text);
        EXPECT_DOUBLE_EQ(g.number(1, 0), c.number);
        EXPECT_EQ(g.view()->model()->index(1, 0).data().toString(), c.shown);
        EXPECT_EQ(g.isChecked(1, 0), c.text == "真");
        const QVariant check = g.view()->model()->index(1, 0).data(Qt::CheckStateRole);
        // CheckStateRole is valid only in check-box cells, so other cells draw no box.
        EXPECT_EQ(check.isValid(), c.type == T::CheckBox) << "only check-box cells show a box";
        if (check.isValid()) {
            EXPECT_EQ(check.toInt(), c.text == "真" ? Qt::Checked : Qt::Unchecked);
        }
    }
}

TEST_F(GridTest, CellTypeOverridesItsColumn)
{
    grid->setColumnCount(1);
    grid->setRowCount(3);
    grid->setColumnType(0, ui::Grid::CellType::Number, 2);
    grid->setCellType(2, 0, ui::Grid::CellType::CheckBox);
    grid->setChecked(2, 0, true);
    grid->setText(1, 0, "3");
    EXPECT_EQ(grid->cellType(1, 0), ui::Grid::CellType::Number);
    EXPECT_EQ(grid->cellType(2, 0), ui::Grid::CellType::CheckBox);
    // Row 0 is reported as text whatever the column's type.
    EXPECT_EQ(grid->cellType(0, 0), ui::Grid::CellType::Text) << "header cells are titles";
    QAbstractItemModel* m = grid->view()->model();
    EXPECT_EQ(m->index(1, 0).data().toString(), "3.00");
    EXPECT_EQ(m->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// Columns: 0 text, 1 number with 2 decimals, 2 date, 3 check box, 4 drop-down; row 2 read-only.
TEST_F(GridTest, EditingThroughTheViewHonoursReadOnlyCellsAndReportsChanges)
{
    using T = ui::Grid::CellType;
    grid->setColumnCount(5);
    grid->setRowCount(4);
    grid->setColumnType(1, T::Number, 2);
    grid->setColumnType(2, T::Date);
    grid->setColumnType(3, T::CheckBox);
    grid->setColumnType(4, T::DropDown);
    grid->setDropDownItems(4, {"男", "女"});
    for (int r = 1; r < 4; ++r) {
        grid->setText(r, 0, "旧");
        grid->setNumber(r, 1, 1);
        grid->setText(r, 2, "2000年1月1日");
        grid->setChecked(r, 3, false);
        grid->setText(r, 4, "男");
    }
    // Row 2, columns 0 to 4, are made read-only. Editing them through the view must open no editor
    // and emit nothing.
    grid->setRangeReadOnly(2, 0, 2, 4, true);
    show();
    EXPECT_TRUE(changes.empty()) << "setting cells from code is no edit";

    QTableView* view = grid->view();
    struct Case {
        const char* what;
        int row;
        int col;
        QString typed;   // into a line editor; empty for check boxes
        QString expected;
        bool edited;
    };
    // "number refuses letters" types x7 and gets 7.00: the letter never reaches the cell. An
    // emptied number is stored as empty text and still counts as an edit. A text that is not a
    // date leaves the previous date and emits no change.
    const std::vector<Case> cases = {
        {"text", 1, 0, "新值", "新值", true},
        {"number gets its decimals", 1, 1, "12.5", "12.50", true},
        {"number refuses letters", 3, 1, "x7", "7.00", true},
        {"an emptied number is taken at Enter", 3, 1, "", "", true},
        {"date as dashes", 1, 2, "2006-12-11", "2006年12月11日", true},
        {"date as written", 3, 2, "2006年1月5日", "2006年1月5日", true},
        {"not a date leaves the cell", 3, 2, "明天", "2006年1月5日", false},
        {"read-only text", 2, 0, "新值", "旧", false},
        {"read-only number", 2, 1, "99", "1.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        grid->setCurrentCell(c.row, c.col);
        // F2 opens the editor on the current cell. A read-only cell gets none, which is checked
        // just below.
        key(view, Qt::Key_F2);
        auto* editor = openEditor<QLineEdit>(view);
        if (grid->isReadOnly(c.row, c.col)) {
            EXPECT_EQ(editor, nullptr);
        } else {
            ASSERT_NE(editor, nullptr);
            if (c.typed.isEmpty()) {
                // Selecting all and pressing Backspace clears the old text, since typing nothing
                // would leave it in place.
                editor->selectAll();
                key(editor, Qt::Key_Backspace);
            }
            typeText(editor, c.typed);
            key(editor, Qt::Key_Return);
            settle();
        }
        EXPECT_EQ(grid->text(c.row, c.col), c.expected);
        const std::vector<Change> expected =
            c.edited ? std::vector<Change>{{c.row, c.col}} : std::vector<Change>{};
        EXPECT_EQ(changes, expected);
    }

    // Check boxes flip with the space bar and with a click, unless read-only.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        changes.clear();
        const bool editable = !grid->isReadOnly(row, 3);
        grid->setCurrentCell(row, 3);
        key(view, Qt::Key_Space, Qt::NoModifier, " ");
        // On the editable row 1, Space checks the box and the click clears it again, which gives
        // two changes. On read-only row 2, both leave 假 and emit nothing.
        EXPECT_EQ(grid->text(row, 3), editable ? "真" : "假");
        click(view, index(view, row, 3));
        EXPECT_EQ(grid->text(row, 3), "假");
        EXPECT_EQ(changes.size(), editable ? 2u : 0u);
    }

    // A drop-down offers the column's choices and takes the one chosen.
    changes.clear();
    grid->setCurrentCell(3, 4);
    key(view, Qt::Key_Return);
    auto* combo = openEditor<QComboBox>(view);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "男");
    combo->setCurrentIndex(1);
    // QComboBox::setCurrentIndex does not emit activated, so the signal a user's choice would send
    // is raised by hand.
    Q_EMIT combo->activated(1);
    settle();
    EXPECT_EQ(grid->text(3, 4), "女");
    EXPECT_EQ(changes, (std::vector<Change>{{3, 4}}));

    // Header cells are never edited.
    grid->setCurrentCell(0, 0);
    key(grid->headerView(), Qt::Key_F2);
    EXPECT_EQ(openEditor<QLineEdit>(grid->headerView()), nullptr);
}

TEST_F(GridTest, KeyboardMovesSkipHiddenColumnsAndCrossIntoFrozenOnes)
{
    grid->setColumnCount(6);
    grid->setRowCount(5);
    // Columns 0 and 1 are frozen and column 3 is hidden by width 0. Right from column 2 lands on
    // 4. Left from 2 crosses into the frozen column 1. Up on row 1 stays, since row 0 is the
    // header, and Down on the last row 4 stays. Tab at the row's end wraps to the next row's
    // column 0, and Backtab comes back.
    grid->setFrozenColumns(2);
    grid->setColumnWidth(3, 0);
    show();
    struct Case {
        int row, col;
        int key;
        int toRow, toCol;
    };
    const std::vector<Case> cases = {
        {2, 2, Qt::Key_Right, 2, 4},  {2, 4, Qt::Key_Left, 2, 2},  {2, 2, Qt::Key_Left, 2, 1},
        {2, 1, Qt::Key_Right, 2, 2},  {1, 2, Qt::Key_Up, 1, 2},    {4, 2, Qt::Key_Down, 4, 2},
        {2, 5, Qt::Key_Tab, 3, 0},    {3, 0, Qt::Key_Backtab, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        grid->setCurrentCell(c.row, c.col);
        // The key goes to whichever view shows the current column.
        QTableView* from = c.col < 2 ? grid->frozenView() : grid->view();
        key(from, c.key);
        EXPECT_EQ(grid->currentRow(), c.toRow);
        EXPECT_EQ(grid->currentColumn(), c.toCol);
    }
}

TEST_F(GridTest, MergedHeaderCellsSpanRowsAndColumnsAndStayWhileScrolling)
{
    grid->setColumnCount(6);
    // Two fixed rows form the header, followed by 200 data rows.
    grid->setFixedRows(2);
    grid->setRowCount(2 + 200);
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, 70 + c);
    grid->setText(0, 0, "姓名");
    grid->setText(0, 1, "应发");
    grid->mergeCells(0, 0, 2, 1);   // 姓名 over both header rows
    grid->mergeCells(0, 1, 1, 3);   // 应发 over three columns
    show();

    QTableView* header = grid->headerView();
    const int rowHeight = grid->rowHeight();
    EXPECT_EQ(header->rowSpan(0, 0), 2);
    EXPECT_EQ(header->columnSpan(0, 1), 3);
    const QRect name = header->visualRect(index(header, 0, 0));
    const QRect pay = header->visualRect(index(header, 0, 1));
    EXPECT_EQ(name.height(), 2 * rowHeight);
    // The merged cell spans columns 1 to 3, which are 71, 72 and 73 pixels wide, 216 in all.
    EXPECT_EQ(pay.width(), 71 + 72 + 73);
    EXPECT_EQ(pay.height(), rowHeight);
    // A point a third of the width further right lies over column 2, yet it still resolves to the
    // merged cell (0,1).
    EXPECT_EQ(header->indexAt(pay.center() + QPoint(pay.width() / 3, 0)), index(header, 0, 1))
        << "the merged cell covers its neighbours";

    // Scrolled to the end, the header rows are where they were and the data rows pass below them.
    const QPoint headerAt = header->mapTo(grid.get(), QPoint(0, 0));
    QTableView* view = grid->view();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    settle();
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->mapTo(grid.get(), QPoint(0, 0)), headerAt);
    EXPECT_EQ(header->verticalScrollBar()->value(), 0);
    EXPECT_EQ(header->indexAt(QPoint(2, 2)), index(header, 0, 0));
    const int viewportTop = view->viewport()->mapTo(grid.get(), QPoint(0, 0)).y();
    EXPECT_GE(viewportTop, headerAt.y() + 2 * rowHeight) << "the header rows do not cover data rows";
    // Scrolled to the end of 202 rows, the top visible data row lies past row 100.
    EXPECT_GT(view->indexAt(QPoint(2, 2)).row(), 100);
}

TEST_F(GridTest, FrozenColumnsStayWhenScrolledRightAndFollowUpAndDown)
{
    grid->setColumnCount(20);
    grid->setRowCount(1 + 100);
    for (int c = 0; c < 20; ++c) {
        grid->setColumnWidth(c, 90);
        for (int r = 1; r <= 100; ++r)
            grid->setText(r, c, QString("%1/%2").arg(r).arg(c));
    }
    grid->setFrozenColumns(2);
    show();

    QTableView* frozen = grid->frozenView();
    QTableView* view = grid->view();
    ASSERT_TRUE(frozen->isVisible());
    // Two frozen columns of 90 pixels make the frozen view 180 wide.
    EXPECT_EQ(frozen->width(), 180);
    const QPoint frozenAt = frozen->mapTo(grid.get(), QPoint(0, 0));
    EXPECT_LE(frozenAt.x() + frozen->width(), view->viewport()->mapTo(grid.get(), QPoint(0, 0)).x())
        << "frozen columns lie beside the scrolling ones, not over them";

    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    // The first row shown here is 1, so scrolling forty row heights brings row 41 to the top, as
    // checked below.
    view->verticalScrollBar()->setValue(40 * grid->rowHeight());
    settle();
    ASSERT_GT(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->mapTo(grid.get(), QPoint(0, 0)), frozenAt);
    EXPECT_EQ(frozen->indexAt(QPoint(5, 5)).column(), 0);
    // With 90-pixel columns, x=5 falls in frozen column 0 and x=95 in column 1.
    EXPECT_EQ(frozen->indexAt(QPoint(95, 5)).column(), 1);
    EXPECT_GE(view->indexAt(QPoint(5, 5)).column(), 10);
    // Same rows side by side.
    for (int y : {5, 100, 200})
        EXPECT_EQ(frozen->indexAt(QPoint(5, y)).row(), view->indexAt(QPoint(5, y)).row()) << y;
    EXPECT_EQ(frozen->indexAt(QPoint(5, 5)).row(), 41);
    // The header row follows sideways, but keeps its frozen part.
    EXPECT_EQ(grid->headerView()->indexAt(QPoint(5, 5)).column(), view->indexAt(QPoint(5, 5)).column());
    // The corner view shows the frozen header cell. Its index is compared with the frozen view's,
    // so both views use the same model.
    EXPECT_EQ(grid->cornerView()->indexAt(QPoint(5, 5)), index(frozen, 0, 0));
}

TEST_F(GridTest, TotalsRowFollowsCodeAndEdits)
{
    grid->setColumnCount(3);
    grid->setRowCount(4);
    grid->setColumnType(1, ui::Grid::CellType::Number, 2);
    grid->setColumnType(2, ui::Grid::CellType::Number);
    // Column 0 of the totals row carries the label, and columns 1 and 2 carry their sums.
    grid->setTotalsRow(true, "合计");
    grid->setTotalColumns({1, 2});
    for (int r = 1; r < 4; ++r) {
        grid->setNumber(r, 1, r * 10.25);
        grid->setNumber(r, 2, r);
    }
    show();
    // rowCount() leaves out the totals row. The model has one extra row at index rowCount(), which
    // holds the totals.
    ASSERT_EQ(grid->rowCount(), 4) << "the totals row is not a data row";
    const int totals = grid->rowCount();
    QAbstractItemModel* m = grid->view()->model();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(grid->text(totals, 0), "合计");
    // 10.25 + 20.50 + 30.75 = 61.50 with the column's 2 decimals. Column 2 has no decimals, so 1 +
    // 2 + 3 shows as "6".
    EXPECT_EQ(grid->text(totals, 1), "61.50");
    EXPECT_EQ(grid->text(totals, 2), "6");
    EXPECT_TRUE(grid->isReadOnly(totals, 1));

    grid->setCurrentCell(2, 1);
    key(grid->view(), Qt::Key_F2);
    auto* editor = openEditor<QLineEdit>(grid->view());
    ASSERT_NE(editor, nullptr);
    typeText(editor, "100");
    key(editor, Qt::Key_Return);
    settle();
    // Editing row 2 from 20.50 to 100 gives 10.25 + 100 + 30.75 = 141.00.
    EXPECT_EQ(m->index(totals, 1).data().toString(), "141.00");

    grid->removeRow(1);
    // Removing row 1 (10.25) leaves 100 + 30.75 = 130.75.
    EXPECT_EQ(grid->text(grid->rowCount(), 1), "130.75");
    grid->addRow();
    grid->setText(grid->rowCount() - 1, 2, "4");
    // After the removal, column 2 holds 2 + 3. The added row's 4 makes 9.
    EXPECT_EQ(grid->text(grid->rowCount(), 2), "9");
    EXPECT_EQ(grid->text(grid->rowCount(), 0), "合计");
}

TEST_F(GridTest, RowsResizeInsertAndRemoveKeepEachCellWithItsRow)
{
    grid->setColumnCount(2);
    grid->setRowCount(4);
    grid->setText(0, 0, "编号");
    for (int r = 1; r < 4; ++r)
        grid->setText(r, 0, QString::number(r));
    grid->setReadOnly(2, 1, true);
    grid->setCellBackground(3, 0, Qt::red);

    // Growing keeps every existing row and adds empty ones at the end.
    grid->setRowCount(6);
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->text(3, 0), "3");
    EXPECT_EQ(grid->text(5, 0), "");
    grid->setRowCount(3);
    EXPECT_EQ(grid->text(2, 0), "2");
    EXPECT_EQ(grid->text(3, 0), "") << "gone rows do not come back";
    grid->setRowCount(4);
    grid->setText(3, 0, "3");

    // Inserting at 2 adds an empty row there. The old row 2 moves to 3 together with its read-only
    // mark.
    grid->insertRow(2);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->text(1, 0), "1");
    EXPECT_EQ(grid->text(2, 0), "");
    EXPECT_EQ(grid->text(3, 0), "2");
    EXPECT_FALSE(grid->isReadOnly(2, 1));
    EXPECT_TRUE(grid->isReadOnly(3, 1)) << "marks move with their row";

    // Removing row 1 drops the "1" row, so the inserted empty row moves up to 1.
    grid->removeRow(1);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->text(1, 0), "");
    EXPECT_EQ(grid->text(2, 0), "2");
    EXPECT_TRUE(grid->isReadOnly(2, 1));

    grid->removeRow(0);   // header rows are not data rows
    EXPECT_EQ(grid->text(0, 0), "编号");
    // addRow returns the new row's index: rows 0 to 3 exist, so it is 4.
    EXPECT_EQ(grid->addRow(), 4);
    grid->clearRows();
    // clearRows leaves only the header row.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->text(0, 0), "编号");
}

TEST_F(GridTest, BulkLoadKeepsLayoutAndSignalsOnce)
{
    grid->setColumnCount(4);
    grid->setFixedRows(2);
    grid->setFrozenColumns(1);
    grid->setColumnWidth(0, 50);
    grid->setColumnWidth(2, 0);
    grid->setColumnWidth(3, 120);
    grid->mergeCells(0, 1, 1, 3);
    show();

    int signalled = 0;
    QObject::connect(grid->view()->model(), &QAbstractItemModel::dataChanged, [&] { ++signalled; });
    // Between beginUpdate and endUpdate, a resize to 1002 rows and 4000 setText calls emit
    // dataChanged at most once. Widths, hidden columns, frozen columns and header spans must
    // survive the load.
    grid->beginUpdate();
    grid->setRowCount(2 + 1000);
    for (int r = 2; r < grid->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            grid->setText(r, c, QString::number(r * 10 + c));
    grid->endUpdate();
    settle();
    EXPECT_LE(signalled, 1);
    EXPECT_EQ(grid->text(1001, 3), "10013");

    QTableView* view = grid->view();
    EXPECT_EQ(view->columnWidth(3), 120);
    EXPECT_TRUE(view->isColumnHidden(2));
    // A frozen column is hidden in the main view and shown at its width in the frozen view.
    EXPECT_TRUE(view->isColumnHidden(0)) << "frozen columns live in the frozen view";
    EXPECT_EQ(grid->frozenView()->columnWidth(0), 50);
    // The fixed rows 0 and 1 are hidden in the main view because the header view shows them.
    EXPECT_TRUE(view->isRowHidden(0));
    EXPECT_TRUE(view->isRowHidden(1));
    EXPECT_FALSE(view->isRowHidden(2));
    EXPECT_EQ(grid->headerView()->columnSpan(0, 1), 3);
    EXPECT_EQ(view->model()->index(500, 3).data().toString(), "5003");

    // A plain cell change inside an update signals once for the lot.
    signalled = 0;
    grid->beginUpdate();
    grid->setText(5, 1, "a");
    grid->setText(900, 3, "b");
    grid->endUpdate();
    // Two changes far apart inside one update still signal exactly once.
    EXPECT_EQ(signalled, 1);
}

TEST_F(GridTest, ClicksMenusAndCurrentCellAreReported)
{
    grid->setColumnCount(3);
    grid->setRowCount(5);
    show();
    std::vector<Change> clicked, doubleClicked, current, menus;
    QObject::connect(grid.get(), &ui::Grid::cellClicked, [&](int r, int c) { clicked.push_back({r, c}); });
    QObject::connect(grid.get(), &ui::Grid::cellDoubleClicked,
                     [&](int r, int c) { doubleClicked.push_back({r, c}); });
    QObject::connect(grid.get(), &ui::Grid::currentCellChanged, [&](int r, int c) { current.push_back({r, c}); });
    QObject::connect(grid.get(), &ui::Grid::contextMenuRequested,
                     [&](int r, int c, const QPoint&) { menus.push_back({r, c}); });

    QTableView* view = grid->view();
    click(view, index(view, 3, 2));
    EXPECT_EQ(clicked, (std::vector<Change>{{3, 2}}));
    EXPECT_EQ(current, (std::vector<Change>{{3, 2}}));
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 2);

    // A double click is sent as press, release, double-click and release, the order Qt delivers
    // them in.
    const QPoint at = view->visualRect(index(view, 2, 1)).center();
    mouse(view, QEvent::MouseButtonPress, at);
    mouse(view, QEvent::MouseButtonRelease, at);
    mouse(view, QEvent::MouseButtonDblClick, at);
    mouse(view, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(doubleClicked, (std::vector<Change>{{2, 1}}));
    settle();

    const QPoint menuAt = view->visualRect(index(view, 4, 0)).center();
    // The context menu event goes to the viewport, and the signal reports the cell under the
    // point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, menuAt, view->viewport()->mapToGlobal(menuAt));
    QApplication::sendEvent(view->viewport(), &menu);
    EXPECT_EQ(menus, (std::vector<Change>{{4, 0}}));

    click(grid->headerView(), index(grid->headerView(), 0, 1));
    EXPECT_EQ(clicked.back(), (Change{0, 1})) << "header clicks reach the window (sorting)";
}

// A long list that remembers which rows the grid read: row i is "n<i>" in column 0 and its
// position in the original order in column 1; it sorts by column 0 only.
class ListSource : public ui::GridRowSource {
public:
    // order starts as 0..rows-1. Rows are removed from it and it is re-sorted, so position i
    // always names the row shown at data row i.
    explicit ListSource(int rows)
    {
        for (int i = 0; i < rows; ++i)
            order.push_back(i);
    }
    int rowCount() const override { return int(order.size()); }
    // Returns count rows of columns texts each, row by row. Only columns 0 and 1 are filled. For
    // example, rows(5, 2, 3) gives "n5", "5", "", "n6", "6", "" while order is unsorted. Every row
    // asked for is recorded in read.
    std::vector<QString> rows(int first, int count, int columns) override
    {
        std::vector<QString> texts(size_t(count) * size_t(columns));
        for (int i = 0; i < count; ++i) {
            read.push_back(first + i);
            texts[size_t(i) * size_t(columns)] = u"n"_s + QString::number(order[size_t(first + i)]);
            if (columns > 1)
                texts[size_t(i) * size_t(columns) + 1] = QString::number(order[size_t(first + i)]);
        }
        return texts;
    }
    void removeRow(int row) override { order.erase(order.begin() + row); }
    // Only column 0 can be sorted here. Returning false for any other column makes the grid sort
    // by itself.
    bool sort(int column, bool ascending) override
    {
        if (column != 0)
            return false;
        sorts.push_back(ascending);
        // order holds the original indices, so sorting it by value is the same as sorting the
        // "n<i>" texts by number. After a descending sort, the first row is n999.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return ascending ? a < b : a > b; });
        return true;
    }

    std::vector<int> order;
    std::vector<int> read;   // data rows asked for
    // The direction of each accepted sort, in call order.
    std::vector<bool> sorts;
};

TEST_F(GridTest, RowsFromASourceAreReadAsTheyAreShownAndKeepTheirChanges)
{
    grid->setColumnCount(3);
    grid->setText(0, 0, u"编号"_s);
    auto source = std::make_shared<ListSource>(100000);
    // rowCount() becomes the source's rows plus the header row: 100000 + 1.
    grid->setRowSource(source);
    show();
    ASSERT_EQ(grid->rowCount(), 100001);
    EXPECT_EQ(grid->text(0, 0), u"编号") << "the header rows stay the grid's own";
    // One paint reads only the rows on screen, which the next two checks confirm.
    grid->grab();
    ASSERT_FALSE(source->read.empty()) << "painting reads the rows on the screen";
    EXPECT_LT(*std::max_element(source->read.begin(), source->read.end()), 200) << "and not the rest";

    // Grid row 70001 is source position 70000, since row 0 is the header.
    EXPECT_EQ(grid->text(70001, 0), u"n70000");
    grid->setText(70001, 2, u"改过"_s);
    grid->setCurrentCell(70001, 0);
    EXPECT_EQ(grid->currentRow(), 70001);

    // Grid row 2 is source position 1. After it goes, grid row 2 shows n2, and the 改过 set on row
    // 70001 moves to 70000 along with its row.
    grid->removeRow(2);   // data row 1 goes, in the grid and in the source
    EXPECT_EQ(grid->rowCount(), 100000);
    EXPECT_EQ(source->rowCount(), 99999);
    EXPECT_EQ(grid->text(2, 0), u"n2");
    EXPECT_EQ(grid->text(70000, 0), u"n70000");
    EXPECT_EQ(grid->text(70000, 2), u"改过") << "a row read keeps what was set on it";
    EXPECT_EQ(grid->text(99999, 0), u"n99999");

    grid->clearRows();
    EXPECT_EQ(grid->rowCount(), 1);
    // clearRows also detaches the source.
    EXPECT_EQ(grid->rowSource(), nullptr);
    EXPECT_EQ(grid->text(0, 0), u"编号");
}

TEST_F(GridTest, HeadingClicksSortTheWholeListAlternately)
{
    grid->setColumnCount(2);
    grid->setHeadingSort(true);
    show();
    auto clickHeading = [&](int col) { click(grid->headerView(), index(grid->headerView(), 0, col)); };
    auto column = [&](int col) {
        QStringList texts;
        for (int r = 1; r < grid->rowCount(); ++r)
            texts << grid->text(r, col);
        return texts;
    };

    // Rows held by the grid: texts in pinyin order, numbers by value.
    const QStringList names{u"张"_s, u"李"_s, u"王"_s, u"赵"_s, u"阿"_s};
    const QStringList numbers{u"2"_s, u"10"_s, u"9"_s, u"1"_s, u"30"_s};
    grid->setRowCount(1 + int(names.size()));
    grid->setColumnType(1, ui::Grid::CellType::Number);
    for (int i = 0; i < names.size(); ++i) {
        grid->setText(1 + i, 0, names[i]);
        grid->setText(1 + i, 1, numbers[i]);
    }
    clickHeading(0);
    // In pinyin order, 阿 comes first. Column 1 follows its rows, so 阿's 30 leads.
    EXPECT_EQ(column(0), (QStringList{u"阿"_s, u"李"_s, u"王"_s, u"张"_s, u"赵"_s}));
    EXPECT_EQ(column(1), (QStringList{u"30"_s, u"10"_s, u"9"_s, u"2"_s, u"1"_s})) << "rows move whole";
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{u"赵"_s, u"张"_s, u"王"_s, u"李"_s, u"阿"_s}));
    // Column 0 was clicked twice, ascending and then descending. The first click on column 1 sorts
    // it ascending, by number: 10 comes after 9.
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{u"1"_s, u"2"_s, u"9"_s, u"10"_s, u"30"_s}));

    // Rows from a source: the source orders the whole list, and the grid reads it again.
    auto source = std::make_shared<ListSource>(1000);
    grid->setRowSource(source);
    std::vector<std::pair<int, bool>> sorted;
    QObject::connect(grid.get(), &ui::Grid::sortedByHeading, [&](int c, bool up) { sorted.emplace_back(c, up); });
    clickHeading(0);
    clickHeading(0);
    // Both clicks reach the source's sort, ascending and then descending. The grid then reads
    // again, so row 1 is n999 and row 1000 is n0.
    EXPECT_EQ(source->sorts, (std::vector<bool>{true, false}));
    EXPECT_EQ(grid->text(1, 0), u"n999");
    EXPECT_EQ(grid->text(1000, 0), u"n0");
    EXPECT_EQ(sorted, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));

    // A column the source cannot order by: the grid reads every row and sorts them itself, and a
    // row taken out afterwards is the one shown, not the one at that place in the source.
    grid->setColumnType(1, ui::Grid::CellType::Number);
    clickHeading(1);
    EXPECT_EQ(grid->rowSource(), nullptr);
    EXPECT_EQ(grid->text(1, 0), u"n0");
    EXPECT_EQ(grid->text(1000, 0), u"n999");
    grid->removeRow(1);
    EXPECT_EQ(grid->text(1, 0), u"n1");
    EXPECT_EQ(grid->rowCount(), 1000);
}

}  // namespace
