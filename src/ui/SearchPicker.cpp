/*
 * A line edit that runs its lookup on each text change and lists the matches in a drop list. The
 * list is made lazily as a child of the window and placed under the box. Picking a row writes the
 * display text, stores the match and emits entryPicked. The m_showingPick flag keeps that
 * programmatic text change from clearing the pick. Keys are handled in two places: on the box,
 * keyPressEvent handles Down, Enter and Escape; once focus is in the list, the event filter
 * handles Enter and Escape.
 */
#include "ui/SearchPicker.h"

#include <QKeyEvent>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace ui {

namespace {
// The list opens this far below the box's top edge, over what follows the box.
constexpr int kListOffset = 24;
constexpr int kListMinWidth = 220;
constexpr int kListHeight = 200;
}  // namespace

QString matchListText(const SearchMatch& match)
{
    return match.number + u">>"_s + match.name + u"【"_s + match.department + u"】"_s;
}

SearchPicker::SearchPicker(Lookup lookup, Options options, QWidget* parent)
    : QLineEdit(parent)
    , m_lookup(std::move(lookup))
    , m_options(options)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // pickRow raises this flag while writing its own text, so that change neither forgets the
        // pick nor starts a new search.
        if (m_showingPick)
            return;
        m_picked.reset();
        search(text);
    });
}

void SearchPicker::search(const QString& text)
{
    hideList();
    m_matches.clear();
    if (text.isEmpty())
        return;
    // A failed read shows no list; the box keeps its text and nothing is picked.
    m_matches = m_lookup ? m_lookup(text).value_or(QList<SearchMatch>()) : QList<SearchMatch>();
    if (m_matches.isEmpty())
        return;
    if (!m_list) {
        // Parenting the list to the window, not the box, lets it extend over the widgets below
        // instead of being clipped to the box.
        m_list = new QListWidget(window());
        m_list->setObjectName(objectName().isEmpty() ? u"员工列表框"_s : objectName() + u"列表"_s);
        // The filter routes Enter and Escape pressed inside the list to eventFilter.
        m_list->installEventFilter(this);
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pickRow(m_list->row(item)); });
        connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pickRow(m_list->row(item)); });
    }
    // hideList emptied the list at the start of search, so only the current matches are shown.
    for (const SearchMatch& match : std::as_const(m_matches))
        m_list->addItem(matchListText(match));
    placeList();
    m_list->raise();
    m_list->show();
}

void SearchPicker::placeList()
{
    QWidget* host = m_list->parentWidget();
    // Example: a box at (100, 50) in the window puts the list at (100, 74), with width max(box
    // width, 220) and height 200.
    const QPoint topLeft = mapTo(host, QPoint(0, 0));
    m_list->setGeometry(topLeft.x(), topLeft.y() + kListOffset, std::max(width(), kListMinWidth), kListHeight);
}

void SearchPicker::hideList()
{
    if (!m_list)
        return;
    m_list->hide();
    m_list->clear();
}

bool SearchPicker::pickRow(int row)
{
    if (row < 0 || row >= m_matches.size())
        return false;
    // The match is copied because m_matches is cleared just below.
    const SearchMatch match = m_matches.at(row);
    hideList();
    m_matches.clear();
    m_showingPick = true;
    setText(m_options.showNameAndNumber ? match.name + u'[' + match.number + u']' : matchListText(match));
    m_showingPick = false;
    m_picked = match;
    // Focus returns to the box, since the pick may have been made from the list.
    setFocus();
    Q_EMIT entryPicked(match);
    return true;
}

void SearchPicker::reset()
{
    clear();
    hideList();
    m_matches.clear();
    m_picked.reset();
}

void SearchPicker::keyPressEvent(QKeyEvent* event)
{
    const bool listShown = m_list && m_list->isVisible();
    if (listShown && event->key() == Qt::Key_Down) {
        m_list->setFocus();
        m_list->setCurrentRow(0);
        return;
    }
    // Enter picks straight from the box only when exactly one entry matched. With several matches,
    // the key goes to QLineEdit.
    if (listShown && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_matches.size() == 1) {
        pickRow(0);
        return;
    }
    if (listShown && event->key() == Qt::Key_Escape) {
        hideList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool SearchPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // With no current row, currentRow is -1 and pickRow does nothing, but the key is still
            // consumed.
            pickRow(m_list->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hideList();
            setFocus();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

}  // namespace ui
