/*
 * Holds a grid's cells for Qt views. Without a row source, all cells sit in one row-major vector.
 * With one, only the header cells are held and data rows are read from the source in blocks the
 * first time they are touched. Every cell access goes through rowCells, so reading a cell can
 * trigger a read from the source. Edits the source cannot follow first read all rows and drop the
 * source. Changes reach the views through cellChanged and beginStructure: they signal at once, or,
 * between beginBulk and endBulk, collect a dirty rectangle or one model reset. Totals-row sums are
 * cached in m_sums until m_sumsValid is cleared.
 */
#include "ui/GridModel.h"

#include "ui/GridRowSource.h"

#include "platform/jet/JetConvert.h"

#include <QBrush>
#include <algorithm>

namespace ui {

namespace {
const QString kChecked = QStringLiteral("真");
const QString kUnchecked = QStringLiteral("假");
const QString kEmpty;
}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The model starts with one header row and no columns, so this allocates no cells until resize
    // adds columns.
    m_cells.resize(size_t(m_rows) * size_t(m_cols));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The totals row is one model row past the grid's last row, so views see m_rows + 1 rows while
    // it is on.
    return parent.isValid() ? 0 : m_rows + (m_totals ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

bool GridModel::beginStructure()
{
    // Any structural change can alter the data rows, so the cached sums are dropped whether or not
    // signals go out.
    m_sumsValid = false;
    // Outside a bulk change, true tells the caller to emit its own fine-grained begin/end signals.
    // Inside one, a single reset is opened on the first structural change and closed by endBulk.
    if (m_bulk == 0)
        return true;
    if (!m_resetting) {
        beginResetModel();
        m_resetting = true;
    }
    return false;
}

GridModel::Cell* GridModel::rowCells(int row) const
{
    // Header rows always live in m_cells, even with a source. Data row r maps to m_fetched[r -
    // fixedRows]; for example, with one header row, row 5 is m_fetched[4].
    if (!m_source || row < m_fixedRows)
        return const_cast<Cell*>(m_cells.data()) + size_t(row) * size_t(m_cols);
    std::unique_ptr<Cell[]>& cells = m_fetched[size_t(row - m_fixedRows)];
    if (!cells)
        fetch(row - m_fixedRows);
    return cells.get();
}

void GridModel::fetch(int dataRow) const
{
    // A screen's worth of rows per read: one query serves the rows around the one asked for.
    constexpr int kBlock = 64;
    const int count = int(m_fetched.size());
    // The block is aligned to a multiple of 64 and then trimmed at both ends past rows already
    // read. For example, dataRow 70 with 100 rows gives 64..100; if rows 64 and 65 are already
    // held, the query starts at 66.
    int first = dataRow - dataRow % kBlock;
    int last = std::min(first + kBlock, count);
    while (first < dataRow && m_fetched[size_t(first)])
        ++first;
    while (last > dataRow + 1 && m_fetched[size_t(last - 1)])
        --last;
    // The source returns the texts flat and row-major, m_cols per row, starting at row first.
    const std::vector<QString> texts = m_source->rows(first, last - first, m_cols);
    for (int r = first; r < last; ++r) {
        std::unique_ptr<Cell[]>& cells = m_fetched[size_t(r)];
        // Rows already read inside the range are kept, so their edits and formatting survive a
        // later read.
        if (cells)
            continue;
        // At least one cell is allocated, so even a zero-column row gets a non-null pointer that
        // marks it as read.
        cells.reset(new Cell[size_t(std::max(m_cols, 1))]);
        const size_t base = size_t(r - first) * size_t(m_cols);
        // If the source returns fewer texts than asked for, the remaining cells stay empty.
        for (int c = 0; c < m_cols && base + size_t(c) < texts.size(); ++c)
            cells[size_t(c)].text = texts[base + size_t(c)];
    }
}

void GridModel::materialize()
{
    if (!m_source)
        return;
    // rowCells reads every unread row, so this pulls the whole source into one vector, header rows
    // included, before the source is released.
    std::vector<Cell> cells(size_t(m_rows) * size_t(m_cols));
    for (int r = 0; r < m_rows; ++r) {
        Cell* row = rowCells(r);
        for (int c = 0; c < m_cols; ++c)
            cells[size_t(r) * size_t(m_cols) + size_t(c)] = std::move(row[c]);
    }
    m_cells = std::move(cells);
    m_fetched.clear();
    m_source.reset();
}

void GridModel::resetSourceRows()
{
    const bool signal = beginStructure();
    if (signal)
        beginResetModel();
    // Only the header cells are kept. All read rows are dropped, and the row count is taken from
    // the source, with a negative count treated as zero.
    m_cells.resize(size_t(m_fixedRows) * size_t(m_cols));
    m_fetched.clear();
    m_fetched.resize(m_source ? size_t(std::max(m_source->rowCount(), 0)) : 0);
    m_rows = m_fixedRows + int(m_fetched.size());
    // Merges that reach into data rows are dropped, since the rows under them are replaced.
    std::erase_if(m_spans, [&](const QRect& s) { return s.bottom() >= m_fixedRows; });
    if (signal) {
        endResetModel();
        // After a reset, views must reapply spans, widths and hidden sections.
        Q_EMIT layoutLost();
    }
}

void GridModel::setRowSource(std::shared_ptr<GridRowSource> source)
{
    m_source = std::move(source);
    resetSourceRows();
}

bool GridModel::sortSource(int column, bool ascending)
{
    if (!m_source || column < 0 || column >= m_cols)
        return false;
    // If the source cannot sort, all rows are read and held here, so that the caller can sort them
    // itself.
    if (!m_source->sort(column, ascending)) {
        // The rows are then sorted here, which the source's order would no longer match.
        materialize();
        return false;
    }
    resetSourceRows();
    return true;
}

void GridModel::resize(int rows, int columns)
{
    // The header rows cannot be removed.
    rows = std::max(rows, m_fixedRows);
    columns = std::max(columns, 0);
    if (rows == m_rows && columns == m_cols)
        return;
    if (m_source) {
        // Shrinking to the header rows alone, with the same columns, drops the source without
        // reading it. Any other change reads all rows first.
        if (rows == m_fixedRows && columns == m_cols) {
            // Emptied: nothing to read.
            const bool signal = beginStructure();
            if (signal)
                beginRemoveRows({}, m_fixedRows, m_rows - 1);
            m_source.reset();
            m_fetched.clear();
            m_rows = m_fixedRows;
            if (signal)
                endRemoveRows();
            return;
        }
        materialize();
    }

    if (columns != m_cols) {
        const bool signal = beginStructure();
        if (signal && columns > m_cols)
            beginInsertColumns({}, m_cols, columns - 1);
        else if (signal)
            beginRemoveColumns({}, columns, m_cols - 1);
        // The stride changes, so the storage is rebuilt. For example, going from 3 columns to 2
        // moves cell (r,1) from index r*3+1 to r*2+1, and the extra columns are lost.
        std::vector<Cell> cells(size_t(m_rows) * size_t(columns));
        const int keep = std::min(columns, m_cols);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < keep; ++c)
                cells[size_t(r) * size_t(columns) + size_t(c)] = std::move(cell(r, c));
        m_cells = std::move(cells);
        const int old = m_cols;
        m_cols = columns;
        m_columns.resize(size_t(columns));
        std::erase_if(m_spans, [&](const QRect& s) { return s.right() >= columns; });
        if (signal && columns > old)
            endInsertColumns();
        else if (signal)
            endRemoveColumns();
    }

    if (rows != m_rows) {
        const bool signal = beginStructure();
        if (signal && rows > m_rows)
            beginInsertRows({}, m_rows, rows - 1);
        else if (signal)
            beginRemoveRows({}, rows, m_rows - 1);
        const int old = m_rows;
        // Because storage is row-major, adding or removing rows only appends or truncates at the
        // end.
        m_cells.resize(size_t(rows) * size_t(m_cols));
        m_rows = rows;
        std::erase_if(m_spans, [&](const QRect& s) { return s.bottom() >= rows; });
        if (signal && rows > old)
            endInsertRows();
        else if (signal)
            endRemoveRows();
    }
}

void GridModel::insertDataRow(int row)
{
    // The row is clamped so the insert lands between the header and the end; a row past the end
    // appends.
    row = std::clamp(row, m_fixedRows, m_rows);
    // The new row has no place in the source, so every row is read and the source is dropped
    // first.
    materialize();
    const bool signal = beginStructure();
    if (signal)
        beginInsertRows({}, row, row);
    m_cells.insert(m_cells.begin() + ptrdiff_t(row) * m_cols, size_t(m_cols), Cell{});
    ++m_rows;
    // Spans at or below the insert move down, and spans straddling it grow. For example, a span
    // over rows 2–4 with an insert at 3 becomes rows 2–5.
    for (QRect& s : m_spans) {
        if (s.top() >= row)
            s.translate(0, 1);
        else if (s.bottom() >= row)
            s.setBottom(s.bottom() + 1);
    }
    if (signal)
        endInsertRows();
}

void GridModel::removeDataRow(int row)
{
    // Header rows and the totals row are ignored.
    if (row < m_fixedRows || row >= m_rows)
        return;
    const bool signal = beginStructure();
    if (signal)
        beginRemoveRows({}, row, row);
    if (m_source) {
        m_fetched.erase(m_fetched.begin() + ptrdiff_t(row - m_fixedRows));
        // The source drops its row too, so that later data-row indices still match m_fetched.
        m_source->removeRow(row - m_fixedRows);
        --m_rows;
        if (signal)
            endRemoveRows();
        return;
    }
    const auto first = m_cells.begin() + ptrdiff_t(row) * m_cols;
    m_cells.erase(first, first + m_cols);
    --m_rows;
    // A one-row merge on the removed row disappears. A taller merge starting or passing there
    // shrinks by one, and merges below move up. For example, rows 3–5 with row 3 removed becomes
    // rows 3–4.
    std::erase_if(m_spans, [&](const QRect& s) { return s.top() == row && s.height() == 1; });
    for (QRect& s : m_spans) {
        if (s.top() > row)
            s.translate(0, -1);
        else if (s.bottom() >= row)
            s.setBottom(s.bottom() - 1);
    }
    if (signal)
        endRemoveRows();
}

const QString& GridModel::text(int row, int col) const
{
    // Out-of-range cells, including the totals row, get a shared empty string, so the returned
    // reference stays valid.
    return valid(row, col) ? cell(row, col).text : kEmpty;
}

void GridModel::setText(int row, int col, const QString& text)
{
    if (!valid(row, col))
        return;
    cell(row, col).text = text;
    cellChanged(row, col);
}

double GridModel::number(int row, int col) const
{
    if (isTotalsRow(row)) {
        totalText(col);   // brings the sums up to date
        return col >= 0 && col < m_cols ? m_sums[size_t(col)] : 0.0;
    }
    // For data and header cells, the stored text is converted with Jet's number rules.
    return valid(row, col) ? jet::val(cell(row, col).text) : 0.0;
}

GridModel::Type GridModel::type(int row, int col) const
{
    // Header rows are always text. A cell type of -1 falls back to the column's type.
    if (!valid(row, col) || isHeaderRow(row))
        return Text;
    const qint8 own = cell(row, col).type;
    return own >= 0 ? Type(own) : m_columns[size_t(col)].type;
}

void GridModel::setCellType(int row, int col, Type type)
{
    if (!valid(row, col) || isHeaderRow(row))
        return;
    cell(row, col).type = type;
    cellChanged(row, col);
}

int GridModel::decimals(int row, int col) const
{
    if (!valid(row, col))
        return 0;
    const qint8 own = cell(row, col).decimals;
    return own >= 0 ? own : m_columns[size_t(col)].decimals;
}

void GridModel::setCellDecimals(int row, int col, int decimals)
{
    // The value is clamped to -1..15; -1 means the column's decimals apply.
    if (valid(row, col))
        cell(row, col).decimals = qint8(std::clamp(decimals, -1, 15));
}

void GridModel::setAlignment(int row, int col, Qt::Alignment alignment)
{
    if (!valid(row, col))
        return;
    cell(row, col).alignment = quint16(alignment.toInt());
    cellChanged(row, col);
}

void GridModel::setBackground(int row, int col, const QColor& colour)
{
    if (!valid(row, col))
        return;
    Cell& c = cell(row, col);
    // An invalid colour clears the override, so the header colour or the view's colour shows
    // again.
    if (colour.isValid()) {
        c.background = colour.rgba();
        c.flags |= HasBackground;
    } else {
        c.flags &= ~HasBackground;
    }
    cellChanged(row, col);
}

void GridModel::setForeground(int row, int col, const QColor& colour)
{
    if (!valid(row, col))
        return;
    Cell& c = cell(row, col);
    if (colour.isValid()) {
        c.foreground = colour.rgba();
        c.flags |= HasForeground;
    } else {
        c.flags &= ~HasForeground;
    }
    cellChanged(row, col);
}

void GridModel::setFont(int row, int col, const QFont& font)
{
    if (!valid(row, col))
        return;
    // Few distinct fonts per grid: a linear search keeps the cell at two bytes for it.
    auto it = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (it == m_fonts.end()) {
        // Font indexes must fit in the cell's qint16. Once 32000 fonts are stored, a new font is
        // not applied and the cell keeps its font.
        if (m_fonts.size() >= 32000)
            return;
        it = m_fonts.insert(m_fonts.end(), font);
    }
    cell(row, col).font = qint16(it - m_fonts.begin());
    cellChanged(row, col);
}

void GridModel::setReadOnly(int row, int col, bool on)
{
    if (!valid(row, col))
        return;
    Cell& c = cell(row, col);
    // No change signal is sent here. flags() reads the flag the next time a view asks.
    if (on)
        c.flags |= ReadOnly;
    else
        c.flags &= ~ReadOnly;
}

bool GridModel::isReadOnly(int row, int col) const
{
    // Header rows, the totals row and the grid-wide switch override each cell's own flag.
    if (isHeaderRow(row) || isTotalsRow(row) || m_allReadOnly)
        return true;
    return valid(row, col) && (cell(row, col).flags & ReadOnly);
}

void GridModel::setAllReadOnly(bool on)
{
    m_allReadOnly = on;
    // Turning read-only on sets only the switch. Turning it off also clears every held cell's
    // flag, including rows already read; unread rows come from the source with no flags.
    if (on)
        return;
    for (Cell& c : m_cells)
        c.flags &= ~ReadOnly;
    for (const std::unique_ptr<Cell[]>& row : m_fetched)
        for (int c = 0; row && c < m_cols; ++c)
            row[size_t(c)].flags &= ~ReadOnly;
}

void GridModel::columnChanged(int col)
{
    if (col < 0 || col >= m_cols)
        return;
    m_sumsValid = false;
    if (m_bulk > 0) {
        // In a bulk change, the whole column, including the totals row, is marked for repainting
        // at endBulk.
        m_dirty |= QRect(col, 0, 1, rowCount());
        return;
    }
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col));
}

