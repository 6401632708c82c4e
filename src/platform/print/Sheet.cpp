/*
 * Holds a printable table as a row-major vector of cells with per-row heights, per-column widths,
 * a list of merged ranges and page set-up, and turns it into pages. Every change of shape goes
 * through resize, which clamps the counts, rebuilds or extends the cell vector and trims merges
 * and heading rows; insertRows, insertColumns and copyRows grow the table through it first and
 * then shift or copy cells into place. Each change to the merge list calls mergesChanged, which
 * drops the per-row merge index that mergedRange and rowUnitEnd rebuild lazily. paint asks
 * paginate for column groups and row lists on the device's own layout; paintPage then places each
 * page in 0.1 mm units, hands each visible block to paintCell and draws the collected border lines
 * last.
 */
#include "platform/print/Sheet.h"

#include "platform/print/CellText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace print {

namespace {

// Beyond these a template is taken for a broken file rather than a table.
constexpr int maxRows = Sheet::kMaxRows;
// Both caps are applied by clamping in resize, so a larger request gives a smaller table; only
// copyRows checks the row cap first and refuses.
constexpr int maxColumns = 1000;

}  // namespace

// Negative counts become 0; resize then clamps to the caps and gives every cell the default style.
Sheet::Sheet(int rows, int columns)
{
    resize(std::max(0, rows), std::max(0, columns));
}

// ---- shape -----------------------------------------------------------------------------------

Sheet::Cell* Sheet::cellAt(int row, int col)
{
    // Row-major index: in a 3-column sheet, cell (2, 3) sits at (2-1)*3 + (3-1) = 5. Coordinates
    // outside the table give nullptr, which is how every setter ignores them.
    return valid(row, col) ? &m_cells[size_t(row - 1) * size_t(m_columns) + size_t(col - 1)] : nullptr;
}

const Sheet::Cell* Sheet::cellAt(int row, int col) const
{
    return valid(row, col) ? &m_cells[size_t(row - 1) * size_t(m_columns) + size_t(col - 1)] : nullptr;
}

// Only clamps each edge, so a range wholly outside the table comes back inverted: on 5 rows, rows
// 7..9 give top 7, bottom 5, and loops over it run zero times.
Range Sheet::clipped(const Range& range) const
{
    return {std::max(1, range.top), std::max(1, range.left), std::min(m_rows, range.bottom),
            std::min(m_columns, range.right)};
}

// cellAt is dereferenced unchecked; clipped keeps every visited coordinate inside the table.
template <typename F>
void Sheet::forRange(const Range& range, F f)
{
    const Range r = clipped(range);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col)
            f(row, col, *cellAt(row, col));
}

