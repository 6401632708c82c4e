/*
 * Turns the JSON text of a report template into a Definition, and finds the file that a template
 * name stands for. A Reader walks the document from the top. Each helper checks one value's JSON
 * type, and for objects which keys are allowed, and writes into its target only when the value is
 * valid. On a fault it returns false and keeps the first message in Reader::error. parse fills a
 * local Definition and hands it over only when no message was recorded. locate works apart from
 * parsing: it resolves a name against the program directory's GRD folder and the built-in
 * resources.
 */
#include "platform/report/Template.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace report::templates {

namespace {

// Reading stops at the first fault; the message says where it is.
struct Reader {
    // The first fault's message; empty while reading has found no fault.
    QString error;

    // Keeps only the first message, so that a caller returning false after a nested helper has
    // failed cannot overwrite the more precise text. It always returns false, so callers can write
    // return fail(...).
    bool fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }

    // Refuses the first key not in allowed. The check is case-sensitive, so "Title" is refused
    // where "title" is expected.
    bool onlyKeys(const QJsonObject& object, const QStringList& allowed, const QString& where)
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!allowed.contains(it.key()))
                return fail(QStringLiteral("unknown key \"%1\" in %2").arg(it.key(), where));
        return true;
    }

    // An absent optional key returns true and leaves *out untouched, so the Definition's default
    // survives. A JSON null is not undefined, so it fails as "must be a text".
    bool text(const QJsonObject& o, const QString& key, QString* out, const QString& where, bool required = false)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return required ? fail(QStringLiteral("%1 needs \"%2\"").arg(where, key)) : true;
        if (!v.isString())
            return fail(QStringLiteral("\"%1\" in %2 must be a text").arg(key, where));
        *out = v.toString();
        return true;
    }

    // Accepts any JSON number from 0 up, fractions included. Callers that need a value above 0
    // (rowHeight, box width) check that themselves after this call.
    bool length(const QJsonObject& o, const QString& key, double* out, const QString& where, bool required = false)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return required ? fail(QStringLiteral("%1 needs \"%2\"").arg(where, key)) : true;
        if (!v.isDouble() || v.toDouble() < 0)
            return fail(QStringLiteral("\"%1\" in %2 must be a number not below 0").arg(key, where));
        *out = v.toDouble();
        return true;
    }

    // Absent leaves *out as it was. Only JSON true or false is accepted, not 0 or 1.
    bool flag(const QJsonObject& o, const QString& key, bool* out, const QString& where)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(QStringLiteral("\"%1\" in %2 must be true or false").arg(key, where));
        *out = v.toBool();
        return true;
    }

    // An absent list leaves *out empty, so the caller's loop runs zero times.
    bool array(const QJsonObject& o, const QString& key, QJsonArray* out, const QString& where)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail(QStringLiteral("\"%1\" in %2 must be a list").arg(key, where));
        *out = v.toArray();
        return true;
    }

    bool object(const QJsonValue& v, QJsonObject* out, const QString& where)
    {
        if (!v.isObject())
            return fail(QStringLiteral("%1 must be an object").arg(where));
        *out = v.toObject();
        return true;
    }

    // Reads "fontSize" and "bold" from the same object. The caller's onlyKeys decides whether
    // these keys may appear at all.
    bool font(const QJsonObject& o, const QString& where, double* size, bool* bold)
    {
        if (!length(o, QStringLiteral("fontSize"), size, where) || !flag(o, QStringLiteral("bold"), bold, where))
            return false;
        return true;
    }

    // A group header or footer band. "sums" is allowed only where sumsAllowed is true, which is
    // the footer. Items are appended to the band in document order.
    bool band(const QJsonValue& value, Band* band, const QString& where, bool sumsAllowed)
    {
        QJsonObject o;
        if (!object(value, &o, where))
            return false;
        if (!onlyKeys(o, sumsAllowed ? QStringList{"items", "sums"} : QStringList{"items"}, where))
            return false;
        QJsonArray items;
        if (!array(o, QStringLiteral("items"), &items, where) || !flag(o, QStringLiteral("sums"), &band->sums, where))
            return false;
        for (int i = 0; i < items.size(); ++i) {
            const QString itemWhere = QStringLiteral("item %1 of %2").arg(i + 1).arg(where);
            QJsonObject item;
            if (!object(items[i], &item, itemWhere) || !onlyKeys(item, {"text", "field"}, itemWhere))
                return false;
            // onlyKeys has already refused other keys, so a size other than 1 means either both
            // "text" and "field" are present, or the item is an empty object.
            if (item.size() != 1)
                return fail(QStringLiteral("%1 needs either \"text\" or \"field\"").arg(itemWhere));
            QString v;
            if (item.contains(QStringLiteral("text"))) {
                if (!text(item, QStringLiteral("text"), &v, itemWhere))
                    return false;
                band->addText(v);
            } else {
                if (!text(item, QStringLiteral("field"), &v, itemWhere))
                    return false;
                band->addField(v);
            }
        }
        return true;
    }

    // Paper and orientation names are matched case-sensitively. An absent or empty name leaves the
    // PageSetup's current value.
    bool page(const QJsonValue& value, PageSetup* page)
    {
        const QString where = QStringLiteral("\"page\"");
        QJsonObject o;
        if (!object(value, &o, where) || !onlyKeys(o, {"paper", "orientation", "margins"}, where))
            return false;
        QString paper;
        if (!text(o, QStringLiteral("paper"), &paper, where))
            return false;
        if (!paper.isEmpty()) {
            static const QHash<QString, QPageSize::PageSizeId> papers{
                {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5},
                {"B4", QPageSize::B4}, {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter}};
            if (!papers.contains(paper))
                return fail(QStringLiteral("unknown paper \"%1\"").arg(paper));
            page->paper = papers.value(paper);
        }
        QString orientation;
        if (!text(o, QStringLiteral("orientation"), &orientation, where))
            return false;
        if (orientation == QLatin1String("portrait"))
            page->orientation = QPageLayout::Portrait;
        else if (orientation == QLatin1String("landscape"))
            page->orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty())
            return fail(QStringLiteral("orientation must be \"portrait\" or \"landscape\""));
        // Each side starts from the current margin, so {"left": 200} changes only the left margin
        // and keeps the other three.
        if (o.contains(QStringLiteral("margins"))) {
            QJsonObject m;
            const QString mw = QStringLiteral("\"margins\"");
            if (!object(o.value(QStringLiteral("margins")), &m, mw) || !onlyKeys(m, {"left", "top", "right", "bottom"}, mw))
                return false;
            double left = page->margins.left(), top = page->margins.top(), right = page->margins.right(),
                   bottom = page->margins.bottom();
            if (!length(m, "left", &left, mw) || !length(m, "top", &top, mw) || !length(m, "right", &right, mw)
                || !length(m, "bottom", &bottom, mw))
                return false;
            page->margins = QMarginsF(left, top, right, bottom);
        }
        return true;
    }

    // One free-form box of the detail band. Exactly one of text, field, picture or subreport gives
    // its kind and value; position and size are required.
    bool box(const QJsonValue& value, Box* box, const QString& where)
    {
        QJsonObject o;
        if (!object(value, &o, where)
            || !onlyKeys(o, {"text", "field", "picture", "subreport", "template", "x", "y", "width", "height",
                             "fontSize", "bold", "align", "border", "wrap"},
                         where))
            return false;
        // Counts how many kind keys are present. box->kind takes the last one found, which matters
        // only when the count is 1.
        int kinds = 0;
        const std::pair<const char*, Box::Kind> keys[] = {{"text", Box::Kind::Text},
                                                          {"field", Box::Kind::Field},
                                                          {"picture", Box::Kind::Picture},
                                                          {"subreport", Box::Kind::SubReport}};
        for (const auto& [key, kind] : keys) {
            if (!o.contains(QLatin1String(key)))
                continue;
            ++kinds;
            box->kind = kind;
            if (!text(o, QLatin1String(key), &box->value, where))
                return false;
        }
        if (kinds != 1)
            return fail(QStringLiteral("%1 needs one of \"text\", \"field\", \"picture\", \"subreport\"").arg(where));
        // box->kind is set by now, so a "template" next to anything but "subreport" is refused.
        if (o.contains(QStringLiteral("template")) && box->kind != Box::Kind::SubReport)
            return fail(QStringLiteral("\"template\" in %1 belongs to a sub-report").arg(where));
        if (box->kind == Box::Kind::SubReport && box->value.isEmpty())
            return fail(QStringLiteral("the sub-report in %1 needs a name").arg(where));
        double x = 0, y = 0, w = 0, h = 0;
        if (!text(o, QStringLiteral("template"), &box->templateName, where) || !length(o, "x", &x, where, true)
            || !length(o, "y", &y, where, true) || !length(o, "width", &w, where, true)
            || !length(o, "height", &h, where, true) || !font(o, where, &box->fontSize, &box->bold)
            || !flag(o, QStringLiteral("border"), &box->border, where) || !flag(o, QStringLiteral("wrap"), &box->wrap, where))
            return false;
        // A sub-report box may have height 0; every box needs a width above 0.
        if (w <= 0 || (h <= 0 && box->kind != Box::Kind::SubReport))
            return fail(QStringLiteral("%1 has no size").arg(where));
        box->rect = QRectF(x, y, w, h);
        QString align;
        if (!text(o, QStringLiteral("align"), &align, where))
            return false;
        // "left" and an absent align leave box->alignment as the Box already holds it.
        if (align == QLatin1String("center"))
            box->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (align == QLatin1String("right"))
            box->alignment = Qt::AlignRight | Qt::AlignVCenter;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            return fail(QStringLiteral("align in %1 must be \"left\", \"center\" or \"right\"").arg(where));
        return true;
    }

    // Reads the whole template into d in a fixed order. Columns come before column title groups so
    // that the groups' span check sees the final column count.
    bool read(const QJsonObject& root, Definition* d)
    {
        const QString top = QStringLiteral("the template");
        if (!onlyKeys(root, {"format", "version", "title", "query", "font", "rowHeight", "page", "fields", "columns",
                             "columnTitleGroups", "group", "summary", "detail"},
                      top))
            return false;
        // A missing "format" reads as an empty string and fails here. A missing or non-integral
        // "version" reads as 0 and fails too.
        if (root.value(QStringLiteral("format")).toString() != QLatin1String("shuolan-report"))
            return fail(QStringLiteral("not a report template (\"format\" must be \"shuolan-report\")"));
        if (root.value(QStringLiteral("version")).toInt() != 1)
            return fail(QStringLiteral("unsupported template version"));

        // The title is either a plain string or an object with "text" and "fontSize". The object's
        // bold flag goes into a local variable.
        const QJsonValue title = root.value(QStringLiteral("title"));
        if (title.isString()) {
            d->title = title.toString();
        } else if (!title.isUndefined()) {
            QJsonObject t;
            bool bold = true;
            if (!object(title, &t, QStringLiteral("\"title\"")) || !onlyKeys(t, {"text", "fontSize"}, QStringLiteral("\"title\""))
                || !text(t, QStringLiteral("text"), &d->title, QStringLiteral("\"title\""))
                || !font(t, QStringLiteral("\"title\""), &d->titleFontSize, &bold))
                return false;
        }
        if (!text(root, QStringLiteral("query"), &d->query, top)
            || !length(root, QStringLiteral("rowHeight"), &d->rowHeight, top))
            return false;
        // Checked whether rowHeight came from the template or was left at the Definition's value,
        // since length() allows 0.
        if (d->rowHeight <= 0)
            return fail(QStringLiteral("rowHeight must be above 0"));
        if (root.contains(QStringLiteral("font"))) {
            QJsonObject f;
            const QString fw = QStringLiteral("\"font\"");
            if (!object(root.value(QStringLiteral("font")), &f, fw) || !onlyKeys(f, {"family", "size"}, fw)
                || !text(f, QStringLiteral("family"), &d->fontFamily, fw) || !length(f, QStringLiteral("size"), &d->fontSize, fw))
                return false;
        }
        if (root.contains(QStringLiteral("page")) && !page(root.value(QStringLiteral("page")), &d->page))
            return false;

        QJsonArray fields;
        if (!array(root, QStringLiteral("fields"), &fields, top))
            return false;
        for (int i = 0; i < fields.size(); ++i) {
            const QString where = QStringLiteral("field %1").arg(i + 1);
            QJsonObject o;
            Field f;
            QString type;
            if (!object(fields[i], &o, where) || !onlyKeys(o, {"name", "type", "format"}, where)
                || !text(o, QStringLiteral("name"), &f.name, where, true) || !text(o, QStringLiteral("type"), &type, where)
                || !text(o, QStringLiteral("format"), &f.format, where))
                return false;
            static const QHash<QString, FieldType> types{{"integer", FieldType::Integer},
                                                         {"text", FieldType::Text},
                                                         {"number", FieldType::Number},
                                                         {"date", FieldType::Date}};
            if (!type.isEmpty() && !types.contains(type))
                return fail(QStringLiteral("unknown type \"%1\" of %2").arg(type, where));
            // A field without "type" is a text field.
            f.type = types.value(type, FieldType::Text);
            d->fields.push_back(f);
        }

        QJsonArray columns;
        if (!array(root, QStringLiteral("columns"), &columns, top))
            return false;
        for (int i = 0; i < columns.size(); ++i) {
            const QString where = QStringLiteral("column %1").arg(i + 1);
            QJsonObject o;
            Column c;
            if (!object(columns[i], &o, where) || !onlyKeys(o, {"title", "field", "width"}, where)
                || !text(o, QStringLiteral("title"), &c.title, where) || !text(o, QStringLiteral("field"), &c.field, where, true)
                || !length(o, QStringLiteral("width"), &c.width, where, true))
                return false;
            d->columns.push_back(c);
        }

        QJsonArray groups;
        if (!array(root, QStringLiteral("columnTitleGroups"), &groups, top))
            return false;
        for (int i = 0; i < groups.size(); ++i) {
            const QString where = QStringLiteral("column title group %1").arg(i + 1);
            QJsonObject o;
            ColumnTitleGroup g;
            if (!object(groups[i], &o, where) || !onlyKeys(o, {"title", "first", "last"}, where)
                || !text(o, QStringLiteral("title"), &g.title, where))
                return false;
            // toInt(-1) turns a missing or fractional value into -1, which the span check refuses.
            // For example, with 5 columns, first 3 and last 4 pass, and last 5 fails.
            g.firstColumn = o.value(QStringLiteral("first")).toInt(-1);
            g.lastColumn = o.value(QStringLiteral("last")).toInt(-1);
            if (g.firstColumn < 0 || g.lastColumn < g.firstColumn || g.lastColumn >= int(d->columns.size()))
                return fail(QStringLiteral("%1 does not span existing columns").arg(where));
            d->columnTitleGroups.push_back(g);
        }

        // Only one group is read. Its field is required; the header band may not carry "sums".
        if (root.contains(QStringLiteral("group"))) {
            const QString where = QStringLiteral("\"group\"");
            QJsonObject o;
            Group g;
            if (!object(root.value(QStringLiteral("group")), &o, where) || !onlyKeys(o, {"name", "field", "header", "footer"}, where)
                || !text(o, QStringLiteral("name"), &g.name, where) || !text(o, QStringLiteral("field"), &g.field, where, true))
                return false;
            if (o.contains(QStringLiteral("header"))
                && !band(o.value(QStringLiteral("header")), &g.header, QStringLiteral("the group header"), false))
                return false;
            if (o.contains(QStringLiteral("footer"))
                && !band(o.value(QStringLiteral("footer")), &g.footer, QStringLiteral("the group footer"), true))
                return false;
            d->group = g;
        }
        // A present "summary" sets the caption even when it is an empty string.
        if (root.contains(QStringLiteral("summary"))) {
            QString caption;
            if (!text(root, QStringLiteral("summary"), &caption, top))
                return false;
            d->summary = caption;
        }

        if (root.contains(QStringLiteral("detail"))) {
            const QString where = QStringLiteral("\"detail\"");
            QJsonObject o;
            QJsonArray boxes;
            if (!object(root.value(QStringLiteral("detail")), &o, where) || !onlyKeys(o, {"height", "boxes"}, where)
                || !length(o, QStringLiteral("height"), &d->detailHeight, where) || !array(o, QStringLiteral("boxes"), &boxes, where))
                return false;
            // Sub-report names are compared case-folded, so "Sub1" and "SUB1" count as the same
            // name and the second is refused.
            QSet<QString> controls;
            for (int i = 0; i < boxes.size(); ++i) {
                Box b;
                if (!box(boxes[i], &b, QStringLiteral("box %1").arg(i + 1)))
                    return false;
                if (b.kind == Box::Kind::SubReport) {
                    if (controls.contains(b.value.toCaseFolded()))
                        return fail(QStringLiteral("two sub-reports are named \"%1\"").arg(b.value));
                    controls.insert(b.value.toCaseFolded());
                }
                d->boxes.push_back(b);
            }
        }
        return true;
    }
};

}  // namespace

