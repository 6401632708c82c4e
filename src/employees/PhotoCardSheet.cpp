/*
 * Turns the template 证卡.grd into a sheet of exactly one card and fills copies of it, and stacks
 * such cards on printed pages. PhotoCardSheet keeps two sheets: the pattern as loaded and a
 * working card that show() resets from the pattern before writing one card's texts and image, so
 * nothing carries over from the card drawn before. Sizes are in 0.1 mm; printing converts them
 * with the device's dots per inch. PhotoCardPrint reuses its one sheet for every card in turn,
 * painting each straight after filling it.
 */
#include "employees/PhotoCardSheet.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// The four lower labels of a photo card, rows 4 to 7 of column 5.
const std::array<QString, 4> kPhotoLabels = {u"出生日期"_s, u"身份证号"_s, u"职    称"_s, u"职    务"_s};

}  // namespace

// ---- the card --------------------------------------------------------------------------------

bool PhotoCardSheet::load(const QString& programDirectory)
{
    print::Sheet sheet;
    // A template smaller than 8 by 8 cannot hold a card and is rejected.
    if (!sheet.loadTemplate(templateName, programDirectory) || sheet.rowCount() < kRows
        || sheet.columnCount() < kColumns)
        return false;
    // Rows and columns beyond the card's are no part of it.
    sheet.setRowCount(kRows);
    sheet.setColumnCount(kColumns);
    // The image area and the block beside it are one cell each, whatever the template merged.
    sheet.merge({2, 1, 7, 2});
    sheet.merge({3, 4, 5, 4});
    // The first and last rows are fixed at 30 units, 3 mm.
    sheet.setRowHeight(1, 30);
    sheet.setRowHeight(kRows, 30);
    // The pattern stays untouched; the working card starts as the same sheet.
    m_template = sheet;
    m_card = sheet;
    return true;
}

void PhotoCardSheet::show(CardKind kind, const PhotoCard* card, const QByteArray& image)
{
    // Reset first, so a null card leaves the template's empty card.
    m_card = m_template;
    if (!card)
        return;
    // An empty image leaves the template's image area as it is.
    if (!image.isEmpty())
        m_card.setPicture(2, 1, image);
    m_card.setText(2, 6, card->number);
    m_card.setText(2, 8, card->name);
    m_card.setText(3, 6, card->department);
    // Rows 4 to 7 carry details 0 to 3; for pictures column 5 keeps the template's own labels.
    for (int i = 0; i < 4; ++i) {
        if (kind == CardKind::Photos)
            m_card.setText(4 + i, 5, kPhotoLabels[size_t(i)]);
        m_card.setText(4 + i, 6, card->details[size_t(i)]);
    }
}

int PhotoCardSheet::width() const
{
    return m_template.totalWidth();
}

int PhotoCardSheet::height() const
{
    int height = 0;
    // After load the sheet has exactly kRows rows, so this is the card's height.
    for (int row = 1; row <= m_template.rowCount(); ++row)
        height += m_template.rowHeight(row);
    return height;
}

// ---- printing --------------------------------------------------------------------------------

PhotoCardPrint::PhotoCardPrint(PhotoCardSheet sheet, std::shared_ptr<const PhotoCards> cards, CardImages images)
    : m_sheet(std::move(sheet)), m_cards(std::move(cards)), m_images(std::move(images))
{
}

QPageLayout PhotoCardPrint::pageLayout() const
{
    return m_sheet.pattern().pageLayout();
}

QString PhotoCardPrint::documentTitle() const
{
    return u"证卡图片"_s;
}

int PhotoCardPrint::cardsPerPage(double roomWidth, double roomHeight, double* scale) const
{
    double s = 1;
    const int width = m_sheet.width();
    // Scaling only shrinks: a card that fits, or a template without scale-to-fit, stays at 1.
    if (m_sheet.pattern().scaleToFit() && width > roomWidth && width > 0)
        s = roomWidth / width;
    if (scale)
        *scale = s;
    const double height = m_sheet.height() * s;
    // For example a room 2770 high and a card 900 high gives floor(3.08) = 3 cards; a card taller
    // than the room still gets 1 card per page.
    return height > 0 ? std::max(1, int(std::floor(roomHeight / height))) : 1;
}

void PhotoCardPrint::paint(QPainter& painter, QPagedPaintDevice& device)
{
    // paintRect is asked in millimetres and multiplied by 10 below to match the card's 0.1 mm
    // units.
    const QRectF room = device.pageLayout().paintRect(QPageLayout::Millimeter);
    double scale = 1;
    const int perPage = cardsPerPage(room.width() * 10, room.height() * 10, &scale);
    // An inch is 254 units of 0.1 mm, so this is device dots per unit.
    const double pixelsPerUnit = device.logicalDpiX() / 254.0;
    const CardKind kind = m_cards ? m_cards->kind : CardKind::Photos;
    // With no cards one page still prints, holding the template's empty card.
    const size_t count = m_cards ? std::max<size_t>(1, m_cards->cards.size()) : 1;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && i % size_t(perPage) == 0)
            device.newPage();
        const PhotoCard* card = m_cards && i < m_cards->cards.size() ? &m_cards->cards[i] : nullptr;
        // Each image is read only here, while its card is painted.
        m_sheet.show(kind, card, card && m_images ? m_images(card->id) : QByteArray());
        painter.save();
        painter.scale(pixelsPerUnit * scale, pixelsPerUnit * scale);
        // The translation follows the scale, so the offset is in 0.1 mm: the k-th card on a page
        // sits k card heights down.
        painter.translate(0, double(i % size_t(perPage)) * m_sheet.height());
        m_sheet.sheet().paintRows(painter, 1, PhotoCardSheet::kRows);
        painter.restore();
    }
}

}  // namespace employees