void Sheet::resize(int rows, int columns)
{
    rows = std::clamp(rows, 0, maxRows);
    columns = std::clamp(columns, 0, maxColumns);
    // Same shape: merges, headings and the merge index stay as they are.
    if (rows == m_rows && columns == m_columns)
        return;
    // With the width unchanged, row-major storage puts new rows at the vector's end, so no cell
    // moves and no merge can reach the new rows, which is why the merge index is kept.
    if (columns == m_columns && rows > m_rows) {
        // Rows added at the end (cards, slips): the cells in place stay where they are.
        m_cells.resize(size_t(rows) * size_t(columns), Cell{{}, {}, m_defaultStyle});
        m_rowHeights.resize(size_t(rows), m_defaultRowHeight);
        m_rows = rows;
        return;
    }
    // cellAt still reads the old m_cells, m_rows and m_columns here, so it returns the old cell
    // wherever one existed.
    std::vector<Cell> cells;
    cells.reserve(size_t(rows) * size_t(columns));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (const Cell* old = cellAt(r, c)) {
                cells.push_back(*old);
            } else {
                Cell cell;
                // Widening row 2 from 3 to 5 columns copies (2,1)..(2,3), then (2,4) takes (2,3)'s
                // style and (2,5) takes (2,4)'s. New rows, and column 1 of any row, take the
                // default style.
                if (r <= m_rows && c > 1)
                    cell.style = cells.back().style;   // a new column continues its row's look
                else
                    cell.style = m_defaultStyle;
                cells.push_back(cell);
            }
        }
    }
    m_cells = std::move(cells);
    // Surviving rows and columns keep their sizes; vector::resize drops entries past the end or
    // appends defaults.
    m_rowHeights.resize(size_t(rows), m_defaultRowHeight);
    m_columnWidths.resize(size_t(columns), m_defaultColumnWidth);
    m_rows = rows;
    m_columns = columns;

    // Merges are clipped to the new shape; one cut down to a single cell or to nothing is dropped.
    QList<Range> kept;
    for (Range m : std::as_const(m_merges)) {
        m = clipped(m);
        if (m.top <= m.bottom && m.left <= m.right && (m.top != m.bottom || m.left != m.right))
            kept.append(m);
    }
    m_merges = kept;
    mergesChanged();
    // Heading rows starting past the new end are cleared; ones only running past it are cut at the
    // last row.
    if (m_headingFirst > m_rows)
        m_headingFirst = m_headingLast = 0;
    else
        m_headingLast = std::min(m_headingLast, m_rows);
}

void Sheet::setRowCount(int rows)
{
    resize(rows, m_columns);
}

void Sheet::setColumnCount(int columns)
{
    resize(m_rows, columns);
}

int Sheet::appendRows(int count)
{
    // Taken before resizing, so when the row cap stops the growth the returned row can lie past
    // the table.
    const int first = m_rows + 1;
    resize(m_rows + std::max(0, count), m_columns);
    return first;
}

int Sheet::appendColumns(int count)
{
    const int first = m_columns + 1;
    resize(m_rows, m_columns + std::max(0, count));
    return first;
}

void Sheet::insertRows(int before, int count)
{
    // before = m_rows + 1 inserts after the last row.
    if (count <= 0 || before < 1 || before > m_rows + 1)
        return;
    const int oldRows = m_rows;
    resize(m_rows + count, m_columns);
    // If the cap kept the table from growing by the full count, return without shifting; whatever
    // rows resize appended stay at the end.
    if (m_rows != oldRows + count)
        return;
    // Shift the rows below down over the new ones, then give the gap fresh cells.
    for (int r = oldRows; r >= before; --r) {
        for (int c = 1; c <= m_columns; ++c)
            *cellAt(r + count, c) = *cellAt(r, c);
        m_rowHeights[size_t(r + count - 1)] = m_rowHeights[size_t(r - 1)];
    }
    for (int r = before; r < before + count; ++r) {
        for (int c = 1; c <= m_columns; ++c)
            *cellAt(r, c) = Cell{{}, {}, m_defaultStyle};
        m_rowHeights[size_t(r - 1)] = m_defaultRowHeight;
    }
    // A merge at or below the insertion moves down whole; one that starts above and reaches into
    // it stretches over the new rows, so merge 1..3 with before = 2, count = 2 becomes 1..5.
    for (Range& m : m_merges) {
        if (m.top >= before) {
            m.top += count;
            m.bottom += count;
        } else if (m.bottom >= before) {
            m.bottom += count;
        }
    }
    mergesChanged();
    // Heading rows follow the same rule as merges.
    if (m_headingFirst >= before) {
        m_headingFirst += count;
        m_headingLast += count;
    } else if (m_headingFirst > 0 && m_headingLast >= before) {
        m_headingLast += count;
    }
}

