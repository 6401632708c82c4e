/*
 * Lays out and fills the salary grid shared by the salary windows. buildSalaryGridHeader sets the
 * column count, the two heading rows, frozen columns, column types and widths from the item
 * headings. loadMonthlySalaryGrid replaces the rows with a month's salaries, sums each amount
 * column into a closing totals row, and leaves the grid read-only; fitAmountColumns then widens
 * amount columns to their text. loadEmployeeSalaryPage lays out a grid whose column count does not
 * match and loads one employee's latest month.
 */
#include "payroll/SalaryGrid.h"

#include "payroll/SalarySlots.h"
#include "ui/Grid.h"

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <array>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

using ui::Grid;

// Background of every second employee row.
const QColor kAlternateRow(231, 239, 231);

}  // namespace

bool buildSalaryGridHeader(Grid& grid)
{
    grid.beginUpdate();
    grid.clearRows();
    grid.setColumnCount(kSalaryGridColumns);
    grid.setFixedRows(kSalaryHeaderRows);
    grid.setFrozenColumns(4);

    const QStringList& headings = salaryFixedColumns();
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
        // Each fixed heading spans both heading rows.
        grid.mergeCells(0, col, 2, 1);
        grid.setColumnType(col, Grid::CellType::Text);
        // Columns 1 and 2 get 60; every other fixed column starts hidden at width 0.
        grid.setColumnWidth(col, col == 1 || col == 2 ? 60 : 0);
    }
    grid.setText(0, kNetPayColumn, u"实发合计"_s);
    grid.mergeCells(0, kNetPayColumn, 2, 1);
    grid.setColumnWidth(kNetPayColumn, 60);
    grid.setColumnType(kNetPayColumn, Grid::CellType::Number, 2);
    grid.setText(0, slotColumn(1), u"应发项目"_s);
    // In row 0, 应发项目 spans slots 1 … kLastEarningSlot and 应扣项目 the remaining slots up to
    // kSlotCount.
    grid.mergeCells(0, slotColumn(1), 1, kLastEarningSlot);
    grid.setText(0, slotColumn(kLastEarningSlot + 1), u"应扣项目"_s);
    grid.mergeCells(0, slotColumn(kLastEarningSlot + 1), 1, kSlotCount - kLastEarningSlot);

    const std::optional<QList<SalaryItemHeading>> items = salaryItemHeadings();
    // All false at first, so when the items cannot be read every slot column is hidden; index 0 is
    // unused.
    std::array<bool, kSlotCount + 1> inUse{};
    for (int slot = 1; items && slot <= items->size(); ++slot) {
        grid.setText(1, slotColumn(slot), items->at(slot - 1).name);
        inUse[slot] = items->at(slot - 1).inUse;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const int col = slotColumn(slot);
        if (isTextSlot(slot))
            grid.setColumnType(col, Grid::CellType::Text);
        else
            grid.setColumnType(col, Grid::CellType::Number, 2);
        grid.setColumnWidth(col, inUse[slot] ? 55 : 0);
    }
    // Both heading rows are blue across every column.
    for (int row = 0; row < kSalaryHeaderRows; ++row)
        for (int col = 0; col < kSalaryGridColumns; ++col)
            grid.setCellForeground(row, col, Qt::blue);
    grid.endUpdate();
    // The layout is complete either way; the result only reports whether item names and in-use
    // marks were read.
    return items.has_value();
}

