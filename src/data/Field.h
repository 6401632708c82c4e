#pragma once

#include "platform/jet/JetConvert.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace data {

// One typed value read from a record set, with the conversions every window relies on.
class Field {
public:
    enum class Type { Null, Text, Integer, Real, YesNo, DateTime, Bytes };

    Field() = default;
    static Field text(QString value);
    static Field integer(qint64 value);
    static Field real(double value);
    static Field yesNo(bool value);
    static Field dateTime(jet::DateTime value);
    static Field bytes(QByteArray value);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Real; }

    // Null is the empty text; a date is the standard date text (2006年12月11日); yes/no is 真 or 假;
    // a number is written as Jet writes it (2, 1.5).
    QString toText() const;
    // Text is parsed (empty text gives 0); Null gives 0; yes/no gives 1 or 0.
    double toNumber() const;
    // As toNumber, rounded half to even.
    qint64 toInt() const;
    bool toBool() const;
    // Text is parsed; Null (and text that is not a date) gives the minimum date 100-01-01.
    jet::DateTime toDate() const;
    QDateTime toDateTime() const { return toDate().toQDateTime(); }
    // Bytes as stored; Null gives empty bytes; text gives its UTF-8.
    QByteArray toBytes() const;
    QVariant toVariant() const;

    static jet::DateTime minimumDate();

private:
    Type m_type = Type::Null;
    std::variant<std::monostate, QString, qint64, double, bool, jet::DateTime, QByteArray> m_value;
};

}  // namespace data
