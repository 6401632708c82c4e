// The demo-data generator, run as the program it is.

#include "employees/ShortCode.h"
#include "employees/SubRecords.h"

#include "Application.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Result of one run of the generator: its exit code, and its standard output and error as text.
struct DemoRun {
    int status;
    QString out;
    QString err;
};

// Starts the generator binary with the given arguments and waits up to 120000 ms for it to finish,
// then collects the exit code and both streams.
DemoRun runDemoData(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(DEMO_DATA_BINARY), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Computes the check character of an 18-digit card. Each of the first 17 digits is multiplied by
// its weight, the products are summed, and the remainder mod 11 indexes the 11-character table.
// For example, a sum of 100 leaves remainder 1 and gives '0'. The text needs at least 17
// characters, all digits.
QString idCardChecksum(const QString& first17)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += first17[i].digitValue() * weights[i];
    return QString(QChar(u"10X98765432"[sum % 11]));
}

class DemoData : public ::testing::Test {
protected:
    // The generator runs once for the whole suite, into a temporary home, with 200 employees, seed
    // 7 and date 2024-06-30. Every test reads that same database, and the date checks below use
    // 2024-06-30 as today.
    static void SetUpTestSuite()
    {
        testsupport::ensureApplication();   // the image readers
        s_home = new QTemporaryDir;
        s_run = new DemoRun(runDemoData({u"--home"_qs, s_home->path(), u"--employees"_qs, u"200"_qs, u"--seed"_qs,
                                     u"7"_qs, u"--date"_qs, u"2024-06-30"_qs}));
    }
    // The run is deleted before the directory; deleting the QTemporaryDir removes the generated
    // files with it.
    static void TearDownTestSuite()
    {
        delete s_run;
        delete s_home;
    }
    // Each test stops at once if the generator failed, showing its error output, and then opens
    // its own connection to the generated database.
    void SetUp() override
    {
        ASSERT_EQ(s_run->status, 0) << s_run->err.toStdString();
        ASSERT_TRUE(m_db.open(data::ProgramDirectory(s_home->path()).databasePath())) << m_db.lastError().toStdString();
    }

    // Every row of the statement, each as its fields' texts.
    std::vector<QStringList> rows(const QString& sql)
    {
        // Fields are numbered from 1. Every value goes through Field::toText, so dates compare in
        // the program's shown form, such as 2024年6月30日.
        std::vector<QStringList> result;
        data::RecordSet rs = m_db.query(sql);
        EXPECT_TRUE(rs.isValid()) << m_db.lastError().toStdString();
        for (rs.first(); !rs.atEnd(); rs.next()) {
            QStringList row;
            for (int i = 1; i <= rs.columnCount(); ++i)
                row.append(rs.field(i).toText());
            result.push_back(row);
        }
        return result;
    }
    QString scalar(const QString& sql)
    {
        const auto r = rows(sql);
        // A statement with no rows gives an empty string instead of failing.
        return r.empty() ? QString() : r.front().value(0);
    }
    // Every row of the table in ID order, pictures by their digest.
    std::vector<QStringList> table(const QString& name)
    {
        std::vector<QStringList> result;
        data::RecordSet rs = m_db.query(u"select * from "_s + name + u" order by ID"_s);
        EXPECT_TRUE(rs.isValid()) << m_db.lastError().toStdString();
        for (rs.first(); !rs.atEnd(); rs.next()) {
            QStringList row;
            for (int i = 1; i <= rs.columnCount(); ++i) {
                const data::Field f = rs.field(i);
                // Binary fields are replaced by the hex MD5 of their bytes, so whole tables,
                // pictures included, can be compared between runs.
                row.append(f.type() == data::Field::Type::Bytes
                               ? QString::fromLatin1(QCryptographicHash::hash(f.toBytes(), QCryptographicHash::Md5).toHex())
                               : f.toText());
            }
            result.push_back(row);
        }
        return result;
    }
    // The employees' tables, 员工列表 and its records of every kind.
    static QStringList employeeTables()
    {
        // These are the tables compared between runs in the determinism test, in the same order on
        // every call.
        QStringList tables = {u"员工列表"_s, u"员工离职"_s};
        for (const employees::SubRecordKind& kind : employees::subRecordKinds())
            tables.append(kind.table);
        return tables;
    }

