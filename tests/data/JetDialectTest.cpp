// Jet statements as the windows write them, run on a real database file, with the results Jet gives.

#include "ProgramDirFixture.h"

#include "data/SqlText.h"
#include "platform/jet/JetConvert.h"
#include "platform/jet/JetParser.h"

#include <QDate>
#include <QRegularExpression>

using testsupport::ProgramDirFixture;

namespace {

// One statement and the text its single result must read as; both are UTF-8 so that Chinese
// results compare byte for byte.
struct Case {
    const char* sql;
    const char* expected;   // first field of the first row, as the record set's text
};

// Every test starts from the fixture's database plus the three employees added in SetUp. The
// counts expected below come from these rows: two on duty, one left, one female, and E0002 with a
// Null 部门名称.
class JetDialect : public ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base fixture must set up first so that db() and exec() have an open database before
        // the inserts.
        ProgramDirFixture::SetUp();
        // Dates go in as text such as '1980-3-15' so that the engine's date normalisation is used
        // on every later date comparison; only this row sets 工资类别.
        exec(u"insert into 员工列表(状态,编号,姓名,性别,部门编号,部门名称,出生年月,入本单位时间,是否试用,工资类别) "
             "values('在职','E0001','张三','男','01','办公室','1980-3-15','2006-1-5',true,'行政')"_qs);
        exec(u"insert into 员工列表(状态,编号,姓名,性别,部门编号,部门名称,出生年月,入本单位时间,是否试用) "
             "values('在职','abc','李四','女','0101','文书科','1990-12-31','2006-12-11',false)"_qs);
        exec(u"insert into 员工列表(状态,编号,姓名,性别,部门编号,部门名称,出生年月,入本单位时间,是否试用) "
             "values('离职','E0002','王五','男','02',null,'1975-6-1','2004-2-29',false)"_qs);
    }

    // Uses EXPECT rather than ASSERT so every case runs even after one fails, and streams the
    // statement so the failing case is named in the report.
    void expectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(scalar(QString::fromUtf8(c.sql)).toStdString(), std::string(c.expected)) << c.sql;
    }
};

// DateDiff counts the boundaries crossed, not the time elapsed: 2005-12-31 to 2006-01-01 is one
// year though only a day apart, and 2006-01-01 to 2006-12-31 is zero years. DateAdd by months
// clamps to the month's last day, so 2006-01-31 plus one month is Feb 28, but in leap 2004 it is
// Feb 29. A later first date gives a negative count. Chinese date text with a time of day is
// accepted by both DateDiff and Cdate.
TEST_F(JetDialect, DateFunctionsCountBoundariesAndClampMonthEnds)
{
    expectCases({
        {"select DateDiff('yyyy', #2005-12-31#, #2006-01-01#)", "1"},
        {"select DateDiff('m', #2006-01-31#, #2006-02-01#)", "1"},
        {"select DateDiff('d', #2006-12-31#, #2007-01-01#)", "1"},
        {"select DateDiff('yyyy', #2006-01-01#, #2006-12-31#)", "0"},
        {"select DateDiff('d', #2006-03-01#, #2006-02-28#)", "-1"},
        {"select DateDiff('d', '2006年12月11日23时13分27秒', '2006-12-12')", "1"},
        {"select DateAdd('m', 1, #2006-01-31#)", "2006年2月28日"},
        {"select DateAdd('m', 1, #2004-01-31#)", "2004年2月29日"},
        {"select DateAdd('yyyy', 1, #2004-02-29#)", "2005年2月28日"},
        {"select DateAdd('d', -1, #2006-03-01#)", "2006年2月28日"},
        {"select Cdate('2006年12月11日23时13分27秒')", "2006年12月11日23时13分27秒"},
        {"select Cdate(str(2006)+'-'+str(12)+'-'+str(11))", "2006年12月11日"},
        {"select Cdate('2006/12/11')", "2006年12月11日"},
        {"select year(#2006-12-11#)", "2006"},
        {"select month(入本单位时间) from 员工列表 where 编号='E0001'", "1"},
        {"select Weekday(#2006-12-11#)", "2"},   // a Monday; Sunday is 1
        {"select #12/11/2006#", "2006年12月11日"},  // Jet reads m/d/y between number signs
    });
}

