/*
 * Builds a table widget from one GridModel shown through four GridView instances: the main
 * scrolling view, a top overlay for header rows, a left overlay for frozen columns and a corner
 * overlay where the two meet. All four share the model and the main view's selection model, so
 * there is one current cell and one selection. The overlays are children of the main view and sit
 * in its header margins, whose sizes updateMargins derives from the header row count and the
 * frozen column widths. Shape and width changes go through layoutChanged, which defers applyLayout
 * while the model is in a bulk update; endUpdate applies it once the outermost pair closes. Cell
 * calls mostly forward to the model.
 */
#include "ui/Grid.h"

#include "ui/GridHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {
// The texts stored for check-box cells; isChecked compares exactly with kChecked, so any other
// text, empty included, reads as unchecked.
const QString kChecked = QStringLiteral("真");
const QString kUnchecked = QStringLiteral("假");

// Converts by integer value, so Grid::CellType and GridModel::Type must list their kinds in the
// same order; columnType and cellType convert back the same way.
GridModel::Type modelType(Grid::CellType type)
{
    return GridModel::Type(int(type));
}
}  // namespace

Grid::Grid(QWidget* parent) : QWidget(parent), m_model(new GridModel(this))
{
    // Row height is the font's line height plus 8 pixels, e.g. a 16-pixel font gives 24-pixel
    // rows.
    m_rowHeight = fontMetrics().height() + 8;
    m_view = new GridView(this, GridView::Role::Main, this);
    // The overlays are children of the main view so that they lie over its header margins.
    m_top = new GridView(this, GridView::Role::Top, m_view);
    m_left = new GridView(this, GridView::Role::Left, m_view);
    m_corner = new GridView(this, GridView::Role::Corner, m_view);

    // The layout holds only the main view; placeOverlays positions the overlays by hand inside it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    // Header colours start as the palette's button colours until setHeaderColours replaces them.
    m_model->setHeaderColours(palette().color(QPalette::Button), palette().color(QPalette::ButtonText));

    m_view->setModel(m_model);
    // Each overlay drops its own selection model and takes the main view's, so selecting in any
    // view selects in all four; the replaced model is deleted here because setSelectionModel does
    // not delete it.
    for (GridView* v : {m_top, m_left, m_corner}) {
        v->setModel(m_model);
        QItemSelectionModel* own = v->selectionModel();
        v->setSelectionModel(m_view->selectionModel());
        delete own;
        v->setFrameShape(QFrame::NoFrame);
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        // Overlays get no scroll bars of their own; their positions come from the follow and pin
        // connections below.
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setAutoScroll(false);
    }
    // All four views are connected, so clicks, double clicks and context menus in an overlay emit
    // the same grid signals with model rows and columns.
    for (GridView* v : {m_view, m_top, m_left, m_corner})
        connectView(v);

    // The main view's own headers only reserve the room the overlays cover.
    m_view->setCornerButtonEnabled(false);
    // The main view's header sections are covered by the overlays, so they take no clicks; heading
    // sort comes through cellClicked on header rows instead.
    m_view->horizontalHeader()->setSectionsClickable(false);
    m_view->verticalHeader()->setSectionsClickable(false);
    // Viewport resizes are caught in eventFilter to re-place the overlays.
    m_view->viewport()->installEventFilter(this);

    // The overlays follow the main view's scroll bars, never the other way round: while their
    // ranges lag behind, they would pull the main view back.
    auto follow = [this](QScrollBar* leader, QScrollBar* follower) {
        connect(leader, &QScrollBar::valueChanged, follower, &QScrollBar::setValue);
        // A follower that moves by itself, e.g. by a scrollTo in its own view, is set back to the
        // leader's value.
        connect(follower, &QScrollBar::valueChanged, this, [leader, follower](int value) {
            if (value != leader->value())
                follower->setValue(leader->value());
        });
        // When the follower's range grows, an earlier setValue may have been clamped by the
        // smaller range, so the leader's value is applied again.
        connect(follower, &QScrollBar::rangeChanged, this,
                [leader, follower] { follower->setValue(leader->value()); });
    };
    // Keeps a scroll bar at 0 on the axis an overlay does not scroll, so the top overlay always
    // starts at the first header row and the left overlay at the first column.
    auto pin = [this](QScrollBar* bar) {
        connect(bar, &QScrollBar::valueChanged, this, [bar](int value) {
            if (value != 0)
                bar->setValue(0);
        });
    };
    follow(m_view->horizontalScrollBar(), m_top->horizontalScrollBar());
    follow(m_view->verticalScrollBar(), m_left->verticalScrollBar());
    pin(m_top->verticalScrollBar());
    pin(m_left->horizontalScrollBar());
    pin(m_corner->horizontalScrollBar());
    pin(m_corner->verticalScrollBar());

    connect(this, &Grid::cellClicked, this, [this](int row, int col) {
        // Only clicks on header rows within the columns sort.
        if (!m_headingSort || row < 0 || row >= m_model->fixedRows() || col < 0 || col >= m_model->columns())
            return;
        // A new column, or the same column after a descending sort, sorts ascending: clicking
        // column 2 three times gives ascending, descending, ascending; then clicking column 3
        // starts ascending again.
        const bool ascending = col != m_sortColumn || !m_sortAscending;
        sortByColumn(col, ascending);
        m_sortColumn = col;
        m_sortAscending = ascending;
        Q_EMIT sortedByHeading(col, ascending);
    });
    connect(m_model, &GridModel::edited, this, &Grid::cellChanged);
    // When the model reports its layout lost, widths, hidden rows and spans are set again on all
    // four views.
    connect(m_model, &GridModel::layoutLost, this, &Grid::applyLayout);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid()) {
            Q_EMIT currentCellChanged(-1, -1);
            return;
        }
        // Keyboard focus goes with the current cell into the view that shows it, so that
        // typing opens the editor where it can be seen.
        GridView* focused = nullptr;
        // Walks up from the focus widget, which may be an editor inside a view, to the GridView
        // holding it.
        for (QWidget* w = QApplication::focusWidget(); w && !focused; w = w->parentWidget())
            focused = qobject_cast<GridView*>(w);
        GridView* owner = ownerOf(current.row(), current.column());
        // Focus moves only when it already lies in the main view or one of its overlays, so moving
        // the current cell does not take focus from other widgets.
        if (focused && focused != owner && (focused == m_view || focused->parentWidget() == m_view))
            owner->setFocus();
        Q_EMIT currentCellChanged(current.row(), current.column());
    });

    // Sets up the four views for the empty model.
    applyLayout();
}

