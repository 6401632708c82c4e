#include "data/Schema.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// A fresh database in a temporary folder, read with the plain C API so that nothing of the data layer
// stands between the test and the file.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("zuvi.mdb"));
        QString error;
        ASSERT_TRUE(data::createDatabase(path, &error)) << error.toStdString();
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close_v2(db); }

    // Rows of a query, each as its column texts joined by '|' (NULL as "<null>").
    std::vector<std::string> rows(const std::string& sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (i)
                    row += '|';
                const auto* text = sqlite3_column_text(stmt, i);
                row += text ? reinterpret_cast<const char*>(text) : "<null>";
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string value(const std::string& sql)
    {
        const auto r = rows(sql);
        return r.empty() ? std::string("<no row>") : r.front();
    }
    long long number(const std::string& sql) { return std::stoll(value(sql)); }
    bool run(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // "name TYPE" of every column, in order.
    std::vector<std::string> columns(const std::string& table)
    {
        std::vector<std::string> out;
        for (const auto& r : rows("SELECT name || ' ' || type FROM pragma_table_info('" + table + "')"))
            out.push_back(r);
        return out;
    }

    QTemporaryDir dir;
    QString path;
    sqlite3* db = nullptr;
};

// The employee list query's select list after ID; the probation columns stand for their switch() expressions.
const std::vector<std::string> kListColumns = {
    "状态", "编号", "姓名", "性别", "民族", "政治面貌", "身份证", "出生年月", "籍贯", "婚姻", "学历", "毕业学校",
    "所学专业", "毕业时间", "员工类别", "参加工作时间", "入本单位时间", "部门编号", "部门名称", "职务", "执业资格",
    "获取资格时间", "职称", "获取职称时间", "银行名称", "银行帐号", "养老保险", "医疗保险", "失业保险", "住房公积金",
    "合同类别", "合同起始日", "合同终止日", "是否试用", "试用起始日", "试用终止日", "工资类别", "办公电话", "家庭电话",
    "移动电话", "电子邮箱", "现住址", "个人主页", "简码", "单位类别", "岗位情况", "任教学科", "年级", "学段"};

TEST_F(SchemaTest, CreatesExactlyTheRequiredTables)
{
    QSet<QString> created;
    for (const auto& name : rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
        created.insert(QString::fromStdString(name));
    const QStringList& required = data::requiredTables();
    EXPECT_EQ(created, QSet<QString>(required.begin(), required.end()));
    EXPECT_FALSE(created.contains(QStringLiteral("tmp")));
    EXPECT_EQ(value("PRAGMA journal_mode"), "wal");
}

TEST_F(SchemaTest, ColumnsAreInOrderWithTheirTypes)
{
    std::vector<std::string> employees = {"ID INTEGER"};
    const QSet<QString> dates = {"出生年月", "毕业时间", "参加工作时间", "入本单位时间", "获取资格时间", "获取职称时间",
                                 "合同起始日", "合同终止日", "试用起始日", "试用终止日"};
    for (const auto& c : kListColumns) {
        if (c == "简码")
            employees.insert(employees.end(), {"备注 TEXT", "照片 BLOB"});
        const QString name = QString::fromStdString(c);
        employees.push_back(c + (dates.contains(name) ? " DATETIME" : c == "是否试用" ? " YESNO" : " TEXT"));
    }
    std::vector<std::string> fixedSalary = {"ID INTEGER", "员工ID INTEGER", "员工编号 TEXT"};
    for (int i = 1; i <= 45; ++i) {
        const std::string slot = (i < 10 ? "a0" : "a") + std::to_string(i);
        fixedSalary.push_back(slot + (i == 4 ? " TEXT" : i == 30 || i == 41 ? " REAL" : " DOUBLE"));
    }

    const struct {
        std::string table;
        std::vector<std::string> expected;
    } cases[] = {
        {"员工列表", employees},
        {"固定工资", fixedSalary},
        {"考勤汇总", {"考勤月 DATETIME", "员工ID INTEGER", "当月天数 DOUBLE", "出勤天数 DOUBLE"}},
        {"家庭成员", {"ID INTEGER", "员工编号 TEXT", "姓名 TEXT", "关系 TEXT", "出生日期 DATETIME", "健康 TEXT",
                      "单位 TEXT", "职务 TEXT", "政治面貌 TEXT", "电话 TEXT"}},
        {"自定义字段", {"ID INTEGER", "字段名 TEXT", "显示名称 TEXT", "列宽 INTEGER", "对齐方式 INTEGER",
                        "是否显示 YESNO", "是否导出 YESNO"}},
        {"用户管理", {"ID INTEGER", "编号 TEXT", "名称 TEXT", "密码 TEXT", "权限 TEXT"}},
        {"个人所得税", {"级数 INTEGER", "下限 DOUBLE", "上限 DOUBLE", "税率 DOUBLE"}},
        {"会议记录", {"ID INTEGER", "编号 TEXT", "时间 DATETIME", "地点 TEXT", "参会人 TEXT", "缺会人 TEXT",
                      "主持人 TEXT", "记录人 TEXT", "抄送 TEXT", "报送 TEXT", "议题 TEXT", "签署 TEXT", "内容 TEXT"}},
        {"系统设置", {"单位名称 TEXT", "单位地址 TEXT", "负责人 TEXT", "联系电话 TEXT", "是否自动压缩 YESNO",
                      "是否自动备份 YESNO", "默认备份路径 TEXT"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columns(c.table), c.expected) << c.table;

    // The three salary tables share the slot columns.
    auto slotsOf = [&](const std::string& table) {
        std::vector<std::string> slots;
        for (const auto& col : columns(table))
            if (col[0] == 'a' && col.size() > 3 && col[3] == ' ')
                slots.push_back(col);
        return slots;
    };
    const std::vector<std::string> expectedSlots(fixedSalary.begin() + 3, fixedSalary.end());
    EXPECT_EQ(slotsOf("工资模板"), expectedSlots);
    EXPECT_EQ(slotsOf("员工工资"), expectedSlots);
    EXPECT_EQ(columns("员工工资").back(), "实发工资 DOUBLE");
}

TEST_F(SchemaTest, SeedRowsArePresent)
{
    const struct {
        const char* sql;
        long long expected;
    } counts[] = {
        {"SELECT count(*) FROM 工资基础资料", 45},
        {"SELECT count(*) FROM 考勤基础资料", 14},
        {"SELECT count(*) FROM 个人所得税", 9},
        {"SELECT count(*) FROM 自定义项目 WHERE 是否使用=0 AND 数据类型='文本型'", 15},
        {"SELECT count(*) FROM 系统设置", 1},
        {"SELECT count(*) FROM 编号设置", 1},
        {"SELECT count(*) FROM 部门 WHERE 编号='0' AND 名称='<所有部门>' AND 父索引=-1 AND 图片索引=0", 1},
        {"SELECT count(*) FROM 部门", 1},
        {"SELECT count(DISTINCT 名称) FROM 基本设置 WHERE 类别='民族'", 56},
    };
    for (const auto& c : counts)
        EXPECT_EQ(number(c.sql), c.expected) << c.sql;
    EXPECT_GE(number("SELECT count(*) FROM 自定义字段"), 50);

    // The seed user logs in with an empty password and may use every command.
    EXPECT_EQ(rows("SELECT 编号, 名称, 密码, 权限 FROM 用户管理"),
              std::vector<std::string>{"001|管理员||" + std::string(53, '1')});
    EXPECT_EQ(value("SELECT 前缀 || 起始号 FROM 编号设置"), "E0001");
    EXPECT_NE(value("SELECT 单位名称 FROM 系统设置"), "");
}

TEST_F(SchemaTest, CustomFieldsFollowTheListQuery)
{
    std::vector<std::string> fields;
    for (const auto& r : rows("SELECT 字段名 FROM 自定义字段 ORDER BY ID LIMIT 49"))
        fields.push_back(r);
    EXPECT_EQ(fields, kListColumns);
    EXPECT_EQ(value("SELECT 字段名 FROM 自定义字段 WHERE ID=50"), "备注");

    // Every row names a real employee column (the export selects them), has a heading and a known alignment.
    EXPECT_EQ(number("SELECT count(*) FROM 自定义字段 WHERE 字段名 NOT IN (SELECT name FROM pragma_table_info('员工列表'))"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM 自定义字段 WHERE 显示名称 IS NULL OR 显示名称='' OR 列宽 <= 0"
                     " OR 对齐方式 NOT IN (1,2,3)"), 0);
}

TEST_F(SchemaTest, SalaryAndAttendanceItemsKeepTheirRules)
{
    // Row n describes slot aNN; rows 1-30 are earnings.
    EXPECT_EQ(number("SELECT count(*) FROM 工资基础资料 WHERE 字段名 <> printf('a%02d', ID)"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM 工资基础资料 WHERE (ID <= 30) <> (属性 = '应发')"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM 工资基础资料 WHERE 类别 NOT IN "
                     "('个人固定项目','工资模板项目','自由录入项目','工资计算项目')"), 0);

    // Items in use form one run from the first row of their group: no used row follows an unused one.
    const struct {
        const char* table;
        const char* group;
    } runs[] = {
        {"工资基础资料", "ID <= 30"},
        {"工资基础资料", "ID > 30"},
        {"考勤基础资料", "1"},
    };
    for (const auto& r : runs) {
        const std::string where = std::string(" WHERE ") + r.group;
        EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + r.table + where + " AND 是否使用=1 AND ID > (SELECT min(ID) FROM "
                         + r.table + where + " AND 是否使用=0)"), 0) << r.table << " " << r.group;
        EXPECT_GT(number(std::string("SELECT count(*) FROM ") + r.table + where + " AND 是否使用=1"), 0);
    }
    // Attendance row 1 is the computed days worked: subtracted from nothing.
    EXPECT_EQ(value("SELECT 是否使用 || 是否减 || 是否减一 FROM 考勤基础资料 WHERE ID=1"), "100");
    EXPECT_EQ(number("SELECT count(*) FROM 考勤基础资料 WHERE ID BETWEEN 1 AND 14"), 14);
}

TEST_F(SchemaTest, TaxBracketsMatchTheCalculatorBounds)
{
    EXPECT_EQ(rows("SELECT 级数, 下限, 上限, 税率 FROM 个人所得税"),
              (std::vector<std::string>{"1|0.0|500.0|0.05", "2|500.0|2000.0|0.1", "3|2000.0|5000.0|0.15",
                                        "4|5000.0|20000.0|0.2", "5|20000.0|40000.0|0.25", "6|40000.0|60000.0|0.3",
                                        "7|60000.0|80000.0|0.35", "8|80000.0|100000.0|0.4", "9|100000.0|<null>|0.45"}));
}

TEST_F(SchemaTest, BasicSettingsCoverEveryListAndEverySalaryClassHasItsTemplate)
{
    for (const char* category : {"职务", "职称", "学历", "政治面貌", "民族", "员工类别", "合同类别", "教师资格", "工资类别",
                                 "证件资料", "单位类别", "岗位情况", "任教学科", "年级", "学段", "银行名称"})
        EXPECT_GT(number(std::string("SELECT count(*) FROM 基本设置 WHERE 类别='") + category + "'"), 0) << category;
    EXPECT_EQ(number("SELECT count(*) FROM (SELECT 类别, 名称 FROM 基本设置 GROUP BY 类别, 名称 HAVING count(*) > 1)"), 0);

    EXPECT_EQ(rows("SELECT 名称 FROM 基本设置 WHERE 类别='工资类别' ORDER BY 名称"),
              rows("SELECT 名称 FROM 工资模板 ORDER BY 名称"));
    // New template rows carry 0 in every numeric slot, so formulas over them add up.
    EXPECT_EQ(number("SELECT count(*) FROM 工资模板 WHERE a01 <> 0 OR a30 <> 0 OR a45 <> 0"), 0);
}

TEST_F(SchemaTest, RegionCodesAreLoaded)
{
    EXPECT_EQ(value("SELECT 地区名称 || '|' || 区号 FROM 身份证号 WHERE 地区代码='110101'"), "北京市东城区|010");
    // Codes that are no longer in use still name the place where a card was issued.
    EXPECT_EQ(value("SELECT 地区名称 FROM 身份证号 WHERE 地区代码='110103'"), "北京市崇文区");
    EXPECT_GT(number("SELECT count(*) FROM 身份证号"), 3000);
    EXPECT_EQ(number("SELECT count(*) FROM 身份证号 WHERE 地区代码 NOT GLOB '[1-8][0-9][0-9][0-9][0-9][0-9]'"
                     " OR 地区名称 IS NULL OR length(地区名称) > 50"), 0);
    EXPECT_EQ(number("SELECT count(*) - count(DISTINCT 地区代码) FROM 身份证号"), 0);
}

TEST_F(SchemaTest, ConstraintsRefuseWhatJetRefuses)
{
    const struct {
        const char* sql;
        bool accepted;
    } cases[] = {
        {"INSERT INTO 员工列表(状态) VALUES('在职')", true},
        {"INSERT INTO 员工列表(状态) VALUES('在职在职在职')", false},
        {"INSERT INTO 员工列表(状态, 编号, 出生年月, 照片) VALUES(NULL, NULL, NULL, NULL)", true},
        {"INSERT INTO 员工列表(出生年月) VALUES('2006-12-11')", true},
        {"INSERT INTO 员工列表(出生年月) VALUES('2006-12-11 23:13:27')", true},
        {"INSERT INTO 员工列表(出生年月) VALUES('abc')", false},
        {"INSERT INTO 员工列表(出生年月) VALUES('2006年12月11日')", false},
        {"INSERT INTO 员工列表(是否试用) VALUES(1)", true},
        {"INSERT INTO 员工列表(是否试用) VALUES(2)", false},
        {"INSERT INTO 员工工资(a01, 实发工资) VALUES(12.5, 3)", true},
        {"INSERT INTO 员工工资(a01) VALUES('12.5')", true},
        {"INSERT INTO 员工工资(a01) VALUES('abc')", false},
        {"INSERT INTO 员工工资(a01, a04) VALUES(NULL, '三级')", true},
        {"INSERT INTO 考勤记录(本月天数) VALUES('x')", false},
        {"INSERT INTO 自定义数据(a) VALUES(printf('%.225c', 'x'))", true},
        {"INSERT INTO 自定义数据(a) VALUES(printf('%.226c', 'x'))", false},
        {"INSERT INTO 用户管理(编号, 名称) VALUES('002', '管理员')", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.sql), c.accepted) << c.sql;
}

TEST_F(SchemaTest, TextComparesIgnoringLatinCase)
{
    ASSERT_TRUE(run("INSERT INTO 员工列表(编号, 姓名, 简码) VALUES('e0001', '张三', 'zs')"));
    EXPECT_EQ(number("SELECT count(*) FROM 员工列表 WHERE 编号='E0001'"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM 员工列表 WHERE 简码 LIKE 'Z%'"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM 员工列表 WHERE 姓名='张四'"), 0);
}

TEST_F(SchemaTest, DefaultsAndAutonumbers)
{
    // A fixed-salary row is inserted with the employee number alone.
    ASSERT_TRUE(run("INSERT INTO 固定工资(员工编号) VALUES('E0001')"));
    EXPECT_EQ(value("SELECT a01 || '|' || a30 || '|' || a45 || '|' || ifnull(a04, '<null>') FROM 固定工资"), "0.0|0.0|0.0|<null>");
    ASSERT_TRUE(run("INSERT INTO 员工列表(编号) VALUES('E0001')"));
    EXPECT_EQ(value("SELECT 是否试用 FROM 员工列表"), "0");

    // IDs are never handed out twice, not even after the highest row was deleted.
    ASSERT_TRUE(run("INSERT INTO 基本设置(类别, 名称) VALUES('职务', '测试')"));
    const long long first = number("SELECT max(ID) FROM 基本设置");
    ASSERT_TRUE(run("DELETE FROM 基本设置 WHERE ID=" + std::to_string(first)));
    ASSERT_TRUE(run("INSERT INTO 基本设置(类别, 名称) VALUES('职务', '测试')"));
    EXPECT_GT(number("SELECT max(ID) FROM 基本设置"), first);
}

TEST_F(SchemaTest, RefusesToCreateOverAnExistingFileOrOutsideAFolder)
{
    const qint64 size = QFileInfo(path).size();
    QString error;
    EXPECT_FALSE(data::createDatabase(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(number("SELECT count(*) FROM 用户管理"), 1);

    // A journal left beside the name would be taken into the new file: refused, and left alone.
    const QString orphan = dir.filePath(QStringLiteral("other.mdb"));
    QFile wal(orphan + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write("junk");
    wal.close();
    error.clear();
    EXPECT_FALSE(data::createDatabase(orphan, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(orphan));
    EXPECT_EQ(QFileInfo(orphan + QStringLiteral("-wal")).size(), 4);

    // A folder that does not exist: nothing is made, neither the file nor the folder.
    const QString nowhere = dir.filePath(QStringLiteral("missing/zuvi.mdb"));
    error.clear();
    EXPECT_FALSE(data::createDatabase(nowhere, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    const QStringList others = QDir(dir.path()).entryList({QStringLiteral("other.mdb*")}, QDir::Files);
    EXPECT_EQ(others, QStringList{QStringLiteral("other.mdb-wal")});
}

} // namespace

// A file made before the list read its rows by status, or before the absence summary picked a
// month's registrations by their first day, gets those indexes when it is opened, and a second
// opening changes nothing.
TEST_F(SchemaTest, AnOlderFileGetsTheLaterIndexes)
{
    const struct {
        const char* index;
        const char* query;   // a statement whose plan uses the index
    } cases[] = {
        {"员工列表_状态", "EXPLAIN QUERY PLAN SELECT ID FROM 员工列表 WHERE 状态='在职'"},
        {"缺勤登记_登记时间",
         "EXPLAIN QUERY PLAN SELECT ID FROM 缺勤登记 WHERE 登记时间>='2024-05-01' AND 登记时间<'2024-06-01'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string named = std::string("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='") + c.index + "'";
        ASSERT_EQ(number(named), 1);
        ASSERT_TRUE(run(std::string("DROP INDEX ") + c.index));
        ASSERT_EQ(number(named), 0);
        for (int opening = 0; opening < 2; ++opening) {
            QString error;
            EXPECT_TRUE(data::upgradeOlderFile(db, &error)) << error.toStdString();
            EXPECT_EQ(number(named), 1);
        }
        EXPECT_NE(value(c.query).find(c.index), std::string::npos);
    }
}

// In a file made before payroll, 员工工资.部门 takes 50 characters, too few for a code, ">>" and a
// long name. Opening it widens the column and keeps the rows, their IDs, the ID sequence (a
// deleted last row's ID is not given again) and the index by month.
TEST_F(SchemaTest, AnOlderFileGetsAPayrollDepartmentWideEnoughForALongName)
{
    std::string narrow = value("SELECT sql FROM sqlite_master WHERE name='员工工资'");
    const std::string wideCheck = "length(部门) <= 255)";
    ASSERT_NE(narrow.find(wideCheck), std::string::npos);
    narrow.replace(narrow.find(wideCheck), wideCheck.size(), "length(部门) <= 50)");
    const std::string index = value("SELECT sql FROM sqlite_master WHERE name='员工工资_月份_编号'");
    ASSERT_TRUE(run("DROP TABLE 员工工资") && run(narrow) && run(index));
    ASSERT_TRUE(run("INSERT INTO 员工工资(ID,月份,编号,部门,a01,a04) VALUES"
                    "(7,'2024-05-01','E1','01>>科室',1000,'二''档'),(9,'2024-05-01','E2','02>>车间',900,'')"));
    ASSERT_TRUE(run("DELETE FROM 员工工资 WHERE ID=9"));
    const std::string longDepartment = "0101>>" + std::string(54, 'x'); // 60 characters
    const std::string insertLong = "INSERT INTO 员工工资(月份,编号,部门) VALUES('2024-06-01','E3','" + longDepartment + "')";
    ASSERT_FALSE(run(insertLong));
    const auto before = rows("SELECT * FROM 员工工资 ORDER BY ID");

    for (int opening = 0; opening < 2; ++opening) {
        QString error;
        EXPECT_TRUE(data::upgradeOlderFile(db, &error)) << error.toStdString();
        EXPECT_EQ(rows("SELECT * FROM 员工工资 ORDER BY ID"), before);
    }
    EXPECT_EQ(number("SELECT count(*) FROM sqlite_master WHERE name LIKE '员工工资%'"), 2);
    EXPECT_NE(value("EXPLAIN QUERY PLAN SELECT ID FROM 员工工资 WHERE 月份='2024-05-01' AND 编号='E1'").find("员工工资_月份_编号"),
              std::string::npos);
    ASSERT_TRUE(run(insertLong));
    EXPECT_EQ(value("SELECT ID||'|'||部门 FROM 员工工资 WHERE 编号='E3'"), "10|" + longDepartment);
    EXPECT_EQ(value("PRAGMA integrity_check"), "ok");
}

// Salary amounts an older file holds as Null become 0 when it is opened, in all three salary
// tables; a04 keeps its text (or its Null), the rows keep everything else, and a second opening
// changes nothing.
TEST_F(SchemaTest, AnOlderFilesNullSalaryAmountsBecomeZero)
{
    ASSERT_TRUE(run("INSERT INTO 固定工资(ID,员工编号,a01,a04,a45) VALUES(1,'E1',NULL,NULL,NULL),(2,'E2',1200,'一档',3)"));
    ASSERT_TRUE(run("UPDATE 工资模板 SET a02=NULL,a30=NULL WHERE ID=1"));
    ASSERT_TRUE(run("INSERT INTO 员工工资(ID,月份,编号,a01,a04,a31,实发工资) VALUES(5,'2024-05-01','E1',NULL,'二档',NULL,NULL)"));
    const std::string nulls = "SELECT (SELECT count(*) FROM 固定工资 WHERE a01 IS NULL OR a45 IS NULL)"
                              "+(SELECT count(*) FROM 工资模板 WHERE a02 IS NULL OR a30 IS NULL)"
                              "+(SELECT count(*) FROM 员工工资 WHERE a01 IS NULL OR a31 IS NULL OR 实发工资 IS NULL)";
    ASSERT_EQ(number(nulls), 3);
    for (int opening = 0; opening < 2; ++opening) {
        QString error;
        EXPECT_TRUE(data::upgradeOlderFile(db, &error)) << error.toStdString();
        EXPECT_EQ(number(nulls), 0);
        EXPECT_EQ(rows("SELECT ID,员工编号,a01,a04,a45 FROM 固定工资 ORDER BY ID"),
                  (std::vector<std::string>{"1|E1|0.0|<null>|0.0", "2|E2|1200.0|一档|3.0"}));
        EXPECT_EQ(value("SELECT 编号,a01,a04,a31,实发工资 FROM 员工工资"), "E1|0.0|二档|0.0|0.0");
        EXPECT_EQ(value("SELECT a02,a30 FROM 工资模板 WHERE ID=1"), "0.0|0.0");
    }
}

// A month of the attendance register holds one row per employee: new files have the unique key, and
// an older file gets it when opened, unless it holds an employee twice in a month already; then it
// keeps its plain index and its rows, and the reason is told.
TEST_F(SchemaTest, TheAttendanceRegisterGetsItsUniqueKeyWhenItsRowsAllow)
{
    const std::string definition = "SELECT sql FROM sqlite_master WHERE name='考勤记录_月份_员工ID'";
    const std::string insert = "INSERT INTO 考勤记录(员工ID,月份,a) VALUES(7,'2024-05-01',20)";
    ASSERT_TRUE(run(insert));
    EXPECT_FALSE(run(insert));

    ASSERT_TRUE(run("DROP INDEX 考勤记录_月份_员工ID") && run("CREATE INDEX 考勤记录_月份_员工ID ON 考勤记录(月份,员工ID)"));
    ASSERT_TRUE(run(insert));
    const auto twice = rows("SELECT * FROM 考勤记录 ORDER BY ID");
    QString error;
    EXPECT_FALSE(data::upgradeOlderFile(db, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("考勤记录"))) << error.toStdString();
    EXPECT_EQ(rows("SELECT * FROM 考勤记录 ORDER BY ID"), twice);
    EXPECT_EQ(value(definition), "CREATE INDEX 考勤记录_月份_员工ID ON 考勤记录(月份,员工ID)");

    ASSERT_TRUE(run("DELETE FROM 考勤记录 WHERE ID=(SELECT max(ID) FROM 考勤记录)"));
    for (int opening = 0; opening < 2; ++opening) {
        error.clear();
        EXPECT_TRUE(data::upgradeOlderFile(db, &error)) << error.toStdString();
        EXPECT_EQ(value(definition), "CREATE UNIQUE INDEX 考勤记录_月份_员工ID ON 考勤记录(月份,员工ID)");
    }
    EXPECT_FALSE(run(insert));
    EXPECT_TRUE(run("INSERT INTO 考勤记录(员工ID,月份) VALUES(7,'2024-06-01')"));
}
