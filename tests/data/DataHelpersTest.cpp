/*
 * Checks the data helpers against a real program database: texts passed through sqlQuote reach
 * storage and come back unchanged, and the existence and duplicate checks match by value, by date
 * or not at all for unknown names. A failed log write is reported through the failure reporter and
 * recorded in the diagnostic log with its literal values masked. The last test covers date texts
 * in the standard and SQL forms and the texts that count as the empty date.
 */
#include "ProgramDirFixture.h"

#include "data/DataHelpers.h"
#include "data/SqlText.h"

#include <QDate>

using testsupport::ProgramDirFixture;

namespace {

class DataHelpers : public ProgramDirFixture {};

// Values that would change a statement if they reached it unquoted.
const QString kHostile[] = {
    u"O'Brien"_qs,
    u"x' or '1'='1"_qs,
    u"'); drop table 员工列表; --"_qs,
    u"\"双引号\" [方括号] #2006-1-1# ?"_qs,
};

TEST_F(DataHelpers, HostileTextsAreStoredAndReadBackUnchanged)
{
    for (const QString& value : kHostile) {
        // Each value is quoted, stored, found by both existence checks and read back through
        // lastInsertId.
        exec(u"insert into 基本设置(类别,名称) values('职务'," + data::sqlQuote(value) + u')');
        EXPECT_TRUE(data::basicSettingExists(value, u"职务"_qs)) << value.toStdString();
        EXPECT_TRUE(data::recordExists(u"基本设置"_qs, u"名称"_qs, value)) << value.toStdString();
        EXPECT_EQ(scalar(u"select 名称 from 基本设置 where ID=" + QString::number(data::lastInsertId())), value);
    }
    // Nothing else changed: the tables are there and the look-alike rows did not match others.
    EXPECT_TRUE(db().hasTable(u"员工列表"_qs));
    EXPECT_FALSE(data::recordExists(u"基本设置"_qs, u"名称"_qs, u"x"_qs));
    // Three of the four values hold an apostrophe; the doubled quote in like '%''%' matches a
    // literal one.
    EXPECT_EQ(scalar(u"select count(*) from 基本设置 where 名称 like '%''%'"_qs), u"3");

    ASSERT_TRUE(data::writeLog(data::nowText(), kHostile[2]));
    EXPECT_EQ(scalar(u"select 内容 from 程序日志 order by ID desc"_qs), kHostile[2]);
    // The operator column reads back 管理员 for this write.
    EXPECT_EQ(scalar(u"select 操作员 from 程序日志 order by ID desc"_qs), u"管理员");
}

TEST_F(DataHelpers, ExistenceAndDuplicateChecks)
{
    exec(u"insert into 员工列表(编号,姓名,身份证,入本单位时间) values('E0001','张三','110101198003150011','2006-1-5')"_qs);
    exec(u"insert into 员工列表(编号,姓名,身份证) values('E0002','李四','110101199001010022')"_qs);

    struct Check {
        const char* what;
        bool actual;
        bool expected;
    };
    // With the date flag set, both "2006-1-5" and "2006年1月5日" match the stored day; an unknown
    // column or table gives false rather than matching every row.
    const Check checks[] = {
        {"existing number", data::recordExists(u"员工列表"_qs, u"编号"_qs, u"E0001"_qs), true},
        {"missing number", data::recordExists(u"员工列表"_qs, u"编号"_qs, u"E0003"_qs), false},
        {"date as date", data::recordExists(u"员工列表"_qs, u"入本单位时间"_qs, u"2006-1-5"_qs, true), true},
        {"date in its standard text", data::recordExists(u"员工列表"_qs, u"入本单位时间"_qs, u"2006年1月5日"_qs, true), true},
        {"not a date", data::recordExists(u"员工列表"_qs, u"入本单位时间"_qs, u"x"_qs, true), false},
        {"unknown column", data::recordExists(u"员工列表"_qs, u"编号 or 1=1"_qs, u"x"_qs), false},
        {"unknown table", data::recordExists(u"员工列表 --"_qs, u"编号"_qs, u"E0001"_qs), false},
        {"keeping one's own number", data::duplicateOnEdit(u"员工列表"_qs, u"编号"_qs, u"E0001"_qs, u"E0001"_qs), false},
        {"taking another's number", data::duplicateOnEdit(u"员工列表"_qs, u"编号"_qs, u"E0002"_qs, u"E0001"_qs), true},
        {"a free number", data::duplicateOnEdit(u"员工列表"_qs, u"编号"_qs, u"E0009"_qs, u"E0001"_qs), false},
        {"count matches", data::countMatches(u"员工列表"_qs, u"身份证"_qs, u"110101199001010022"_qs), true},
        {"count misses", data::countMatches(u"员工列表"_qs, u"身份证"_qs, u"1"_qs), false},
    };
    for (const Check& c : checks)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    exec(u"insert into 基本设置(类别,名称) values('职称','工程师')"_qs);
    EXPECT_TRUE(data::basicSettingExists(u"工程师"_qs, u"职称"_qs));
    EXPECT_FALSE(data::basicSettingExists(u"工程师"_qs, u"职务"_qs));
    // Renaming 工程师 to itself is allowed; once 高级工程师 exists, renaming to it is a duplicate.
    EXPECT_FALSE(data::basicSettingDuplicateOnEdit(u"工程师"_qs, u"工程师"_qs, u"职称"_qs));
    exec(u"insert into 基本设置(类别,名称) values('职称','高级工程师')"_qs);
    EXPECT_TRUE(data::basicSettingDuplicateOnEdit(u"高级工程师"_qs, u"工程师"_qs, u"职称"_qs));
}

TEST_F(DataHelpers, AFailedLogWriteIsReportedAndTheSessionGoesOn)
{
    QStringList reported;
    // The reporter receives text and title; they are joined here as title:text.
    data::setFailureReporter([&](const QString& text, const QString& title) { reported << title + u':' + text; });
    // Dropping the column makes the log insert fail.
    exec(u"alter table 程序日志 drop column 操作员"_qs);
    EXPECT_FALSE(data::writeLog(data::nowText(), u"管理员登录系统"_qs));
    EXPECT_EQ(reported, QStringList{u"失败:写程序日志失败。"_qs});
    EXPECT_EQ(scalar(u"select count(*) from 程序日志"_qs), u"0");
    // The engine's message is kept for diagnostics, with the literal values masked.
    EXPECT_FALSE(db().lastError().isEmpty());
    QFile log(home().diagnosticLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(u"insert into 程序日志"));
    EXPECT_FALSE(text.contains(u"管理员登录系统"));
}

TEST(DateTexts, StandardAndSqlFormsAndTheEmptyDate)
{
    EXPECT_EQ(data::standardDateText(QDate(2006, 12, 11)), u"2006年12月11日");
    EXPECT_EQ(data::standardDateText(QDateTime(QDate(2006, 12, 11), QTime(23, 13, 27))), u"2006年12月11日23时13分27秒");
    // At midnight the standard text keeps only the date.
    EXPECT_EQ(data::standardDateText(QDateTime(QDate(2006, 1, 5), QTime(0, 0))), u"2006年1月5日");
    EXPECT_EQ(data::sqlDateText(QDate(2006, 1, 5)), u"2006-01-05");
    EXPECT_EQ(data::sqlDateLiteral(QDate(2006, 1, 5)), u"#2006-01-05#");
    EXPECT_EQ(data::parseDateText(u"2006年12月11日23时13分27秒"_qs), QDateTime(QDate(2006, 12, 11), QTime(23, 13, 27)));
    EXPECT_FALSE(data::parseDateText(u"2006年13月1日"_qs).isValid());

    // The 1900-1-1 date in either form, "100年1月1日", and the empty text all count as the empty
    // date; 1900年1月2日 does not.
    for (const char* empty : {"1900年1月1日", "1900-1-1", "100年1月1日", "1900-01-01", ""})
        EXPECT_TRUE(data::isEmptyDateText(QString::fromUtf8(empty))) << empty;
    EXPECT_FALSE(data::isEmptyDateText(u"1900年1月2日"_qs));
    EXPECT_EQ(data::displayDate(data::Field::dateTime({QDate(1900, 1, 1), 0})), u"");
    EXPECT_EQ(data::displayDate(data::Field()), u"");
    // displayDate shows only the date, so the 3600 of the time part does not appear.
    EXPECT_EQ(data::displayDate(data::Field::dateTime({QDate(2006, 1, 5), 3600})), u"2006年1月5日");
}

}  // namespace