// str leaves a space for the sign of a positive number, so str(2006) is " 2006". '+' adds when
// either side is numeric, as in '1'+2 = 3, and gives Null once any side is Null. '&' always joins
// as text, so 2 & 3 is "23", and it reads Null as empty. Round rounds halves to even (2.5 gives 2,
// 3.5 gives 4). Int rounds down while Fix drops the fraction, and 0.1+0.2 must read 0.3, not a
// binary tail.
TEST_F(JetDialect, TextAndNumberFunctionsAndOperators)
{
    expectCases({
        {"select str(2006)", " 2006"},
        {"select str(-3)", "-3"},
        {"select str(Year(#2006-12-11#))+'年'+str(month(#2006-12-11#))+'月'", " 2006年 12月"},
        {"select 部门编号+'>>'+部门名称 from 员工列表 where 编号='E0001'", "01>>办公室"},
        {"select 1+2", "3"},
        {"select '1'+2", "3"},
        {"select 'a'+'b'", "ab"},
        {"select isnull(null+'a')", "1"},
        {"select isnull(部门编号+'>>'+部门名称) from 员工列表 where 编号='E0002'", "1"},
        {"select 'a' & null", "a"},
        {"select 2 & 3", "23"},
        {"select 7/2", "3.5"},
        {"select 7\\2", "3"},
        {"select 7 mod 3", "1"},
        {"select Round(2.5)", "2"},
        {"select Round(3.5)", "4"},
        {"select left('张三丰', 2)", "张三"},
        {"select mid('张三丰', 2, 1)", "三"},
        {"select len('张三丰')", "3"},
        {"select InStr('Shuolan', 'LAN')", "5"},
        {"select UCase(\"abc\")", "ABC"},
        {"select IIf(1>2, 'yes', 'no')", "no"},
        {"select Nz(null, 5)", "5"},
        {"select switch(是否试用=true, '试用', 是否试用=false, '正式') from 员工列表 where 编号='abc'", "正式"},
        {"select Int(-2.5)", "-3"},
        {"select Fix(-2.5)", "-2"},
        {"select Val('12abc')", "12"},
        {"select CStr(1.5)", "1.5"},
        {"select 0.1+0.2", "0.3"},
    });
}

// In "ID>1and ID<3" only ID 2 qualifies, so the count is 1. The like 'E%' query skips 'abc' and
// takes E0002 by descending ID. The earliest birthday, 1975, is E0002's row. Between is inclusive
// at both ends, so 1980-3-15 and 1990-12-31 both count. The correlated exists keeps only the one
// female row. DateDiff('yyyy') from 1980 to 2006 crosses 26 year boundaries.
TEST_F(JetDialect, SelectForms)
{
    expectCases({
        // A number glued to a keyword ends where its digits end.
        {"select count(*) from 员工列表 where ID>1and ID<3", "1"},
        {"select TOP 1 编号 FROM 员工列表 where 编号 like 'E%' ORDER BY ID DESC", "E0002"},
        {"select top 1 姓名 from 员工列表 order by 出生年月", "王五"},
        {"select count(*) from 员工列表 where 编号 in (select TOP 2 编号 from 员工列表 order by ID)", "2"},
        // Latin text compares without regard to case, as in Jet.
        {"select 姓名 from 员工列表 where 编号='ABC'", "李四"},
        {"select count(*) from 员工列表 where 编号 like 'AB%'", "1"},
        // A date written as '2006-1-5' is stored as a date and found by date literals.
        {"select 姓名 from 员工列表 where 入本单位时间=#2006-01-05#", "张三"},
        {"select 姓名 from 员工列表 where 入本单位时间=#2006-1-5#", "张三"},
        {"select count(*) from 员工列表 where 入本单位时间 between #2006-01-01# and #2006-01-05#", "1"},
        {"select count(*) from 员工列表 where 出生年月 between #1980-1-1# and #1990-12-31#", "2"},
        {"select 入本单位时间 from 员工列表 where 编号='E0002'", "2004年2月29日"},
        {"select switch(是否试用=true, 入本单位时间,是否试用=false,null) from 员工列表 where 编号='E0001'", "2006年1月5日"},
        {"select 是否试用 from 员工列表 where 编号='E0001'", "真"},
        {"select count(*) from [员工列表] where [员工列表].[状态]=\"在职\"", "2"},
        {"select count(ID) as 记录数 from 员工列表 where 状态<>'在职'", "1"},
        {"select 性别 from 员工列表 group by 性别 having count(*)>1", "男"},
        {"select 'ID' from 员工列表 group by 'ID'", "ID"},
        {"select 姓名 from 员工列表 where 部门名称 is null", "王五"},
        {"select count(*) from 员工列表 where not 编号='E0001' and 状态='在职'", "1"},
        {"select count(*) from 员工列表 where 编号 not in ('E0001','E0002')", "1"},
        {"select count(*) from 员工列表 y where exists (select * from 员工列表 z where z.ID=y.ID and z.性别='女')", "1"},
        {"select DateDiff('yyyy',出生年月,'2006-12-31') from 员工列表 where 编号='E0001'", "26"},
    });
}

