// The .grd table template: a JSON object.
//   rows, columns                 the table's size (required)
//   defaultRowHeight, defaultColumnWidth, padding     0.1 mm
//   rowHeights, columnWidths      arrays from row/column 1; the rest take the defaults
//   defaultStyle                  a style (below) for every cell and for rows added later
//   styles                        [{"range": [top, left, bottom, right], <style>}], applied in order;
//                                 "borders": "outline" draws a line around the range as a whole
//   cells                         [{"row": r, "column": c, "text": "…", <style>}]
//   merges                        [[top, left, bottom, right], …]
//   headingRows                   [first, last]
//   page                          {"paper": "A4" or an index, "orientation": "portrait"|"landscape",
//                                  "margins": [left, top, right, bottom], "scaleToFit": bool}
//   title                         the document's title
// A style: "font": {"family", "size", "bold", "italic"}, "alignment": "left|right|center|justify"
// with "top|bottom|vcenter", "wrap": bool, "borders": "all"|"none" or a list of left/top/right/bottom.
#include "platform/print/Sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>

namespace print {

namespace {

// True only for a JSON number with no fractional part, so 3 and 3.0 pass while 2.5, strings and
// null fail; every integer key of the template is checked with it.
bool isInt(const QJsonValue& v)
{
    return v.isDouble() && v.toDouble() == double(v.toInteger());
}

// Accepts only an array of exactly four integers read as top, left, bottom, right. It requires top
// and left of at least 1 and a range that is not inverted, so [2, 1, 2, 3] passes and [3, 1, 2, 1]
// fails. Upper bounds are left to the caller. `*range` is written before these checks, so it can
// change even when false is returned.
bool readRange(const QJsonValue& value, Range* range)
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 4)
        return false;
    for (const QJsonValue& v : a)
        if (!isInt(v))
            return false;
    *range = {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
    return range->top >= 1 && range->left >= 1 && range->bottom >= range->top && range->right >= range->left;
}

QJsonArray writeRange(const Range& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

bool readAlignment(const QString& text, Qt::Alignment* alignment)
{
    Qt::Alignment a;
    // Words may be split by any run of '|', ',' or spaces, so "Right Top", "right|top" and "right,
    // top" all give the same flags; case is ignored.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[|, ]+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString w = word.toLower();
        // Any unknown word rejects the whole text and leaves `*alignment` untouched. Repeated or
        // contradictory words such as "left right" just OR their flags together.
        if (w == u"left")
            a |= Qt::AlignLeft;
        else if (w == u"right")
            a |= Qt::AlignRight;
        else if (w == u"center" || w == u"centre")
            a |= Qt::AlignHCenter;
        else if (w == u"justify")
            a |= Qt::AlignJustify;
        else if (w == u"top")
            a |= Qt::AlignTop;
        else if (w == u"bottom")
            a |= Qt::AlignBottom;
        else if (w == u"vcenter" || w == u"vcentre" || w == u"middle")
            a |= Qt::AlignVCenter;
        else
            return false;
    }
    // A missing axis gets a default: the empty text becomes left|vcenter, and "top" alone becomes
    // left|top.
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    *alignment = a;
    return true;
}

// Writes exactly one horizontal and one vertical word, joined by '|', in a form readAlignment
// reads back. When several horizontal bits are set, right wins over center, center over justify,
// and left is the fallback.
QString writeAlignment(Qt::Alignment a)
{
    QStringList words;
    if (a & Qt::AlignRight)
        words << QStringLiteral("right");
    else if (a & Qt::AlignHCenter)
        words << QStringLiteral("center");
    else if (a & Qt::AlignJustify)
        words << QStringLiteral("justify");
    else
        words << QStringLiteral("left");
    if (a & Qt::AlignTop)
        words << QStringLiteral("top");
    else if (a & Qt::AlignBottom)
        words << QStringLiteral("bottom");
    else
        words << QStringLiteral("vcenter");
    return words.join(QLatin1Char('|'));
}

// Either one of the strings "all" or "none", or an array naming single sides. An empty array means
// no border. A non-string element turns into an empty string and is rejected. On failure
// `*borders` is not changed.
bool readBorders(const QJsonValue& value, unsigned* borders)
{
    if (value.isString()) {
        const QString s = value.toString().toLower();
        if (s == u"all")
            *borders = AllBorders;
        else if (s == u"none")
            *borders = NoBorder;
        else
            return false;
        return true;
    }
    if (!value.isArray())
        return false;
    unsigned b = NoBorder;
    for (const QJsonValue& v : value.toArray()) {
        const QString s = v.toString().toLower();
        if (s == u"left")
            b |= LeftBorder;
        else if (s == u"top")
            b |= TopBorder;
        else if (s == u"right")
            b |= RightBorder;
        else if (s == u"bottom")
            b |= BottomBorder;
        else
            return false;
    }
    *borders = b;
    return true;
}

// The two whole-set cases are written as strings and any other mix as an array in left, top,
// right, bottom order, so readBorders reproduces the same bits.
QJsonValue writeBorders(unsigned b)
{
    if (b == AllBorders)
        return QStringLiteral("all");
    if (b == NoBorder)
        return QStringLiteral("none");
    QJsonArray a;
    if (b & LeftBorder)
        a.append(QStringLiteral("left"));
    if (b & TopBorder)
        a.append(QStringLiteral("top"));
    if (b & RightBorder)
        a.append(QStringLiteral("right"));
    if (b & BottomBorder)
        a.append(QStringLiteral("bottom"));
    return a;
}

// Applies the style keys present in `o`; false on a key of the wrong kind.
bool readStyle(const QJsonObject& o, CellStyle* style)
{
    // Font keys are checked one by one. An earlier key may already be applied when a later one
    // fails, so on false the style can be partly changed; readTemplate works on a spare sheet for
    // this reason.
    if (o.contains(u"font")) {
        const QJsonValue fv = o.value(u"font");
        if (!fv.isObject())
            return false;
        const QJsonObject f = fv.toObject();
        if (f.contains(u"family")) {
            if (!f.value(u"family").isString())
                return false;
            style->fontFamily = f.value(u"family").toString();
        }
        if (f.contains(u"size")) {
            if (!f.value(u"size").isDouble() || f.value(u"size").toDouble() <= 0)
                return false;
            style->fontSize = f.value(u"size").toDouble();
        }
        if (f.contains(u"bold")) {
            if (!f.value(u"bold").isBool())
                return false;
            style->bold = f.value(u"bold").toBool();
        }
        if (f.contains(u"italic")) {
            if (!f.value(u"italic").isBool())
                return false;
            style->italic = f.value(u"italic").toBool();
        }
    }
    if (o.contains(u"alignment")
        && (!o.value(u"alignment").isString() || !readAlignment(o.value(u"alignment").toString(), &style->alignment)))
        return false;
    if (o.contains(u"wrap")) {
        if (!o.value(u"wrap").isBool())
            return false;
        style->wrap = o.value(u"wrap").toBool();
    }
    // "outline" is not a per-cell border set. It is skipped here and handled by the caller for a
    // whole range, and rejected for single cells.
    if (o.contains(u"borders") && o.value(u"borders") != QJsonValue(QStringLiteral("outline"))
        && !readBorders(o.value(u"borders"), &style->borders))
        return false;
    return true;
}

// Writes only what differs from `base`, so an unchanged cell gives an empty object. Any font
// difference writes the family and size together. "bold" and "italic" appear only when true.
void writeStyle(const CellStyle& s, const CellStyle& base, QJsonObject* o)
{
    if (s.fontFamily != base.fontFamily || s.fontSize != base.fontSize || s.bold != base.bold || s.italic != base.italic) {
        QJsonObject font{{QStringLiteral("family"), s.fontFamily}, {QStringLiteral("size"), s.fontSize}};
        if (s.bold)
            font.insert(QStringLiteral("bold"), true);
        if (s.italic)
            font.insert(QStringLiteral("italic"), true);
        o->insert(QStringLiteral("font"), font);
    }
    if (s.alignment != base.alignment)
        o->insert(QStringLiteral("alignment"), writeAlignment(s.alignment));
    if (s.wrap != base.wrap)
        o->insert(QStringLiteral("wrap"), s.wrap);
    if (s.borders != base.borders)
        o->insert(QStringLiteral("borders"), writeBorders(s.borders));
}

// Entry k of the array goes to index k+1 through `set`. An array longer than `count` is rejected,
// while a shorter or empty one leaves the remaining rows or columns alone. A missing key is not an
// error.
bool readSizes(const QJsonObject& o, const char* key, int count, std::function<void(int, int)> set)
{
    const QString name = QString::fromLatin1(key);
    if (!o.contains(name))
        return true;
    const QJsonValue v = o.value(name);
    if (!v.isArray() || v.toArray().size() > count)
        return false;
    int i = 1;
    for (const QJsonValue& size : v.toArray()) {
        if (!isInt(size) || size.toInt() < 0)
            return false;
        set(i++, size.toInt());
    }
    return true;
}

// A missing key keeps whatever `*length` already holds, which is the fresh Sheet's default in
// readTemplate. Negative or fractional values fail.
bool readLength(const QJsonObject& o, const char* key, int* length)
{
    const QString name = QString::fromLatin1(key);
    if (!o.contains(name))
        return true;
    const QJsonValue v = o.value(name);
    if (!isInt(v) || v.toInt() < 0)
        return false;
    *length = v.toInt();
    return true;
}

}  // namespace

