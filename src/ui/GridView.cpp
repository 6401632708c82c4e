/*
 * Gives the four views of a grid cursor moves, scrolling, Enter and wheel handling that work
 * across one shared model, and gives them a delegate that builds an editor for each cell type,
 * centres check boxes and draws the grid lines. Only the main view scrolls: the other views send
 * wheel events to it, and the main view places the grid's overlays after each layout. Editing runs
 * createEditor, then setEditorData, then setModelData, which tidies numbers and dates before they
 * reach the model. Check-box cells get no editor; they flip through toggle, from Enter in the view
 * or from a click or Space in editorEvent.
 */
#include "ui/GridView.h"

#include "platform/jet/JetConvert.h"
#include "ui/Grid.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace ui {
namespace {

// A number or nothing: an emptied number cell is taken at Enter like any other value (the windows
// read it as 0); a plain double validator would keep the editor open on it.
class NumberOrEmptyValidator : public QDoubleValidator {
public:
    using QDoubleValidator::QDoubleValidator;
    // Text that is blank or only spaces counts as Acceptable, so Enter commits it. Any other text
    // goes to the double validator: "12.5" passes and "abc" is refused.
    State validate(QString& text, int& pos) const override
    {
        return text.trimmed().isEmpty() ? Acceptable : QDoubleValidator::validate(text, pos);
    }
};

}  // namespace

