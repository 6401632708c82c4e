/*
 * Helpers that work on a Grid through its public calls: header setup with alternating row colours,
 * appearance from the workstation settings, sorting the data rows by one column, a check on the
 * use-order check boxes and filling a combo box from a table column. sortGridByColumn copies every
 * data row's texts into memory, orders row indices by a key built from the sort column's type,
 * then writes the rows back in the new order inside one beginUpdate/endUpdate pair.
 */
#include "ui/GridHelpers.h"

#include "data/DataHelpers.h"
#include "data/WorkstationSettings.h"
#include "platform/jet/JetConvert.h"
#include "platform/text/Collation.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <algorithm>
#include <numeric>
#include <vector>

namespace ui {

void setupGridHeader(Grid& grid, const QStringList& titles, const QList<int>& widths)
{
    // One bulk update wraps every change below, so the layout is applied once at the end.
    grid.beginUpdate();
    // Columns are added when there are more titles, never removed.
    if (grid.columnCount() < titles.size())
        grid.setColumnCount(int(titles.size()));
    const int columns = grid.columnCount();
    const int rows = grid.rowCount();
    // Titles go into row 0 only.
    for (int c = 0; c < titles.size(); ++c)
        grid.setText(0, c, titles[c]);
    for (int c = 0; c < widths.size() && c < columns; ++c)
        grid.setColumnWidth(c, widths[c]);

    const QColor white = data::windowsColour(16777215);
    const QColor greyGreen = data::windowsColour(15200231);
    // Alternating colours start at row 1 or the first data row: odd rows get white, even rows
    // greyGreen.
    for (int r = std::max(1, grid.fixedRows()); r < rows; ++r)
        grid.setRowBackground(r, r % 2 == 1 ? white : greyGreen);

    // Every row, header rows included, is centred in all columns but the last.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
            grid.setCellAlignment(r, c, Qt::AlignCenter);

    const QColor blue = data::windowsColour(16711680);
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = 0; c < columns; ++c)
            grid.setCellForeground(r, c, blue);

    // The whole grid, header and data rows, becomes read-only.
    grid.setRangeReadOnly(0, 0, rows - 1, columns - 1, true);
    grid.endUpdate();
}

void applyGridColours(Grid& grid, const GridAppearance& a)
{
    // The line style is clamped to the four Lines values; a row height of 0 or less, or an invalid
    // line colour, keeps the grid's current one.
    grid.setGridLines(Grid::Lines(std::clamp(a.lineStyle, 0, 3)));
    if (a.rowHeight > 0)
        grid.setRowHeight(a.rowHeight);
    grid.setHeaderColours(a.headerBackground, a.headerText);
    grid.setCellColours(a.cellBackground, a.cellText);
    grid.setSelectionColours(a.selectionBackground, a.selectionText);
    if (a.lineColour.isValid())
        grid.setGridLineColour(a.lineColour);
}

GridAppearance workstationAppearance()
{
    const data::WorkstationSettings& s = data::WorkstationSettings::current();
    return {s.gridLineStyle(), s.rowHeight(), s.headerBackground(), s.headerText(), s.cellBackground(), s.cellText(),
            s.selectionBackground(), s.selectionText(), s.gridLineColour()};
}

void applyGridColours(Grid& grid)
{
    applyGridColours(grid, workstationAppearance());
}

namespace {

struct SortKey {
    double number = 0;
    jet::DateTime date;
    QByteArray textKey;   // Chinese sort key
};

jet::DateTime clampedDate(const QString& text)
{
    // Dates are clamped to years 100..9999; text that does not parse sorts as the first date,
    // before every valid one.
    static const jet::DateTime first{QDate(100, 1, 1), 0};
    static const jet::DateTime last{QDate(9999, 12, 31), 0};
    const auto parsed = jet::parseDate(text);
    if (!parsed || !parsed->date.isValid())
        return first;
    return std::clamp(*parsed, first, last);
}

}  // namespace

