/*
 * Maps the query windows' Chinese comparison and connector words to SQL by exact look-up in small
 * constant tables, and lists the words offered for each field type.
 */
#include "data/Comparisons.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace data {
namespace {

// Whole words only: replacing inside a longer text would turn 不等于 into 不= when the shorter
// word comes first.
template <std::size_t N>
std::optional<QString> lookUp(const std::pair<QStringView, QStringView> (&table)[N], const QString& word)
{
    // A linear scan over at most nine pairs, where the first exact match wins.
    for (const auto& [text, sql] : table) {
        if (word == text)
            return sql.toString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> sqlComparison(const QString& word)
{
    // Both spellings, with and without 或, give the same operator, but the offered lists use only
    // the 或 forms.
    static constexpr std::pair<QStringView, QStringView> words[] = {
        {u"等于", u"="},         {u"不等于", u"<>"},      {u"小于", u"<"},         {u"大于", u">"},
        {u"小于或等于", u"<="}, {u"小于等于", u"<="},   {u"大于或等于", u">="}, {u"大于等于", u">="},
        {u"近似于", u"like"},
    };
    return lookUp(words, word);
}

std::optional<QString> sqlConnector(const QString& word)
{
    static constexpr std::pair<QStringView, QStringView> words[] = {{u"并且", u"and"}, {u"或者", u"or"}};
    return lookUp(words, word);
}

QStringList textComparisonWords()
{
    // 近似于 is offered only for text; dates get the ordering comparisons instead.
    return {u"等于"_s, u"不等于"_s, u"近似于"_s};
}

QStringList dateComparisonWords()
{
    return {u"等于"_s, u"不等于"_s, u"小于"_s, u"大于"_s, u"小于或等于"_s, u"大于或等于"_s};
}

}  // namespace data
