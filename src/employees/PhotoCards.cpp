#include "employees/PhotoCards.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// The four lower labels of a photo card, rows 4 to 7 of column 5.
const std::array<QString, 4> kPhotoLabels = {u"出生日期"_s, u"身份证号"_s, u"职    称"_s, u"职    务"_s};

// The employees of the filter as a condition on 员工列表 of the card query: on the table itself for
// photos, through its IDs where it is joined with 图片.
QString employeeCondition(const PhotoCardFilter& filter)
{
    const QString condition = selectionSql(filter.employees).condition;
    if (condition.isEmpty())
        return {};
    if (filter.kind == CardKind::Photos)
        return u" and (" + condition + u')';
    return u" and y.ID in (select ID from 员工列表 where " + condition + u')';
}

QString dateText(const data::Field& field)
{
    return data::displayDate(field);
}

// Pictures with an employee: a picture whose number matches nobody is not shown nor stepped to.
const QString kPictureJoin = u" from 员工列表 y,图片 t where y.编号=t.员工编号"_s;
// Photos the viewer steps over: neither missing nor stored empty.
const QString kShownPhoto = u"照片 is not null and 照片<>''"_s;

}  // namespace

const std::vector<CardListEntry>& cardListEntries()
{
    static const std::vector<CardListEntry> entries = {
        {u"所有图片"_s, CardKind::Pictures, {}},
        {u"员工证照"_s, CardKind::Pictures, u"员工证照"_s},
        {u"宣传图片"_s, CardKind::Pictures, u"宣传图片"_s},
        {u"其他图片"_s, CardKind::Pictures, u"其他图片"_s},
        {u"-"_s, std::nullopt, {}},
        {u"员工照片"_s, CardKind::Photos, {}},
    };
    return entries;
}

const std::vector<CardSearchField>& cardSearchFields()
{
    static const std::vector<CardSearchField> fields = {
        {u"按姓名"_s, u"姓名"_s},
        {u"按首拼"_s, u"简码"_s},
        {u"按部门"_s, u"部门编号"_s, true},
        {u"按状态"_s, u"状态"_s},
    };
    return fields;
}

PhotoCardFilter cardFilter(const CardListEntry& entry, const CardSearchField* field, const QString& value)
{
    PhotoCardFilter filter;
    filter.kind = entry.kind.value_or(CardKind::Photos);
    filter.pictureType = entry.pictureType;
    if (field) {
        // Department codes nest, so the code as a prefix takes the departments below it too.
        const QString prefix = field->department ? value.section(u">>"_s, 0, 0) : value;
        filter.employees.setCategory(field->column, prefix);
    }
    return filter;
}

PhotoCards readPhotoCards(const PhotoCardFilter& filter)
{
    PhotoCards result;
    result.kind = filter.kind;
    QString sql;
    if (filter.kind == CardKind::Pictures) {
        sql = u"select y.编号,y.姓名,y.部门名称,t.图片名称,t.图片类型,t.创建日期,t.图片说明,t.ID" + kPictureJoin;
        if (!filter.pictureType.isEmpty())
            sql += u" and t.图片类型=" + data::sqlQuote(filter.pictureType);
        sql += employeeCondition(filter) + u" order by y.ID,t.ID";
    } else {
        sql = u"select 编号,姓名,部门名称,出生年月,身份证,职称,职务,ID from 员工列表 where 照片 is not null"
            + employeeCondition(filter) + u" order by ID";
    }
    data::RecordSet rs = data::mainDb().query(sql);
    result.ok = rs.isValid();
    const bool pictures = filter.kind == CardKind::Pictures;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        PhotoCard card;
        card.number = rs.field(1).toText();
        card.name = rs.field(2).toText();
        card.department = rs.field(3).toText();
        card.details[0] = pictures ? rs.field(4).toText() : dateText(rs.field(4));
        card.details[1] = rs.field(5).toText();
        card.details[2] = pictures ? dateText(rs.field(6)) : rs.field(6).toText();
        card.details[3] = rs.field(7).toText();
        card.id = rs.field(8).toInt();
        result.cards.push_back(std::move(card));
    }
    if (result.ok && data::mainDb().failedWhileReading(sql))
        result.ok = false;
    rs.close();
    return result;
}

QByteArray cardImage(CardKind kind, qint64 id)
{
    const QString sql = kind == CardKind::Pictures ? u"select 图片 from 图片 where ID="_s : u"select 照片 from 员工列表 where ID="_s;
    data::RecordSet rs = data::mainDb().query(sql + QString::number(id));
    const QByteArray bytes = rs.first() ? rs.field(1).toBytes() : QByteArray();
    rs.close();
    return bytes;
}

CardImages storedCardImages(CardKind kind)
{
    return [kind](qint64 id) { return cardImage(kind, id); };
}