void sortGridByColumn(Grid& grid, int column, bool ascending)
{
    const int first = grid.fixedRows();
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    // Nothing to order with fewer than two data rows.
    if (column < 0 || column >= columns || rows - first < 2)
        return;
    const int count = rows - first;
    const Grid::CellType type = grid.columnType(column);

    std::vector<QStringList> texts(static_cast<size_t>(count));
    std::vector<SortKey> keys(static_cast<size_t>(count));
    // Every row is copied before writing, since rows are rewritten in place; only the key matching
    // the column type is filled.
    for (int i = 0; i < count; ++i) {
        QStringList& row = texts[size_t(i)];
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(grid.text(first + i, c));
        const QString& t = row[column];
        SortKey& k = keys[size_t(i)];
        if (type == Grid::CellType::Number)
            k.number = jet::val(t);
        else if (type == Grid::CellType::Date)
            k.date = clampedDate(t);
        else
            k.textKey = text::chineseSortKey(t);
    }

    auto keyLess = [&](int a, int b) {
        const SortKey& x = keys[size_t(a)];
        const SortKey& y = keys[size_t(b)];
        switch (type) {
        case Grid::CellType::Number:
            // E.g. 1.00000005 and 1.0 are each not less than the other, so they are equal keys and
            // fall to the tie-break.
            return x.number < y.number - 1e-7;   // values within 1e-7 are equal
        case Grid::CellType::Date:
            return x.date < y.date;
        default:
            return x.textKey < y.textKey;
        }
    };
    auto keyEqual = [&](int a, int b) { return !keyLess(a, b) && !keyLess(b, a); };
    // Equal keys are ordered by the rest of the row, so that the order of ties does not depend on
    // the order before: descending is then exactly ascending reversed, and sorting again changes nothing.
    auto rowLess = [&](int a, int b) {
        if (!keyEqual(a, b))
            return keyLess(a, b);
        for (int c = 0; c < columns; ++c) {
            if (c == column)
                continue;
            const QString& x = texts[size_t(a)][c];
            const QString& y = texts[size_t(b)][c];
            if (x != y)
                return x.toUtf8() < y.toUtf8();
        }
        return false;
    };

    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), rowLess);
    // Descending is the ascending order reversed, which the full-row tie-break keeps
    // deterministic.
    if (!ascending)
        std::reverse(order.begin(), order.end());

    const QString checked = QStringLiteral("真");
    grid.beginUpdate();
    for (int i = 0; i < count; ++i) {
        const QStringList& row = texts[size_t(order[size_t(i)])];
        for (int c = 0; c < columns; ++c) {
            // Check boxes are written by comparing with 真, so any other text writes them
            // unchecked; the cell type is taken at the row's new position.
            if (grid.cellType(first + i, c) == Grid::CellType::CheckBox)
                grid.setChecked(first + i, c, row[c] == checked);
            else
                grid.setText(first + i, c, row[c]);
        }
    }
    grid.endUpdate();
}

// Column 1 check boxes must form an unbroken run from row 1: when the current row is checked,
// every row above it must be checked; when unchecked, none below it up to `rows` may be. E.g. rows
// 1..3 checked and row 2 unchecked leaves row 3 checked below, so row 2 is checked again and false
// is returned.
bool checkUseOrder(Grid& grid, int rows)
{
    const int current = grid.currentRow();
    // No current data row: nothing to check.
    if (current < 1 || current >= grid.rowCount())
        return true;
    // `rows` is limited to the last row.
    rows = std::min(rows, grid.rowCount() - 1);
    const bool checked = grid.isChecked(current, 1);
    bool gap = false;
    if (checked) {
        for (int r = 1; r < current && !gap; ++r)
            gap = !grid.isChecked(r, 1);
    } else {
        for (int r = current + 1; r <= rows && !gap; ++r)
            gap = grid.isChecked(r, 1);
    }
    if (!gap)
        return true;
    Messages::information(&grid, QStringLiteral("使用顺序必须从首行开始,且中间不能有间隔。"),
                          QStringLiteral("温馨提示"));
    grid.setChecked(current, 1, !checked);
    return false;
}

void fillCombo(QComboBox& combo, const QString& table, const QString& column, const QString& where)
{
    // Cleared first, so the combo holds only the values just read.
    combo.clear();
    combo.addItems(data::firstFieldValues(table, column, where));
}

}  // namespace ui