void Sheet::insertColumns(int before, int count)
{
    if (count <= 0 || before < 1 || before > m_columns + 1)
        return;
    const int oldColumns = m_columns;
    resize(m_rows, m_columns + count);
    if (m_columns != oldColumns + count)
        return;
    // Per row: shift right from the right end, then fill the gap.
    for (int r = 1; r <= m_rows; ++r) {
        for (int c = oldColumns; c >= before; --c)
            *cellAt(r, c + count) = *cellAt(r, c);
        // New cells take the style of the cell left of the gap; an insert at column 1 takes the
        // style of the old first column, now at before + count.
        const CellStyle look = before > 1 ? cellAt(r, before - 1)->style : cellAt(r, before + count)->style;
        for (int c = before; c < before + count; ++c)
            *cellAt(r, c) = Cell{{}, {}, look};
    }
    for (int c = oldColumns; c >= before; --c)
        m_columnWidths[size_t(c + count - 1)] = m_columnWidths[size_t(c - 1)];
    for (int c = before; c < before + count; ++c)
        m_columnWidths[size_t(c - 1)] = m_defaultColumnWidth;
    // Invalidating before the adjustment is enough because the index is rebuilt only at the next
    // lookup.
    mergesChanged();
    for (Range& m : m_merges) {
        if (m.left >= before) {
            m.left += count;
            m.right += count;
        } else if (m.right >= before) {
            m.right += count;
        }
    }
}

int Sheet::copyRows(int first, int last, int times)
{
    if (first < 1 || last < first || last > m_rows || times < 1)
        return 0;
    const int height = last - first + 1;
    const int start = m_rows + 1;
    // Checked before anything changes, so a copy that would pass kMaxRows is refused whole: 99990
    // rows plus 5 rows × 3 times = 100005 returns 0.
    if (long(m_rows) + long(height) * times > maxRows)
        return 0;
    // Only merges lying wholly inside the block are copied; one crossing first or last gets no
    // copy.
    QList<Range> blockMerges;
    for (const Range& m : std::as_const(m_merges))
        if (m.top >= first && m.bottom <= last)
            blockMerges.append(m);
    resize(m_rows + height * times, m_columns);
    for (int t = 0; t < times; ++t) {
        // Rows 3..4 of a 10-row sheet copied twice: start = 11, height = 2; t = 0 gives offset 8
        // (rows 3, 4 → 11, 12), t = 1 gives offset 10 (→ 13, 14).
        const int offset = start + t * height - first;
        for (int r = first; r <= last; ++r) {
            for (int c = 1; c <= m_columns; ++c)
                *cellAt(r + offset, c) = *cellAt(r, c);
            m_rowHeights[size_t(r + offset - 1)] = m_rowHeights[size_t(r - 1)];
        }
        for (const Range& m : std::as_const(blockMerges))
            m_merges.append({m.top + offset, m.left, m.bottom + offset, m.right});
    }
    mergesChanged();
    return start;
}

// ---- content ---------------------------------------------------------------------------------

void Sheet::setText(int row, int col, const QString& text)
{
    if (Cell* cell = cellAt(row, col))
        cell->text = text;
}

QString Sheet::text(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->text : QString();
}

bool Sheet::setPicture(int row, int col, const QByteArray& bytes)
{
    // The header tells the format; the pixels are read only when the cell is painted.
    QBuffer buffer;
    buffer.setData(bytes);
    // canRead looks at the header only, so bytes with a good header and broken pixels are taken
    // and later draw nothing. Empty bytes are refused here; a null QImage through the other
    // overload clears the picture.
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly) || !QImageReader(&buffer).canRead())
        return false;
    if (Cell* cell = cellAt(row, col))
        cell->picture = bytes;
    return true;
}

void Sheet::setPicture(int row, int col, const QImage& picture)
{
    Cell* cell = cellAt(row, col);
    if (!cell)
        return;
    QByteArray bytes;
    // A null image leaves bytes empty, which clears the cell's picture.
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    cell->picture = bytes;
}

QImage Sheet::picture(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    // Decodes on every call; nothing decoded is kept in the cell.
    return cell ? QImage::fromData(cell->picture) : QImage();
}

QByteArray Sheet::pictureBytes(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->picture : QByteArray();
}

