/*
 * Draws the browser's cards one under another at screen scale in a scroll area, reusing one
 * PhotoCardSheet that each paint fills for every card in sight. Content coordinates are viewport
 * coordinates plus the scroll bar values, and a card's index is its content y divided by the card
 * height; hit-testing and row rectangles then walk the template's row heights. Images come from
 * the CardImages reader and are kept in a small QCache keyed by ID, which setCards and clear
 * empty.
 */
#include "employees/PhotoCardView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace employees {
namespace {

// Images kept for the next paint: a screenful of cards and some on either side.
constexpr int kCachedImages = 24;

}  // namespace

PhotoCardView::PhotoCardView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Each insert costs 1, so at most 24 images are kept.
    m_imageCache.setMaxCost(kCachedImages);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
}

void PhotoCardView::setCards(const PhotoCardSheet& sheet, std::shared_ptr<const PhotoCards> cards, CardImages images)
{
    m_sheet = sheet;
    m_cards = std::move(cards);
    m_images = std::move(images);
    // Cached IDs belong to the previous list and possibly another kind.
    m_imageCache.clear();
    m_loaded = true;
    m_selected = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void PhotoCardView::clear()
{
    m_cards.reset();
    // With m_loaded false, shownCards is 0, so nothing is drawn or clickable.
    m_images = {};
    m_imageCache.clear();
    m_loaded = false;
    m_selected = 0;
    updateScrollBars();
    viewport()->update();
}

int PhotoCardView::shownCards() const
{
    if (!m_loaded)
        return 0;
    // A loaded but empty list still shows one card, the template's empty one.
    return m_cards ? std::max(1, int(m_cards->cards.size())) : 1;
}

void PhotoCardView::setSelectedCard(int card)
{
    m_selected = card >= 1 && card <= shownCards() ? card : 0;
    viewport()->update();
}

double PhotoCardView::scale() const
{
    // At 96 dpi this is about 0.378 pixels per unit, so a card 900 units high takes about 340
    // pixels.
    return logicalDpiY() / 254.0;
}

int PhotoCardView::cardHeight() const
{
    // At least 1 pixel, so the divisions by cardHeight never divide by zero.
    return std::max(1, int(std::lround(m_sheet.height() * scale())));
}

int PhotoCardView::rowAt(const QPoint& point) const
{
    const int card = shownCards();
    if (card == 0)
        return 0;
    // Scroll offsets turn viewport coordinates into sheet coordinates.
    const int y = point.y() + verticalScrollBar()->value();
    const int x = point.x() + horizontalScrollBar()->value();
    if (y < 0 || x < 0 || x >= int(m_sheet.width() * scale()))
        return 0;
    // With a card height of 340, y = 700 gives index 2, the third card.
    const int index = y / cardHeight();
    if (index >= card)
        return 0;
    // The row within the card, by the template's heights.
    const double within = (y - index * cardHeight()) / scale();
    double top = 0;
    for (int row = 1; row <= PhotoCardSheet::kRows; ++row) {
        top += m_sheet.pattern().rowHeight(row);
        // The last row also takes any rounding left below the summed heights.
        if (within < top || row == PhotoCardSheet::kRows)
            return index * PhotoCardSheet::kRows + row;
    }
    return 0;
}

QRect PhotoCardView::rowRect(int row) const
{
    // Rows before 1 or past the last shown card have no place.
    if (row < 1 || (row - 1) / PhotoCardSheet::kRows >= shownCards())
        return {};
    const int index = (row - 1) / PhotoCardSheet::kRows;
    double top = 0;
    // Sums the heights of the card's rows above this one.
    for (int r = 1; r < (row - 1) % PhotoCardSheet::kRows + 1; ++r)
        top += m_sheet.pattern().rowHeight(r);
    const double height = m_sheet.pattern().rowHeight((row - 1) % PhotoCardSheet::kRows + 1);
    const int y = index * cardHeight() + int(top * scale()) - verticalScrollBar()->value();
    return QRect(-horizontalScrollBar()->value(), y, int(m_sheet.width() * scale()),
                 std::max(1, int(height * scale())));
}

void PhotoCardView::scrollToCard(int card)
{
    // Puts the card's top at the top of the viewport; other numbers are ignored.
    if (card >= 1 && card <= shownCards())
        verticalScrollBar()->setValue((card - 1) * cardHeight());
}

void PhotoCardView::updateScrollBars()
{
    const QSize room = viewport()->size();
    const int height = shownCards() * cardHeight();
    // Without cards nothing is wide, so the horizontal bar gets no range.
    const int width = shownCards() > 0 ? int(std::ceil(m_sheet.width() * scale())) + 1 : 0;
    verticalScrollBar()->setPageStep(room.height());
    // Content shorter than the viewport gives a range of 0 and no scrolling.
    verticalScrollBar()->setRange(0, std::max(0, height - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setRange(0, std::max(0, width - room.width()));
}

QByteArray PhotoCardView::imageOf(qint64 id)
{
    if (const QByteArray* kept = m_imageCache.object(id))
        return *kept;
    // An empty result is cached as well, so a card without an image is not read again while it
    // stays in the cache.
    const QByteArray bytes = m_images ? m_images(id) : QByteArray();
    // QCache takes ownership of the new array and may delete it when the cost limit is passed.
    m_imageCache.insert(id, new QByteArray(bytes));
    return bytes;
}

void PhotoCardView::paintEvent(QPaintEvent*)
{
    const int count = shownCards();
    if (count == 0)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = verticalScrollBar()->value();
    // For example top 500, viewport height 400 and card height 340 draw cards 1 to 2 (900/340),
    // capped at the last card.
    const int first = top / cardHeight();
    const int last = std::min(count - 1, (top + viewport()->height()) / cardHeight());
    const CardKind kind = m_cards ? m_cards->kind : CardKind::Photos;
    for (int index = first; index <= last; ++index) {
        const PhotoCard* card =
            m_cards && size_t(index) < m_cards->cards.size() ? &m_cards->cards[size_t(index)] : nullptr;
        m_sheet.show(kind, card, card ? imageOf(card->id) : QByteArray());
        painter.save();
        // Translated before scaling, so the offsets here are in pixels.
        painter.translate(-horizontalScrollBar()->value(), index * cardHeight() - top);
        painter.scale(scale(), scale());
        m_sheet.sheet().paintRows(painter, 1, PhotoCardSheet::kRows);
        painter.restore();
    }
    // m_selected counts from 1 and the indexes from 0; the frame is drawn only when that card is
    // in sight.
    if (m_selected >= first + 1 && m_selected <= last + 1) {
        const QRect rect(-horizontalScrollBar()->value(), (m_selected - 1) * cardHeight() - top,
                         int(m_sheet.width() * scale()), cardHeight());
        QColor shade = palette().color(QPalette::Highlight);
        painter.setPen(QPen(shade, 2));
        // The pen keeps the opaque colour set above; only the fill gets alpha 40.
        shade.setAlpha(40);
        painter.setBrush(shade);
        // Inset by 1 so the 2-pixel frame stays inside the card.
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void PhotoCardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Clicks outside any card give row 0 and emit nothing.
    if (const int row = rowAt(event->position().toPoint()); row > 0)
        Q_EMIT rowClicked(row);
}

void PhotoCardView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Page steps and ranges depend on the viewport size.
    updateScrollBars();
}

}  // namespace employees
