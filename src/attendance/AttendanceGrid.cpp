/*
 * Lays out and fills the register grid: row 0 holds the headings, the employee rows follow, and
 * once rows are shown the last row is the red 合计 row. buildRegisterGridHeader runs first to give
 * the grid its 23 typed columns; fillRegisterGrid or insertRegisterRows then add rows, write the
 * totals and set which cells may be typed in. registerRowOf reads a row back for storing, and
 * updateRegisterTotals can be called again after an edit. The item list only decides headings and
 * widths; every row carries all fourteen items.
 */
#include "attendance/AttendanceGrid.h"

#include "attendance/AttendanceMonth.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

#include <array>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Grid;

// An item with no entry in the list counts as not in use, so its column gets width 0.
bool inUse(const QList<AttendanceItem>& items, int item)
{
    for (const AttendanceItem& i : items) {
        if (i.id == item)
            return i.inUse;
    }
    return false;
}

int totalsRow(const Grid& grid)
{
    // Meaningful only once a 合计 row exists; with the header alone this gives row 0, the header.
    return grid.rowCount() - 1;
}

// Everything up to a, 本月结余 and the 合计 row are read-only; what the user types is b … n and
// 初始结余.
void protect(Grid& grid)
{
    // Starts from an unprotected grid so that the three ranges below are the only read-only cells.
    grid.setAllReadOnly(false);
    const int last = grid.rowCount() - 1;
    // With only the header row there are no data cells to protect.
    if (last < 1)
        return;
    // Columns 0 … 7, ID through a (the days worked, which recompute derives), on every data row
    // and the 合计 row.
    grid.setRangeReadOnly(1, IdColumn, last, itemGridColumn(1), true);
    grid.setRangeReadOnly(1, BalanceColumn, last, BalanceColumn, true);
    // The whole 合计 row, since updateRegisterTotals writes it.
    grid.setRangeReadOnly(last, IdColumn, last, kRegisterColumns - 1, true);
}

void addTotalsRow(Grid& grid)
{
    const int row = grid.addRow();
    grid.setText(row, NumberColumn, u"合计"_s);
    for (int col = 0; col < kRegisterColumns; ++col)
        grid.setCellForeground(row, col, Qt::red);
}

}  // namespace

QStringList registerHeadings(const QList<AttendanceItem>& items)
{
    // An item id without a matching entry gets an empty heading; if ids repeat, the last entry's
    // name wins.
    QStringList headings{u"ID"_s, u"员工ID"_s, u"编号"_s, u"姓名"_s, u"部门"_s, u"员工类型"_s, u"本月天数"_s};
    for (int item = 1; item <= kItemCount; ++item) {
        QString name;
        for (const AttendanceItem& i : items) {
            if (i.id == item)
                name = i.name;
        }
        headings << name;
    }
    headings << u"本月结余"_s << u"初始结余"_s;
    return headings;
}

QList<int> registerWidths(const QList<AttendanceItem>& items)
{
    // ID and 员工ID are hidden with width 0; 初始结余 at the end is hidden too, while the print widths
    // give it 200.
    QList<int> widths{0, 0, 60, 60, 100, 60, 60};
    for (int item = 1; item <= kItemCount; ++item)
        widths << (inUse(items, item) ? 60 : 0);
    widths << 60 << 0;
    return widths;
}

QList<int> registerPrintWidths(const QList<AttendanceItem>& items)
{
    QList<int> widths{0, 0, 250, 200, 400, 200, 200};
    for (int item = 1; item <= kItemCount; ++item)
        widths << (inUse(items, item) ? 150 : 0);
    widths << 200 << 200;
    return widths;
}

void buildRegisterGridHeader(Grid& grid, const QList<AttendanceItem>& shown)
{
    grid.beginUpdate();
    grid.setColumnCount(kRegisterColumns);
    // Leaves only the header row; data rows come from fillRegisterGrid or insertRegisterRows.
    grid.setRowCount(1);
    grid.setRowSelection(false);
    ui::setupGridHeader(grid, registerHeadings(shown), registerWidths(shown));
    for (int col = 0; col < DaysColumn; ++col)
        grid.setColumnType(col, Grid::CellType::Text);
    // From 本月天数 through 初始结余, numbers with one decimal.
    for (int col = DaysColumn; col < kRegisterColumns; ++col)
        grid.setColumnType(col, Grid::CellType::Number, 1);
    grid.endUpdate();
}