void Sheet::merge(const Range& range)
{
    const Range r = clipped(range);
    if (r.top > r.bottom || r.left > r.right)
        return;
    // Unmerging the clipped range removes every merge it overlaps, so a range that clips to a
    // single cell only unmerges.
    unmerge(r);
    if (r.top != r.bottom || r.left != r.right)
        m_merges.append(r);
    mergesChanged();
}

void Sheet::unmerge(const Range& range)
{
    m_merges.removeIf([&](const Range& m) {
        // Two rectangles overlap when they overlap on both axes; edges are inclusive, so sharing
        // one cell counts.
        return m.left <= range.right && m.right >= range.left && m.top <= range.bottom && m.bottom >= range.top;
    });
    mergesChanged();
}

const std::vector<int>& Sheet::mergesOnRow(int row) const
{
    static const std::vector<int> none;
    // Rebuilt on the first lookup after mergesChanged; sized m_rows + 1 so a 1-based row indexes
    // it directly, slot 0 staying empty.
    if (!m_rowMergesValid) {
        // Which merges cross each row, so that looking a cell up does not walk every merge.
        m_rowMerges.assign(size_t(m_rows) + 1, {});
        for (int i = 0; i < m_merges.size(); ++i)
            for (int r = m_merges[i].top; r <= m_merges[i].bottom && r <= m_rows; ++r)
                m_rowMerges[size_t(r)].push_back(i);
        m_rowMergesValid = true;
    }
    // Rows beyond the index, such as rows added by resize's fast path, get the empty list.
    return row >= 1 && size_t(row) < m_rowMerges.size() ? m_rowMerges[size_t(row)] : none;
}

Range Sheet::mergedRange(int row, int col) const
{
    // Only merges crossing this row are tested; a cell in no merge is its own 1×1 block.
    for (int i : mergesOnRow(row))
        if (m_merges[i].contains(row, col))
            return m_merges[i];
    return Range::cell(row, col);
}

// ---- sizes -----------------------------------------------------------------------------------

void Sheet::setRowHeight(int row, int height)
{
    // Negative heights become 0; rows outside the table are ignored.
    if (row >= 1 && row <= m_rows)
        m_rowHeights[size_t(row - 1)] = std::max(0, height);
}

void Sheet::setRowHeights(int first, int last, int height)
{
    for (int r = std::max(1, first); r <= std::min(last, m_rows); ++r)
        setRowHeight(r, height);
}

int Sheet::rowHeight(int row) const
{
    return row >= 1 && row <= m_rows ? m_rowHeights[size_t(row - 1)] : 0;
}

void Sheet::setColumnWidth(int col, int width)
{
    if (col >= 1 && col <= m_columns)
        m_columnWidths[size_t(col - 1)] = std::max(0, width);
}

int Sheet::columnWidth(int col) const
{
    return col >= 1 && col <= m_columns ? m_columnWidths[size_t(col - 1)] : 0;
}

// The sum of all column widths in 0.1 mm, which paginate compares with the room's width to decide
// scaling.
int Sheet::totalWidth() const
{
    int total = 0;
    for (int w : m_columnWidths)
        total += w;
    return total;
}

// ---- styles ----------------------------------------------------------------------------------

void Sheet::setFont(const Range& range, const QString& family, double size, bool bold, bool italic)
{
    forRange(range, [&](int, int, Cell& cell) {
        cell.style.fontFamily = family;
        cell.style.fontSize = size;
        cell.style.bold = bold;
        cell.style.italic = italic;
    });
}

void Sheet::setAlignment(const Range& range, Qt::Alignment alignment)
{
    // AlignVertical_Mask covers top, bottom, vertical centre and baseline; with none of them set,
    // AlignVCenter is added so a style always holds a vertical part.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    forRange(range, [&](int, int, Cell& cell) { cell.style.alignment = alignment; });
}

