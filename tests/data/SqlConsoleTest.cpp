/*
 * Runs the SQL console program as a separate process, against a temporary program folder, and
 * checks its exit status, tab-separated output and error text. Statements come either as
 * command-line arguments after --home or as a script on standard input. The cases cover plain
 * queries, running beside a program that holds its lock, engine errors, statement splitting (by
 * calling splitStatements directly), and the bracketed sources that reach spreadsheets and other
 * database files. The spreadsheet case needs Python with openpyxl to build and read the workbooks.
 */
#include "Python.h"

#include "data/ProgramDirectory.h"
#include "data/SqlConsole.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct ConsoleRun {
    int status;
    QString out;
    QString err;
};

// The input is written and the write channel is closed, so the console sees the end of standard
// input; the wait lasts up to 30 seconds.
ConsoleRun runConsole(const QString& home, const QStringList& statements, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(SHUOLAN_SQL_BINARY), QStringList{u"--home"_qs, home} + statements);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(SqlConsole, AnswersASelectAsTabSeparatedRows)
{
    QTemporaryDir home;
    // The home folder starts empty, yet the answer holds the seed department row, so a run needs
    // no setup beforehand.
    const ConsoleRun run = runConsole(home.path(), {u"select 编号,名称,父索引 from 部门 order by ID"_qs});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // A header line of column names comes first, then one line per row, with every line ending in
    // a newline.
    EXPECT_EQ(run.out, u"编号\t名称\t父索引\n0\t<所有部门>\t-1\n");
}

TEST(SqlConsole, WorksBesideTheRunningProgram)
{
    QTemporaryDir home;
    const data::ProgramDirectory directory(home.path());
    ASSERT_TRUE(directory.layOut());
    // Held as the program holds it for its whole run.
    const data::ProgramLock program(directory);
    // The lock is taken before the console runs, just as the program would hold it.
    ASSERT_EQ(program.state(), data::ProgramLock::State::Held);
    const ConsoleRun run = runConsole(home.path(), {u"insert into 备忘录(标题) values('控制台')"_qs,
                                                    u"select 标题 from 备忘录"_qs});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"标题\n控制台\n");
    // And leaves the program's claim as it was.
    EXPECT_EQ(data::ProgramLock(directory).state(), data::ProgramLock::State::InUse);
}

TEST(SqlConsole, AFailingStatementEndsWithStatusOneAndTheEngineMessage)
{
    QTemporaryDir home;
    const ConsoleRun run = runConsole(home.path(), {u"select * from 没有这张表"_qs, u"select 1"_qs});
    // The failing first statement stops the run, so "select 1" prints nothing.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(u"没有这张表")) << run.err.toStdString();
    EXPECT_EQ(run.out, u"");
}

TEST(SqlConsole, MalformedStatementsAndDivisionByZeroEndWithStatusOne)
{
    using namespace Qt::StringLiterals;
    QTemporaryDir home;
    struct Case {
        const char* sql;
        const char* message;   // a piece of what standard error says
    };
    // Each malformed expression and each division by zero, with / as well as mod, must end with
    // status 1 and the listed message.
    const Case cases[] = {
        {"select (-)", "missing operand after '-'"},
        {"select abs(not)", "missing operand after NOT"},
        {"select now(--)", "missing operand after '-'"},
        {"select 1/0", "division by zero"},
        {"select 7 mod 0", "division by zero"},
    };
    for (const Case& c : cases) {
        const ConsoleRun run = runConsole(home.path(), {QString::fromUtf8(c.sql)});
        EXPECT_EQ(run.status, 1) << c.sql;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.sql << ": " << run.err.toStdString();
    }
    // Rows before the one that fails are out already; the run still fails.
    const ConsoleRun run = runConsole(home.path(), {},
                                      "create table 测试(n long)\n"
                                      "insert into 测试(n) values(4); insert into 测试(n) values(0)\n"
                                      "select n, 10/n as q from 测试\n");
    EXPECT_EQ(run.status, 1);
    // 10/4 gives 2.5, so / divides without truncating. The row with n = 4 is printed before the
    // row with n = 0 fails.
    EXPECT_EQ(run.out, u"n\tq\n4\t2.5\n");
    EXPECT_TRUE(run.err.contains(u"division by zero")) << run.err.toStdString();
}