// ---- the card --------------------------------------------------------------------------------

bool PhotoCardSheet::load(const QString& programDirectory)
{
    print::Sheet sheet;
    if (!sheet.loadTemplate(templateName, programDirectory) || sheet.rowCount() < kRows
        || sheet.columnCount() < kColumns)
        return false;
    // Rows and columns beyond the card's are no part of it.
    sheet.setRowCount(kRows);
    sheet.setColumnCount(kColumns);
    // The image area and the block beside it are one cell each, whatever the template merged.
    sheet.merge({2, 1, 7, 2});
    sheet.merge({3, 4, 5, 4});
    sheet.setRowHeight(1, 30);
    sheet.setRowHeight(kRows, 30);
    m_template = sheet;
    m_card = sheet;
    return true;
}

void PhotoCardSheet::show(CardKind kind, const PhotoCard* card, const QByteArray& image)
{
    m_card = m_template;
    if (!card)
        return;
    if (!image.isEmpty())
        m_card.setPicture(2, 1, image);
    m_card.setText(2, 6, card->number);
    m_card.setText(2, 8, card->name);
    m_card.setText(3, 6, card->department);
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
    if (m_sheet.pattern().scaleToFit() && width > roomWidth && width > 0)
        s = roomWidth / width;
    if (scale)
        *scale = s;
    const double height = m_sheet.height() * s;
    return height > 0 ? std::max(1, int(std::floor(roomHeight / height))) : 1;
}

void PhotoCardPrint::paint(QPainter& painter, QPagedPaintDevice& device)
{
    const QRectF room = device.pageLayout().paintRect(QPageLayout::Millimeter);
    double scale = 1;
    const int perPage = cardsPerPage(room.width() * 10, room.height() * 10, &scale);
    const double pixelsPerUnit = device.logicalDpiX() / 254.0;
    const CardKind kind = m_cards ? m_cards->kind : CardKind::Photos;
    const size_t count = m_cards ? std::max<size_t>(1, m_cards->cards.size()) : 1;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && i % size_t(perPage) == 0)
            device.newPage();
        const PhotoCard* card = m_cards && i < m_cards->cards.size() ? &m_cards->cards[i] : nullptr;
        m_sheet.show(kind, card, card && m_images ? m_images(card->id) : QByteArray());
        painter.save();
        painter.scale(pixelsPerUnit * scale, pixelsPerUnit * scale);
        painter.translate(0, double(i % size_t(perPage)) * m_sheet.height());
        m_sheet.sheet().paintRows(painter, 1, PhotoCardSheet::kRows);
        painter.restore();
    }
}

// ---- the viewer ------------------------------------------------------------------------------

std::optional<ViewerImage> readViewerImage(CardKind kind, qint64 id, ViewerStep step)
{
    const bool pictures = kind == CardKind::Pictures;
    const QString idColumn = pictures ? u"t.ID"_s : u"ID"_s;
    const QString number = QString::number(id);
    QString where;
    switch (step) {
    case ViewerStep::At:
        where = idColumn + u'=' + number;
        break;
    case ViewerStep::Next:
        where = idColumn + u'>' + number + u" order by " + idColumn;
        break;
    case ViewerStep::Previous:
        where = idColumn + u'<' + number + u" order by " + idColumn + u" DESC";
        break;
    }
    QString sql;
    if (pictures)
        sql = u"select top 1 y.编号,y.姓名,t.图片类型,t.图片,t.ID" + kPictureJoin + u" and " + where;
    else if (step == ViewerStep::At)   // the card a user chose is shown whatever it holds
        sql = u"select top 1 编号,姓名,'员工照片',照片,ID from 员工列表 where " + where;
    else   // stepping passes over the empty photos
        sql = u"select top 1 编号,姓名,'员工照片',照片,ID from 员工列表 where " + kShownPhoto + u" and " + where;
    data::RecordSet rs = data::mainDb().query(sql);
    if (!rs.first())
        return std::nullopt;
    ViewerImage image;
    image.number = rs.field(1).toText();
    image.name = rs.field(2).toText();
    image.type = rs.field(3).toText();
    image.bytes = rs.field(4).toBytes();
    image.id = rs.field(5).toInt();
    rs.close();
    return image;
}

ViewerIdRange viewerIdRange(CardKind kind)
{
    const QString sql = kind == CardKind::Pictures ? QString(u"select MIN(t.ID),MAX(t.ID)" + kPictureJoin)
                                                   : QString(u"select MIN(ID),MAX(ID) from 员工列表 where " + kShownPhoto);
    data::RecordSet rs = data::mainDb().query(sql);
    ViewerIdRange range;
    if (rs.first()) {
        range.lowest = rs.field(1).toInt();
        range.highest = rs.field(2).toInt();
    }
    rs.close();
    return range;
}

}  // namespace employees
