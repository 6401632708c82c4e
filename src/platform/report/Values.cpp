/*
 * Turns query values into the text a report prints, and finds the :name parameters of a query.
 * text() is the entry point. It picks an empty result, a date, a fixed-decimal number or plain
 * text from the value's type and the Field's declared type and format. formatNumber and decimals
 * read only the decimals and the thousands comma from a format.
 */
#include "platform/report/Values.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace report {

// Linear search ignoring case. With duplicate names, the first field wins; null when there is
// none.
const Field* Definition::field(const QString& name) const
{
    for (const Field& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

namespace values {

namespace {

// Expects bare digits without a sign. For "1234567" (n = 7), commas go before i = 1 and i = 4,
// giving "1,234,567".
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Doubles use 15 significant digits, so 0.1 + 0.2 prints as 0.3. Integers and non-numbers use
// toString.
QString generalNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// An explicit format wins. Otherwise the time is shown only when it is not midnight.
QString dateText(const QDateTime& dt, const QString& format)
{
    if (!format.isEmpty())
        return dt.toString(format);
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("yyyy年M月d日"));
    return dt.toString(QStringLiteral("yyyy年M月d日H时m分s秒"));
}

}  // namespace

// Bool and strings are not numbers here, even when a string holds digits.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

// Returns -1 for no format, meaning general printing, and 0 when there is no point. Otherwise it
// counts the 0 and # signs directly after the point: "0.00" gives 2, "#,##0.0#" gives 2, "0."
// gives 0.
int decimals(const QString& format)
{
    if (format.isEmpty())
        return -1;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int count = 0;
    for (qsizetype i = point + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
        ++count;
    return count;
}

// Only the decimals and the presence of a comma are taken from the format. The sign is removed
// first so that the zero test and the grouping see digits only. For example, -0.004 with "0.00"
// prints "0.00", and 1234567.891 with "#,##0.00" prints "1,234,567.89".
QString formatNumber(double value, const QString& format)
{
    const int places = decimals(format);
    if (places < 0)
        return QString::number(value, 'g', 15);
    QString text = QString::number(value, 'f', places);
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    // A value that rounds to nothing prints without its sign.
    if (negative && text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size())
        negative = false;
    if (format.contains(QLatin1Char(','))) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? text : text.left(point);
        text = groupThousands(whole) + (point < 0 ? QString() : text.mid(point));
    }
    return negative ? QLatin1Char('-') + text : text;
}

// Treats the two fixed dates below as "no date". A string counts only for Date fields and only in
// the listed spellings, after trimming.
bool isEmptyDate(const QVariant& value, const Field* field)
{
    auto empty = [](const QDate& date) { return date == QDate(1900, 1, 1) || date == QDate(100, 1, 1); };
    switch (value.typeId()) {
    case QMetaType::QDate:
        return empty(value.toDate());
    case QMetaType::QDateTime:
        // With a time of day it is a moment of that day, not the empty date.
        return value.toDateTime().time() == QTime(0, 0) && empty(value.toDateTime().date());
    case QMetaType::QString: {
        if (!field || field->type != FieldType::Date)
            return false;
        const QString text = value.toString().trimmed();
        return text == u"1900年1月1日" || text == u"1900-1-1" || text == u"1900-01-01" || text == u"100年1月1日";
    }
    default:
        return false;
    }
}

// Null, invalid and empty-date values print as nothing. Byte arrays print as nothing too. A
// field's format applies to dates only when the field is a Date field.
QString text(const QVariant& value, const Field* field)
{
    if (value.isNull() || !value.isValid() || isEmptyDate(value, field))
        return {};
    const FieldType type = field ? field->type : FieldType::Text;
    const QString format = field ? field->format : QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("真") : QStringLiteral("假");
    case QMetaType::QByteArray:
        return {};
    case QMetaType::QDate:
        return dateText(QDateTime(value.toDate(), QTime(0, 0)), type == FieldType::Date ? format : QString());
    case QMetaType::QDateTime:
        return dateText(value.toDateTime(), type == FieldType::Date ? format : QString());
    default:
        break;
    }
    // Without a Number or Integer field, numbers print in general form and everything else as its
    // own text.
    if (!field || (type != FieldType::Number && type != FieldType::Integer))
        return isNumber(value) ? generalNumber(value) : value.toString();
    bool ok = isNumber(value);
    // A numeric string such as " 12.5 " is parsed after trimming; text that does not parse prints
    // unchanged.
    const double number = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return value.toString();
    // std::round rounds halves away from zero, so 2.5 prints as 3 under the default "0".
    if (type == FieldType::Integer)
        return formatNumber(std::round(number), format.isEmpty() ? QStringLiteral("0") : format);
    return format.isEmpty() ? generalNumber(number) : formatNumber(number, format);
}

// Collects :name parameters in order of first appearance. A repeat is dropped even when its letter
// case differs, and the first spelling is kept. Quoted texts, #...# literals and [bracketed] names
// are skipped whole. An unclosed one skips to the end. For example, "a=:ID and b=':x' and c=:id"
// gives ["ID"].
QStringList parameterNames(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    auto skipTo = [&](qsizetype from, QChar close) {
        const qsizetype end = sql.indexOf(close, from + 1);
        return end < 0 ? n : end + 1;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            i = skipTo(i, c);
        } else if (c == QLatin1Char('[')) {
            i = skipTo(i, QLatin1Char(']'));
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype end = i + 1;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_')))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

}  // namespace values
}  // namespace report