void Sheet::setWrap(const Range& range, bool wrap)
{
    forRange(range, [&](int, int, Cell& cell) { cell.style.wrap = wrap; });
}

void Sheet::setBorders(const Range& range, unsigned borders)
{
    // Bits outside AllBorders are masked off.
    forRange(range, [&](int, int, Cell& cell) { cell.style.borders = borders & AllBorders; });
}

void Sheet::setOutline(const Range& range)
{
    // Rows and columns are compared with the unclipped range, so an edge lying outside the table
    // gets no line; bits are only added, so the cells' other borders stay.
    forRange(range, [&](int row, int col, Cell& cell) {
        if (row == range.top)
            cell.style.borders |= TopBorder;
        if (row == range.bottom)
            cell.style.borders |= BottomBorder;
        if (col == range.left)
            cell.style.borders |= LeftBorder;
        if (col == range.right)
            cell.style.borders |= RightBorder;
    });
}

void Sheet::setStyle(const Range& range, const CellStyle& style)
{
    forRange(range, [&](int, int, Cell& cell) { cell.style = style; });
}

CellStyle Sheet::style(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->style : m_defaultStyle;
}

void Sheet::setHeadingRows(int first, int last)
{
    // An invalid request clears the heading rows rather than keeping the old ones.
    if (first < 1 || last < first || first > m_rows) {
        m_headingFirst = m_headingLast = 0;
        return;
    }
    m_headingFirst = first;
    m_headingLast = std::min(last, m_rows);
}

// ---- page set-up -----------------------------------------------------------------------------

bool Sheet::setPaper(int index)
{
    // Accepts exactly the enum's positions, A3 = 0 through Kai32 = 7.
    if (index < int(Paper::A3) || index > int(Paper::Kai32))
        return false;
    m_paper = Paper(index);
    return true;
}

bool Sheet::setPaper(const QString& name)
{
    return paperFromName(name, &m_paper);
}

void Sheet::setMargins(int left, int top, int right, int bottom)
{
    m_margins[0] = std::max(0, left);
    m_margins[1] = std::max(0, top);
    m_margins[2] = std::max(0, right);
    m_margins[3] = std::max(0, bottom);
}

QPageLayout Sheet::pageLayout() const
{
    // Margins that do not fit the paper are not taken at all by QPageLayout, so clamp them here.
    QPageLayout layout(pageSize(m_paper), m_orientation, QMarginsF(), QPageLayout::Millimeter);
    // Margins are stored in 0.1 mm, hence the division by 10. Each is capped at half the paper's
    // side less 1 mm, so opposite margins leave at least 2 mm: on a paper 100 mm wide a 60 mm left
    // margin becomes 49 mm.
    const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size();
    const double left = std::min(m_margins[0] / 10.0, size.width() / 2 - 1);
    const double right = std::min(m_margins[2] / 10.0, size.width() / 2 - 1);
    const double top = std::min(m_margins[1] / 10.0, size.height() / 2 - 1);
    const double bottom = std::min(m_margins[3] / 10.0, size.height() / 2 - 1);
    layout.setMargins(QMarginsF(left, top, right, bottom));
    return layout;
}

int Sheet::printableWidth() const
{
    // paintRect is the paper less margins in millimetres; ×10 and rounding give 0.1 mm.
    return int(std::lround(pageLayout().paintRect(QPageLayout::Millimeter).width() * 10));
}

int Sheet::printableHeight() const
{
    return int(std::lround(pageLayout().paintRect(QPageLayout::Millimeter).height() * 10));
}

// ---- pages -----------------------------------------------------------------------------------

