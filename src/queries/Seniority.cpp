/*
 * Computes ages, seniority and quick-query comparisons from dates for the age and seniority
 * statistics. nominalAge and seniority return nullopt for an empty or future date, and the text
 * and match helpers build on them. As a result an employee without the date shows empty text and
 * fails every condition. comparisonOfWord accepts only the six quick-query words.
 */
#include "queries/Seniority.h"

#include "data/Comparisons.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace queries {

bool isEmptyDate(const QDate& date)
{
    // A Null date reads as 100-01-01, the empty date is stored as 1900-01-01: neither is a date.
    return !date.isValid() || date <= QDate(1900, 1, 1);
}

std::optional<int> nominalAge(const QDate& birth, const QDate& today)
{
    if (isEmptyDate(birth) || birth > today)
        return std::nullopt;
    // Only the years count, so a birth on 1980-12-31 gives 29 on 2008-01-01.
    return today.year() - birth.year() + 1;
}

QString ageText(const QDate& birth, const QDate& today)
{
    const auto age = nominalAge(birth, today);
    return age ? QString::number(*age) : QString();
}

QString Seniority::text() const
{
    return QString::number(years) + u"年" + QString::number(months) + u"个月" + QString::number(days) + u"天";
}

std::optional<Seniority> seniority(const QDate& start, const QDate& today)
{
    if (isEmptyDate(start) || start > today)
        return std::nullopt;
    // Whole months up to today's month, one fewer when this month's anniversary is still to come.
    // addMonths puts a missing day on the month's last day, and each anniversary is counted from
    // the start itself, so 31 January stays the 31st after February.
    int months = (today.year() - start.year()) * 12 + (today.month() - start.month());
    QDate anniversary = start.addMonths(months);
    if (anniversary > today)
        anniversary = start.addMonths(--months);
    return Seniority{months / 12, months % 12, int(anniversary.daysTo(today))};
}

QString seniorityText(const QDate& start, const QDate& today)
{
    const auto service = seniority(start, today);
    return service ? service->text() : QString();
}

std::optional<Comparison> comparisonOfWord(const QString& word)
{
    // This check comes first, so a word that sqlComparison maps but the quick queries don't offer
    // is still refused.
    if (!quickComparisonWords().contains(word))
        return std::nullopt;
    const std::optional<QString> op = data::sqlComparison(word);
    if (!op)
        return std::nullopt;
    const std::pair<QString, Comparison> operators[] = {
        {u"="_s, Comparison::Equal},         {u"<>"_s, Comparison::NotEqual},
        {u"<"_s, Comparison::Less},          {u">"_s, Comparison::Greater},
        {u"<="_s, Comparison::LessOrEqual}, {u">="_s, Comparison::GreaterOrEqual},
    };
    // An operator text not in this table also gives nullopt.
    for (const auto& [text, comparison] : operators)
        if (*op == text)
            return comparison;
    return std::nullopt;
}

QStringList quickComparisonWords()
{
    return {u"等于"_s, u"小于"_s, u"大于"_s, u"不等于"_s, u"小于等于"_s, u"大于等于"_s};
}

bool ageMatches(const AgeCondition& condition, const QDate& birth, const QDate& today)
{
    const auto age = nominalAge(birth, today);
    // An employee without an age matches nothing, including a NotEqual condition.
    return age && condition.matches(*age);
}

QString startDateColumn(StartDate start)
{
    return start == StartDate::StartedWork ? u"参加工作时间"_s : u"入本单位时间"_s;
}

bool startDateMatches(const ValueCondition<QDate>& condition, const QDate& start)
{
    return !isEmptyDate(start) && condition.matches(start);
}

std::optional<int> parseAge(const QString& text)
{
    const QString trimmed = text.trimmed();
    // More than three characters is refused before parsing, so 1000 never reaches toInt.
    if (trimmed.isEmpty() || trimmed.size() > 3)
        return std::nullopt;
    // Only ASCII digits pass, so signs, decimal points and inner blanks are refused. Leading zeros
    // are allowed, and 007 reads as 7.
    for (QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int age = trimmed.toInt();
    // The range 0 to 200 here is what notAnAgeMessage tells the user.
    return age <= 200 ? std::optional<int>(age) : std::nullopt;
}

QString notAnAgeMessage()
{
    return u"年龄必须是0到200之间的整数，请重新输入。"_s;
}

}  // namespace queries