    static QTemporaryDir* s_home;
    static DemoRun* s_run;
    data::MainDb m_db;
};

QTemporaryDir* DemoData::s_home = nullptr;
DemoRun* DemoData::s_run = nullptr;

TEST_F(DemoData, ReportsWhatItWroteOnOneLine)
{
    // Exactly one newline in standard output means the report is a single line.
    EXPECT_EQ(s_run->out.count(u'\n'), 1) << s_run->out.toStdString();
    EXPECT_TRUE(s_run->out.contains(u"200 employees")) << s_run->out.toStdString();
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"200");
}

TEST_F(DemoData, BuildsADepartmentTreeWhosePositionsHold)
{
    const auto departments = rows(u"select 编号,名称,父索引,图片索引 from 部门 order by ID"_qs);
    ASSERT_GE(departments.size(), 25u);
    EXPECT_EQ(departments[0], (QStringList{u"0"_qs, u"<所有部门>"_qs, u"-1"_qs, u"0"_qs}));
    QSet<QString> names, codes;
    int deepest = 0;
    // Row 0 is the root. For every other row, the parent index must point to an earlier row. The
    // code must extend the parent's code by two characters; a parent at the root means a
    // two-character code. The picture index must be 1 under the root and 2 deeper down. For
    // example, a child of the row coded 02 must be coded 02xx. Names and codes may not repeat.
    for (size_t p = 1; p < departments.size(); ++p) {
        const QStringList& d = departments[p];
        const int parent = d[2].toInt();
        ASSERT_GE(parent, 0) << d.join(u' ').toStdString();
        ASSERT_LT(size_t(parent), p) << "a parent comes before its children";
        const QString parentCode = parent == 0 ? QString() : departments[parent][0];
        EXPECT_EQ(d[0].size(), parentCode.size() + 2) << d.join(u' ').toStdString();
        EXPECT_TRUE(d[0].startsWith(parentCode)) << d.join(u' ').toStdString();
        EXPECT_EQ(d[3].toInt(), parent == 0 ? 1 : 2) << d.join(u' ').toStdString();
        EXPECT_FALSE(names.contains(d[1])) << "名称 twice: " << d[1].toStdString();
        EXPECT_FALSE(codes.contains(d[0])) << "编号 twice: " << d[0].toStdString();
        names.insert(d[1]);
        codes.insert(d[0]);
        // The level is the code length divided by two, so 020101 is level 3; the deepest
        // department must be exactly level 3.
        deepest = std::max(deepest, int(d[0].size() / 2));
    }
    EXPECT_EQ(deepest, 3);
}

TEST_F(DemoData, EmployeesBelongToExistingDepartmentsAndHaveUniqueNumbers)
{
    QHash<QString, QString> departmentNames;
    for (const QStringList& d : rows(u"select 编号,名称 from 部门"_qs))
        departmentNames.insert(d[0], d[1]);
    // The length of the 起始号 text sets the width of the numeric part: every employee number is the
    // prefix followed by that many characters.
    const QString prefix = scalar(u"select 前缀 from 编号设置"_qs);
    const qsizetype width = scalar(u"select 起始号 from 编号设置"_qs).size();
    QSet<QString> numbers;
    QSet<QString> departmentsUsed;
    for (const QStringList& e : rows(u"select 编号,部门编号,部门名称,状态 from 员工列表 order by ID"_qs)) {
        EXPECT_FALSE(numbers.contains(e[0])) << e[0].toStdString();
        numbers.insert(e[0]);
        EXPECT_TRUE(e[0].startsWith(prefix));
        EXPECT_EQ(e[0].size(), prefix.size() + width) << e[0].toStdString();
        // Employees hang under real departments, never the root 0, and carry the name that
        // department has in 部门.
        EXPECT_NE(e[1], u"0");
        ASSERT_TRUE(departmentNames.contains(e[1])) << e[1].toStdString();
        EXPECT_EQ(departmentNames.value(e[1]), e[2]);
        EXPECT_TRUE(e[3] == u"在职" || e[3] == u"离职") << e[3].toStdString();
        departmentsUsed.insert(e[1]);
    }
    EXPECT_EQ(numbers.size(), 200);
    // The 200 employees spread over more than 15 departments, and at least one has left.
    EXPECT_GT(departmentsUsed.size(), 15);
    EXPECT_GT(scalar(u"select count(*) from 员工列表 where 状态='离职'"_qs).toInt(), 0);
}