// The names go in as 乙, 甲, 丙, an order no sort of the names would give. The select without order
// by must return them in insertion order, even with an index on those columns.
TEST_F(JetDialect, UnorderedSelectsListRowsInTheOrderTheyWereAdded)
{
    // An index on (类别, 名称) must not turn the list into alphabetical order.
    exec(u"insert into 基本设置(类别,名称) values('测试','乙')"_qs);
    exec(u"insert into 基本设置(类别,名称) values('测试','甲')"_qs);
    exec(u"insert into 基本设置(类别,名称) values('测试','丙')"_qs);
    QStringList names;
    data::RecordSet rs = db().query(u"select 名称 from 基本设置 where 类别='测试'"_qs);
    // Record-set fields are numbered from 1; the loop is the first/atEnd/next walk the windows
    // use.
    for (rs.first(); !rs.atEnd(); rs.next())
        names << rs.field(1).toText();
    EXPECT_EQ(names, (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs}));
    // Top 1 without an order by must also take the first row added, not the lowest by the index.
    EXPECT_EQ(scalar(u"select top 1 名称 from 基本设置 where 类别='测试'"_qs), u"乙");
}

// @@IDENTITY reads the ID of the most recent insert, whichever table it went to. After the log
// insert it must match the log's highest ID and no longer the setting's ID.
TEST_F(JetDialect, IdentityFollowsTheLastInsertOfEitherTable)
{
    exec(u"insert into 基本设置(类别,名称) values('职务','测试职务')"_qs);
    const QString settingId = scalar(u"SELECT @@IDENTITY"_qs);
    EXPECT_EQ(settingId, scalar(u"select ID from 基本设置 where 名称='测试职务'"_qs));
    exec(u"insert into 程序日志(日期,内容,操作员) values('2006年12月11日','x','管理员')"_qs);
    EXPECT_EQ(scalar(u"SELECT @@IDENTITY"_qs), scalar(u"select max(ID) from 程序日志"_qs));
    EXPECT_NE(scalar(u"SELECT @@IDENTITY"_qs), settingId);
}

// Chinese date text and a spaced ' 1981- 2- 3' are stored as dates, so date literals find them and
// they read back in the Chinese form. The refusals then cover, in order, text that is no date, a
// Feb 30, an over-long text, two statements in one call, and a missing table.
TEST_F(JetDialect, WritesNormaliseDatesAndRefuseWhatJetRefuses)
{
    exec(u"update 员工列表 set 出生年月='1980年3月16日' where 编号='E0001'"_qs);
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 出生年月=#1980-03-16#"_qs), u"1");
    exec(u"insert into 员工列表(编号,姓名,出生年月) select '复制'+编号, 姓名, ' 1981- 2- 3' from 员工列表 where 编号='E0001'"_qs);
    EXPECT_EQ(scalar(u"select 出生年月 from 员工列表 where 编号='复制E0001'"_qs), u"1981年2月3日");

    struct Refusal {
        const char* sql;
    };
    const Refusal refusals[] = {
        {"update 员工列表 set 出生年月='不是日期' where 编号='E0001'"},
        {"update 员工列表 set 出生年月='2006-2-30' where 编号='E0001'"},
        {"update 员工列表 set 状态='在职在职在职' where 编号='E0001'"},   // longer than text(4)
        {"insert into 员工列表(编号) values('x'); drop table 员工列表"},
        {"select * from 没有这张表"},
    };
    for (const Refusal& r : refusals) {
        // Each refusal must return false and leave a message in lastError.
        EXPECT_FALSE(db().execute(QString::fromUtf8(r.sql))) << r.sql;
        EXPECT_FALSE(db().lastError().isEmpty());
    }
    // The session stays usable after each failure.
    EXPECT_EQ(scalar(u"select 出生年月 from 员工列表 where 编号='E0001'"_qs), u"1980年3月16日");
    // Four rows: the three seed rows plus the 复制E0001 copy. The two-statement insert added
    // nothing, and the failed updates left the birthday as set before them.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"4");
}

