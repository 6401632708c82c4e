/*
 * Holds one value as a Type tag plus a variant, where each factory sets the tag and stores the
 * matching alternative. Every conversion switches on the tag and reads that alternative with
 * std::get, so the tag and the stored alternative must always agree. The conversions build on each
 * other: toInt and toBool fall back on toNumber, toBytes on toText, and toDate on toNumber for
 * numbers. Null and values that cannot be parsed end in neutral results such as empty text, 0,
 * false, the minimum date or empty bytes.
 */
#include "data/Field.h"

#include <cmath>

namespace data {

Field Field::text(QString value)
{
    Field f;
    f.m_type = Type::Text;
    f.m_value = std::move(value);
    return f;
}

Field Field::integer(qint64 value)
{
    Field f;
    f.m_type = Type::Integer;
    f.m_value = value;
    return f;
}

Field Field::real(double value)
{
    Field f;
    f.m_type = Type::Real;
    f.m_value = value;
    return f;
}

Field Field::yesNo(bool value)
{
    Field f;
    f.m_type = Type::YesNo;
    f.m_value = value;
    return f;
}

Field Field::dateTime(jet::DateTime value)
{
    Field f;
    f.m_type = Type::DateTime;
    f.m_value = value;
    return f;
}

Field Field::bytes(QByteArray value)
{
    Field f;
    f.m_type = Type::Bytes;
    f.m_value = std::move(value);
    return f;
}

jet::DateTime Field::minimumDate()
{
    // The time part is zero. toDate returns this for Null, yes/no, bytes and text it cannot parse.
    return jet::DateTime{QDate(100, 1, 1), 0};
}

QString Field::toText() const
{
    switch (m_type) {
    case Type::Null:
        return {};
    case Type::Text:
        return std::get<QString>(m_value);
    case Type::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Type::Real:
        return jet::numberText(std::get<double>(m_value));
    case Type::YesNo:
        // toBool reads the same true text back as true.
        return std::get<bool>(m_value) ? QStringLiteral("真") : QStringLiteral("假");
    case Type::DateTime:
        return jet::standardText(std::get<jet::DateTime>(m_value));
    case Type::Bytes:
        // Bytes are read as UTF-8, the encoding toBytes uses to write text.
        return QString::fromUtf8(std::get<QByteArray>(m_value));
    }
    return {};
}

double Field::toNumber() const
{
    switch (m_type) {
    case Type::Integer:
        return double(std::get<qint64>(m_value));
    case Type::Real:
        return std::get<double>(m_value);
    case Type::YesNo:
        return std::get<bool>(m_value) ? 1 : 0;
    case Type::DateTime:
        return std::get<jet::DateTime>(m_value).toSerial();
    case Type::Text: {
        const QString& s = std::get<QString>(m_value);
        // Text of only whitespace is 0 without going to either parser.
        if (s.trimmed().isEmpty())
            return 0;
        // parseNumber is tried first; text it rejects goes to val.
        if (auto n = jet::parseNumber(s))
            return *n;
        return jet::val(s);
    }
    default:
        return 0;
    }
}

qint64 Field::toInt() const
{
    if (m_type == Type::Integer)
        return std::get<qint64>(m_value);
    const double n = toNumber();
    if (!std::isfinite(n))
        return 0;
    // Example: 2.5 gives 2 and 3.5 gives 4. Integers return before this, so values past 2^53 keep
    // every digit; NaN and infinity give 0.
    return qint64(std::nearbyint(n));  // the default rounding mode rounds half to even
}

bool Field::toBool() const
{
    switch (m_type) {
    case Type::YesNo:
        return std::get<bool>(m_value);
    case Type::Text: {
        const QString& s = std::get<QString>(m_value);
        // Any other text goes through toNumber, so "0" and blank text are false and "2" is true.
        if (s == u"真" || s.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        return toNumber() != 0;
    }
    case Type::Null:
        return false;
    default:
        // Numbers and dates are true when nonzero; bytes reach toNumber's default and give false.
        return toNumber() != 0;
    }
}

jet::DateTime Field::toDate() const
{
    switch (m_type) {
    case Type::DateTime:
        return std::get<jet::DateTime>(m_value);
    case Type::Text:
        if (auto d = jet::parseDate(std::get<QString>(m_value)))
            return *d;
        return minimumDate();
    case Type::Integer:
    case Type::Real:
        // A number is read as a serial with fromSerial, as toNumber writes a date with toSerial.
        return jet::DateTime::fromSerial(toNumber());
    default:
        return minimumDate();
    }
}

QByteArray Field::toBytes() const
{
    switch (m_type) {
    case Type::Bytes:
        return std::get<QByteArray>(m_value);
    case Type::Null:
        return {};
    default:
        // Other types go through toText, so 1.5 becomes the UTF-8 of its number text.
        return toText().toUtf8();
    }
}

QVariant Field::toVariant() const
{
    switch (m_type) {
    case Type::Null:
        return {};
    case Type::Text:
        return std::get<QString>(m_value);
    case Type::Integer:
        return std::get<qint64>(m_value);
    case Type::Real:
        return std::get<double>(m_value);
    case Type::YesNo:
        return std::get<bool>(m_value);
    case Type::DateTime:
        // Dates leave as QDateTime; the other types keep their own value.
        return std::get<jet::DateTime>(m_value).toQDateTime();
    case Type::Bytes:
        return std::get<QByteArray>(m_value);
    }
    return {};
}

}  // namespace data
