// Saved custom queries in 查询条件: stored in the table's form, replaced in one transaction, read
// back and checked row by row.

#include "QueryFixture.h"

#include "data/SqlText.h"
#include "queries/SavedConditions.h"

#include <QDateTime>

namespace {

using queries::ConditionRow;
using queries::SaveResult;

class SavedConditions : public testsupport::QueryFixture {
protected:
    // A fixed save time; its stored form is 2026年5月4日9时30分.
    const QDateTime m_at{QDate(2026, 5, 4), QTime(9, 30, 0)};
    // Mixes a name with a quote, a birth month and a date, so every stored value form is written.
    const QList<ConditionRow> m_query = {
        {u"性别"_qs, u"等于"_qs, u"男"_qs, u"并且"_qs},
        {u"姓名"_qs, u"近似于"_qs, u"O'B"_qs, u"或者"_qs},
        {u"出生月"_qs, u"等于"_qs, u"11"_qs, u"并且"_qs},
        {u"出生年月"_qs, u"大于"_qs, u"1980-01-01"_qs, u"并且"_qs},   // the last connector is kept, not used
    };

    // Every stored column of one query, one string per row in ID order; sqlQuote quotes the name
    // so names with quotes can be used.
    QStringList stored(const QString& name)
    {
        return rows(u"select 字段,比较符,值,连接符,日期 from 查询条件 where 名称=" + data::sqlQuote(name) + u" order by ID");
    }
};

TEST_F(SavedConditions, AQueryIsStoredInTheTablesFormAndReadBackToTheSameEmployees)
{
    const QStringList before = listed(m_query);
    // 并且 binds before 或者: (男 and a name starting with O'B) gives E5, and (born in November and
    // after 1980) gives E6, born 1988-11-11.
    EXPECT_EQ(before, (QStringList{u"E5"_qs, u"E6"_qs}));

    // A name with a quote checks that saving quotes it.
    ASSERT_TRUE(queries::saveQuery(u"男'查询"_qs, m_query, m_at).ok());
    const QString at = u"2026年5月4日9时30分"_qs;
    auto column = [this](const char16_t* name) {
        return rows(u"select "_qs + QString::fromUtf16(name) + u" from 查询条件 where 名称='男''查询' order by ID");
    };
    // 出生月 is stored as the expression month(出生年月).
    EXPECT_EQ(column(u"字段"), (QStringList{u"性别"_qs, u"姓名"_qs, u"month(出生年月)"_qs, u"出生年月"_qs}));
    EXPECT_EQ(column(u"比较符"), (QStringList{u"等于"_qs, u"近似于"_qs, u"等于"_qs, u"大于"_qs}));
    // Values are stored in their SQL form with quotes as |: O'B plus the 近似于 % becomes |O|B%|, and
    // the date goes between # signs.
    EXPECT_EQ(column(u"值"), (QStringList{u"|男|"_qs, u"|O|B%|"_qs, u"|11|"_qs, u"#1980-01-01#"_qs}));
    EXPECT_EQ(column(u"连接符"), (QStringList{u"并且"_qs, u"或者"_qs, u"并且"_qs, u"并且"_qs}));
    EXPECT_EQ(column(u"日期").size(), 4);
    // removeDuplicates removes 3 entries, so the four rows share one 日期.
    EXPECT_EQ(column(u"日期").removeDuplicates(), 3);
    EXPECT_EQ(queries::savedQueries().size(), 1);
    EXPECT_EQ(queries::savedQueries().first().name, u"男'查询"_qs);
    // The stored time is only checked as a prefix, down to the minute.
    EXPECT_TRUE(queries::savedQueries().first().savedAt.startsWith(at));
    EXPECT_TRUE(queries::isQueryNameUsed(u"男'查询"_qs));

    const queries::LoadedQuery loaded = queries::loadQuery(u"男'查询"_qs);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    // Loading returns the rows as given, the last row's unused connector included.
    EXPECT_EQ(loaded.rows, m_query);
    EXPECT_EQ(listed(loaded.rows), before);
}

TEST_F(SavedConditions, AQuerySavedByTheOlderRulesIsRead)
{
    // Written the way saved queries always were: the value's SQL form, quotes as |.
    for (const char16_t* row : {u"'性别','等于','|女|','或者'", u"'姓名','近似于','|O|Brien%|','并且'",
                                u"'出生年月','大于','#1960-1-1#','或者'", u"'month(出生年月)','等于','|3|',''",
                                })
        exec(u"insert into 查询条件(名称,字段,比较符,值,连接符,日期) values('旧',"_qs + QString::fromUtf16(row)
             + u",'2006年12月11日')");
    const queries::LoadedQuery loaded = queries::loadQuery(u"旧"_qs);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    ASSERT_EQ(loaded.rows.size(), 4);
    // |O|Brien%| reads back as O'Brien: the | becomes a quote again and the % added for 近似于 is
    // dropped.
    EXPECT_EQ(loaded.rows[1].value, u"O'Brien"_qs);
    // The date keeps its unpadded form as written.
    EXPECT_EQ(loaded.rows[2].value, u"1960-1-1"_qs);
    EXPECT_EQ(loaded.rows[3].field, u"出生月"_qs);
    // 女, or O'Brien (born 1970) and born after 1960, or born in March.
    EXPECT_EQ(listed(loaded.rows), (QStringList{u"E1"_qs, u"E2"_qs, u"E3"_qs, u"E5"_qs}));
}

TEST_F(SavedConditions, AStoredRowTheQueryCouldNotHaveWrittenIsRefusedByItsNumber)
{
    struct Case {
        const char16_t* second;   // 字段, 比较符, 值, 连接符 of the second of two rows
        const char16_t* message;
    };
    const Case cases[] = {
        {u"'照片','等于','|x|',''", u"第2行条件：项目名称“照片”不是可以查询的字段。"},
        {u"'姓名','like','|张|',''", u"第2行条件：比较符“like”不能用于“姓名”。"},
        {u"'姓名','等于','|张|','xor'", u"第2行条件：连接符“xor”只能是“并且”或“或者”。"},
        {u"'出生年月','等于','#1980-02-30#',''", u"第2行条件：比较值“1980-02-30”不是日期。"},
        {u"'出生年月','等于','|1980-1-1|',''", u"第2行条件：比较值“'1980-1-1'”不是保存的比较值。"},
        {u"'姓名','等于','张'') or (''1''=''1',''", u"第2行条件：比较值“张') or ('1'='1”不是保存的比较值。"},
        {u"'month(出生年月)','等于','|0|',''", u"第2行条件：比较值“0”不是1到12的月份。"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table with a valid first row, so the refusal always names
        // row 2.
        exec(u"delete from 查询条件"_qs);
        exec(u"insert into 查询条件(名称,字段,比较符,值,连接符,日期) values('坏','性别','等于','|女|','并且','')"_qs);
        exec(u"insert into 查询条件(名称,字段,比较符,值,连接符,日期) values('坏',"_qs + QString::fromUtf16(c.second)
             + u",'')");
        const queries::LoadedQuery loaded = queries::loadQuery(u"坏"_qs);
        EXPECT_FALSE(loaded.ok());
        // A refused query loads no rows at all, not the valid first one.
        EXPECT_TRUE(loaded.rows.isEmpty());
        EXPECT_EQ(loaded.error, u"查询【坏】不能导入，"_qs + QString::fromUtf16(c.message));
    }
    EXPECT_EQ(queries::loadQuery(u"没有"_qs).error, u"查询【没有】没有条件，不能导入。"_qs);
}

TEST_F(SavedConditions, OverwritingReplacesTheRowsOrLeavesTheOldOnesWhenAStepFails)
{
    const QList<ConditionRow> old = {{u"性别"_qs, u"等于"_qs, u"女"_qs, {}}};
    // A second query under another name shows that overwriting q leaves other queries alone.
    ASSERT_TRUE(queries::saveQuery(u"q"_qs, old, m_at).ok());
    ASSERT_TRUE(queries::saveQuery(u"other"_qs, old, m_at).ok());

    // Overwriting replaces q's one old row with the four new ones.
    ASSERT_TRUE(queries::saveQuery(u"q"_qs, m_query, m_at.addDays(1)).ok());
    EXPECT_EQ(queries::loadQuery(u"q"_qs).rows, m_query);
    EXPECT_EQ(stored(u"q"_qs).size(), 4);
    EXPECT_EQ(queries::loadQuery(u"other"_qs).rows, old);

    // The second new row is refused: nothing of the new query is stored, the old stays whole.
    refuse("INSERT", "查询条件", "NEW.字段='姓名'");
    const QStringList before = stored(u"q"_qs);
    const SaveResult failed = queries::saveQuery(u"q"_qs, {m_query[0], m_query[1]}, m_at);
    EXPECT_EQ(failed.failed, SaveResult::Step::Row);
    // The failed row is counted from 1.
    EXPECT_EQ(failed.row, 2);
    EXPECT_EQ(failed.message(), u"添加第2行条件失败。"_qs);
    EXPECT_EQ(stored(u"q"_qs), before);
    stopRefusing();

    // Every delete is refused, so the old rows cannot be removed before the new ones are written.
    refuse("DELETE", "查询条件", "1");
    const SaveResult removeFailed = queries::saveQuery(u"q"_qs, old, m_at);
    EXPECT_EQ(removeFailed.failed, SaveResult::Step::Remove);
    EXPECT_EQ(removeFailed.message(), u"覆盖现有查询条件失败,此次操作将被取消。"_qs);
    EXPECT_EQ(stored(u"q"_qs), before);
    // No transaction is left open after either failure.
    EXPECT_FALSE(db().inTransaction());
}

}  // namespace