// A JSON syntax error reports Qt's message and the byte offset. Valid JSON whose top level is not
// an object, such as a list, is refused.
bool parse(const QByteArray& text, Definition* definition, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    Reader reader;
    // Read into a local so that a failed parse leaves *definition untouched.
    Definition d;
    if (document.isNull())
        reader.fail(QStringLiteral("not a report template: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    else if (!document.isObject())
        reader.fail(QStringLiteral("not a report template"));
    else
        reader.read(document.object(), &d);
    // The outcome is decided by whether a message was recorded, not by read()'s return value.
    if (!reader.error.isEmpty()) {
        if (error)
            *error = reader.error;
        return false;
    }
    *definition = std::move(d);
    return true;
}

// Backslashes become slashes first, so a Windows-style "GRD\\a.grf" is treated as a path. A name
// without any slash is a bare name.
QString locate(const QString& nameOrPath, const QString& programDirectory)
{
    QString name = nameOrPath.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty())
        return {};
    // The built-in candidate uses only the file name. For example, "x/GRD/a.grf" falls back to
    // ":/GRD/a.grf".
    const QString builtIn = QStringLiteral(":/GRD/") + QFileInfo(name).fileName();
    if (!name.contains(QLatin1Char('/'))) {
        if (!programDirectory.isEmpty()) {
            const QString own = QDir(programDirectory).filePath(QStringLiteral("GRD/") + name);
            if (QFileInfo(own).isFile())
                return own;
        }
        return QFileInfo(builtIn).isFile() ? builtIn : QString();
    }
    // Resource paths are checked as given, with no fallback.
    if (name.startsWith(QLatin1String(":/")))
        return QFileInfo(name).isFile() ? name : QString();
    // "/GRD/x.grf" as the program writes it means the program directory's GRD folder.
    QString path = name;
    // A "/GRD/..." path that is relative or does not exist is rebased: mid(1) drops the leading
    // slash, so it lands in programDirectory/GRD. Other relative paths go under programDirectory.
    // Without a program directory, a relative path stays relative to the working directory.
    if (!programDirectory.isEmpty() && (QDir::isRelativePath(path) || !QFileInfo(path).exists())
        && path.startsWith(QLatin1String("/GRD/"), Qt::CaseInsensitive))
        path = QDir(programDirectory).filePath(path.mid(1));
    else if (!programDirectory.isEmpty() && QDir::isRelativePath(path))
        path = QDir(programDirectory).filePath(path);
    if (QFileInfo(path).isFile())
        return path;
    // The built-in fallback applies only when the missing file's parent folder is named GRD, in
    // any letter case.
    const bool inGrd = QFileInfo(path).dir().dirName().compare(QLatin1String("GRD"), Qt::CaseInsensitive) == 0;
    return inGrd && QFileInfo(builtIn).isFile() ? builtIn : QString();
}

}  // namespace report::templates