TEST_F(DemoData, IdentityCardsAreValidUniqueAndAgreeWithBirthSexAndNativePlace)
{
    QSet<QString> cards;
    // The card's first six digits are left-joined to the region table. A card with an unknown
    // region gets an empty 地区名称, which the check below catches.
    for (const QStringList& e : rows(
             u"select e.身份证, e.出生年月, e.性别, e.籍贯, r.地区名称 from 员工列表 e left join 身份证号 r "
             u"on r.地区代码=left(e.身份证,6)"_qs)) {
        const QString& card = e[0];
        ASSERT_EQ(card.size(), 18) << card.toStdString();
        EXPECT_EQ(card.right(1), idCardChecksum(card.left(17))) << card.toStdString();
        EXPECT_FALSE(cards.contains(card)) << card.toStdString();
        cards.insert(card);
        // Characters 7 to 14 of the card are the birth date as yyyyMMdd. It must equal 出生年月 in
        // shown form; for example, 19800315 must match 1980年3月15日.
        const QDate birth = QDate::fromString(card.mid(6, 8), u"yyyyMMdd");
        EXPECT_EQ(e[1], QStringLiteral("%1年%2月%3日").arg(birth.year()).arg(birth.month()).arg(birth.day()));
        // The parity of the 17th character gives the sex: odd is 男, even is 女.
        EXPECT_EQ(e[2], card[16].digitValue() % 2 == 1 ? u"男"_qs : u"女"_qs) << card.toStdString();
        EXPECT_FALSE(e[4].isEmpty()) << "no region " << card.left(6).toStdString();
        // 籍贯 must be the name of the card's region.
        EXPECT_EQ(e[3], e[4]);
    }
    EXPECT_EQ(cards.size(), 200);
}

TEST_F(DemoData, ShortCodesAreThoseOfTheNames)
{
    // Each short code must be exactly what makeShortCode derives from the name.
    for (const QStringList& e : rows(u"select 姓名,简码 from 员工列表"_qs))
        EXPECT_EQ(e[1], employees::makeShortCode(e[0])) << e[0].toStdString();
}

TEST_F(DemoData, EveryEmployeeHasOneFixedSalaryRowOfTheirOwn)
{
    EXPECT_EQ(scalar(u"select count(*) from 固定工资"_qs), u"200");
    // The join matches on both ID and number and requires positive a01 and a31. With 200 rows in
    // total and no 员工ID repeated, each employee has exactly one row.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 e, 固定工资 s where s.员工ID=e.ID and s.员工编号=e.编号 "
                     u"and s.a01>0 and s.a31>0"_qs),
              u"200");
    EXPECT_EQ(scalar(u"select count(*) from (select 员工ID from 固定工资 group by 员工ID having count(*)>1)"_qs), u"0");
}