// Two summary rows go in, for the on-duty E0001 and abc, each with 31 days. Only abc joined after
// 2006-12-01: DateDiff from 2006-12-11 to 2006-12-31 is 20, plus 1 gives 21. E0001 keeps 31.
TEST_F(JetDialect, MultiTableUpdateDeleteStarAndSelectInto)
{
    exec(u"insert into 考勤汇总(考勤月,员工ID,当月天数) select '2006-12-1',ID,31 from 员工列表 where 状态='在职'"_qs);
    exec(u"update 考勤汇总 k,员工列表 y set 当月天数=datediff('d',y.入本单位时间,'2006-12-31')+1 "
         "where k.员工ID=y.ID and y.入本单位时间>#2006-12-01#"_qs);
    EXPECT_EQ(scalar(u"select k.当月天数 from 考勤汇总 k, 员工列表 y where k.员工ID=y.ID and y.编号='abc'"_qs), u"21");
    EXPECT_EQ(scalar(u"select k.当月天数 from 考勤汇总 k, 员工列表 y where k.员工ID=y.ID and y.编号='E0001'"_qs), u"31");
    // The changed column may be qualified too.
    exec(u"update 考勤汇总 k,员工列表 y set k.出勤天数=k.当月天数-1 where k.员工ID=y.ID"_qs);
    // Each row's attendance is its month days less one: (21-1) + (31-1) = 50.
    EXPECT_EQ(scalar(u"select sum(出勤天数) from 考勤汇总"_qs), u"50");

    // Select-into creates 备份表 from the two on-duty rows. Jet's "DELETE *" form then removes abc,
    // leaving 1, before the table is dropped.
    exec(u"select 编号,姓名 into 备份表 from 员工列表 where 状态='在职'"_qs);
    EXPECT_EQ(scalar(u"select count(*) from 备份表"_qs), u"2");
    exec(u"DELETE * FROM 备份表 where 编号='abc'"_qs);
    EXPECT_EQ(scalar(u"select count(*) from 备份表"_qs), u"1");
    exec(u"drop table 备份表"_qs);
    EXPECT_FALSE(db().hasTable(u"备份表"_qs));
}

// The log keeps dates as text. The entries are dated 0, 10 and 40 days back, each at 13:00:05
// (13*3600+5 seconds into the day).
TEST_F(JetDialect, TheLogQueriesReadTheirTextDates)
{
    const jet::DateTime now = jet::now();
    const QDate today = now.date;
    const struct {
        int daysAgo;
        const char* content;
    } entries[] = {{0, "今天"}, {10, "十天前"}, {40, "四十天前"}};
    for (const auto& e : entries) {
        const jet::DateTime when{today.addDays(-e.daysAgo), 13 * 3600 + 5};
        exec(u"insert into 程序日志(日期,内容,操作员) values('" + jet::standardText(when) + u"','"
             + QString::fromUtf8(e.content) + u"','管理员')");
    }
    // The 15-day window holds the entries from today and 10 days ago. The query rebuilds each date
    // from year, month and day alone, dropping the time of day before the between test.
    const QString from = data::sqlDateText(today.addDays(-15));
    const QString to = data::sqlDateText(today);
    EXPECT_EQ(scalar(u" select count(*) from 程序日志 where (操作员 like '%') and (Cdate(str(year(Cdate(日期)))+'-'+"
                     "str(month(Cdate(日期)))+'-'+str(day(Cdate(日期)))) between #" + from + u"# and #" + to + u"#)"),
              u"2");
    // DateDiff in days against now() exceeds 30 only for the 40-day entry, so two rows remain.
    exec(u"delete from 程序日志 where DateDiff('d',日期,now())>30"_qs);
    EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), u"2");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容='四十天前'"_qs), u"0");
}

