/*
 * Reads the employee image cards from the main database: the browser's entry and search tables,
 * the card list, single images by ID, and the picture viewer's stepping. cardFilter turns a chosen
 * entry and search into a PhotoCardFilter, readPhotoCards turns that into SQL and collects rows
 * into PhotoCard values, and images are left to cardImage, which storedCardImages wraps as a
 * reader for the view and printing. The viewer functions work over whole tables in ID order,
 * independent of any filter.
 */
#include "employees/PhotoCards.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"


using namespace Qt::StringLiterals;

namespace employees {
namespace {

// The employees of the filter as a condition on 员工列表 of the card query: on the table itself for
// photos, through its IDs where it is joined with 图片.
QString employeeCondition(const PhotoCardFilter& filter)
{
    // An empty condition means no narrowing by employee.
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
    // The order is the combo's: index 4 is the separator and index 5 the photos.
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
    // Only 按部门 takes a department entry; the others use the value as typed or chosen.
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
    // A separator would fall back to Photos, but the browser rejects separators before calling
    // this.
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
        // Columns 4 to 7 become details 0 to 3, and column 8 is the picture's ID, not the
        // employee's.
        sql = u"select y.编号,y.姓名,y.部门名称,t.图片名称,t.图片类型,t.创建日期,t.图片说明,t.ID" + kPictureJoin;
        if (!filter.pictureType.isEmpty())
            sql += u" and t.图片类型=" + data::sqlQuote(filter.pictureType);
        sql += employeeCondition(filter) + u" order by y.ID,t.ID";
    } else {
        // Unlike the viewer's stepping, a photo stored empty still gets a card here.
        sql = u"select 编号,姓名,部门名称,出生年月,身份证,职称,职务,ID from 员工列表 where 照片 is not null"
            + employeeCondition(filter) + u" order by ID";
    }
    data::RecordSet rs = data::mainDb().query(sql);
    result.ok = rs.isValid();
    const bool pictures = filter.kind == CardKind::Pictures;
    // RecordSet fields are counted from 1.
    for (rs.first(); !rs.atEnd(); rs.next()) {
        PhotoCard card;
        card.number = rs.field(1).toText();
        card.name = rs.field(2).toText();
        card.department = rs.field(3).toText();
        // The date column is column 4 for photos (出生年月) but column 6 for pictures (创建日期).
        card.details[0] = pictures ? rs.field(4).toText() : dateText(rs.field(4));
        card.details[1] = rs.field(5).toText();
        card.details[2] = pictures ? dateText(rs.field(6)) : rs.field(6).toText();
        card.details[3] = rs.field(7).toText();
        card.id = rs.field(8).toInt();
        result.cards.push_back(std::move(card));
    }
    // A failure while reading marks the result failed, but the cards read so far are kept.
    if (result.ok && rs.failed())
        result.ok = false;
    rs.close();
    return result;
}

QByteArray cardImage(CardKind kind, qint64 id)
{
    // The ID is appended as a number, so it needs no quoting.
    const QString sql = kind == CardKind::Pictures ? u"select 图片 from 图片 where ID="_s : u"select 照片 from 员工列表 where ID="_s;
    data::RecordSet rs = data::mainDb().query(sql + QString::number(id));
    const QByteArray bytes = rs.first() ? rs.field(1).toBytes() : QByteArray();
    rs.close();
    return bytes;
}

CardImages storedCardImages(CardKind kind)
{
    // Captures the kind by value; each call runs its own query.
    return [kind](qint64 id) { return cardImage(kind, id); };
}

// ---- the viewer ------------------------------------------------------------------------------

std::optional<ViewerImage> readViewerImage(CardKind kind, qint64 id, ViewerStep step)
{
    const bool pictures = kind == CardKind::Pictures;
    // Pictures are joined with 员工列表, so their ID must be qualified with t.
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
    // No row means no image at that ID or nothing further in that direction.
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
    // The range covers the same rows the viewer steps over: pictures with an employee, and
    // non-empty photos.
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