// A month generated from the demo data pays realistic amounts: every template an employee's
// 工资类别 names carries an amount in each template item in use.
TEST_F(DemoData, SalaryTemplatesCarryAnAmountInEveryTemplateItemInUse)
{
    // These are the salary items in use for templates. Their 字段名 values are column names of 工资模板
    // and are joined into the select list, so column i of a template row holds item slots[i-1].
    const QStringList slots = [this] {
        QStringList names;
        for (const QStringList& item : rows(u"select 字段名 from 工资基础资料 where 是否使用=true and 类别='工资模板项目'"_qs))
            names << item[0];
        return names;
    }();
    ASSERT_FALSE(slots.isEmpty());
    const auto templates = rows(u"select 名称,"_s + slots.join(u',') + u" from 工资模板"_s);
    ASSERT_FALSE(templates.empty());
    for (const QStringList& t : templates) {
        for (qsizetype i = 1; i < t.size(); ++i)
            EXPECT_GT(t[i].toDouble(), 0) << t[0].toStdString() << " " << slots[i - 1].toStdString();
    }
    // Every employee's 工资类别 must name an existing template.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 工资类别 not in (select 名称 from 工资模板)"_qs), u"0");
}

TEST_F(DemoData, ListColumnsAreFilledFromTheBasicSettingsAndDatesAreInOrder)
{
    // Every value of these columns is one of 基本设置's values of the same category.
    for (const QString& column : {u"民族"_qs, u"政治面貌"_qs, u"学历"_qs, u"员工类别"_qs, u"职务"_qs,
                                  u"合同类别"_qs, u"工资类别"_qs, u"银行名称"_qs, u"单位类别"_qs, u"岗位情况"_qs}) {
        // The column name serves both as the column and as the 类别 in 基本设置, so each column's values
        // are checked against the list of the same name.
        EXPECT_EQ(scalar(u"select count(*) from 员工列表 where "_qs + column
                         + u" not in (select 名称 from 基本设置 where 类别='"_qs + column + u"')"_qs),
                  u"0")
            << column.toStdString();
    }
    // Teaching columns may be empty; only the values that are filled in must come from the list.
    for (const QString& column : {u"任教学科"_qs, u"年级"_qs, u"学段"_qs}) {
        EXPECT_EQ(scalar(u"select count(*) from 员工列表 where "_qs + column + u"<>'' and "_qs + column
                         + u" not in (select 名称 from 基本设置 where 类别='"_qs + column + u"')"_qs),
                  u"0")
            << column.toStdString();
    }
    // 执业资格 is either 无 or one of the 教师资格 entries.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 执业资格<>'无' and 执业资格 not in "
                     u"(select 名称 from 基本设置 where 类别='教师资格')"_qs),
              u"0");
    // The school's staff teach; everybody else has no teaching columns.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where (工资类别='教师' and 学段='') or "
                     u"(工资类别<>'教师' and 学段<>'')"_qs),
              u"0");
    EXPECT_GT(scalar(u"select count(*) from 员工列表 where 学段<>''"_qs).toInt(), 0);

    const QStringList alwaysFilled = {
        u"姓名"_qs, u"性别"_qs, u"籍贯"_qs, u"婚姻"_qs, u"毕业学校"_qs, u"所学专业"_qs, u"职称"_qs, u"银行帐号"_qs,
        u"养老保险"_qs, u"医疗保险"_qs, u"失业保险"_qs, u"住房公积金"_qs, u"办公电话"_qs, u"家庭电话"_qs,
        u"移动电话"_qs, u"电子邮箱"_qs, u"现住址"_qs, u"个人主页"_qs, u"备注"_qs};
    for (const QString& column : alwaysFilled)
        EXPECT_EQ(scalar(u"select count(*) from 员工列表 where "_qs + column + u" is null or "_qs + column + u"=''"_qs),
                  u"0")
            << column.toStdString();

    // This date literal is the --date given to the suite's run, so the checks do not depend on
    // when the tests run.
    const QString today = u"#2024-06-30#"_qs;
    // Counts employees whose dates are out of order. The required order is birth, then graduation,
    // then first work, then joining, then today. The contract must also start before it ends, and
    // no earlier than joining.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where not (出生年月<毕业时间 and 毕业时间<参加工作时间 and "
                     u"参加工作时间<=入本单位时间 and 入本单位时间<="_qs + today
                     + u" and 合同起始日<合同终止日 and 合同起始日>=入本单位时间)"_qs),
              u"0");
    // DateDiff with 'yyyy' counts year boundaries crossed; no employee may be under 19 by that
    // count on the run date.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where DateDiff('yyyy',出生年月,"_qs + today + u")<19"_qs), u"0");
    // Probation only for recent hires, and still running.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 是否试用=true and not (状态='在职' and "
                     u"试用起始日=入本单位时间 and 试用终止日>="_qs + today + u")"_qs),
              u"0");
    EXPECT_GT(scalar(u"select count(*) from 员工列表 where 是否试用=true"_qs).toInt(), 0);
}