void GridModel::addSpan(const QRect& span)
{
    // A new merge replaces the ones it overlaps, as the cells can belong to one merge only.
    std::erase_if(m_spans, [&](const QRect& s) { return s.intersects(span); });
    // A 1×1 span stores nothing and only removes the merges it overlaps, so it unmerges them.
    // Rectangles use x for column and y for row, as in spanAt.
    if (span.width() > 1 || span.height() > 1)
        m_spans.push_back(span);
}

QRect GridModel::spanAt(int row, int col) const
{
    for (const QRect& s : m_spans)
        if (s.contains(col, row))
            return s;
    return QRect(col, row, 1, 1);
}

void GridModel::setTotals(bool on, const QString& caption)
{
    m_totalsCaption = caption;
    // When the state is unchanged, only the caption changes, so only the totals row is repainted.
    if (on == m_totals) {
        if (on && m_bulk == 0 && m_cols > 0)
            Q_EMIT dataChanged(index(m_rows, 0), index(m_rows, m_cols - 1));
        return;
    }
    const bool signal = beginStructure();
    if (signal && on)
        beginInsertRows({}, m_rows, m_rows);
    else if (signal)
        beginRemoveRows({}, m_rows, m_rows);
    m_totals = on;
    if (signal && on)
        endInsertRows();
    else if (signal)
        endRemoveRows();
}