Grid::~Grid() = default;

void Grid::connectView(GridView* v)
{
    // One delegate per view: a delegate's commit and close signals go to every view it serves.
    v->setItemDelegate(new GridDelegate(m_model, &m_look, v));
    // The views draw no grid of their own; setGridLines and setGridLineColour change m_look, which
    // each delegate is given.
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setTabKeyNavigation(true);
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        h->setMinimumSectionSize(1);
        // Fixed sections keep users from dragging sizes, so widths come only from the model
        // through applyColumn; the minimum of 1 keeps small model widths from being raised to the
        // style's minimum.
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Rows take this height unless applyLayout sets one explicitly.
    v->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellClicked(i.row(), i.column()); });
    connect(v, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT cellDoubleClicked(i.row(), i.column()); });
    connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& pos) {
        const QModelIndex i = v->indexAt(pos);
        // A click on empty space reports row and column -1; the position is global for showing a
        // menu.
        Q_EMIT contextMenuRequested(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1,
                                    v->viewport()->mapToGlobal(pos));
    });
}

// ---- layout of the four views ----------------------------------------------------------------

void Grid::layoutChanged()
{
    // During a bulk update the layout is only marked, and endUpdate applies it once.
    if (m_model->inBulk())
        m_layoutDirty = true;
    else
        applyLayout();
}