int Sheet::rowUnitEnd(int row) const
{
    // Rows tied together by merges must share a page. Starting at row, the end grows to the bottom
    // of any merge crossing the current end until none reaches further: merges 3..5 and 4..9 take
    // a unit from 3 to 5, then to 9. Checking merges at the end is enough, since a merge starting
    // inside the unit that runs past the end also crosses it.
    int end = row;
    for (bool grew = true; grew;) {
        grew = false;
        for (int i : mergesOnRow(end)) {
            const Range& m = m_merges[i];
            if (m.bottom > end && m.bottom >= row) {
                end = m.bottom;
                grew = true;
            }
        }
    }
    return std::min(end, m_rows);
}

void Sheet::setPageBreakBefore(int row)
{
    const auto at = std::lower_bound(m_pageBreaks.begin(), m_pageBreaks.end(), row);
    // Inserting at lower_bound keeps the list sorted and free of duplicates, which paginate's
    // binary_search needs.
    if (at == m_pageBreaks.end() || *at != row)
        m_pageBreaks.insert(at, row);
}

std::vector<Sheet::Page> Sheet::paginate(double width, double height, double* scale) const
{
    std::vector<Page> pages;
    double s = 1;
    const int total = totalWidth();
    // Scaling only shrinks: a total of 3000 in a room of 1800 gives s = 0.6, and the room is then
    // measured in sheet units as 1800 / 0.6 = 3000, so all columns fit one group. The 1e-6 keeps
    // an exact fit from failing through rounding.
    if (m_scaleToFit && total > width && width > 0)
        s = width / total;
    if (scale)
        *scale = s;
    if (m_rows == 0 || m_columns == 0)
        return pages;
    const double roomWidth = width / s + 1e-6;
    const double roomHeight = height / s + 1e-6;

    QList<std::pair<int, int>> columnGroups;
    // Greedy: each group takes at least one column, even one wider than the room, then adds
    // columns while they fit. Widths 250, 250, 250 in a room of 600 give groups 1..2 and 3..3.
    for (int c = 1; c <= m_columns;) {
        const int start = c;
        double used = columnWidth(c++);
        while (c <= m_columns && used + columnWidth(c) <= roomWidth)
            used += columnWidth(c++);
        columnGroups.append({start, c - 1});
    }

    const bool heading = m_headingFirst >= 1 && m_headingLast >= m_headingFirst;
    double headingHeight = 0;
    for (int h = m_headingFirst; heading && h <= m_headingLast; ++h)
        headingHeight += rowHeight(h);

    QList<QList<int>> rowPages;
    QList<int> current;
    double used = 0;
    int placed = 0;   // units on the page besides repeated heading rows
    int row = 1;
    auto startPage = [&] {
        current.clear();
        used = 0;
        placed = 0;
        // Headings repeat only from the second page on, and only once the flow has passed them;
        // the first page prints them in their own place.
        if (!rowPages.isEmpty() && heading && row > m_headingLast) {
            for (int h = m_headingFirst; h <= m_headingLast; ++h)
                current.append(h);
            used = headingHeight;
        }
    };
    startPage();
    while (row <= m_rows) {
        const int end = rowUnitEnd(row);
        double unitHeight = 0;
        for (int r = row; r <= end; ++r)
            unitHeight += rowHeight(r);
        const bool breakHere = std::binary_search(m_pageBreaks.cbegin(), m_pageBreaks.cend(), row);
        // Requiring placed > 0 puts a unit taller than a page, or a break at a page's first unit,
        // on that page instead of looping forever.
        if (placed > 0 && (used + unitHeight > roomHeight || breakHere)) {
            // Heading rows at the foot of a page would head nothing: move them to the next one.
            if (heading && row == m_headingLast + 1 && current.size() > m_headingLast - m_headingFirst + 1
                && current.last() == m_headingLast && current.first() < m_headingFirst) {
                current.resize(current.size() - (m_headingLast - m_headingFirst + 1));
                // Rewinding row makes the heading rows start the next page as ordinary rows; since
                // row is not past m_headingLast there, startPage does not repeat them as well.
                row = m_headingFirst;
            }
            rowPages.append(current);
            startPage();
            // The same row is tried again on the fresh page.
            continue;
        }
        for (int r = row; r <= end; ++r)
            current.append(r);
        used += unitHeight;
        ++placed;
        row = end + 1;
    }
    if (placed > 0)
        rowPages.append(current);

    // Pages run column group by column group: 2 groups and 3 row pages give (g1,p1), (g1,p2),
    // (g1,p3), (g2,p1), …
    for (const auto& [first, last] : std::as_const(columnGroups))
        for (const QList<int>& rows : std::as_const(rowPages))
            pages.push_back({first, last, rows});
    return pages;
}

