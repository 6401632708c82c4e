// The comparison and connector words of the query windows, and what their operators select when
// a statement runs them.

#include "ProgramDirFixture.h"

#include "data/Comparisons.h"
#include "data/SqlText.h"

using namespace Qt::StringLiterals;

namespace {

class Comparisons : public testsupport::ProgramDirFixture {};

TEST_F(Comparisons, EachWordGivesItsOperatorAndTheOperatorSelectsWhatTheWordSays)
{
    // Four names, a, b, bc and c, each compared with b.
    exec(u"insert into 基本设置(类别,名称) values('比较','a'),('比较','b'),('比较','bc'),('比较','c')"_s);
    struct Case {
        const char16_t* word;
        const char16_t* sql;
        int matches;   // of a, b, bc, c compared with b (近似于: beginning with b)
    };
    // Against b: = gives b (1), <> gives a, bc, c (3), < gives a (1), > gives bc, c (2), <= 2, >=
    // 3, and like 'b%' gives b, bc (2).
    const Case cases[] = {
        {u"等于", u"=", 1},          {u"不等于", u"<>", 3},       {u"小于", u"<", 1},
        {u"大于", u">", 2},          {u"小于或等于", u"<=", 2},   {u"小于等于", u"<=", 2},
        {u"大于或等于", u">=", 3},   {u"大于等于", u">=", 3},     {u"近似于", u"like", 2},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        SCOPED_TRACE(word.toStdString());
        const std::optional<QString> sql = data::sqlComparison(word);
        ASSERT_TRUE(sql.has_value());
        EXPECT_EQ(*sql, QString::fromUtf16(c.sql));
        // like needs a pattern, so 近似于 is tried as "beginning with b".
        const QString value = *sql == u"like" ? u"b%"_s : u"b"_s;
        EXPECT_EQ(scalar(u"select count(*) from 基本设置 where 类别='比较' and 名称 " + *sql + u' '
                         + data::sqlQuote(value)),
                  QString::number(c.matches));
    }
}

TEST_F(Comparisons, OnlyWholeWordsAreComparisonsOrConnectors)
{
    // What the windows offer is always understood.
    for (const QString& word : data::textComparisonWords() + data::dateComparisonWords())
        EXPECT_TRUE(data::sqlComparison(word).has_value()) << word.toStdString();
    // Padding, partial words, appended text, raw operators and a connector word are all rejected.
    for (const QString& text : {u""_s, u"="_s, u"like"_s, u" 等于"_s, u"等于 "_s, u"不等"_s, u"小于或"_s,
                                u"等于 or 1=1"_s, u"并且"_s}) {
        EXPECT_FALSE(data::sqlComparison(text).has_value()) << text.toStdString();
    }
    EXPECT_EQ(data::sqlConnector(u"并且"_s), u"and"_s);
    EXPECT_EQ(data::sqlConnector(u"或者"_s), u"or"_s);
    // Connectors too must be the whole word.
    for (const QString& text : {u""_s, u"and"_s, u"等于"_s, u" 并且"_s})
        EXPECT_FALSE(data::sqlConnector(text).has_value()) << text.toStdString();
}

}  // namespace