void Grid::applyColumn(GridView* v, int col)
{
    const int width = m_model->column(col).width;
    // Frozen columns are hidden in the main and top views because the left and corner overlays
    // show them there; those overlays keep every column but are only as wide as the frozen ones,
    // so later columns fall outside them.
    const bool frozenElsewhere = col < m_frozen && (v == m_view || v == m_top);
    if (width > 0 && !frozenElsewhere) {
        // Each setter is called only when the value differs, avoiding needless relayouts.
        if (v->isColumnHidden(col))
            v->setColumnHidden(col, false);
        if (v->columnWidth(col) != width)
            v->setColumnWidth(col, width);
    } else if (!v->isColumnHidden(col)) {
        v->setColumnHidden(col, true);
    }
}

void Grid::applyLayout()
{
    // Cleared first, so a layout requested during this pass is not lost.
    m_layoutDirty = false;
    const int header = m_model->fixedRows();
    const int columns = m_model->columns();
    for (GridView* v : {m_view, m_top, m_left, m_corner}) {
        if (v->verticalHeader()->defaultSectionSize() != m_rowHeight)
            v->verticalHeader()->setDefaultSectionSize(m_rowHeight);
        for (int c = 0; c < columns; ++c)
            applyColumn(v, c);
        // Each view keeps its own copy of the spans, so all are cleared and set again from the
        // model.
        v->clearSpans();
        for (const QRect& s : m_model->spans())
            v->setSpan(s.top(), s.left(), s.height(), s.width());
    }
    // Header rows scroll away in the views that scroll up and down; the top overlay shows them.
    for (GridView* v : {m_view, m_left}) {
        // Rows that were header rows before and are data rows now are shown again at row height;
        // e.g. going from 2 header rows to 1 shows row 1 again, while row 0 stays hidden.
        for (int r = header; r < m_hiddenHeaderRows && r < m_model->rowCount(); ++r) {
            v->setRowHidden(r, false);
            v->setRowHeight(r, m_rowHeight);
        }
        for (int r = 0; r < header; ++r)
            v->setRowHidden(r, true);
    }
    // Remembered so the next pass knows which rows to show again.
    m_hiddenHeaderRows = header;
    updateMargins();
}

void Grid::updateMargins()
{
    m_leftWidth = 0;
    // Sum of the frozen columns' widths, limited to existing columns and counting negative widths
    // as 0; e.g. two frozen columns of 80 and 0 give 80.
    for (int c = 0; c < std::min(m_frozen, m_model->columns()); ++c)
        m_leftWidth += std::max(m_model->column(c).width, 0);
    // E.g. one header row at 24 pixels gives a 24-pixel top margin.
    m_topHeight = m_model->fixedRows() * m_rowHeight;
    QHeaderView* top = m_view->horizontalHeader();
    top->setFixedHeight(m_topHeight);
    // A zero-sized margin is hidden so no empty strip remains.
    top->setVisible(m_topHeight > 0);
    QHeaderView* left = m_view->verticalHeader();
    left->setFixedWidth(m_leftWidth);
    left->setVisible(m_leftWidth > 0);
    m_view->relayout();
}

