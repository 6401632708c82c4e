/*
 * Proposes the next employee number. The numbering settings give a prefix and a start text, and
 * the latest employee by ID whose number begins with the prefix gives the number to follow. Its
 * leading digits plus one, zero-padded to the start's width, are put after the prefix. A failed
 * read gives kNumberError together with the step that failed.
 */
#include "employees/EmployeeNumbers.h"

#include "data/MainDb.h"
#include "data/SqlText.h"
#include "organization/Numbering.h"

namespace employees {

namespace {

// The numeric value of the leading digits, 0 when there are none (a number typed by hand may
// carry letters after its digits).
qlonglong leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // Only ASCII digits are counted, at most 18, so the value fits a qlonglong.
    while (digits < trimmed.size() && digits < 18 && trimmed.at(digits).isDigit()
           && trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toLongLong();
}

NumberProposal failed(NumberProposal::Step step)
{
    return {step, QString::fromUtf16(kNumberError)};
}

}  // namespace

NumberProposal proposeEmployeeNumber()
{
    const std::optional<organization::NumberingSettings> settings = organization::readNumberingSettings();
    if (!settings)
        return failed(NumberProposal::Step::SettingsFailed);
    const QString& prefix = settings->prefix;
    const QString& start = settings->start;

    data::RecordSet latest = data::mainDb().query(
        QStringLiteral("select TOP 1 编号 FROM 员工列表 where 编号 like ") + data::sqlQuote(prefix + u'%')
        + QStringLiteral(" ORDER BY ID DESC"));
    if (!latest.isValid())
        return failed(NumberProposal::Step::EmployeesFailed);
    QString number;
    if (latest.first() && !latest.atEnd())
        number = latest.field(1).toText();
    latest.close();

    // When no employee has this prefix yet, the start text is used as it stands.
    if (number.isEmpty())
        return {NumberProposal::Step::Done, prefix + start};
    const qsizetype width = start.size();
    // Example: prefix "YG", start "0001" and latest "YG0041" give 41 + 1, so padded is "000042".
    // Its right four characters, "0042", produce "YG0042".
    const QString padded = QString(width, u'0') + QString::number(leadingNumber(number.mid(prefix.size())) + 1);
    return {NumberProposal::Step::Done, prefix + padded.right(width)};
}

bool isNumberError(const QString& number)
{
    return number == QStringView(kNumberError);
}

}  // namespace employees
