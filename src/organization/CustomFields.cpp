/*
 * Converts the 自定义字段 rows between their stored form and the grid's cells, and writes one row at a
 * time. Alignment is stored as a code 1 to 3 and shown as one of three texts, with anything
 * unknown read as left; widths are clamped to 0..kMaxColumnWidth on reading and refused outside
 * that range on saving.
 */
#include "organization/CustomFields.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/Transaction.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace organization {

const QStringList& alignmentTexts()
{
    static const QStringList texts = {u"左对齐"_s, u"居中对齐"_s, u"右对齐"_s};
    return texts;
}

QString alignmentText(FieldAlignment alignment)
{
    // Codes 1..3 map to indexes 0..2; QList::value gives an empty string for any other index.
    return alignmentTexts().value(int(alignment) - 1);
}

FieldAlignment alignmentOfText(const QString& text)
{
    const int index = int(alignmentTexts().indexOf(text));
    // Example: 居中对齐 is at index 1 and gives code 2, Centre; a text not in the list gives -1 and so
    // Left.
    return index < 0 ? FieldAlignment::Left : FieldAlignment(index + 1);
}

FieldAlignment alignmentOfCode(qint64 code)
{
    return code >= 1 && code <= 3 ? FieldAlignment(code) : FieldAlignment::Left;
}

std::optional<QList<CustomField>> readCustomFields()
{
    data::RecordSet rs = data::mainDb().query(
        u"select ID,显示名称,列宽,对齐方式,是否显示,是否导出,字段名 from 自定义字段 order by ID"_s);
    if (!rs.isValid())
        return std::nullopt;
    QList<CustomField> fields;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        CustomField field;
        field.id = rs.field(1).toInt();
        field.heading = rs.field(2).toText();
        // Example: a stored 120000 reads as 99999 and -5 as 0, so the grid never shows a width
        // that saveCustomField would refuse.
        field.width = int(qBound<qint64>(0, rs.field(3).toInt(), qint64(kMaxColumnWidth)));
        field.alignment = alignmentOfCode(rs.field(4).toInt());
        field.shown = rs.field(5).toBool();
        field.exported = rs.field(6).toBool();
        field.fieldName = rs.field(7).toText();
        fields << field;
    }
    rs.close();
    return fields;
}

bool saveCustomField(const CustomField& field)
{
    if (field.width < 0 || field.width > kMaxColumnWidth)
        return false;
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return false;
    const QVariantList values = {field.heading, field.width,    int(field.alignment),
                                 field.shown,   field.exported, field.id};
    // A changes() of 0 means no row has this ID; returning without a commit stores nothing.
    if (!db.execute(u"update 自定义字段 set 显示名称=?,列宽=?,对齐方式=?,是否显示=?,是否导出=? where ID=?"_s, values)
        || db.changes() == 0)
        return false;
    return data::logActionStep(u"更新自定义字段成功！"_s) && transaction.commit();
}

std::optional<int> parseWholeNumber(const QString& text, int low, int high)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return low <= 0 && 0 <= high ? std::optional<int>(0) : std::nullopt;
    bool ok = false;
    // Parsed as 64 bits, so a long number such as 3000000000 fails the range check instead of
    // wrapping; "12a" fails to parse.
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return int(value);
}

}  // namespace organization
