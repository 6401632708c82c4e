// The full export and import on a real register and real exchange files: what a file holds, how an
// import replaces an employee, refused files, a round trip, stops, failures and a killed import.

#include "ExchangeFixture.h"

#include "data/Maintenance.h"
#include "data/Schema.h"
#include "exchange/FullExchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace exchange;
using exchangetest::execOnFile;
using exchangetest::fileRows;
using exchangetest::scalarOfFile;

namespace {

// The fixture is used unchanged; the alias only gives the tests their own suite name.
class FullExchangeTest : public exchangetest::ExchangeFixture {};

// Columns holding IDs that each database assigns itself, left out whenever rows of two files are
// compared.
const QStringList kIds{u"ID"_s, u"员工ID"_s};

// The employee list is keyed by 编号, while every other exchange table refers to employees through
// 员工编号.
QString keyOf(const QString& table)
{
    return table == u"员工列表" ? u"编号"_s : u"员工编号"_s;
}

TEST_F(FullExchangeTest, ExportWritesTheChosenEmployeesWithEveryRecordOnceIntoANewFile)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    addEmployee(u"E02"_s, u"李四"_s, u"0101"_s);
    addEmployee(u"E03"_s, u"王五"_s, u"02"_s);
    const QString file = path(u"档案.mdb"_s);
    ASSERT_EQ(prepareExportFile(file), FileKind::Exchange);

    // Exactly the fifteen tables (and the engine's own), marked as an exchange file.
    const QStringList tables = fileRows(file, u"sqlite_master"_s, {}, u"type='table' AND name NOT LIKE 'sqlite_%'"_s);
    QSet<QString> names;
    for (const QString& row : tables)
        names.insert(row.section(u'|', 1, 1));
    EXPECT_EQ(names, QSet<QString>(exchangeTables().cbegin(), exchangeTables().cend()));
    // The application_id header field is what marks the file as an exchange file.
    EXPECT_EQ(scalarOfFile(file, u"SELECT application_id FROM pragma_application_id()"_s), QString::number(kExchangeFileId));

    // Two exports into the same file: the second must leave it with the same rows as the first.
    for (int round = 0; round < 2; ++round) {
        const ExchangeRun run = exportEmployees(file, {u"E01"_s, u"E02"_s});
        ASSERT_TRUE(run.ok()) << run.error.toStdString();
        for (const QString& table : exchangeTables()) {
            // The expected rows are those of the live register for E01 and E02 only, with IDs
            // removed, in the same sorted form.
            const QStringList chosen =
                fileRows(livePath(), table, kIds, keyOf(table) + u" IN ('E01','E02')"_s);
            EXPECT_FALSE(chosen.isEmpty()) << table.toStdString();
            // Photos and pictures byte for byte; the second export replaces, never adds.
            EXPECT_EQ(fileRows(file, table, kIds), chosen) << table.toStdString() << " round " << round;
        }
    }
    // E03 was in the register but not chosen, so the file must not hold him.
    EXPECT_EQ(scalarOfFile(file, u"SELECT count(*) FROM 员工列表 WHERE 编号='E03'"_s), u"0"_s);
    // Writing into the file must not change how it is classified.
    EXPECT_EQ(classifyFile(file), FileKind::Exchange);
}

TEST_F(FullExchangeTest, ExportWithNobodyChosenWritesNothingAndSucceeds)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    const QString file = newExchangeFile(u"空.mdb"_s);
    // An empty choice still counts as a successful run.
    EXPECT_TRUE(exportEmployees(file, {}).ok());
    EXPECT_EQ(scalarOfFile(file, u"SELECT count(*) FROM 员工列表"_s), u"0"_s);
    // The numbers' table lives only as long as the run.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_s), u"1"_s);
    // The register keeps its own employee, and the run leaves no helper table behind.
    EXPECT_FALSE(db().hasTable(u"full_export_numbers"_s));
}