TEST_F(DemoData, SubRecordsOfEveryKindBelongToEmployees)
{
    // The first employee in ID order must have at least one row in every sub-record table except
    // 员工离职.
    const QString first = scalar(u"select 编号 from 员工列表 order by ID"_s);
    QStringList tables = {u"员工离职"_s};
    for (const employees::SubRecordKind& kind : employees::subRecordKinds())
        tables.append(kind.table);
    for (const QString& table : tables) {
        EXPECT_GT(scalar(u"select count(*) from "_qs + table).toInt(), 0) << table.toStdString();
        EXPECT_EQ(scalar(u"select count(*) from "_qs + table
                         + u" where 员工编号 not in (select 编号 from 员工列表)"_qs),
                  u"0")
            << table.toStdString();
        // The first employee of the register shows something on every page of his editor.
        if (table != u"员工离职") {
            EXPECT_GT(scalar(u"select count(*) from "_s + table + u" where 员工编号='"_s + first + u"'"_s).toInt(), 0)
                << table.toStdString();
        }
    }
    // There are as many 离职 records as employees whose status is 离职.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 状态='离职'"_qs),
              scalar(u"select count(*) from 员工离职"_qs));
}

// Each statement counts the records that break a rule a user would notice; none may.
TEST_F(DemoData, SubRecordsAreConsistentWithTheirEmployeesAndTheLists)
{
    const QString today = u"#2024-06-30#"_s;
    const QString empty = u"#1900-01-01#"_s;
    struct Rule {
        const char* what;
        QString violations;
    };
    // Each rule counts its violating rows. Joins with 员工列表 on 员工编号 let a rule compare against the
    // joining date, post or department. The chained rules pair each record a with b, the same
    // employee's next record, found as the smallest ID above a's. The latest record is the one
    // with the largest ID.
    const Rule rules[] = {
        {"work history runs forward and ends before joining",
         u"select count(*) from 工作经历 w, 员工列表 e where w.员工编号=e.编号 and "
         u"(w.开始时间>=w.结束时间 or w.结束时间>e.入本单位时间 or w.所在单位='')"_s},
        {"an employee's earlier jobs do not overlap",
         u"select count(*) from 工作经历 a, 工作经历 b where a.员工编号=b.员工编号 and a.ID<b.ID and "
         u"a.结束时间>b.开始时间"_s},
        {"rewards and penalties of the two kinds, within the employment",
         u"select count(*) from 奖惩记录 r, 员工列表 e where r.员工编号=e.编号 and (r.奖惩类别 not in ('奖励','惩处') "
         u"or r.奖惩措施='' or r.奖惩时间<e.入本单位时间 or r.奖惩时间>"_s + today + u")"_s},
        {"a reward is never lifted; a lifted penalty has a later date and a reason",
         u"select count(*) from 奖惩记录 where (奖惩类别='奖励' and (解除时间<>"_s + empty
             + u" or 解除原因<>'')) or (解除时间<>"_s + empty + u" and (解除时间<=奖惩时间 or 解除原因='')) or "
               u"(解除时间="_s + empty + u" and 解除原因<>'')"_s},
        {"job changes name posts of the list and raise the pay",
         u"select count(*) from 职务变动 where 变前职务=变后职务 or 变前工资>=变后工资 or 变前职务 not in "
         u"(select 名称 from 基本设置 where 类别='职务') or 变后职务 not in (select 名称 from 基本设置 where 类别='职务')"_s},
        {"each job change starts from the post the one before ended on",
         u"select count(*) from 职务变动 a, 职务变动 b where a.员工编号=b.员工编号 and b.ID=(select min(ID) from "
         u"职务变动 c where c.员工编号=a.员工编号 and c.ID>a.ID) and (b.变前职务<>a.变后职务 or b.变动时间<=a.变动时间 "
         u"or b.变前工资<a.变后工资)"_s},
        {"the latest job change ends on the employee's post",
         u"select count(*) from 职务变动 c, 员工列表 e where c.员工编号=e.编号 and c.ID in (select max(ID) from 职务变动 "
         u"group by 员工编号) and (c.变后职务<>e.职务 or c.变动时间<e.入本单位时间)"_s},
        {"transfers name real departments as code>>name",
         u"select count(*) from 岗位调动 where 变前岗位=变后岗位 or 变前岗位 not in (select 编号+'>>'+名称 from 部门) "
         u"or 变后岗位 not in (select 编号+'>>'+名称 from 部门)"_s},
        {"the latest transfer ends in the employee's department",
         u"select count(*) from 岗位调动 t, 员工列表 e where t.员工编号=e.编号 and t.ID in (select max(ID) from 岗位调动 "
         u"group by 员工编号) and (t.变后岗位<>e.部门编号+'>>'+e.部门名称 or t.变动时间<e.入本单位时间)"_s},
        {"each transfer starts where the one before ended",
         u"select count(*) from 岗位调动 a, 岗位调动 b where a.员工编号=b.员工编号 and b.ID=(select min(ID) from "
         u"岗位调动 c where c.员工编号=a.员工编号 and c.ID>a.ID) and (b.变前岗位<>a.变后岗位 or b.变动时间<=a.变动时间)"_s},
        {"appraisals of the window's types and grades, within the employment",
         u"select count(*) from 考评 r, 员工列表 e where r.员工编号=e.编号 and (r.考评类型 not in "
         u"('年度考核','季度考核','月考核','周考核') or r.考评等次 not in ('优秀','合格','不合格','不定等次') or "
         u"r.考评日期<e.入本单位时间 or r.考评日期>"_s + today + u")"_s},
        {"skills are named, graded and obtained by now",
         u"select count(*) from 其他技能 where 技能名称='' or 技能等级='' or 获取日期>"_s + today},
        {"pictures of the three types, made during the employment",
         u"select count(*) from 图片 p, 员工列表 e where p.员工编号=e.编号 and (p.图片类型 not in "
         u"('员工证照','宣传图片','其他图片') or p.图片名称='' or p.创建日期<e.入本单位时间 or p.创建日期>"_s + today
             + u" or p.图片 is null)"_s},
    };
    // The count is compared as std::string, so a failure prints the count next to the rule's
    // description.
    for (const Rule& rule : rules)
        EXPECT_EQ(scalar(rule.violations).toStdString(), "0") << rule.what;
    // Some penalties are lifted and some skills were never certified, so both empty and set dates show.
    EXPECT_GT(scalar(u"select count(*) from 奖惩记录 where 解除时间<>"_s + empty).toInt(), 0);
    EXPECT_GT(scalar(u"select count(*) from 其他技能 where 获取日期="_s + empty).toInt(), 0);
}