// Two added columns, a row using them, and a dropped column must all vanish on rollback. KQ_001 is
// gone, 出勤天数 is back, and the table is empty again.
TEST_F(JetDialect, SchemaChangesInsideARolledBackTransactionVanish)
{
    ASSERT_TRUE(db().beginTransaction());
    exec(u"alter table 考勤汇总 add KQ_001 numeric"_qs);
    exec(u"alter table 考勤汇总 add KQ_001cs int"_qs);
    exec(u"insert into 考勤汇总(考勤月,员工ID,KQ_001,KQ_001cs) values('2006-12-1',1,1.5,2)"_qs);
    EXPECT_EQ(scalar(u"select KQ_001 from 考勤汇总"_qs), u"1.5");
    exec(u"alter table 考勤汇总 drop column 出勤天数"_qs);
    EXPECT_FALSE(db().hasColumn(u"考勤汇总"_qs, u"出勤天数"_qs));
    ASSERT_TRUE(db().rollback());
    EXPECT_FALSE(db().hasColumn(u"考勤汇总"_qs, u"KQ_001"_qs));
    EXPECT_TRUE(db().hasColumn(u"考勤汇总"_qs, u"出勤天数"_qs));
    EXPECT_EQ(scalar(u"select count(*) from 考勤汇总"_qs), u"0");
}

