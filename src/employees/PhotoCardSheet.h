#pragma once

#include "employees/PhotoCards.h"
#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"

#include <QString>
#include <memory>

namespace employees {

// One card on the template 证卡.grd: eight rows by eight columns, the image over rows 2 to 7 of
// columns 1 and 2, the texts in column 6 (and 姓名 in column 8); for photos the lower labels of
// column 5 are the photo's own.
class PhotoCardSheet {
public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 8;
    static inline const QString templateName = QStringLiteral("证卡.grd");

    // False when the template cannot be read or has fewer rows or columns than a card.
    bool load(const QString& programDirectory);
    // The card's texts and image on a fresh copy of the template; without a card the template's
    // card as it is.
    void show(CardKind kind, const PhotoCard* card, const QByteArray& image);
    const print::Sheet& sheet() const { return m_card; }
    const print::Sheet& pattern() const { return m_template; }
    // The card's size in 0.1 mm.
    int width() const;
    int height() const;

private:
    print::Sheet m_template;
    print::Sheet m_card;
};

// The whole sheet of cards for printing: the cards one under the other, as many on a page as fit,
// none split over two pages; without cards the template's empty card. Each card's image is read
// when its page is painted.
class PhotoCardPrint : public print::Printable {
public:
    PhotoCardPrint(PhotoCardSheet sheet, std::shared_ptr<const PhotoCards> cards, CardImages images);
    QPageLayout pageLayout() const override;
    void paint(QPainter& painter, QPagedPaintDevice& device) override;
    QString documentTitle() const override;
    // Cards per page on a room this high (0.1 mm) and the scale that fits the card's width.
    int cardsPerPage(double roomWidth, double roomHeight, double* scale) const;

private:
    PhotoCardSheet m_sheet;
    std::shared_ptr<const PhotoCards> m_cards;
    CardImages m_images;
};

}  // namespace employees