void Grid::placeOverlays()
{
    // Overlays are placed in main-view coordinates around the viewport: the corner above and to
    // its left, the top overlay above it and the left overlay beside it.
    const QRect vp = m_view->viewport()->geometry();
    m_corner->setGeometry(vp.left() - m_leftWidth, vp.top() - m_topHeight, m_leftWidth, m_topHeight);
    m_top->setGeometry(vp.left(), vp.top() - m_topHeight, vp.width(), m_topHeight);
    m_left->setGeometry(vp.left() - m_leftWidth, vp.top(), m_leftWidth, vp.height());
    m_corner->setVisible(m_leftWidth > 0 && m_topHeight > 0);
    m_top->setVisible(m_topHeight > 0);
    m_left->setVisible(m_leftWidth > 0);
    // Raised over the main view's headers, which only reserve their room.
    for (GridView* v : {m_top, m_left, m_corner})
        v->raise();
    // After moving, the overlays take the main view's scroll positions so their cells line up.
    m_top->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // Scroll bars coming and going resize the viewport without a geometry update of the view.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

GridView* Grid::ownerOf(int row, int col) const
{
    // E.g. with one header row and one frozen column, cell (0, 0) belongs to the corner, (0, 3) to
    // the top overlay, (5, 0) to the left overlay and (5, 3) to the main view.
    const bool header = row < m_model->fixedRows();
    const bool frozen = col < m_frozen;
    if (header)
        return frozen ? m_corner : m_top;
    return frozen ? m_left : m_view;
}

// ---- shape ----------------------------------------------------------------------------------

void Grid::setColumnCount(int count)
{
    // Negative counts become 0; the row count is kept.
    m_model->resize(m_model->rows(), std::max(count, 0));
    layoutChanged();
}

int Grid::columnCount() const
{
    return m_model->columns();
}

void Grid::setRowCount(int count)
{
    // Layout is redone only when spans existed before the resize; without spans the views need
    // nothing beyond the model's row change.
    const size_t spans = m_model->spans().size();
    m_model->resize(count, m_model->columns());
    if (spans > 0)
        layoutChanged();
}

int Grid::rowCount() const
{
    return m_model->rows();
}

void Grid::setFixedRows(int count)
{
    count = std::max(count, 0);
    // The model grows to hold at least the header rows.
    if (m_model->rows() < count)
        m_model->resize(count, m_model->columns());
    m_model->setFixedRows(count);
    // Each column is reported changed after the header row count moves.
    for (int c = 0; c < m_model->columns(); ++c)
        m_model->columnChanged(c);
    layoutChanged();
}

int Grid::fixedRows() const
{
    return m_model->fixedRows();
}

void Grid::setFrozenColumns(int count)
{
    // Negative counts become 0; counts above the column count are limited where the margins are
    // computed.
    m_frozen = std::max(count, 0);
    layoutChanged();
}

int Grid::addRow()
{
    insertRow(m_model->rows());
    // The new row is the last; e.g. one header row and three data rows make the new row index 4.
    return m_model->rows() - 1;
}

void Grid::insertRow(int row)
{
    m_model->insertDataRow(row);
    // Spans are checked after the insert, whereas removeRow counts them before removing, since the
    // removal can drop the last span.
    if (!m_model->spans().empty())
        layoutChanged();
}

void Grid::removeRow(int row)
{
    const size_t spans = m_model->spans().size();
    m_model->removeDataRow(row);
    if (spans > 0)
        layoutChanged();
}

void Grid::clearRows()
{
    // Leaves only the header rows.
    setRowCount(m_model->fixedRows());
}

void Grid::setRowSource(std::shared_ptr<GridRowSource> source)
{
    m_model->setRowSource(std::move(source));
    // Forgets the heading sort column, so the next heading click sorts ascending.
    m_sortColumn = -1;
}

GridRowSource* Grid::rowSource() const
{
    return m_model->rowSource();
}

void Grid::sortByColumn(int col, bool ascending)
{
    // When the model cannot sort through its row source, the grid's own cell texts are sorted.
    if (!m_model->sortSource(col, ascending))
        sortGridByColumn(*this, col, ascending);
}

// ---- cells ----------------------------------------------------------------------------------

bool Grid::validCell(int row, int col) const
{
    return row >= 0 && row < m_model->rows() && col >= 0 && col < m_model->columns();
}

void Grid::setText(int row, int col, const QString& text)
{
    m_model->setText(row, col, text);
}

QString Grid::text(int row, int col) const
{
    // The totals row has no stored cells; its text comes from the model's totals.
    if (m_model->isTotalsRow(row))
        return m_model->totalText(col);
    const QString& text = m_model->text(row, col);
    // A box nobody has set shows unchecked, and the windows save what text() says.
    if (text.isEmpty() && m_model->type(row, col) == GridModel::CheckBox)
        return kUnchecked;
    return text;
}

void Grid::setNumber(int row, int col, double value, int decimals)
{
    // Cells outside the grid are ignored.
    if (!validCell(row, col))
        return;
    // Given decimals are kept for the cell; with -1 a number cell uses its own decimals, and any
    // other cell passes -1 to formatNumber.
    if (decimals >= 0)
        m_model->setCellDecimals(row, col, decimals);
    else if (m_model->type(row, col) == GridModel::Number)
        decimals = m_model->decimals(row, col);
    m_model->setText(row, col, GridModel::formatNumber(value, decimals));
}

double Grid::number(int row, int col) const
{
    return m_model->number(row, col);
}

void Grid::setChecked(int row, int col, bool checked)
{
    m_model->setText(row, col, checked ? kChecked : kUnchecked);
}

bool Grid::isChecked(int row, int col) const
{
    return m_model->text(row, col) == kChecked;
}

void Grid::setColumnType(int col, CellType type, int decimals)
{
    if (col < 0 || col >= m_model->columns())
        return;
    GridModel::Column& c = m_model->column(col);
    c.type = modelType(type);
    // Decimals are clamped to 0..15, e.g. 20 becomes 15 and -1 becomes 0.
    c.decimals = std::clamp(decimals, 0, 15);
    m_model->columnChanged(col);
}

Grid::CellType Grid::columnType(int col) const
{
    // Columns outside the grid read as text columns.
    if (col < 0 || col >= m_model->columns())
        return CellType::Text;
    return CellType(int(m_model->column(col).type));
}

void Grid::setCellType(int row, int col, CellType type)
{
    m_model->setCellType(row, col, modelType(type));
}

Grid::CellType Grid::cellType(int row, int col) const
{
    return CellType(int(m_model->type(row, col)));
}

void Grid::setDropDownItems(int col, const QStringList& items)
{
    if (col >= 0 && col < m_model->columns())
        m_model->column(col).items = items;
}

QStringList Grid::dropDownItems(int col) const
{
    if (col < 0 || col >= m_model->columns())
        return {};
    return m_model->column(col).items;
}

void Grid::setColumnWidth(int col, int width)
{
    if (col < 0 || col >= m_model->columns())
        return;
    // Negative widths are stored as 0, which hides the column.
    m_model->column(col).width = std::max(width, 0);
    // During a bulk update the width waits for the deferred layout pass.
    if (m_model->inBulk()) {
        m_layoutDirty = true;
        return;
    }
    for (GridView* v : {m_view, m_top, m_left, m_corner})
        applyColumn(v, col);
    // Only frozen widths feed the left margin, so other columns skip updateMargins.
    if (col < m_frozen)
        updateMargins();
}

int Grid::columnWidth(int col) const
{
    if (col < 0 || col >= m_model->columns())
        return 0;
    return m_model->column(col).width;
}

void Grid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_model->columns())
        return;
    m_model->column(col).alignment = alignment;
    m_model->columnChanged(col);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    m_model->setAlignment(row, col, alignment);
}