// The role decides whether scrollTo, wheelEvent and updateGeometries act themselves or leave the
// work to the grid's main view.
GridView::GridView(Grid* grid, Role role, QWidget* parent) : QTableView(parent), m_grid(grid), m_role(role)
{
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Our own moves: the views hide different rows and columns, and a move may lead from one view
    // into another (out of the frozen columns, say).
    const GridModel* model = m_grid->m_model;
    const QModelIndex current = currentIndex();
    const int firstRow = model->fixedRows();
    const int lastRow = model->rows() - 1;
    const int columns = model->columns();
    // A column is shown when its model width is above zero. nextColumn and previousColumn skip
    // hidden columns and return -1 when none is left that way. With widths 0,50,0,40,
    // nextColumn(-1) is 1 and previousColumn(4) is 3.
    auto shown = [&](int c) { return model->column(c).width > 0; };
    auto nextColumn = [&](int c) {
        for (++c; c < columns; ++c)
            if (shown(c))
                return c;
        return -1;
    };
    auto previousColumn = [&](int c) {
        for (--c; c >= 0; --c)
            if (shown(c))
                return c;
        return -1;
    };
    const int firstColumn = nextColumn(-1);
    const int lastColumn = previousColumn(columns);
    // With no data rows or no shown column, the cursor stays where it is.
    if (lastRow < firstRow || firstColumn < 0)
        return current;
    // at maps any cell to the top-left of the span that covers it, so a move always lands on the
    // anchor of a merged cell.
    auto at = [&](int r, int c) {
        const QRect s = model->spanAt(r, c);
        return model->index(s.top(), s.left());
    };
    // From a header cell, the totals row or nowhere, any move lands on the first data row.
    if (!current.isValid() || current.row() < firstRow || current.row() > lastRow)
        return at(firstRow, current.isValid() && shown(current.column()) ? current.column() : firstColumn);

    const int col = current.column();
    const QRect s = model->spanAt(current.row(), col);
    const bool control = modifiers & Qt::ControlModifier;
    // A page is the number of rows that fit in the main viewport, less one, and at least 1. A 200
    // px viewport with 20 px rows gives 9. Clamping the row height to 1 keeps a zero height from
    // dividing by zero.
    const int page = std::max(1, m_grid->m_view->viewport()->height() / std::max(m_grid->m_rowHeight, 1) - 1);
    // The move starts from the span's anchor, so an action with nowhere to go returns the current
    // span again.
    int r = s.top();
    int c = s.left();
    switch (action) {
    // Up and Down leave the span across its edge but keep the cursor's own column, and at() then
    // finds the span that covers that column in the new row.
    case MoveUp:
        if (s.top() > firstRow)
            r = s.top() - 1, c = col;
        break;
    case MoveDown:
        if (s.bottom() < lastRow)
            r = s.bottom() + 1, c = col;
        break;
    case MoveLeft:
        if (const int p = previousColumn(s.left()); p >= 0)
            c = p;
        break;
    case MoveRight:
        if (const int n = nextColumn(s.right()); n >= 0)
            c = n;
        break;
    // Next wraps from the last shown column to the first shown column of the row below; Previous
    // wraps the other way. At the first or last data row there is no wrap, and the cursor stays.
    case MoveNext:
        if (const int n = nextColumn(s.right()); n >= 0)
            c = n;
        else if (s.bottom() < lastRow)
            r = s.bottom() + 1, c = firstColumn;
        break;
    case MovePrevious:
        if (const int p = previousColumn(s.left()); p >= 0)
            c = p;
        else if (s.top() > firstRow)
            r = s.top() - 1, c = lastColumn;
        break;
    // Home and End go to the first or last shown column. With Ctrl held they also go to the first
    // or last data row.
    case MoveHome:
        c = firstColumn;
        if (control)
            r = firstRow;
        break;
    case MoveEnd:
        c = lastColumn;
        if (control)
            r = lastRow;
        break;
    // Page moves are clamped to the data rows.
    case MovePageUp:
        r = std::max(firstRow, s.top() - page), c = col;
        break;
    case MovePageDown:
        r = std::min(lastRow, s.bottom() + page), c = col;
        break;
    }
    return at(r, c);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Only the main view scrolls; the others follow its scroll bars.
    if (m_role != Role::Main || !index.isValid() || !model())
        return;
    const QRect span = m_grid->m_model->spanAt(index.row(), index.column());

    // Frozen columns are drawn by the Left view, so horizontal scrolling applies only to spans
    // that start to the right of them.
    if (span.left() >= m_grid->frozenColumns()) {
        int width = 0;
        for (int c = span.left(); c <= span.right(); ++c)
            width += columnWidth(c);
        const int x = columnViewportPosition(span.left());
        const int room = viewport()->width();
        QScrollBar* bar = horizontalScrollBar();
        // If the span starts left of the viewport, or is wider than it, its left edge is aligned
        // to the viewport. If only its right end sticks out, the view scrolls just enough to show
        // it: x 300, width 100, room 350 scrolls by 50.
        if (x < 0 || width > room)
            bar->setValue(bar->value() + x);
        else if (x + width > room)
            bar->setValue(bar->value() + x + width - room);
    }

    // Header rows belong to the Top view, so only spans from the first data row on are scrolled to
    // vertically.
    if (span.top() >= m_grid->fixedRows() && span.top() < model()->rowCount()) {
        int height = 0;
        for (int r = span.top(); r <= span.bottom(); ++r)
            height += rowHeight(r);
        const int y = rowViewportPosition(span.top());
        const int room = viewport()->height();
        QScrollBar* bar = verticalScrollBar();
        // The hint is honoured only vertically. For PositionAtCenter with y 500, room 300 and
        // height 20, the bar moves by 360. The default case does the same minimal scroll as the
        // horizontal one.
        switch (hint) {
        case PositionAtTop:
            bar->setValue(bar->value() + y);
            break;
        case PositionAtBottom:
            bar->setValue(bar->value() + y + height - room);
            break;
        case PositionAtCenter:
            bar->setValue(bar->value() + y - (room - height) / 2);
            break;
        default:
            if (y < 0 || height > room)
                bar->setValue(bar->value() + y);
            else if (y + height > room)
                bar->setValue(bar->value() + y + height - room);
        }
    }
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // When not already editing, Enter flips a check-box cell or else opens its editor. The event
    // is accepted so the base class never sees it.
    if (enter && state() != EditingState && currentIndex().isValid()) {
        const QModelIndex current = currentIndex();
        if (!GridDelegate::toggle(model(), current))
            edit(current);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event)
{
    if (m_role == Role::Main) {
        QTableView::wheelEvent(event);
        return;
    }
    // A wheel turned over the Top, Left or Corner view scrolls the main view, and the other views
    // follow it.
    QApplication::sendEvent(m_grid->m_view->viewport(), event);
}

void GridView::updateGeometries()
{
    // The base class must lay out the headers and scroll bars first, so the overlays are placed
    // against current positions.
    QTableView::updateGeometries();
    if (m_role == Role::Main)
        m_grid->placeOverlays();
}

// ---------------------------------------------------------------------------------------------

GridDelegate::GridDelegate(const GridModel* model, const GridLook* look, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_look(look)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // For a check-box cell the style draws the background with no text and no indicator of its
    // own; the indicator is then drawn alone, centred in the cell.
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        // The check box sits in the middle of the cell, without a text beside it.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QStyleOptionViewItem box = opt;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget);
        box.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
        // Inherited on/off and focus states are cleared so the box shows only the cell's data. Any
        // state other than Checked, partial included, draws as off.
        box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus);
        box.state |= Qt::CheckState(check.toInt()) == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        // A box the user cannot change is drawn disabled.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            box.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }

    // Bit 1 draws the cell's bottom edge and bit 2 its right edge. Each cell draws only these two,
    // so neighbouring cells share one line.
    if (m_look->lines == 0)
        return;
    painter->save();
    painter->setPen(m_look->lineColour);
    const QRect r = option.rect;
    if (m_look->lines & 1)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (m_look->lines & 2)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    const int col = index.column();
    switch (m_model->type(row, col)) {
    // Check-box cells get no editor; toggle flips them instead.
    case GridModel::CheckBox:
        return nullptr;
    case GridModel::DropDown: {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_model->column(col).items);
        // A choice is taken at once, as a drop-down list in a grid is expected to.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // The casts are needed because the signals are emitted from a const method. Committing
            // before closing means the chosen item is written to the model.
            Q_EMIT const_cast<GridDelegate*>(this)->commitData(combo);
            Q_EMIT const_cast<GridDelegate*>(this)->closeEditor(combo, QAbstractItemDelegate::SubmitModelCache);
        });
        return combo;
    }
    case GridModel::Number: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        auto* validator = new NumberOrEmptyValidator(edit);
        // With the C locale, the dot is always the decimal mark. A negative decimals value from
        // the model counts as 0, so typing more decimals than the cell allows is refused.
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(std::max(m_model->decimals(row, col), 0));
        edit->setValidator(validator);
        return edit;
    }
    case GridModel::Date: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setPlaceholderText(QStringLiteral("2006-12-11"));
        return edit;
    }
    case GridModel::Text:
        // Text cells, and any type not listed, get a plain line edit without a frame.
        break;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value missing from the items gives index -1 and no selection, and setModelData then
        // writes nothing.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // A number is edited as it is shown, with its decimals.
        const bool number = m_model->type(index.row(), index.column()) == GridModel::Number;
        edit->setText(index.data(number ? Qt::DisplayRole : Qt::EditRole).toString());
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    // Trimming applies only to numbers and dates; text cells store the text exactly as typed.
    const QString text = edit->text().trimmed();
    const int row = index.row();
    const int col = index.column();
    switch (m_model->type(row, col)) {
    case GridModel::Number: {
        if (text.isEmpty()) {
            model->setData(index, QString(), Qt::EditRole);
        } else if (const auto v = jet::parseNumber(text)) {
            // The number is stored as GridModel::formatNumber makes it with the cell's decimals,
            // so the cell holds the form it is shown in.
            model->setData(index, GridModel::formatNumber(*v, m_model->decimals(row, col)), Qt::EditRole);
        }
        return;   // a text that is no number leaves the cell as it was
    }
    case GridModel::Date: {
        if (text.isEmpty()) {
            model->setData(index, QString(), Qt::EditRole);
        } else if (const auto d = jet::parseDate(text); d && d->date.isValid()) {
            model->setData(index, jet::standardText(jet::DateTime{d->date, 0}), Qt::EditRole);
        }
        return;
    }
    default:
        model->setData(index, edit->text(), Qt::EditRole);
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool GridDelegate::toggle(QAbstractItemModel* model, const QModelIndex& index)
{
    // Only cells that are checkable and have check data flip. Checked becomes Unchecked and any
    // other state becomes Checked. The result is whatever setData returns.
    if (!model || !(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    const bool checked = Qt::CheckState(state.toInt()) == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Cells that are not editable check boxes keep the default handling.
    if (!index.data(Qt::CheckStateRole).isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A click anywhere in the cell flips it, not only on the small box.
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the cell flips it.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        return toggle(model, index);
    }
    case QEvent::MouseButtonDblClick:
        return true;   // the release before it has flipped the box already
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Space and Select flip the box here; Enter is handled by GridView::keyPressEvent.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        return toggle(model, index);
    }
    default:
        return false;
    }
}

}  // namespace ui
