/*
 * Checks an identity-card number typed into the editor and derives what it can from it. The birth
 * date is read from fixed positions for 15- and 18-character numbers, after range checks, and a
 * failed check gives a warning text instead of a date. The sex comes from the parity of one digit.
 * The native place, postcode and area code come from the 身份证号 table by the first six characters.
 * Without a valid date, the birth date passed in is kept.
 */
#include "employees/IdCard.h"

#include "data/MainDb.h"
#include "data/SqlText.h"

namespace employees {

namespace {

// Characters `from`..`from + count - 1` (counted from 1) as a number: their leading digits,
// 0 when there are none, so that letters in the date part fail the range checks.
int numberAt(const QString& text, qsizetype from, qsizetype count)
{
    // from counts from 1, hence from - 1. For example, numberAt(id, 11, 2) reads the 11th and 12th
    // characters.
    const QString part = text.mid(from - 1, count).trimmed();
    qsizetype digits = 0;
    while (digits < part.size() && part.at(digits) >= u'0' && part.at(digits) <= u'9')
        ++digits;
    // For example, "1a" gives 1 and "ab" gives 0.
    return digits == 0 ? 0 : part.left(digits).toInt();
}

std::optional<QString> dateWarning(const QString& id, qsizetype monthAt)
{
    const int month = numberAt(id, monthAt, 2);
    if (month == 0 || month > 12)
        return QStringLiteral("你输入的身份证中“月份超限”");
    const int day = numberAt(id, monthAt + 2, 2);
    if (day == 0 || day > 31)
        return QStringLiteral("你输入的身份证中“日期超限”");
    return std::nullopt;
}

void checkBirthDate(const QString& id, IdCardResult& result)
{
    // In 15 characters the month sits at the 9th and 10th characters and the day at the 11th and
    // 12th; the two-digit year is given a "19" prefix.
    if (id.size() == 15) {
        result.warning = dateWarning(id, 9);
        if (!result.warning)
            result.birthDate = u"19" + id.mid(6, 2) + u'-' + id.mid(8, 2) + u'-' + id.mid(10, 2);
    } else if (id.size() == 18) {
        // In 18 characters the year is the 7th to 10th characters and must lie between 1900 and
        // 2080 inclusive; the month starts at the 11th character.
        const int year = numberAt(id, 7, 4);
        if (year > 2080 || year < 1900)
            result.warning = QStringLiteral("你输入的身份证中“年份超限”");
        else
            result.warning = dateWarning(id, 11);
        if (!result.warning)
            result.birthDate = id.mid(6, 4) + u'-' + id.mid(10, 2) + u'-' + id.mid(12, 2);
    } else {
        result.warning = QStringLiteral("你输入的身份证位数不对！");
    }
}

void lookUpRegion(const QString& trimmed, IdCardResult& result)
{
    data::RecordSet region = data::mainDb().query(
        QStringLiteral("select 地区名称,邮政编码,区号 from 身份证号 where 地区代码=") + data::sqlQuote(trimmed.left(6)));
    // The row fills the native place and the remark only when the query worked and returned a row.
    if (region.isValid() && region.first() && !region.atEnd()) {
        result.nativePlace = region.field(1).toText();
        result.remark = u"【邮政编码】:" + region.field(2).toText() + u"；【区号】:" + region.field(3).toText();
    }
    region.close();
}

}  // namespace

IdCardResult checkIdCard(const QString& idText, const QString& currentBirthText)
{
    IdCardResult result;
    // The current birth text is the default; checkBirthDate replaces it only when the date checks
    // pass.
    result.birthDate = currentBirthText;
    checkBirthDate(idText, result);

    const QString trimmed = idText.trimmed();
    if (trimmed.size() == 15 || trimmed.size() == 18) {
        // The 15th character of a 15-character number, or the 17th of an 18-character one, decides
        // the sex. An odd digit gives 男; an even digit or a non-digit, read as 0, gives 女.
        const QChar digit = trimmed.at(trimmed.size() == 15 ? 14 : 16);
        const int value = digit >= u'0' && digit <= u'9' ? digit.unicode() - u'0' : 0;
        result.sex = value % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女");
    }
    if (idText.size() == 15 || idText.size() == 18)
        lookUpRegion(trimmed, result);
    return result;
}

}  // namespace employees