void Grid::setRowHeight(int height)
{
    // Heights below 1 become 1.
    m_rowHeight = std::max(height, 1);
    layoutChanged();
}

void Grid::mergeCells(int row, int col, int rowSpan, int colSpan)
{
    if (!validCell(row, col) || rowSpan < 1 || colSpan < 1)
        return;
    // Spans are clipped to the grid, e.g. in a 5-row grid a merge at row 3 with rowSpan 4 becomes
    // rowSpan 2.
    rowSpan = std::min(rowSpan, m_model->rows() - row);
    colSpan = std::min(colSpan, m_model->columns() - col);
    // QRect takes column as x and row as y, so the width is the column span.
    m_model->addSpan(QRect(col, row, colSpan, rowSpan));
    layoutChanged();
}

void Grid::setCellBackground(int row, int col, const QColor& colour)
{
    m_model->setBackground(row, col, colour);
}

void Grid::setCellForeground(int row, int col, const QColor& colour)
{
    m_model->setForeground(row, col, colour);
}

void Grid::setRowBackground(int row, const QColor& colour)
{
    for (int c = 0; c < m_model->columns(); ++c)
        m_model->setBackground(row, c, colour);
}

void Grid::setReadOnly(int row, int col, bool readOnly)
{
    m_model->setReadOnly(row, col, readOnly);
}

bool Grid::isReadOnly(int row, int col) const
{
    return m_model->isReadOnly(row, col);
}