TEST_F(FullExchangeTest, ImportReplacesAKnownEmployeeInPlaceAndAddsTheOthersToTheChosenDepartment)
{
    const qint64 id = addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    // 考勤记录, 缺勤登记 and 员工工资 are not exchange tables; they refer to E01 by ID or by number, so they
    // show whether an import keeps his identity.
    exec(u"insert into 考勤记录 (员工ID,编号,姓名,月份,本月天数) values ("_s + QString::number(id)
         + u",'E01','张三','2026-11-01',30)"_s);
    exec(u"insert into 缺勤登记 (员工ID,缺勤类别,缺勤时间) values ("_s + QString::number(id) + u",'KQ_001',2)"_s);
    exec(u"insert into 员工工资 (月份,编号,姓名) values ('2026-11-01','E01','张三')"_s);
    const QString file = newExchangeFile(u"入.mdb"_s);
    // The file gives E01 the ID 7, different from his ID in the register, adds the unknown N02,
    // and holds a family row for X99, who is not among the file's employees.
    execOnFile(file, u"INSERT INTO 员工列表 (ID,编号,姓名,状态,部门编号,部门名称,出生年月) VALUES "
                     "(7,'E01','张三丰','离职','09','外单位','1975-01-02'),(3,'N02','赵六','在职','09','外单位',NULL);"
                     "INSERT INTO 家庭成员 (员工编号,姓名) VALUES ('E01','新家人'),('N02','赵家人'),('X99','无主');"
                     "INSERT INTO 固定工资 (员工编号,a01) VALUES ('E01',4000),('N02',3000);"_s);

    const ExchangeRun run = importEmployees(file, u"02"_s, u"财务科"_s);
    ASSERT_TRUE(run.ok()) << run.error.toStdString();

    // E01 keeps his register ID but takes every other field from the file, while both employees
    // get the chosen department 02/财务科 instead of the file's 09; the expected birth date reads
    // 1975年1月2日 for the file's '1975-01-02'.
    EXPECT_EQ(rows(u"select ID,编号,姓名,状态,部门编号,部门名称,出生年月 from 员工列表 order by 编号"_s),
              (QStringList{QString::number(id) + u"|E01|张三丰|离职|02|财务科|1975年1月2日"_s,
                           scalar(u"select ID from 员工列表 where 编号='N02'"_s) + u"|N02|赵六|在职|02|财务科|"_s}));
    // His records are the file's; his photo was replaced by the file's (none).
    EXPECT_EQ(rows(u"select 员工编号,姓名 from 家庭成员 order by 员工编号"_s),
              (QStringList{u"E01|新家人"_s, u"N02|赵家人"_s}));
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 照片 is not null"_s), u"0"_s);
    EXPECT_EQ(scalar(u"select count(*) from 图片"_s), u"0"_s);
    // What refers to him by ID or by number outside the file's tables stays his.
    EXPECT_EQ(scalar(u"select 员工ID from 考勤记录"_s), QString::number(id));
    EXPECT_EQ(scalar(u"select 员工ID from 缺勤登记"_s), QString::number(id));
    EXPECT_EQ(scalar(u"select count(*) from 员工工资 where 编号='E01'"_s), u"1"_s);
    // The file's wage rows carry no 员工ID; after import each one must hold the register ID of its
    // number, E01's old one and N02's new one.
    EXPECT_EQ(rows(u"select 员工编号,a01,员工ID from 固定工资 order by 员工编号"_s),
              (QStringList{u"E01|4000|"_s + QString::number(id),
                           u"N02|3000|"_s + scalar(u"select ID from 员工列表 where 编号='N02'"_s)}));
}