void GridModel::setTotalColumns(const QList<int>& columns)
{
    for (Column& c : m_columns)
        c.total = false;
    for (int c : columns)
        if (c >= 0 && c < m_cols)
            m_columns[size_t(c)].total = true;
    m_sumsValid = false;
    if (m_totals && m_bulk == 0 && m_cols > 0)
        Q_EMIT dataChanged(index(m_rows, 0), index(m_rows, m_cols - 1));
}

QString GridModel::totalText(int col) const
{
    if (col < 0 || col >= m_cols)
        return {};
    const Column& column = m_columns[size_t(col)];
    if (!column.total) {
        // The caption goes into the first column that shows no sum.
        for (int c = 0; c < m_cols; ++c)
            if (!m_columns[size_t(c)].total)
                return c == col ? m_totalsCaption : QString();
        return {};
    }
    if (!m_sumsValid) {
        // All summed columns are recomputed together over the data rows only. With a source, this
        // reads every row. The result stays cached until a change clears m_sumsValid.
        m_sums.assign(size_t(m_cols), 0.0);
        for (int c = 0; c < m_cols; ++c) {
            if (!m_columns[size_t(c)].total)
                continue;
            double sum = 0;
            for (int r = m_fixedRows; r < m_rows; ++r)
                sum += jet::val(cell(r, c).text);
            m_sums[size_t(c)] = sum;
        }
        m_sumsValid = true;
    }
    // Decimals apply only to number columns; other columns show the sum as Jet writes it.
    return formatNumber(m_sums[size_t(col)], column.type == Number ? column.decimals : -1);
}