void Grid::setRangeReadOnly(int top, int left, int bottom, int right, bool readOnly)
{
    // The range is clipped to the grid; a range that becomes empty changes nothing.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, m_model->rows() - 1);
    right = std::min(right, m_model->columns() - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            m_model->setReadOnly(r, c, readOnly);
}

void Grid::setAllReadOnly(bool readOnly)
{
    m_model->setAllReadOnly(readOnly);
}

void Grid::setCellFont(int row, int col, const QFont& font)
{
    m_model->setFont(row, col, font);
}

// ---- totals row -----------------------------------------------------------------------------

void Grid::setTotalsRow(bool on, const QString& caption)
{
    m_model->setTotals(on, caption);
}

bool Grid::hasTotalsRow() const
{
    return m_model->hasTotals();
}

void Grid::setTotalColumns(const QList<int>& columns)
{
    m_model->setTotalColumns(columns);
}

// ---- current cell ---------------------------------------------------------------------------

int Grid::currentRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int Grid::currentColumn() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void Grid::setCurrentCell(int row, int col)
{
    if (!validCell(row, col))
        return;
    // The current index goes to the top-left cell of a merged span containing the cell, where the
    // merged cell's model index lies.
    const QRect span = m_model->spanAt(row, col);
    const QModelIndex index = m_model->index(span.top(), span.left());
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // With whole-row selection the entire row is selected too.
    if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    m_view->selectionModel()->setCurrentIndex(index, flags);
    // Only the main view is scrolled; the overlays follow its scroll bars.
    m_view->scrollTo(index);
}

void Grid::setRowSelection(bool wholeRows)
{
    // All four views share one selection model, so they are given the same behaviour.
    for (GridView* v : {m_view, m_top, m_left, m_corner})
        v->setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// ---- appearance -----------------------------------------------------------------------------

void Grid::setGridLines(Lines lines)
{
    // Every delegate reads m_look, so repainting the viewports is enough.
    m_look.lines = int(lines);
    for (GridView* v : {m_view, m_top, m_left, m_corner})
        v->viewport()->update();
}

void Grid::setGridLineColour(const QColor& colour)
{
    m_look.lineColour = colour;
    for (GridView* v : {m_view, m_top, m_left, m_corner})
        v->viewport()->update();
}

void Grid::setHeaderColours(const QColor& background, const QColor& text)
{
    m_model->setHeaderColours(background, text);
}

void Grid::setPaletteColour(QPalette::ColorRole role, const QColor& colour)
{
    if (!colour.isValid())
        return;   // a setting left empty keeps the style's colour
    for (GridView* v : {m_view, m_top, m_left, m_corner}) {
        // Each view takes the colour in all its palette groups, active and inactive alike.
        QPalette p = v->palette();
        p.setColor(QPalette::All, role, colour);
        v->setPalette(p);
    }
}

void Grid::setCellColours(const QColor& background, const QColor& text)
{
    setPaletteColour(QPalette::Base, background);
    setPaletteColour(QPalette::Text, text);
}

void Grid::setSelectionColours(const QColor& background, const QColor& text)
{
    setPaletteColour(QPalette::Highlight, background);
    setPaletteColour(QPalette::HighlightedText, text);
}

// ---- bulk loading ---------------------------------------------------------------------------

void Grid::beginUpdate()
{
    // Pairs nest: each begin opens a model bulk update and raises the count.
    ++m_updates;
    m_model->beginBulk();
}

void Grid::endUpdate()
{
    // An endUpdate without a matching begin is ignored.
    if (m_updates == 0)
        return;
    --m_updates;
    m_model->endBulk();
    // The deferred layout runs only when the outermost pair closes and something asked for it.
    if (m_updates == 0 && m_layoutDirty)
        applyLayout();
}

QTableView* Grid::view() const
{
    return m_view;
}

QTableView* Grid::headerView() const
{
    return m_top;
}

QTableView* Grid::frozenView() const
{
    return m_left;
}

QTableView* Grid::cornerView() const
{
    return m_corner;
}

}  // namespace ui