TEST_F(FullExchangeTest, FilesThatCannotBeImportedAreRefusedWithNothingChanged)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    // Taken before any refused run, to show at the end that none of them changed the register.
    const QStringList before = snapshot(livePath());

    const QString text = path(u"说明.mdb"_s);
    QFile out(text);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a database\n");
    out.close();
    const QString otherRegister = path(u"另一个.mdb"_s);
    // A real register made by the program is a valid database but not an exchange file.
    ASSERT_TRUE(data::createDatabase(otherRegister));
    // An exchange file with one table too many, and one with a trigger.
    const QString extraTable = newExchangeFile(u"多表.mdb"_s);
    execOnFile(extraTable, u"CREATE TABLE 部门 (ID INTEGER PRIMARY KEY, 编号 TEXT)"_s);
    const QString trigger = newExchangeFile(u"触发.mdb"_s);
    execOnFile(trigger, u"CREATE TRIGGER t AFTER INSERT ON 家庭成员 BEGIN DELETE FROM 员工列表; END"_s);

    struct Case {
        const char* what;
        QString file;
        FileKind kind;
        ExchangeRun::Step step;
    };
    // The files are classified differently, but import and export both refuse every one of them at
    // the same step.
    const Case refusedFiles[] = {
        {"a text file", text, FileKind::Unusable, ExchangeRun::Step::NotExchangeFile},
        {"the live database", livePath(), FileKind::LiveDatabase, ExchangeRun::Step::NotExchangeFile},
        {"another register", otherRegister, FileKind::Unusable, ExchangeRun::Step::NotExchangeFile},
        {"a table too many", extraTable, FileKind::Unusable, ExchangeRun::Step::NotExchangeFile},
        {"a trigger", trigger, FileKind::Unusable, ExchangeRun::Step::NotExchangeFile},
        {"no such file", path(u"无.mdb"_s), FileKind::Missing, ExchangeRun::Step::NotExchangeFile},
        {"a bracket in the name", path(u"a]b.mdb"_s), FileKind::Unusable, ExchangeRun::Step::NotExchangeFile},
    };
    for (const Case& c : refusedFiles) {
        EXPECT_EQ(classifyFile(c.file), c.kind) << c.what;
        EXPECT_EQ(importEmployees(c.file, u"02"_s, u"财务科"_s).step, c.step) << c.what;
        EXPECT_EQ(exportEmployees(c.file, {u"E01"_s}).step, c.step) << c.what;
    }
    // A refused export to a path that doesn't exist must not create the file.
    EXPECT_FALSE(QFile::exists(path(u"无.mdb"_s)));

    // Exchange files whose employees cannot all be told apart by their numbers.
    const char* const badNumbers[] = {
        "('E01','甲'),('E02','乙'),('E01','丙')",
        "('e01','甲'),('E01','乙')",   // numbers compare without regard to Latin case
        "('E05','甲'),('','乙')",
        "('E05','甲'),('  ','乙')",
        "('E05','甲'),(NULL,'乙')",
    };
    for (const char* employees : badNumbers) {
        // Each case gets its own file, named after a hash of its rows.
        const QString file = path(QString::number(qHash(QLatin1StringView(employees))) + u".mdb"_s);
        ASSERT_EQ(prepareExportFile(file), FileKind::Exchange);
        // A family row is added as well, so the file isn't empty apart from its employees.
        execOnFile(file, u"INSERT INTO 员工列表 (编号,姓名) VALUES "_s + QString::fromUtf8(employees)
                             + u"; INSERT INTO 家庭成员 (员工编号,姓名) VALUES ('E01','某')"_s);
        EXPECT_EQ(importEmployees(file, u"02"_s, u"财务科"_s).step, ExchangeRun::Step::BadNumbers) << employees;
    }
    // Neither the refused files nor the bad numbers may leave a mark on the register.
    EXPECT_EQ(snapshot(livePath()), before);
}