TEST_F(DemoData, PhotosAndPicturesAreImagesForAShareOfTheEmployees)
{
    struct Images {
        const char* what;
        QString sql;
    };
    // Photos are read only where present. Every row of 图片 must hold a picture.
    const Images sources[] = {{"photos", u"select 照片 from 员工列表 where 照片 is not null"_s},
                              {"pictures", u"select 图片 from 图片"_s}};
    QHash<QString, int> counts;
    for (const Images& source : sources) {
        data::RecordSet rs = m_db.query(source.sql);
        ASSERT_TRUE(rs.isValid()) << m_db.lastError().toStdString();
        int count = 0;
        // count rises with each step of the loop, so it ends as the number of rows decoded.
        for (rs.first(); !rs.atEnd(); rs.next(), ++count) {
            const QByteArray bytes = rs.field(1).toBytes();
            const QImage image = QImage::fromData(bytes);
            // Each stored blob must decode as an image at least 60 pixels wide and under 16 KiB.
            ASSERT_FALSE(image.isNull()) << source.what << " " << bytes.size() << " bytes";
            EXPECT_GE(image.width(), 60) << source.what;
            EXPECT_LT(bytes.size(), 16 * 1024) << source.what;
        }
        counts.insert(QString::fromLatin1(source.what), count);
    }
    // About a third of the 200 have a photo; the others have none (NULL, never an empty value).
    EXPECT_GT(counts.value(u"photos"_s), 40);
    EXPECT_LT(counts.value(u"photos"_s), 100);
    // The count from the database must equal the rows decoded; together with the bounds above,
    // this keeps the share of employees with a photo between 41 and 99 of the 200.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 照片 is not null"_s).toInt(), counts.value(u"photos"_s));
    EXPECT_GT(counts.value(u"pictures"_s), 0);
}