int Sheet::pageCount() const
{
    const QRectF room = pageLayout().paintRect(QPageLayout::Millimeter);
    // Uses the sheet's own layout, so it can differ from what paint gives after the preview
    // changes the device's layout.
    return int(paginate(room.width() * 10, room.height() * 10).size());
}

void Sheet::paint(QPainter& painter, QPagedPaintDevice& device)
{
    const QRectF room = device.pageLayout().paintRect(QPageLayout::Millimeter);
    double scale = 1;
    const std::vector<Page> pages = paginate(room.width() * 10, room.height() * 10, &scale);
    // Painter coordinates start at the top-left of the room inside the margins, in device pixels.
    const double pixelsPerUnit = device.logicalDpiX() / 254.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        // save and restore keep the scale from piling up from page to page.
        painter.save();
        painter.scale(pixelsPerUnit * scale, pixelsPerUnit * scale);
        paintPage(painter, pages[i]);
        painter.restore();
    }
}

void Sheet::paintRows(QPainter& painter, int first, int last) const
{
    // All columns, with rows clipped to the table; nothing is painted when no row or column is
    // left.
    Page page{1, m_columns, {}};
    for (int row = std::max(1, first); row <= std::min(last, m_rows); ++row)
        page.rows.append(row);
    if (m_columns > 0 && !page.rows.isEmpty())
        paintPage(painter, page);
}

void Sheet::paintPage(QPainter& painter, const Page& page) const
{
    QHash<int, double> x;   // left edge of each column of the page
    double left = 0;
    for (int c = page.firstColumn; c <= page.lastColumn; ++c) {
        x[c] = left;
        left += columnWidth(c);
    }
    QHash<int, double> y;
    double top = 0;
    for (int r : page.rows) {
        if (!y.contains(r))
            y[r] = top;
        top += rowHeight(r);
    }

    struct Line {
        QPointF from;
        QPointF to;
    };
    QList<Line> lines;
    // Top-left corners of merged blocks already painted, so no other cell paints the same block
    // again.
    QList<std::pair<int, int>> drawn;
    for (int r : page.rows) {
        for (int c = page.firstColumn; c <= page.lastColumn; ++c) {
            const Range block = mergedRange(r, c);
            // The part of the block this page shows.
            Range shown{r, std::max(block.left, page.firstColumn), r, std::min(block.right, page.lastColumn)};
            for (int b = block.top; b <= block.bottom; ++b) {
                if (y.contains(b)) {
                    shown.top = std::min(shown.top, b);
                    shown.bottom = std::max(shown.bottom, b);
                }
            }
            // Only the cell at the shown part's top-left paints it; the block's other cells skip.
            if (shown.top != r || shown.left != c || drawn.contains(std::pair{block.top, block.left}))
                continue;
            if (block.top != block.bottom || block.left != block.right)
                drawn.append({block.top, block.left});

            double height = 0;
            for (int b = shown.top; b <= shown.bottom; ++b)
                height += rowHeight(b);
            const double right = x[shown.right] + columnWidth(shown.right);
            const QRectF rect(x[shown.left], y[shown.top], right - x[shown.left], height);
            paintCell(painter, block, rect);

            // Each cell on the block's edge says whether its part of that edge gets a line.
            for (int cc = shown.left; cc <= shown.right; ++cc) {
                const double x0 = x[cc];
                const double x1 = x0 + columnWidth(cc);
                if (style(shown.top, cc).borders & TopBorder)
                    lines.append({{x0, rect.top()}, {x1, rect.top()}});
                if (style(shown.bottom, cc).borders & BottomBorder)
                    lines.append({{x0, rect.bottom()}, {x1, rect.bottom()}});
            }
            for (int rr = shown.top; rr <= shown.bottom; ++rr) {
                const double y0 = y[rr];
                const double y1 = y0 + rowHeight(rr);
                if (style(rr, shown.left).borders & LeftBorder)
                    lines.append({{rect.left(), y0}, {rect.left(), y1}});
                if (style(rr, shown.right).borders & RightBorder)
                    lines.append({{rect.right(), y0}, {rect.right(), y1}});
            }
        }
    }

    // Drawn after every cell so no picture covers a line; the square cap closes corners where
    // horizontal and vertical lines meet.
    QPen pen(Qt::black, 2.0);   // 0.2 mm
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const Line& line : std::as_const(lines))
        painter.drawLine(line.from, line.to);
}

