#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace data {

// The comparisons the query windows offer in words, and what they mean in SQL. A word from an
// operator list enters a statement only through these, so a text that is no comparison word
// never reaches SQL.

// The SQL operator of a comparison word: 等于 =, 不等于 <>, 小于 <, 大于 >, 小于或等于 and 小于等于 <=,
// 大于或等于 and 大于等于 >=, 近似于 like (a prefix match: the caller appends the wildcard).
// nullopt for any other text, a word with blanks around it included.
std::optional<QString> sqlComparison(const QString& word);

// The SQL word of a connector that joins two conditions: 并且 and, 或者 or; nullopt otherwise.
std::optional<QString> sqlConnector(const QString& word);

// The comparisons offered for a text field: 等于, 不等于, 近似于.
QStringList textComparisonWords();
// The comparisons offered for a date field: 等于, 不等于, 小于, 大于, 小于或等于, 大于或等于.
QStringList dateComparisonWords();

}  // namespace data
