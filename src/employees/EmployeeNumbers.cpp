#include "employees/EmployeeNumbers.h"

#include "data/MainDb.h"
#include "data/SqlText.h"
#include "organization/Numbering.h"
#include "ui/Messages.h"

namespace employees {

namespace {

const QString kTitle = QStringLiteral("温馨提示");

// The numeric value of the leading digits, 0 when there are none (a number typed by hand may
// carry letters after its digits).
qlonglong leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 18 && trimmed.at(digits).isDigit()
           && trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toLongLong();
}

QString failed(QWidget* parent, const QString& message)
{
    ui::Messages::plain(parent, message, kTitle);
    return QString::fromUtf16(kNumberError);
}

}  // namespace

QString nextEmployeeNumber(QWidget* messageParent)
{
    const std::optional<organization::NumberingSettings> settings = organization::readNumberingSettings();
    if (!settings)
        return failed(messageParent, QStringLiteral("读取编号设置信息失败。"));
    const QString& prefix = settings->prefix;
    const QString& start = settings->start;

    data::RecordSet latest = data::mainDb().query(
        QStringLiteral("select TOP 1 编号 FROM 员工列表 where 编号 like ") + data::sqlQuote(prefix + u'%')
        + QStringLiteral(" ORDER BY ID DESC"));
    if (!latest.isValid())
        return failed(messageParent, QStringLiteral("读取员工列表编号信息失败。"));
    QString number;
    if (latest.first() && !latest.atEnd())
        number = latest.field(1).toText();
    latest.close();

    if (number.isEmpty())
        return prefix + start;
    const qsizetype width = start.size();
    const QString padded = QString(width, u'0') + QString::number(leadingNumber(number.mid(prefix.size())) + 1);
    return prefix + padded.right(width);
}

bool isNumberError(const QString& number)
{
    return number == QStringView(kNumberError);
}

}  // namespace employees