// A name with no '/' or '\\' is looked up in the program's GRD folder first and then among the
// built-in ":/GRD/" resources. Any other path is opened as given. An unreadable file gives false.
bool Sheet::loadTemplate(const QString& nameOrPath, const QString& programDirectory)
{
    QString path = nameOrPath;
    const bool bare = !nameOrPath.contains(QLatin1Char('/')) && !nameOrPath.contains(QLatin1Char('\\'));
    if (nameOrPath.isEmpty())
        return false;
    if (bare) {
        const QString own = programDirectory + QStringLiteral("/GRD/") + nameOrPath;
        // The local file is used only when a program directory is known and the file exists there.
        // Otherwise the resource path is tried even when it does not exist, and the open below
        // then fails.
        path = !programDirectory.isEmpty() && QFileInfo::exists(own) ? own : QStringLiteral(":/GRD/") + nameOrPath;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readTemplate(file.readAll());
}

bool Sheet::readTemplate(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    const QJsonValue rows = o.value(u"rows");
    const QJsonValue columns = o.value(u"columns");
    // The size limits are 0 to 100000 rows and 0 to 1000 columns. Both keys are required, because
    // a missing value is not an integer.
    if (!isInt(rows) || !isInt(columns) || rows.toInt() < 0 || rows.toInt() > 100000 || columns.toInt() < 0
        || columns.toInt() > 1000)
        return false;

    // Built on the side so that a broken template leaves this sheet as it was.
    Sheet s;
    // The default lengths and defaultStyle are read before resize so that they are in place when
    // the grid is created. Row heights and column widths are read after it, because readSizes
    // needs the final row and column counts.
    if (!readLength(o, "defaultRowHeight", &s.m_defaultRowHeight)
        || !readLength(o, "defaultColumnWidth", &s.m_defaultColumnWidth) || !readLength(o, "padding", &s.m_padding))
        return false;
    if (o.contains(u"defaultStyle") && (!o.value(u"defaultStyle").isObject()
                                         || !readStyle(o.value(u"defaultStyle").toObject(), &s.m_defaultStyle)))
        return false;
    s.resize(rows.toInt(), columns.toInt());
    if (!readSizes(o, "rowHeights", s.m_rows, [&](int i, int v) { s.setRowHeight(i, v); })
        || !readSizes(o, "columnWidths", s.m_columns, [&](int i, int v) { s.setColumnWidth(i, v); }))
        return false;

    // readRange already enforces the lower bounds and the ordering, so only the upper edges
    // against the sheet's size are checked here.
    const auto within = [&](const Range& r) { return r.bottom <= s.m_rows && r.right <= s.m_columns; };
    // A missing or non-array "styles" key yields an empty array, so the loop simply does not run;
    // the same holds for "cells" and "merges". Entries are applied in file order, so a later range
    // overrides the keys of an earlier one on the cells they share.
    for (const QJsonValue& v : o.value(u"styles").toArray()) {
        Range range;
        if (!v.isObject() || !readRange(v.toObject().value(u"range"), &range) || !within(range))
            return false;
        const QJsonObject entry = v.toObject();
        for (int r = range.top; r <= range.bottom; ++r)
            for (int c = range.left; c <= range.right; ++c)
                if (!readStyle(entry, &s.cellAt(r, c)->style))
                    return false;
        // The outline goes around the whole range once, after its cells have taken their own style
        // keys.
        if (entry.value(u"borders") == QJsonValue(QStringLiteral("outline")))
            s.setOutline(range);
    }
    for (const QJsonValue& v : o.value(u"cells").toArray()) {
        const QJsonObject entry = v.toObject();
        const QJsonValue r = entry.value(u"row");
        const QJsonValue c = entry.value(u"column");
        if (!v.isObject() || !isInt(r) || !isInt(c) || !s.valid(r.toInt(), c.toInt()))
            return false;
        Cell* cell = s.cellAt(r.toInt(), c.toInt());
        if (entry.contains(u"text")) {
            if (!entry.value(u"text").isString())
                return false;
            cell->text = entry.value(u"text").toString();
        }
        // A cell's keys are applied after all ranges, so they win. "outline" has no meaning for a
        // single cell and makes the template invalid.
        if (!readStyle(entry, &cell->style) || entry.value(u"borders") == QJsonValue(QStringLiteral("outline")))
            return false;
    }
    for (const QJsonValue& v : o.value(u"merges").toArray()) {
        Range range;
        if (!readRange(v, &range) || !within(range))
            return false;
        s.merge(range);
    }
    if (o.contains(u"headingRows")) {
        Range heading;
        const QJsonArray h = o.value(u"headingRows").toArray();
        // The pair [first, last] is checked by wrapping it as the range [first, 1, last, 1]. This
        // gives the same integer, at-least-1 and not-inverted rules, so [2, 3] passes and [3, 2]
        // or [0, 1] fail.
        if (h.size() != 2 || !readRange(QJsonArray{h[0], 1, h[1], 1}, &heading) || heading.bottom > s.m_rows)
            return false;
        s.setHeadingRows(heading.top, heading.bottom);
    }
    if (o.contains(u"page")) {
        const QJsonObject page = o.value(u"page").toObject();
        if (!o.value(u"page").isObject())
            return false;
        const QJsonValue paper = page.value(u"paper");
        // A string goes to the name overload of setPaper and an integer to the index overload. A
        // paper of any other JSON kind, or one that setPaper refuses, fails the load.
        if (page.contains(u"paper")
            && !(paper.isString() ? s.setPaper(paper.toString()) : isInt(paper) && s.setPaper(paper.toInt())))
            return false;
        if (page.contains(u"orientation")) {
            // A non-string value becomes an empty string here and is rejected like any unknown
            // word; the match is case-sensitive.
            const QString orientation = page.value(u"orientation").toString();
            if (orientation == u"portrait")
                s.m_orientation = QPageLayout::Portrait;
            else if (orientation == u"landscape")
                s.m_orientation = QPageLayout::Landscape;
            else
                return false;
        }
        if (page.contains(u"margins")) {
            const QJsonArray m = page.value(u"margins").toArray();
            if (m.size() != 4)
                return false;
            for (const QJsonValue& v : m)
                if (!isInt(v) || v.toInt() < 0)
                    return false;
            // The four values are passed in file order: left, top, right, bottom.
            s.setMargins(m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt());
        }
        if (page.contains(u"scaleToFit")) {
            if (!page.value(u"scaleToFit").isBool())
                return false;
            s.m_scaleToFit = page.value(u"scaleToFit").toBool();
        }
    }
    if (o.contains(u"title")) {
        if (!o.value(u"title").isString())
            return false;
        s.m_title = o.value(u"title").toString();
    }
    *this = std::move(s);
    return true;
}

// Serialises to the same schema that readTemplate reads. Range styles are not reproduced; each
// cell's effective style is written in "cells" instead.
QByteArray Sheet::toTemplate() const
{
    QJsonObject o;
    o.insert(QStringLiteral("rows"), m_rows);
    o.insert(QStringLiteral("columns"), m_columns);
    o.insert(QStringLiteral("defaultRowHeight"), m_defaultRowHeight);
    o.insert(QStringLiteral("defaultColumnWidth"), m_defaultColumnWidth);
    o.insert(QStringLiteral("padding"), m_padding);
    QJsonArray heights;
    // Every row height and column width is written, not only those that differ from the defaults.
    for (int h : m_rowHeights)
        heights.append(h);
    o.insert(QStringLiteral("rowHeights"), heights);
    QJsonArray widths;
    for (int w : m_columnWidths)
        widths.append(w);
    o.insert(QStringLiteral("columnWidths"), widths);
    QJsonObject base;
    // The default style is compared with a default-constructed CellStyle, and cells are then
    // compared with the default style. Reading the result back applies the same two layers in the
    // same order.
    writeStyle(m_defaultStyle, CellStyle{}, &base);
    if (!base.isEmpty())
        o.insert(QStringLiteral("defaultStyle"), base);

    QJsonArray cells;
    for (int r = 1; r <= m_rows; ++r) {
        for (int c = 1; c <= m_columns; ++c) {
            const Cell& cell = *cellAt(r, c);
            QJsonObject entry;
            writeStyle(cell.style, m_defaultStyle, &entry);
            if (!cell.text.isEmpty())
                entry.insert(QStringLiteral("text"), cell.text);
            // Only cells with text or a style different from the default are listed. The row and
            // column are added after this check so that an unchanged cell does not produce a bare
            // position entry.
            if (entry.isEmpty())
                continue;
            entry.insert(QStringLiteral("row"), r);
            entry.insert(QStringLiteral("column"), c);
            cells.append(entry);
        }
    }
    o.insert(QStringLiteral("cells"), cells);
    QJsonArray merges;
    for (const Range& m : m_merges)
        merges.append(writeRange(m));
    o.insert(QStringLiteral("merges"), merges);
    // A heading start of 0 means no heading rows and leaves the key out.
    if (m_headingFirst > 0)
        o.insert(QStringLiteral("headingRows"), QJsonArray{m_headingFirst, m_headingLast});
    // The page object is always written, including the paper's name as paperName gives it.
    o.insert(QStringLiteral("page"),
             QJsonObject{{QStringLiteral("paper"), paperName(m_paper)},
                         {QStringLiteral("orientation"),
                          m_orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
                         {QStringLiteral("margins"), QJsonArray{m_margins[0], m_margins[1], m_margins[2], m_margins[3]}},
                         {QStringLiteral("scaleToFit"), m_scaleToFit}});
    if (!m_title.isEmpty())
        o.insert(QStringLiteral("title"), m_title);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool Sheet::saveTemplate(const QString& path) const
{
    // QSaveFile writes to a temporary file. commit replaces the target only when every write
    // succeeded, so a failed save leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toTemplate());
    return file.commit();
}

}  // namespace print