void GridModel::setHeaderColours(const QColor& background, const QColor& text)
{
    m_headerBackground = background;
    m_headerText = text;
    if (m_bulk == 0 && m_cols > 0 && m_fixedRows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_fixedRows - 1, m_cols - 1));
}

void GridModel::beginBulk()
{
    // Bulk changes nest. Only the outermost endBulk sends signals.
    ++m_bulk;
}

void GridModel::endBulk()
{
    if (m_bulk == 0 || --m_bulk > 0)
        return;
    // A reset already repaints everything, so the collected dirty cells are discarded.
    if (m_resetting) {
        m_resetting = false;
        m_dirty = {};
        endResetModel();
        Q_EMIT layoutLost();
        return;
    }
    if (m_dirty.isValid()) {
        // m_dirty is the bounding rectangle of all marked cells. For example, cells (row 1, col 2)
        // and (row 5, col 0) give rows 1–5 and columns 0–2. It is clipped to the current shape
        // because rows may have been removed since.
        const QRect d = m_dirty.intersected(QRect(0, 0, m_cols, rowCount()));
        m_dirty = {};
        if (d.isValid())
            Q_EMIT dataChanged(index(d.top(), d.left()), index(d.bottom(), d.right()));
        if (m_totals && m_cols > 0)
            Q_EMIT dataChanged(index(m_rows, 0), index(m_rows, m_cols - 1));
    }
}

