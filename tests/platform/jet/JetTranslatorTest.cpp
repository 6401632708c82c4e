/*
 * Tests for jet::translate, which turns Jet SQL text into SQLite text plus the external files it
 * must attach. Every statement goes through the local translate helper, which passes one shared
 * FakeSchema, so column types are known only for 员工列表. The assertions check the rewritten sql and
 * whether ok() holds. They also check the target and sources entries that describe bracketed
 * workbook and database paths, and the aliases the sql uses in their place.
 */
#include "platform/jet/JetTranslator.h"

#include <gtest/gtest.h>

namespace {

// Schema for translation: only 员工列表 has columns (ID integer, 编号 text, 出生年月 date-time), and any
// other table gives an empty list. The rewrite of 出生年月=编号 into jet_to_date below depends on that
// date-time type.
class FakeSchema : public jet::SchemaLookup {
public:
    std::vector<jet::Column> columns(QStringView table) const override
    {
        if (table == u"员工列表")
            return {{u"ID"_qs, jet::ColumnType::Integer}, {u"编号"_qs, jet::ColumnType::Text},
                    {u"出生年月"_qs, jet::ColumnType::DateTime}};
        return {};
    }
};

jet::Translation translate(const char* sql)
{
    // Static, so every call shares one lookup and the pointer handed to jet::translate stays valid
    // for the whole run.
    static FakeSchema schema;
    return jet::translate(QString::fromUtf8(sql), &schema);
}

TEST(JetTranslator, ExternalTablesAreNamedByAliasAndTheirPathsStayOutOfTheSql)
{
    // The INTO clause names a workbook through a connection string; it comes back split into kind,
    // file and table, and is removed from the sql.
    const auto into = translate("SELECT * INTO [Excel 8.0;Database=/tmp/导出 a.xls].员工 FROM tmp");
    ASSERT_TRUE(into.ok()) << into.error.toStdString();
    ASSERT_TRUE(into.target.has_value());
    EXPECT_EQ(into.target->kind, jet::ExternalTable::Kind::Workbook);
    EXPECT_EQ(into.target->file, u"/tmp/导出 a.xls");
    EXPECT_EQ(into.target->table, u"员工");
    // This single-table select gains ORDER BY rowid; the join and union cases further down do not.
    EXPECT_EQ(into.sql, u"SELECT * FROM tmp ORDER BY rowid");

    const auto sheet = translate("select top 1 * from [Excel 8.0;HDR=no;Database=/tmp/x.xls].[人员$]");
    ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.sources.size(), 1u);
    EXPECT_EQ(sheet.sources[0].table, u"人员");
    EXPECT_FALSE(sheet.sources[0].header);
    // TOP 1 becomes LIMIT 1 after the ORDER BY. HDR=no turns header off, the trailing $ is dropped
    // from the sheet name, and the sql reaches the sheet only through the generated alias.
    EXPECT_EQ(sheet.sql, u"SELECT * FROM " + sheet.sources[0].alias + u" ORDER BY rowid LIMIT 1");

    const auto file = translate("insert into [/tmp/bak.mdb].员工列表(编号) select 编号 from 员工列表 "
                                "where 编号 in (select 编号 from [/tmp/bak.mdb].员工列表)");
    ASSERT_TRUE(file.ok()) << file.error.toStdString();
    ASSERT_EQ(file.sources.size(), 1u);  // the same file named twice is attached once
    EXPECT_EQ(file.sources[0].kind, jet::ExternalTable::Kind::Database);
    EXPECT_EQ(file.sources[0].file, u"/tmp/bak.mdb");
    EXPECT_FALSE(file.sql.contains(u"/tmp"));
    // The attached file is named as alias.table, so the path never appears in the sql.
    EXPECT_TRUE(file.sql.contains(file.sources[0].alias + u".员工列表")) << file.sql.toStdString();
    // Every statement naming the file uses the one attachment; another file or sheet gets its own.
    const auto again = translate("delete from [;Database=/tmp/bak.mdb].家庭成员 where 员工编号='1'");
    ASSERT_EQ(again.sources.size(), 1u);
    EXPECT_EQ(again.sources[0].alias, file.sources[0].alias);
    // A different file, or another sheet of the same workbook, must not share the alias.
    EXPECT_NE(translate("select * from [/tmp/other.mdb].员工列表").sources.at(0).alias, file.sources[0].alias);
    EXPECT_NE(translate("select * from [Excel 8.0;HDR=no;Database=/tmp/x.xls].[其他$]").sources.at(0).alias,
              sheet.sources[0].alias);

    // A bracketed table and column is an ordinary name.
    const auto plain = translate("select [员工列表].[编号] from [员工列表]");
    EXPECT_TRUE(plain.sources.empty());
    // Brackets are stripped and nothing is attached.
    EXPECT_EQ(plain.sql, u"SELECT 员工列表.编号 FROM 员工列表 ORDER BY rowid");
}

