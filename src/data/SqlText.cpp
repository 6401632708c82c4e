/*
 * Turns values into SQL text and converts dates between four forms: the stored SQL form, the Jet
 * date literal, the standard display text and Field values. All of these go through the jet
 * conversion functions. The date helpers build on sqlDateText and jet::standardText, so a change
 * to either format reaches every one of them.
 */
#include "data/SqlText.h"

#include "platform/jet/JetConvert.h"

#include <cmath>

namespace data {

QString sqlQuote(const QString& value)
{
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString sqlDateText(const QDate& date)
{
    return jet::storedText(jet::DateTime{date, 0});
}

QString sqlDate(const QDate& date)
{
    return u'\'' + sqlDateText(date) + u'\'';
}

QString sqlDateLiteral(const QDate& date)
{
    return u'#' + sqlDateText(date) + u'#';
}

QString sqlNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return jet::numberText(value);
}

std::optional<double> parseAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString sqlBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString sqlBeginsWith(const QString& column, const QString& prefix)
{
    const QString like = column + QStringLiteral(" like ") + sqlQuote(prefix + u'%');
    // Example: prefix A_1 on column 编号 gives (编号 like 'A_1%' and instr(编号,'A_1')=1), while a
    // prefix without % or _ gives the like part alone.
    if (!prefix.contains(u'%') && !prefix.contains(u'_'))
        return like;
    return u'(' + like + QStringLiteral(" and instr(") + column + u',' + sqlQuote(prefix) + QStringLiteral(")=1)");
}

QString standardDateText(const QDate& date)
{
    return jet::standardText(jet::DateTime{date, 0});
}

QString standardDateText(const QDateTime& dateTime)
{
    return jet::standardText(jet::DateTime::fromQDateTime(dateTime));
}

QString nowText()
{
    return jet::standardText(jet::now());
}

QDateTime parseDateText(const QString& text)
{
    if (auto date = jet::parseDate(text))
        return date->toQDateTime();
    return {};
}

bool isEmptyDateText(const QString& text)
{
    return text.isEmpty() || text == u"1900年1月1日" || text == u"1900-1-1" || text == u"100年1月1日"
        || text == u"1900-01-01";
}

std::optional<QString> storedDateText(const QString& fieldText)
{
    const QString trimmed = fieldText.trimmed();
    // An empty field is stored as the empty-date text rather than as Null, which isEmptyDateText
    // later shows as empty.
    if (trimmed.isEmpty())
        return QString::fromUtf16(kEmptySqlDate);
    const QDateTime date = parseDateText(trimmed);
    if (!date.isValid())
        return std::nullopt;
    // Only the date part is stored; any time the text carried is dropped.
    return sqlDateText(date.date());
}

QString givenDateCondition(const QString& column)
{
    // The empty date is parsed from kEmptySqlDate, so the literal always follows that constant.
    return u'(' + column + u" is not null and " + column + u"<>"
        + sqlDateLiteral(QDate::fromString(QString::fromUtf16(kEmptySqlDate), Qt::ISODate)) + u')';
}

QString displayDate(const Field& field)
{
    if (field.isNull())
        return {};
    const jet::DateTime date = field.toDate();
    // The time is cut off before formatting, so the text is the date alone and can match the
    // empty-date forms.
    const QString text = jet::standardText(jet::DateTime{date.date, 0});
    return isEmptyDateText(text) ? QString() : text;
}

}  // namespace data