void GridModel::cellChanged(int row, int col)
{
    // Only summed columns invalidate the cached sums.
    const bool total = m_columns[size_t(col)].total;
    if (total)
        m_sumsValid = false;
    if (m_bulk > 0) {
        // While a reset is pending, single cells are not tracked, since the reset covers them.
        if (!m_resetting)
            m_dirty |= QRect(col, row, 1, 1);
        return;
    }
    const QModelIndex at = index(row, col);
    Q_EMIT dataChanged(at, at);
    if (total && m_totals) {
        const QModelIndex sum = index(m_rows, col);
        Q_EMIT dataChanged(sum, sum);
    }
}

QString GridModel::formatNumber(double value, int decimals)
{
    if (decimals < 0)
        return jet::numberText(value);
    QString s = QString::number(value, 'f', decimals);
    // A value that rounds to zero shows no sign.
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 1 - (decimals > 0 ? 1 : 0))
        s.remove(0, 1);
    return s;
}

QString GridModel::displayText(int row, int col) const
{
    const Cell& c = cell(row, col);
    switch (type(row, col)) {
    case CheckBox:
        // A checkbox shows no text; its state comes from CheckStateRole.
        return {};
    case Number:
        if (const auto v = jet::parseNumber(c.text))
            return formatNumber(*v, decimals(row, col));
        return c.text;
    default:
        return c.text;
    }
}