TEST_F(JetDialect, BoundValuesAndNamedParameters)
{
    // 5000 bytes of i*7 cut to a char. The first is zero and zeros recur, so the value can only
    // round-trip as bytes, not as text.
    QByteArray picture(5000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    // The single bound value fills the one '?'.
    ASSERT_TRUE(db().execute(u"update 员工列表 set 照片=? where 编号='E0001'"_qs, picture));
    data::RecordSet rs = db().query(u"select 照片 from 员工列表 where 编号='E0001'"_qs);
    rs.first();
    EXPECT_EQ(rs.field(1).toBytes(), picture);
    rs.close();
    // An empty picture is stored as Null.
    ASSERT_TRUE(db().execute(u"update 员工列表 set 照片=? where 编号='E0001'"_qs, QByteArray()));
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 照片 is not null"_qs), u"0");
    // Two placeholders with only one value bound must be refused.
    EXPECT_FALSE(db().execute(u"update 员工列表 set 照片=? where 编号=?"_qs, QVariantList{picture}));

    // Named parameters are passed as name/value pairs and matched by the name after the colon.
    rs = db().query(u"select 姓名 from 员工列表 where 编号=:编号"_qs, {{u"编号"_qs, u"abc"_qs}});
    rs.first();
    EXPECT_EQ(rs.field(u"姓名"_qs).toText(), u"李四");
}

// Statements that differ only in their values share a translation and a compiled statement; each must
// still do what its own text says.
TEST_F(JetDialect, StatementsOfOneShapeKeepTheirOwnValues)
{
    // Writes of one shape are run in turn against E0001, each followed by a check of the name and
    // birthday.
    struct Write {
        const char* sql;
        const char* name;       // 姓名 of E0001 afterwards
        const char* birthday;   // 出生年月 of E0001 afterwards; empty when the write is refused
    };
    // The second write hides a doubled quote, '?', ':x' and '--' inside a literal, and none may be
    // taken for a placeholder or a comment. The third is refused whole, so the name keeps the
    // second write's value rather than '乙'. The last targets E0002, so E0001 keeps the fourth
    // write's values.
    const Write writes[] = {
        {"update 员工列表 set 姓名='甲', 出生年月='1980-3-16' where 编号='E0001'", "甲", "1980年3月16日"},
        {"update 员工列表 set 姓名='it''s ? :x --', 出生年月='1981年2月3日' where 编号='E0001'", "it's ? :x --",
         "1981年2月3日"},
        {"update 员工列表 set 姓名='乙', 出生年月='不是日期' where 编号='E0001'", "it's ? :x --", ""},
        {"update 员工列表 set 姓名=\"丙\", 出生年月=' 1982- 4- 5' where 编号='E0001'", "丙", "1982年4月5日"},
        {"update 员工列表 set 姓名='丁', 出生年月='1983-5-6' where 编号='E0002'", "丙", "1982年4月5日"},
    };
    for (const Write& w : writes) {
        // An empty birthday marks a write that must be refused; the birthday is then not checked.
        const bool refused = !*w.birthday;
        EXPECT_EQ(db().execute(QString::fromUtf8(w.sql)), !refused) << w.sql << db().lastError().toStdString();
        EXPECT_EQ(scalar(u"select 姓名 from 员工列表 where 编号='E0001'"_qs).toStdString(), std::string(w.name)) << w.sql;
        if (!refused)
            EXPECT_EQ(scalar(u"select 出生年月 from 员工列表 where 编号='E0001'"_qs).toStdString(), std::string(w.birthday))
                << w.sql;
    }
    EXPECT_EQ(scalar(u"select 姓名 from 员工列表 where 编号='E0002'"_qs), u"丁");
    // Two rows match one statement shape with different constants, so each value is used.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where ID=1 or ID=3"_qs), u"2");

    // A column added between two inserts of one shape.
    exec(u"insert into 考勤汇总(考勤月,员工ID,当月天数) values('2006-12-1',1,31)"_qs);
    exec(u"alter table 考勤汇总 add 备注 text(20)"_qs);
    // This insert has the same shape as the one before the alter table. It must still run against
    // the new layout, leaving 备注 Null.
    exec(u"insert into 考勤汇总(考勤月,员工ID,当月天数) values('2006-11-1',2,30)"_qs);
    EXPECT_EQ(scalar(u"select sum(当月天数) from 考勤汇总 where 员工ID=2 and 备注 is null"_qs), u"30");
    EXPECT_EQ(scalar(u"select count(*) from 考勤汇总 where 考勤月=#2006-11-01#"_qs), u"1");

    // The same query open twice reads its own rows each time.
    const QString names = u"select 编号 from 员工列表 order by ID"_qs;
    // Both sets come from the same text but keep separate cursors. a stays on its first row while
    // b moves to the second, abc.
    data::RecordSet a = db().query(names);
    data::RecordSet b = db().query(names);
    ASSERT_FALSE(a.atEnd());
    ASSERT_TRUE(b.next());
    EXPECT_EQ(a.field(1).toText(), u"E0001");
    EXPECT_EQ(b.field(1).toText(), u"abc");
    a.close();
    b.close();
    // After both are closed, a fresh query of the same text starts again at the first row.
    data::RecordSet again = db().query(names);
    EXPECT_EQ(again.field(1).toText(), u"E0001");
}

TEST_F(JetDialect, RecordSetsReadTypedValuesAndMoveAsTheWindowsExpect)
{
    // Ordered by ID, so the last row is E0002, whose 部门名称 (column 5) is Null.
    data::RecordSet rs = db().query(u"select 编号,入本单位时间,是否试用,出生年月,部门名称 from 员工列表 order by ID"_qs);
    ASSERT_TRUE(rs.isValid());
    EXPECT_EQ(rs.columnCount(), 5);
    ASSERT_TRUE(rs.last());
    EXPECT_EQ(rs.field(u"编号"_qs).toText(), u"E0002");
    EXPECT_EQ(rs.field(5).type(), data::Field::Type::Null);
    EXPECT_EQ(rs.field(5).toText(), u"");
    // Moving past the last row returns false and leaves the set at its end.
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(rs.atEnd());
    ASSERT_TRUE(rs.first());
    EXPECT_EQ(rs.field(1).toText(), u"E0001");
    EXPECT_EQ(rs.field(2).type(), data::Field::Type::DateTime);
    EXPECT_EQ(rs.field(2).toDateTime().date(), QDate(2006, 1, 5));
    EXPECT_TRUE(rs.field(3).toBool());
    EXPECT_EQ(rs.field(3).toText(), u"真");
    // Asking for an unknown column name gives a Null field, not an error.
    EXPECT_EQ(rs.field(u"没有的列"_qs).type(), data::Field::Type::Null);
    rs.close();

    // A failing query is an empty set; Null reads as the minimum date, shown empty.
    rs = db().query(u"select 不存在 from 员工列表"_qs);
    EXPECT_FALSE(rs.isValid());
    EXPECT_TRUE(rs.atEnd());
    EXPECT_EQ(rs.field(1).toDateTime().date(), QDate(100, 1, 1));
    EXPECT_EQ(rs.field(1).toNumber(), 0);
    EXPECT_EQ(data::displayDate(rs.field(1)), u"");
}

TEST_F(JetDialect, CloseAllRecordSetsEndsOpenCursors)
{
    data::RecordSet a = db().query(u"select 编号 from 员工列表"_qs);
    data::RecordSet b = db().query(u"select 姓名 from 员工列表"_qs);
    ASSERT_FALSE(a.atEnd());
    // closeAllRecordSets ends every open cursor, so both sets read as at their end and their
    // fields as Null.
    db().closeAllRecordSets();
    EXPECT_TRUE(a.atEnd());
    EXPECT_TRUE(b.atEnd());
    EXPECT_EQ(a.field(1).type(), data::Field::Type::Null);
    // Compaction needs the file free of statements; closing must leave nothing open.
    exec(u"delete from 员工列表 where 编号='E0002'"_qs);
}

// Payroll runs its formulas rebuilt from their parsed parts; the seed's net-pay formula must survive that.
TEST_F(JetDialect, TheSeedNetPayFormulaRunsRebuiltFromItsParts)
{
    using namespace Qt::StringLiterals;
    const QString formula = scalar(u"select 表达式 from 项目计算 where 字段名='实发工资'"_s);
    const jet::Expression e = jet::parseExpression(formula);
    ASSERT_TRUE(e.ok()) << formula.toStdString() << ": " << e.error().toStdString();
    EXPECT_TRUE(e.functions().isEmpty());
    const QRegularExpression slot(u"^a\\d\\d$"_s);
    for (const QString& name : e.names()) {
        EXPECT_TRUE(slot.match(name).hasMatch() && db().hasColumn(u"员工工资"_s, name)) << name.toStdString();
        EXPECT_NE(name, u"a04") << "a04 holds text";
    }

    exec(u"insert into 员工工资(月份,编号,a01,a02,a21,a31,a45) values('2006-12-1','E0001',3000,500,120.5,200,100)"_s);
    exec(u"insert into 员工工资(月份,编号,a01) values('2006-11-1','E0001',9999)"_s);
    // Only the December row is updated. The November row, outside the where clause, still reads 0.
    exec(u"update 员工工资 set 实发工资=" + e.jetText() + u" where 月份=#2006-12-01#");
    EXPECT_EQ(scalar(u"select 实发工资 from 员工工资 where 月份=#2006-12-01#"_s), u"3320.5");
    EXPECT_EQ(scalar(u"select 实发工资 from 员工工资 where 月份=#2006-11-01#"_s), u"0");
}

// The engine's parser has a fixed stack: a chain as long as a payroll sum over every slot, with one
// function more around it, must not nest once per term. Jet's rules hold across the whole chain.
TEST_F(JetDialect, LongChainsOfOneOperatorKeepJetsRules)
{
    using namespace Qt::StringLiterals;
    // a01 = 0.006 and every other amount slot its own number; a04 holds text.
    QStringList slots, values;
    for (int k = 1; k <= 45; ++k) {
        if (k == 4)
            continue;
        slots << u"a%1"_s.arg(k, 2, 10, QChar(u'0'));
        values << (k == 1 ? u"0.006"_s : QString::number(k));
    }
    exec(u"insert into 员工工资(月份,编号,"_s + slots.join(u',') + u") values('2006-12-1','E0001',"_s
         + values.join(u',') + u')');
    const QString sum = slots.join(u'+');                                    // 44 terms: 1030.006
    // Four copies of the sum give 176 terms and 4120.024, which rounds to 4120.02.
    const QString longSum = QStringList{sum, sum, sum, sum}.join(u'+');      // 176 terms
    QStringList matches;
    // a02 is compared with 100 to 249, which all fail, plus a02=2, which holds. The or chain
    // therefore counts the row once, and the not of the and chain counts it once too.
    for (int k = 0; k < 150; ++k)
        matches << u"a02=%1"_s.arg(k + 100);
    // Subtracting the rest from a01 gives 0.006 - 1030 = -1029.994, which rounds to -1029.99.
    // Dividing by a02, a03 and a05 left to right gives 1030.006/30 = 34.33.
    expectCases({
        {qPrintable(u"select Round("_s + sum + u", 2) from 员工工资"_s), "1030.01"},
        {qPrintable(u"select Abs(Round(Nz("_s + longSum + u", 0), 2)) from 员工工资"_s), "4120.02"},
        {qPrintable(u"select Round("_s + slots.join(u'-') + u", 2) from 员工工资"_s), "-1029.99"},
        {qPrintable(u"select Round(("_s + sum + u")/a02/a03/a05, 2) from 员工工资"_s), "34.33"},
        {qPrintable(u"select count(*) from 员工工资 where "_s + matches.join(u" or "_s) + u" or a02=2"_s), "1"},
        {qPrintable(u"select count(*) from 员工工资 where not ("_s + matches.join(u" and "_s) + u')'), "1"},
    });

    // Texts: '&' reads Null as empty unless every side so far is Null; '+' gives Null once any side is.
    // 部门名称 is Null for E0002.
    QStringList amp, plus;
    // Forty rounds of 编号 & 部门名称 & '-' read the Null as empty, giving "E0002-" forty times. The '+'
    // chain of 编号+'-' has 40*(5+1) = 240 characters, but one more '+部门名称' turns it all Null.
    for (int k = 0; k < 40; ++k) {
        amp << u"编号"_s << u"部门名称"_s << u"'-'"_s;
        plus << u"编号"_s << u"'-'"_s;
    }
    // Mixed chains also keep Jet's rules. #2006-12-30# plus two days is 2007-01-01, month 1, and
    // 12/2/3 divides left to right to 2.
    expectCases({
        {qPrintable(u"select "_s + amp.join(u" & "_s) + u" from 员工列表 where 编号='E0002'"_s),
         QString(u"E0002-"_s.repeated(40)).toUtf8().constData()},
        {qPrintable(u"select isnull("_s + plus.join(u'+') + u"+部门名称) from 员工列表 where 编号='E0002'"_s), "1"},
        {qPrintable(u"select Len("_s + plus.join(u'+') + u") from 员工列表 where 编号='E0002'"_s), "240"},
        {"select isnull(null & null & null)", "1"},
        {"select null & 'a' & null & 2", "a2"},
        {"select 'a' + 'b' + 'c'", "abc"},
        {"select '1' + 2 + '3'", "6"},
        {"select isnull(1 + null + 'a')", "1"},
        {"select Month(#2006-12-30# + 1 + 1)", "1"},
        {"select 12 / 2 / 3", "2"},
    });
    // A zero divisor in the middle of a chain still fails the statement with Jet's message.
    EXPECT_FALSE(db().execute(u"update 员工工资 set 实发工资=a02/a03/0/a05"_s));
    EXPECT_EQ(db().lastError(), u"division by zero");
}

// Jet raises an error on a zero divisor; SQLite's Null would be stored as an empty net pay.
TEST_F(JetDialect, DivisionByZeroFailsTheStatement)
{
    using namespace Qt::StringLiterals;
    // a21 is 0 and 实发工资 starts at 123, so every failing update below must leave the 123.
    exec(u"insert into 员工工资(月份,编号,a20,a21,实发工资) values('2006-12-1','E0001',300,0,123)"_s);
    const char* const failing[] = {
        "update 员工工资 set 实发工资=a20/a21 where 编号='E0001'",
        "update 员工工资 set 实发工资=a20\\a21 where 编号='E0001'",
        "update 员工工资 set 实发工资=a20 mod a21 where 编号='E0001'",
        "update 员工工资 set 实发工资=a20/0 where 编号='E0001'",
        "update 员工工资 set 实发工资=a20/(a21*2) where 编号='E0001'",
    };
    for (const char* sql : failing) {
        EXPECT_FALSE(db().execute(QString::fromUtf8(sql))) << sql;
        EXPECT_EQ(db().lastError(), u"division by zero") << sql;
        EXPECT_EQ(scalar(u"select 实发工资 from 员工工资 where 编号='E0001'"_s), u"123") << sql;
    }
    // A select that divides by zero fails at once, as an invalid set with the same message.
    data::RecordSet rs = db().query(u"select 1/0"_s);
    EXPECT_FALSE(rs.isValid());
    EXPECT_EQ(db().lastError(), u"division by zero");

    // Null divided by zero is Null, and a divisor that is not zero divides.
    expectCases({
        {"select isnull(null/0)", "1"},
        {"select isnull(a20/null) from 员工工资", "1"},
        {"select isnull(null\\0)", "1"},
        {"select isnull(null mod 0)", "1"},
        {"select a20/8 from 员工工资", "37.5"},
        {"select a20/(a21+8) from 员工工资", "37.5"},
    });

    // A row further down that divides by zero ends the reading with the same message.
    exec(u"insert into 员工工资(月份,编号,a20,a21) values('2006-12-1','E0002',100,4)"_s);
    // Ordered by descending ID, the new E0002 row (100/4 = 25) is read first, and the E0001 row
    // that divides by zero comes next.
    const QString sql = u"select 编号, a20/a21 from 员工工资 order by ID desc"_s;
    rs = db().query(sql);
    ASSERT_TRUE(rs.isValid()) << db().lastError().toStdString();
    EXPECT_EQ(rs.field(2).toText(), u"25");
    EXPECT_FALSE(rs.failed());
    // The failure shows on the move to that row: next returns false and the set records the error.
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(rs.failed());
    EXPECT_EQ(rs.error(), u"division by zero");
    EXPECT_EQ(db().lastError(), u"division by zero");
    // Read again from the first row, it fails at the same place again.
    EXPECT_TRUE(rs.first());
    EXPECT_FALSE(rs.failed());
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(rs.failed());
}

}  // namespace