TEST_F(DemoData, RefusesAFilledDatabaseUnlessForcedAndRepeatsItselfForTheSameSeed)
{
    // These identifying columns, in ID order, are compared across runs.
    const QString digest = u"select 编号,姓名,身份证,部门编号,入本单位时间 from 员工列表 order by ID"_qs;
    const auto before = rows(digest);
    std::vector<std::vector<QStringList>> everything;
    for (const QString& name : employeeTables())
        everything.push_back(table(name));
    // The connection is closed before the generator runs against the same database file again.
    m_db.close();

    // Without --force, a second run on a filled home must fail, mention --force in its error
    // output, and leave the rows as they were.
    const DemoRun refused = runDemoData({u"--home"_qs, s_home->path(), u"--employees"_qs, u"10"_qs});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(u"--force")) << refused.err.toStdString();
    ASSERT_TRUE(m_db.open(data::ProgramDirectory(s_home->path()).databasePath()));
    EXPECT_EQ(rows(digest), before);
    m_db.close();

    // A forced run with the same seed and date must reproduce every employee table exactly, with
    // pictures compared by digest.
    const DemoRun forced = runDemoData({u"--home"_qs, s_home->path(), u"--employees"_qs, u"200"_qs, u"--seed"_qs,
                                    u"7"_qs, u"--date"_qs, u"2024-06-30"_qs, u"--force"_qs});
    ASSERT_EQ(forced.status, 0) << forced.err.toStdString();
    ASSERT_TRUE(m_db.open(data::ProgramDirectory(s_home->path()).databasePath()));
    EXPECT_EQ(rows(digest), before);
    // employeeTables() gives the same order on every call, so index k here matches the table
    // stored at k above.
    for (qsizetype k = 0; k < employeeTables().size(); ++k)
        EXPECT_EQ(table(employeeTables()[k]), everything[size_t(k)]) << employeeTables()[k].toStdString();
    // A maximum ID of 200 shows the forced run made a fresh file; rows added to the old one would
    // have pushed IDs past 200.
    EXPECT_EQ(scalar(u"select max(ID) from 员工列表"_qs), u"200") << "a new file, not rows added to the old one";
    m_db.close();

    // A different seed in a fresh home must give different employees.
    QTemporaryDir other;
    const DemoRun reseeded = runDemoData({u"--home"_qs, other.path(), u"--employees"_qs, u"200"_qs, u"--seed"_qs,
                                      u"8"_qs, u"--date"_qs, u"2024-06-30"_qs});
    ASSERT_EQ(reseeded.status, 0) << reseeded.err.toStdString();
    ASSERT_TRUE(m_db.open(data::ProgramDirectory(other.path()).databasePath()));
    EXPECT_NE(rows(digest), before);
}

}  // namespace