TEST(SqlConsole, StatementsFromStandardInputShareOneConnection)
{
    QTemporaryDir home;
    // The semicolon inside the quoted name stays part of the value, and the second line holds a
    // single statement, even though it has no semicolon at its end.
    const QByteArray script = "insert into 基本设置(类别,名称) values('职务','主任; 副主任');\n"
                              "insert into 程序日志(日期,内容,操作员) values('2006年12月11日','a','b')\n"
                              "SELECT @@IDENTITY; select 名称, DateAdd('m',1,#2006-01-31#) from 基本设置 where 名称 like '主任%'\n";
    const ConsoleRun run = runConsole(home.path(), {}, script);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The expected lines are the @@IDENTITY header, its value, the header of the second select and
    // its one row.
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    EXPECT_EQ(lines[1], u"1");   // the log row's ID, read on the connection that inserted it
    // Adding one month to 2006-01-31 gives 2006-02-28, the last day of February.
    EXPECT_EQ(lines[3], u"主任; 副主任\t2006-02-28");
}

TEST(SqlConsole, SplitsScriptsOutsideLiteralsOnly)
{
    // Statements split at semicolons and line ends, but never inside quotes, square brackets or
    // #…# dates; the empty statement between ";;" is dropped.
    EXPECT_EQ(data::splitStatements(u"select 'a;b'; select [x;y] from t\nselect #2006-1-1#;;"_qs),
              (QStringList{u"select 'a;b'"_qs, u"select [x;y] from t"_qs, u"select #2006-1-1#"_qs}));
}

TEST(SqlConsole, ReadsSheetsAndOtherDatabaseFilesAndWritesWorkbooks)
{
    if (!testsupport::pythonHas(u"openpyxl"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    QTemporaryDir home;
    QTemporaryDir files;
    const QString source = files.filePath(u"名单.xlsx"_qs);
    // Builds a workbook whose sheet 人员 has a header row and one person, with the phone number
    // stored as a number.
    testsupport::runPython(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "人员"
ws.append(["姓名", "电话"])
ws.append(["张三", 13800138000])
wb.save(sys.argv[1])
)PY",
                           {source});
    const QString other = files.filePath(u"交换.mdb"_qs);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE 员工列表 (编号 TEXT, 姓名 TEXT); INSERT INTO 员工列表 VALUES ('E9', '李四')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const QString target = files.filePath(u"导出.xlsx"_qs);

    // The first statement reads the sheet with its first row as column names; the second copies
    // rows from the other file; the third makes a new workbook with a sheet named 导出; the fourth
    // counts rows in the other file. Only the first and the fourth print anything.
    const ConsoleRun run = runConsole(
        home.path(), {u"select 姓名,电话 from [Excel 8.0;HDR=yes;Database="_qs + source + u"].[人员$]",
                      u"insert into 员工列表(编号,姓名) select 编号,姓名 from ["_qs + other + u"].员工列表",
                      u"select 编号,姓名 into [Excel 8.0;Database="_qs + target + u"].导出 from 员工列表 where 编号='E9'",
                      u"select count(*) as n from ["_qs + other + u"].员工列表"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"姓名\t电话\n张三\t13800138000\nn\n1\n");

    const QByteArray dump = testsupport::runPython(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([wb.sheetnames, [list(r) for r in wb.active.iter_rows(values_only=True)]], ensure_ascii=False))
)PY",
                                                   {target});
    // The parsed JSON is compared as variants, so spacing and key layout in the dump do not
    // matter.
    EXPECT_EQ(QJsonDocument::fromJson(dump).toVariant(),
              QJsonDocument::fromJson(R"([["导出"], [["编号", "姓名"], ["E9", "李四"]]])").toVariant())
        << dump.toStdString();

    // A sheet that is not there fails the run with the reason.
    const ConsoleRun missing =
        runConsole(home.path(), {u"select * from [Excel 8.0;HDR=yes;Database="_qs + source + u"].[无此表$]"});
    EXPECT_EQ(missing.status, 1);
    // The error text names the missing sheet.
    EXPECT_TRUE(missing.err.contains(u"无此表")) << missing.err.toStdString();
}

}  // namespace
