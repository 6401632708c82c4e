/*
 * Reads and writes the custom item definitions in 自定义项目 and each employee's values in 自定义数据, and
 * rounds typed decimal text. Definitions are taken in ID order up to kCustomItemCount. Values use
 * the fixed letter columns from valueColumns, so item n pairs with letter n. saveCustomValues
 * wraps its lookup and its write in a transaction and succeeds only when that transaction commits.
 */
#include "organization/CustomItems.h"

#include "data/MainDb.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace organization {

namespace {

// The value columns of 自定义数据, item 1 first.
const QStringList& valueColumns()
{
    // Built once: with kCustomItemCount of 15 the list runs from a to o, and it is joined into
    // every statement below.
    static const QStringList columns = [] {
        QStringList letters;
        for (int i = 0; i < kCustomItemCount; ++i)
            letters << QString(QChar(u'a' + i));
        return letters;
    }();
    return columns;
}

bool inRange(int value, int high)
{
    return value >= 0 && value <= high;
}

}  // namespace

const QStringList& customItemTypeTexts()
{
    static const QStringList texts = {u"文本型"_s, u"数值型"_s, u"日期型"_s};
    return texts;
}

QString customItemTypeText(CustomItemType type)
{
    return customItemTypeTexts().value(int(type));
}

CustomItemType customItemTypeOf(const QString& text)
{
    // indexOf gives -1 for an unknown text, which falls back to Text; otherwise the position in
    // the list is the enum value.
    const int index = int(customItemTypeTexts().indexOf(text));
    return index < 0 ? CustomItemType::Text : CustomItemType(index);
}

std::vector<CustomItem> readCustomItems()
{
    std::vector<CustomItem> items;
    data::RecordSet rs =
        data::mainDb().query(u"select ID,是否使用,字段名称,数据类型,宽度,小数位数 from 自定义项目 order by ID"_s);
    for (rs.first(); !rs.atEnd() && int(items.size()) < kCustomItemCount; rs.next()) {
        CustomItem item;
        item.id = rs.field(1).toInt();
        item.used = rs.field(2).toBool();
        item.name = rs.field(3).toText();
        item.type = customItemTypeOf(rs.field(4).toText());
        // Stored values are clamped, so a stored width of 5000 reads as 2000 and a negative one
        // reads as 0.
        item.width = int(qBound<qint64>(0, rs.field(5).toInt(), qint64(kMaxItemWidth)));
        item.decimals = int(qBound<qint64>(0, rs.field(6).toInt(), qint64(kMaxItemDecimals)));
        items.push_back(item);
    }
    rs.close();
    return items;
}

QStringList customItemNamesInUse()
{
    QStringList names;
    for (const CustomItem& item : readCustomItems())
        if (item.used)
            names << item.name;
    return names;
}

bool saveCustomItem(const CustomItem& item)
{
    // Out-of-range values are refused before any SQL runs, whereas readCustomItems clamps them
    // instead.
    if (!inRange(item.width, kMaxItemWidth) || !inRange(item.decimals, kMaxItemDecimals))
        return false;
    data::MainDb& db = data::mainDb();
    QVariantList values = {item.used, item.name, customItemTypeText(item.type), item.width};
    QString sql = u"update 自定义项目 set 是否使用=?,字段名称=?,数据类型=?,宽度=?"_s;
    if (item.type == CustomItemType::Number) {
        sql += u",小数位数=?"_s;
        values << item.decimals;
    }
    values << item.id;
    // A statement that runs but changes no row also counts as a failure.
    return db.execute(sql + u" where ID=?"_s, values) && db.changes() > 0;
}

QStringList readCustomValues(const QString& employeeNumber)
{
    QStringList values(kCustomItemCount);
    data::RecordSet rs =
        data::mainDb().query(u"select " + valueColumns().join(u',') + u" from 自定义数据 where 员工编号="
                             + data::sqlQuote(employeeNumber) + u" order by ID");
    rs.first();
    // Only the first row in ID order is read; field v + 1 holds column letter v.
    for (int v = 0; !rs.atEnd() && v < kCustomItemCount; ++v)
        values[v] = rs.field(v + 1).toText();
    rs.close();
    return values;
}

bool saveCustomValues(const QString& employeeNumber, const QStringList& values)
{
    QVariantList bound;
    // values.value pads a short list with empty texts and ignores any entries beyond the
    // fifteenth.
    for (int v = 0; v < kCustomItemCount; ++v)
        bound << values.value(v, u""_s);
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return false;
    data::RecordSet rs =
        db.query(u"select ID from 自定义数据 where 员工编号=" + data::sqlQuote(employeeNumber) + u" order by ID");
    if (!rs.isValid())
        return false;
    rs.first();
    const qint64 id = rs.atEnd() ? 0 : rs.field(1).toInt();
    rs.close();
    bool stored = false;
    if (id > 0) {
        bound << id;
        // Builds a=?,b=?,…,o=? where ID=?, bound in order by the fifteen values and then the ID.
        stored = db.execute(u"update 自定义数据 set " + valueColumns().join(u"=?,") + u"=? where ID=?", bound)
            && db.changes() > 0;
    } else {
        bound << employeeNumber;
        // Sixteen placeholders: fifteen for the values and the last one for 员工编号.
        stored = db.execute(u"insert into 自定义数据(" + valueColumns().join(u',') + u",员工编号) values("
                                + QString(u"?,"_s).repeated(kCustomItemCount) + u"?)",
                            bound);
    }
    return stored && transaction.commit();
}

std::optional<QString> roundDecimalText(const QString& text, int decimals)
{
    decimals = std::max(decimals, 0);
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.front() == u'-';
        digits.remove(0, 1);
    }
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    auto allDigits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Refuses texts such as "", "-" or "." and any non-digit on either side of the point; "5." and
    // ".5" pass.
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;

    // Rounding works on the digit string, so no precision is lost: 3.455 with 2 places keeps
    // "345", the dropped 5 rounds it up to "346", and that splits into 3 and 46.
    if (fraction.size() > decimals) {
        const bool up = fraction.at(decimals) >= u'5';
        QString kept = whole + fraction.left(decimals);
        if (up) {
            qsizetype i = kept.size() - 1;
            // Nines carry: 9.99 to 1 place turns "99" into "00" and prepends a 1, giving 10.0.
            for (; i >= 0 && kept.at(i) == u'9'; --i)
                kept[i] = u'0';
            if (i >= 0)
                kept[i] = QChar(kept.at(i).unicode() + 1);
            else
                kept.prepend(u'1');
        }
        // With 0 places the fraction is empty and the point is dropped, so .5 becomes 1.
        whole = kept.left(kept.size() - decimals);
        fraction = kept.right(decimals);
    }
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = u"0"_s;
    // A result of zero loses its sign, so -0.04 with one place gives 0.0.
    const bool zero = std::all_of(whole.begin(), whole.end(), [](QChar c) { return c == u'0'; })
        && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    return (negative && !zero ? u"-"_s : QString()) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

}  // namespace organization