void showRegisterRow(Grid& grid, int gridRow, const RegisterRow& row)
{
    grid.setText(gridRow, IdColumn, QString::number(row.id));
    grid.setText(gridRow, EmployeeIdColumn, QString::number(row.employeeId));
    grid.setText(gridRow, NumberColumn, row.number);
    grid.setText(gridRow, NameColumn, row.name);
    grid.setText(gridRow, DepartmentColumn, row.department);
    grid.setText(gridRow, CategoryColumn, row.category);
    grid.setNumber(gridRow, DaysColumn, row.days, 1);
    for (int item = 1; item <= kItemCount; ++item)
        grid.setNumber(gridRow, itemGridColumn(item), row.items[size_t(item - 1)], 1);
    grid.setNumber(gridRow, BalanceColumn, row.balance, 1);
    grid.setNumber(gridRow, InitialBalanceColumn, row.initialBalance, 1);
}

RegisterRow registerRowOf(const Grid& grid, int gridRow)
{
    // Text that parseDayCount rejects, such as "2.3" or "-1", is read as 0 rather than refused.
    const auto count = [&](int col) { return parseDayCount(grid.text(gridRow, col)).value_or(0); };
    RegisterRow row;
    row.id = grid.text(gridRow, IdColumn).toLongLong();
    row.employeeId = grid.text(gridRow, EmployeeIdColumn).toLongLong();
    row.number = grid.text(gridRow, NumberColumn);
    row.name = grid.text(gridRow, NameColumn);
    row.department = grid.text(gridRow, DepartmentColumn);
    row.category = grid.text(gridRow, CategoryColumn);
    // 本月天数 and 本月结余 are read as plain numbers, without the day-count check.
    row.days = grid.number(gridRow, DaysColumn);
    for (int item = 1; item <= kItemCount; ++item)
        row.items[size_t(item - 1)] = count(itemGridColumn(item));
    row.balance = grid.number(gridRow, BalanceColumn);
    row.initialBalance = count(InitialBalanceColumn);
    return row;
}

void fillRegisterGrid(Grid& grid, const QList<RegisterRow>& rows)
{
    grid.beginUpdate();
    grid.setAllReadOnly(false);
    grid.clearRows();
    for (const RegisterRow& row : rows)
        showRegisterRow(grid, grid.addRow(), row);
    // The 合计 row goes in after the data rows, so totalsRow names it.
    addTotalsRow(grid);
    updateRegisterTotals(grid);
    protect(grid);
    grid.endUpdate();
}

void insertRegisterRows(Grid& grid, const QList<RegisterRow>& rows)
{
    grid.beginUpdate();
    // A 合计 row is added when missing, recognised by the text in 编号 of the last row; a grid holding
    // only the headings gets one.
    if (grid.rowCount() < 2 || grid.text(totalsRow(grid), NumberColumn) != u"合计")
        addTotalsRow(grid);
    for (const RegisterRow& row : rows) {
        // Each row goes in at the current 合计 position, which pushes 合计 down, so rows keep their
        // order: R1 and R2 added to header plus 合计 end as R1 at 1, R2 at 2, 合计 at 3.
        const int at = totalsRow(grid);
        grid.insertRow(at);
        showRegisterRow(grid, at, row);
    }
    updateRegisterTotals(grid);
    protect(grid);
    grid.endUpdate();
}

void updateRegisterTotals(Grid& grid)
{
    // Needs at least the header and the 合计 row.
    if (grid.rowCount() < 2)
        return;
    const int totals = totalsRow(grid);
    std::array<double, kRegisterColumns> sums{};
    // Sums each numeric column from 本月天数 through 初始结余 over rows 1 … totals-1; two employees with
    // 31 days give 62.0 under 本月天数.
    for (int row = 1; row < totals; ++row) {
        for (int col = DaysColumn; col < kRegisterColumns; ++col)
            sums[size_t(col)] += grid.number(row, col);
    }
    for (int col = DaysColumn; col < kRegisterColumns; ++col)
        grid.setNumber(totals, col, sums[size_t(col)], 1);
}

int registerRowCount(const Grid& grid)
{
    // The header and 合计 rows are not counted; a grid with the header only gives 0, not -1.
    return std::max(0, grid.rowCount() - 2);
}

bool isRegisterRow(const Grid& grid, int gridRow)
{
    return gridRow >= 1 && gridRow < grid.rowCount() - 1;
}

}  // namespace attendance