TEST(JetTranslator, NothingInTheTextCanEndTheStatementEarly)
{
    struct Case {
        const char* sql;
        const char* expected;   // empty: the statement is refused
    };
    // An empty expected string means translate must refuse the statement. The cases include a
    // doubled dash read as two minus signs, quoting of identifiers and strings swapped and
    // escaped, a second statement after a semicolon, a lone trailing semicolon, an unterminated
    // string, unbalanced parentheses and an impossible date literal.
    const Case cases[] = {
        {"select 1 --2", "SELECT (1 - (- 2))"},   // Jet has no comments
        {"select [a\"b] from t", "SELECT \"a\"\"b\" FROM t ORDER BY rowid"},
        {"select \"it's\"", "SELECT 'it''s'"},
        {"select 'a'; drop table t", ""},
        {"select 'a';", "SELECT 'a'"},
        {"select 'unterminated", ""},
        {"select (1", ""},
        {"select 1)", ""},
        {"select #2006-2-30#", ""},
    };
    for (const Case& c : cases) {
        const auto t = translate(c.sql);
        // Any non-empty expectation is compared as text; a refusal only needs ok() to be false.
        if (*c.expected)
            EXPECT_EQ(t.sql.toStdString(), std::string(c.expected)) << c.sql << " / " << t.error.toStdString();
        else
            EXPECT_FALSE(t.ok()) << c.sql << " gave " << t.sql.toStdString();
    }
}

TEST(JetTranslator, RewritesJetFormsIntoSqlite)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    // Each pair is a Jet form and its rewrite. TOP moves to LIMIT in each select of a union, and
    // DELETE * loses its star. Dates are padded to ISO form, and text assigned to the date column
    // is wrapped in jet_to_date while NULL stays bare. Column types gain length checks, NOCASE
    // collation and a YESNO default, int widens to INTEGER, and true becomes 1. The left( call
    // becomes jet_left( while LEFT JOIN stays a join.
    const Case cases[] = {
        {"select TOP 5 编号 from 员工列表 union select top 1 编号 from 员工列表",
         "SELECT 编号 FROM 员工列表 LIMIT 5 UNION SELECT 编号 FROM 员工列表 LIMIT 1"},
        {"DELETE * FROM 员工列表 where ID=1", "DELETE FROM 员工列表 WHERE (ID = 1)"},
        {"insert into 员工列表 values(1,'E1','2006-1-5')",
         "INSERT INTO 员工列表 VALUES (1, 'E1', '2006-01-05')"},
        {"update 员工列表 set 出生年月=编号 where ID=1", "UPDATE 员工列表 SET 出生年月 = jet_to_date(编号) WHERE (ID = 1)"},
        {"update 员工列表 set 出生年月=null, 编号='x' where ID=1",
         "UPDATE 员工列表 SET 出生年月 = NULL, 编号 = 'x' WHERE (ID = 1)"},
        {"create table tmp (编号 text(20), 日期 datetime, 金额 double, 选中 yesno, 备注 memo)",
         "CREATE TABLE tmp(编号 TEXT COLLATE NOCASE CHECK(length(编号) <= 20), 日期 DATETIME, 金额 DOUBLE, "
         "选中 YESNO DEFAULT 0, 备注 TEXT COLLATE NOCASE)"},
        {"alter table 考勤汇总 add KQ_001cs int", "ALTER TABLE 考勤汇总 ADD COLUMN KQ_001cs INTEGER"},
        {"select ID from t where 是否使用=true", "SELECT ID FROM t WHERE (是否使用 = 1) ORDER BY rowid"},
        {"select left(a,2), LEFT$(a,2) from t left join u on t.x=u.y",
         "SELECT jet_left(a, 2), jet_left$(a, 2) FROM t LEFT JOIN u ON (t.x = u.y)"},
    };
    for (const Case& c : cases) {
        const auto t = translate(c.sql);
        EXPECT_TRUE(t.ok()) << c.sql << ": " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), std::string(c.expected)) << c.sql;
    }
}

TEST(JetTranslator, DivisionIsCheckedUnlessTheDivisorIsANonZeroLiteral)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    // A positive literal divisor lets the division run directly with the dividend cast to REAL.
    // Zero, 0.0 and -2 all keep the checked jet_div call, because -2 parses as a unary minus
    // applied to 2.
    const Case cases[] = {
        {"select a/b from t", "SELECT jet_div(a, b) FROM t ORDER BY rowid"},
        {"select a/2, a/0.5 from t", "SELECT (CAST(a AS REAL) / 2), (CAST(a AS REAL) / 0.5) FROM t ORDER BY rowid"},
        {"select a/0, a/0.0, a/-2 from t", "SELECT jet_div(a, 0), jet_div(a, 0.0), jet_div(a, (- 2)) FROM t ORDER BY rowid"},
    };
    for (const Case& c : cases) {
        const auto t = translate(c.sql);
        EXPECT_TRUE(t.ok()) << c.sql << ": " << t.error.toStdString();
        EXPECT_EQ(t.sql.toStdString(), std::string(c.expected)) << c.sql;
    }
}

}  // namespace