Qt::Alignment GridModel::alignment(int row, int col) const
{
    // Alignment is chosen in this order: the cell's own, centred for header rows, the column's,
    // then by type. Vertical centring is added whenever no vertical flag is set.
    Qt::Alignment a;
    if (valid(row, col))
        a = Qt::Alignment::fromInt(cell(row, col).alignment);
    if (!a && isHeaderRow(row))
        a = Qt::AlignCenter;
    if (!a && col >= 0 && col < m_cols)
        a = m_columns[size_t(col)].alignment;
    if (!a) {
        // In the totals row, summed columns align as numbers (right) and the rest as text (left).
        const Type t = isTotalsRow(row) ? (m_columns[size_t(col)].total ? Number : Text) : type(row, col);
        a = t == Number ? Qt::AlignRight : t == CheckBox ? Qt::AlignHCenter : Qt::AlignLeft;
    }
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    return a;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    if (col < 0 || col >= m_cols || row < 0 || row >= rowCount())
        return {};

    // The totals row has no cells of its own. Its text comes from the sums and its colours from
    // the header colours.
    if (isTotalsRow(row)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return totalText(col);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(row, col));
        case Qt::BackgroundRole:
            return m_headerBackground.isValid() ? QVariant(QBrush(m_headerBackground)) : QVariant();
        case Qt::ForegroundRole:
            return m_headerText.isValid() ? QVariant(QBrush(m_headerText)) : QVariant();
        default:
            return {};
        }
    }

    const Cell& c = cell(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case Qt::EditRole:
        return c.text;
    case Qt::CheckStateRole:
        if (type(row, col) != CheckBox)
            return {};
        // A check box is checked only when its text equals kChecked exactly; any other text reads
        // as unchecked.
        return c.text == kChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(row, col));
    case Qt::BackgroundRole:
        if (c.flags & HasBackground)
            return QBrush(QColor::fromRgba(c.background));
        if (isHeaderRow(row) && m_headerBackground.isValid())
            return QBrush(m_headerBackground);
        return {};
    case Qt::ForegroundRole:
        if (c.flags & HasForeground)
            return QBrush(QColor::fromRgba(c.foreground));
        if (isHeaderRow(row) && m_headerText.isValid())
            return QBrush(m_headerText);
        return {};
    case Qt::FontRole:
        if (c.font >= 0)
            return m_fonts[size_t(c.font)];
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only cells stay selectable. Check-box cells are checkable but not editable as text.
    if (isReadOnly(index.row(), index.column()))
        return f;
    if (type(index.row(), index.column()) == CheckBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    const int col = index.column();
    if (!valid(row, col) || isReadOnly(row, col))
        return false;
    QString text;
    if (role == Qt::CheckStateRole) {
        if (type(row, col) != CheckBox)
            return false;
        // A check from a view is stored as the kChecked or kUnchecked text, the same form that
        // data() compares against.
        text = Qt::CheckState(value.toInt()) == Qt::Checked ? kChecked : kUnchecked;
    } else if (role == Qt::EditRole) {
        text = value.toString();
    } else {
        return false;
    }
    Cell& c = cell(row, col);
    // Writing the same text returns true without signals, so edited fires only on real changes,
    // after the repaint and sums are handled.
    if (c.text == text)
        return true;
    c.text = text;
    cellChanged(row, col);
    Q_EMIT edited(row, col);
    return true;
}

}  // namespace ui