TEST_F(FullExchangeTest, ARoundTripIntoAFreshRegisterGivesTheSameRows)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    addEmployee(u"E02"_s, u"李四"_s, u"0101"_s);
    addEmployee(u"E03"_s, u"王五"_s, u"02"_s);
    // E02 without a photo, so a NULL blob has to make the round trip as well.
    exec(u"update 员工列表 set 照片=Null where 编号='E02'"_s);
    const QString file = newExchangeFile(u"往返.mdb"_s);
    ASSERT_TRUE(exportEmployees(file, {u"E01"_s, u"E02"_s, u"E03"_s}).ok());
    // Department columns are left out of the comparison because an import always replaces them
    // with the chosen department.
    const QStringList department{u"部门编号"_s, u"部门名称"_s};
    const QStringList original = snapshot(livePath(), department);

    QTemporaryDir fresh;
    const QString freshRegister = fresh.filePath(u"zuvi.mdb"_s);
    ASSERT_TRUE(data::createDatabase(freshRegister));
    // The import works on the database db() has open, so the fresh register is opened for the run
    // and the live one reopened before any ASSERT can return early.
    ASSERT_TRUE(db().open(freshRegister));
    const ExchangeRun run = importEmployees(file, u"01"_s, u"办公室"_s);
    ASSERT_TRUE(db().open(livePath()));
    ASSERT_TRUE(run.ok()) << run.error.toStdString();

    EXPECT_EQ(snapshot(freshRegister, department), original);
    // Every imported employee must be in department 01/办公室, so this query must find no row.
    EXPECT_EQ(fileRows(freshRegister, u"员工列表"_s, {}, u"部门编号<>'01' OR 部门名称<>'办公室'"_s), QStringList{});
}

TEST_F(FullExchangeTest, AStopBetweenTablesLeavesBothFilesAsTheyWere)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    const QString file = newExchangeFile(u"止.mdb"_s);
    const QStringList emptyFile = snapshot(file);
    int tablesDone = 0;
    // total must be 15, one for each exchange table, and `done` is kept for the stop check.
    const auto progress = [&](int done, int total) {
        tablesDone = done;
        EXPECT_EQ(total, 15);
    };
    // The stop check answers true once three tables have been reported.
    const auto stopAfterThree = [&] { return tablesDone >= 3; };
    EXPECT_EQ(exportEmployees(file, {u"E01"_s}, progress, stopAfterThree).step, ExchangeRun::Step::Stopped);
    // The run stopped right after the third table, with no further progress reported.
    EXPECT_EQ(tablesDone, 3);
    // The three tables already copied must have been undone, leaving the file as empty as before.
    EXPECT_EQ(snapshot(file), emptyFile);

    // A complete export first, then the register is changed, so that an import which got through
    // would show.
    ASSERT_TRUE(exportEmployees(file, {u"E01"_s}).ok());
    exec(u"update 员工列表 set 姓名='改过' where 编号='E01'"_s);
    exec(u"delete from 家庭成员"_s);
    const QStringList register_ = snapshot(livePath());
    // Reset, since the counter still holds the export's last count.
    tablesDone = 0;
    EXPECT_EQ(importEmployees(file, u"02"_s, u"财务科"_s, progress, stopAfterThree).step, ExchangeRun::Step::Stopped);
    EXPECT_EQ(snapshot(livePath()), register_);
}

TEST_F(FullExchangeTest, AFailingTableRollsTheImportBackAndIsNamed)
{
    addEmployee(u"E01"_s, u"张三"_s, u"01"_s);
    const QString file = newExchangeFile(u"坏.mdb"_s);
    ASSERT_TRUE(exportEmployees(file, {u"E01"_s}).ok());
    exec(u"update 员工列表 set 姓名='改过' where 编号='E01'"_s);
    const QStringList before = snapshot(livePath());
    // With inserts into 图片 refused for this one run only, the import has to fail on that table.
    refuse("INSERT", "图片", "1");
    const ExchangeRun run = importEmployees(file, u"02"_s, u"财务科"_s);
    stopRefusing();
    EXPECT_EQ(run.step, ExchangeRun::Step::CopyFailed);
    // The run names the table it failed on.
    EXPECT_EQ(run.table, u"图片"_s);
    EXPECT_FALSE(run.error.isEmpty());
    // The tables copied before 图片 are rolled back, so the register is exactly as it was.
    EXPECT_EQ(snapshot(livePath()), before);
}

// ---- an import killed half-way ------------------------------------------------------------------

const char* const kChildHome = "SHUOLAN_EXCHANGE_CHILD_REGISTER";
// Environment variables through which the parent test passes the register and the file to the
// child process.
const char* const kChildFile = "SHUOLAN_EXCHANGE_CHILD_FILE";
// Large enough that the import is still running when the child is killed.
constexpr int kManyEmployees = 10000;