namespace {

// Decodes the picture for this one drawing, at no more pixels than the device shows of it.
void paintPicture(QPainter& painter, const QByteArray& bytes, const QRectF& room)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize own = reader.size();
    if (own.isEmpty())
        return;
    // Scaled to fit the room with its aspect kept, then centred in it.
    QRectF target(QPointF(), QSizeF(own).scaled(room.size(), Qt::KeepAspectRatio));
    target.moveCenter(room.center());
    // mapRect gives the target's size in device pixels; the reader decodes at that size only when
    // it is smaller than the image on both sides, so a large photo in a small cell is never
    // decoded at full size and a small one is not enlarged while decoding.
    const QSize onDevice = painter.transform().mapRect(target).size().toSize();
    if (onDevice.width() > 0 && onDevice.height() > 0 && onDevice.width() < own.width()
        && onDevice.height() < own.height())
        reader.setScaledSize(onDevice);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

}  // namespace

void Sheet::paintCell(QPainter& painter, const Range& block, const QRectF& rect) const
{
    // Content and style come from the block's top-left cell; the other cells of a merge are not
    // drawn.
    const Cell* cell = cellAt(block.top, block.left);
    if (!cell || rect.isEmpty())
        return;
    painter.save();
    // IntersectClip keeps any clip the caller set and also keeps picture and text inside the cell.
    painter.setClipRect(rect, Qt::IntersectClip);
    if (!cell->picture.isEmpty())
        paintPicture(painter, cell->picture, rect.adjusted(5, 5, -5, -5));
    if (!cell->text.isEmpty()) {
        const CellStyle& look = cell->style;
        QFont font(resolveFontFamily(look.fontFamily));
        // The painter is scaled to 0.1 mm units, so the size in points is taken back by that scale.
        const double dpi = painter.device()->logicalDpiY();
        // 10.5 pt at a logical dpi of 1200 becomes 10.5 × 254 / 1200 ≈ 2.22, which the painter's
        // scale of 1200 / 254 per unit brings back to 10.5 pt on the device; sizes at or below
        // zero are raised to 0.1.
        font.setPointSizeF(std::max(0.1, look.fontSize) * 254.0 / dpi);
        font.setBold(look.bold);
        font.setItalic(look.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        // Shaped variants (Noto CJK's proportional digits) have no code point of their own, and a
        // PDF's text would lose them.
        font.setStyleStrategy(QFont::PreferNoShaping);
        painter.setPen(Qt::black);
        const double pad = m_padding;
        // Full padding at the sides and half above and below: the default 10 gives 1 mm and 0.5
        // mm.
        drawCellText(painter, {cell->text, font, look.fontSize, look.alignment, look.wrap}, rect,
                     QMarginsF(pad, pad / 2, pad, pad / 2));
    }
    painter.restore();
}

}  // namespace print
