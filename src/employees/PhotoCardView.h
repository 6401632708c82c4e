#pragma once

#include "employees/PhotoCardSheet.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <memory>

namespace employees {

// The browser's sheet of cards on the screen: card k fills rows 8(k−1)+1 to 8k of the sheet, each
// a copy of the template's card. Only the cards in sight are drawn, their images read by ID as
// they come into sight and a few kept for the next paint. Nothing is shown until cards are set; a
// load that found none shows the template's empty card.
class PhotoCardView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PhotoCardView(QWidget* parent = nullptr);

    void setCards(const PhotoCardSheet& sheet, std::shared_ptr<const PhotoCards> cards, CardImages images);
    void clear();

    // Cards on the sheet (the template's empty card counts); 0 before the first load.
    int shownCards() const;
    // The card drawn as selected (from 1), 0 for none.
    void setSelectedCard(int card);
    int selectedCard() const { return m_selected; }
    // The sheet row at a point of the viewport (from 1), 0 where no card is.
    int rowAt(const QPoint& point) const;
    // Where a sheet row lies in the viewport.
    QRect rowRect(int row) const;
    void scrollToCard(int card);

Q_SIGNALS:
    void rowClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double scale() const;   // pixels per 0.1 mm
    int cardHeight() const;
    void updateScrollBars();
    QByteArray imageOf(qint64 id);

    PhotoCardSheet m_sheet;
    std::shared_ptr<const PhotoCards> m_cards;
    CardImages m_images;
    QCache<qint64, QByteArray> m_imageCache;
    bool m_loaded = false;
    int m_selected = 0;
};

}  // namespace employees