// Run by the test below as a process of its own: imports the file into the register, telling each
// table done on standard output, until it is killed.
TEST(FullImportChild, ImportsUntilKilled)
{
    const QString registerFile = qEnvironmentVariable(kChildHome);
    // Without the variable this is an ordinary test run, not the child, so it does nothing.
    if (registerFile.isEmpty())
        GTEST_SKIP() << "run by FullExchangeTest.AKilledImportLeavesTheRegisterWholeOrUntouched";
    // The child has its own process and database connection, so it opens the register itself.
    ASSERT_TRUE(data::mainDb().open(registerFile));
    // Each finished table is printed and flushed at once, so the parent sees it before killing.
    const ExchangeRun run = importEmployees(qEnvironmentVariable(kChildFile), u"02"_s, u"财务科"_s,
                                            [](int done, int) { std::printf("table %d\n", done), std::fflush(stdout); });
    // Reached only if the child isn't killed first; the parent treats "finished" as the run having
    // ended too early.
    std::printf("finished %d\n", int(run.step));
    std::fflush(stdout);
}

TEST_F(FullExchangeTest, AKilledImportLeavesTheRegisterWholeOrUntouched)
{
    // The register knows the first hundred of the file's employees under other names.
    execOnFile(livePath(), u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100) "
                           "INSERT INTO 员工列表 (编号,姓名) SELECT printf('K%05d',i),'旧' FROM n"_s);
    const QString file = newExchangeFile(u"大.mdb"_s);
    // The file holds K00001 to K10000 named 新, each with a 3000-byte photo and one row each in
    // 家庭成员, 图片 and 固定工资.
    execOnFile(file, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<"_s
                         + QString::number(kManyEmployees) + u") "
                         "INSERT INTO 员工列表 (编号,姓名,状态,照片) SELECT printf('K%05d',i),'新','在职',randomblob(3000) FROM n;"
                         "INSERT INTO 家庭成员 (员工编号,姓名) SELECT 编号,'家人' FROM 员工列表;"
                         "INSERT INTO 图片 (员工编号,图片名称,图片) SELECT 编号,'照',randomblob(2000) FROM 员工列表;"
                         "INSERT INTO 固定工资 (员工编号,a01) SELECT 编号,1000 FROM 员工列表;"_s);
    const auto counts = [&] {
        // The number of employees, of those named 新, and of rows in the three record tables, as
        // one row.
        return rows(u"select (select count(*) from 员工列表),(select count(*) from 员工列表 where 姓名='新'),"
                    "(select count(*) from 家庭成员),(select count(*) from 图片),(select count(*) from 固定工资)"_s);
    };
    const QStringList untouched = counts();
    ASSERT_EQ(untouched, QStringList{u"100|0|0|0|0"_s});
    // 10000 employees afterwards, not 10100, because the hundred known numbers are replaced in
    // place.
    const QStringList imported{u"10000|10000|10000|10000|10000"_s};

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildHome), livePath());
    environment.insert(QString::fromLatin1(kChildFile), file);
    child.setProcessEnvironment(environment);
    // The same test program is started again, running only the child test.
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FullImportChild.*"_s});
    ASSERT_TRUE(child.waitForStarted());
    // Killed once the copy is well under way: after the employees and some of their records.
    QByteArray said;
    // Output is read until the fifth table is reported, the child finishes, or no output arrives
    // for 60 seconds.
    while (!said.contains("table 5\n") && !said.contains("finished") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    // Without "table 5" the kill would not land in the middle of the copy, so the check below
    // would prove nothing.
    ASSERT_TRUE(said.contains("table 5\n")) << said.toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    EXPECT_TRUE(data::isSoundDatabase(livePath()));
    const QStringList after = counts();
    // Anything between the untouched register and the full import means a partial import survived
    // the kill.
    EXPECT_TRUE(after == untouched || after == imported) << after.join(u' ').toStdString();
}

}  // namespace