void fitAmountColumns(Grid& grid, int onlyColumn)
{
    const QTableView* view = grid.view();
    const QFontMetrics metrics = view->fontMetrics();
    // What the cell leaves beside its text: the style's margin on either side and the grid line.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
    const int last = grid.rowCount();   // the totals row of a grid that has one reads as this row
    // Starts at the first slot column, so fixed columns before it are never measured.
    for (int col = slotColumn(1); col < std::min(grid.columnCount(), kSalaryGridColumns); ++col) {
        const int width = grid.columnWidth(col);
        // Skips non-amount columns, hidden columns, and every other column when onlyColumn is
        // given.
        if (!isSalaryAmountColumn(col) || width == 0 || (onlyColumn >= 0 && col != onlyColumn))
            continue;
        // Starting from the current width means a column only ever grows.
        int needed = width;
        qsizetype longest = 0;
        for (int row = kSalaryHeaderRows; row <= last; ++row) {
            const QString text = grid.text(row, col);
            // Amounts are digits, a point and a sign: a text two characters shorter than the
            // longest so far cannot be wider.
            if (text.size() + 1 < longest)
                continue;
            // With "18400.00" seen (8 characters), "12.00" (5) is skipped since 5 + 1 < 8, while a
            // 7-character text is still measured.
            longest = std::max(longest, text.size());
            needed = std::max(needed, metrics.horizontalAdvance(text) + margins);
        }
        if (needed > width)
            grid.setColumnWidth(col, needed);
    }
}

int loadMonthlySalaryGrid(Grid& grid, const QDate& month, const SalaryFilter& filter)
{
    grid.beginUpdate();
    // The whole-grid read-only mark is lifted while rows are written and set again at the end.
    grid.setAllReadOnly(false);
    grid.clearRows();
    // Amount columns are set back to numbers with two decimals before rows arrive.
    for (int col = slotColumn(1); col < kSalaryGridColumns; ++col) {
        if (isSalaryAmountColumn(col))
            grid.setColumnType(col, Grid::CellType::Number, 2);
    }

    const std::optional<QList<MonthlySalaryRow>> rows = monthlySalaryRows(month, filter);
    std::array<double, kSalaryGridColumns> sums{};
    int count = 0;
    // When the rows cannot be read this loop runs over an empty list.
    for (const MonthlySalaryRow& salary : rows.value_or(QList<MonthlySalaryRow>())) {
        const int row = grid.addRow();
        for (int col = 0; col < kSalaryGridColumns; ++col) {
            // A column with an amount gets a number and adds to its sum; any other column gets the
            // row's text, empty when it has none.
            if (const std::optional<double> amount = salary.amounts.value(col)) {
                grid.setNumber(row, col, *amount, 2);
                sums[col] += *amount;
            } else {
                grid.setText(row, col, salary.texts.value(col));
            }
        }
        // count starts at 0, so the second, fourth and later even-numbered rows are shaded.
        if (count % 2 == 1)
            grid.setRowBackground(row, kAlternateRow);
        ++count;
    }
    // Unreadable rows leave no totals row, and the grid ends read-only with -1.
    if (!rows) {
        grid.clearRows();
        grid.setAllReadOnly(true);
        grid.endUpdate();
        return -1;
    }

    // The totals row is added even for zero employees; its label goes in column 2.
    const int totals = grid.addRow();
    grid.setText(totals, 2, u"合计"_s);
    for (int col = slotColumn(1); col < kSalaryGridColumns; ++col) {
        if (isSalaryAmountColumn(col))
            grid.setNumber(totals, col, roundToCents(sums[col]), 2);
    }
    grid.setRowBackground(totals, Qt::yellow);
    for (int col = 0; col < kSalaryGridColumns; ++col)
        grid.setCellForeground(totals, col, Qt::red);
    // Fitted after the totals are written, so a wide total also widens its column.
    fitAmountColumns(grid);
    grid.setAllReadOnly(true);
    grid.endUpdate();
    return count;
}

int loadEmployeeSalaryPage(Grid& grid, const QString& number)
{
    // The header is rebuilt only when the column count differs from the salary layout.
    if (grid.columnCount() != kSalaryGridColumns)
        buildSalaryGridHeader(grid);
    const std::optional<QDate> month = latestSalaryMonth(number);
    if (!month || !month->isValid()) {
        grid.clearRows();
        // Unreadable months give -1; an invalid date gives 0 with only the headings.
        return month ? 0 : -1;
    }
    // Filters by employee number alone, for that employee's latest month.
    return loadMonthlySalaryGrid(grid, *month, {.employeeNumber = number});
}

}  // namespace payroll
