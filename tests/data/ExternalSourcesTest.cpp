// Workbook sheets and other database files named in statements, as sources and targets, on the
// program's session: sheets written by openpyxl (.xlsx) and xlwt (.xls), files made by SQLite.

#include "ProgramDirFixture.h"
#include "Python.h"

#include "data/SqlText.h"
#include "data/TemporaryKeys.h"
#include "platform/jet/JetConvert.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

namespace {

// Writes the sheets of a JSON list [[name, rows], …] into a workbook, .xls by xlwt or else .xlsx by
// openpyxl. A cell is null or [kind, value]: s text, n number, b boolean, d date, t date and time.
const char* const kWriteWorkbook = R"PY(
import sys, json, datetime
path, sheets = sys.argv[1], json.loads(sys.argv[2])
def value(cell):
    kind, v = cell
    if kind == "d":
        return datetime.datetime.strptime(v, "%Y-%m-%d").date()
    if kind == "t":
        return datetime.datetime.strptime(v, "%Y-%m-%d %H:%M:%S")
    return v
if path.endswith(".xls"):
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    styles = {"d": xlwt.easyxf(num_format_str="yyyy-mm-dd"), "t": xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")}
    for name, rows in sheets:
        ws = wb.add_sheet(name)
        for r, row in enumerate(rows):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if cell[0] in styles:
                    ws.write(r, c, value(cell), styles[cell[0]])
                else:
                    ws.write(r, c, value(cell))
    wb.save(path)
else:
    import openpyxl
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for name, rows in sheets:
        ws = wb.create_sheet(name)
        for r, row in enumerate(rows):
            for c, cell in enumerate(row):
                if cell is not None:
                    ws.cell(row=r + 1, column=c + 1, value=value(cell))
    wb.save(path)
)PY";

// Tables of the session's connection that staging left behind.
int stagedTables(sqlite3* db)
{
    // Counts the tables in the connection's temporary schema. If the count cannot be read, it
    // gives -1, so a broken handle is never taken for "nothing staged".
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_temp_master WHERE type='table'", -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
}

// Runs statements on a database file of its own connection; gives the first column of the rows of
// the last, joined by '|'.
QString onFile(const QString& file, const QStringList& statements)
{
    // Opens a connection of its own, creating the file if absent, so checks see what reached the
    // file rather than the session's view of it.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    QStringList values;
    for (const QString& sql : statements) {
        // Cleared for each statement, so only the rows of the last statement are returned.
        values.clear();
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // Closed here, so the file is not held open between checks.
    sqlite3_close(db);
    return values.join(u'|');
}

class ExternalSources : public testsupport::ProgramDirFixture {
protected:
    // The .xls writer needs xlwt and the .xlsx writer needs openpyxl, matching the script's branch
    // on the file extension.
    bool canWrite(const QString& file)
    {
        return testsupport::pythonHas(file.endsWith(u".xls") ? u"xlwt"_qs : u"openpyxl"_qs);
    }
    QString workbook(const QString& name, const char* sheetsJson)
    {
        // Writes under the home's excel folder, creating the folder first. Writing the same name
        // again replaces the file, which the transaction test relies on.
        const QString file = home().path(u"excel/"_qs + name);
        QDir().mkpath(QFileInfo(file).path());
        testsupport::runPython(kWriteWorkbook, {file, QString::fromUtf8(sheetsJson)});
        return file;
    }
    static QString sheet(const QString& file, const QString& name, bool header = true)
    {
        // Builds a bracketed source name. For file /h/excel/a.xlsx, sheet S and header true it
        // gives "[…;HDR=yes;Database=/h/excel/a.xlsx].[S$]". With HDR=no the title row is read as
        // data.
        return u"[Excel 8.0;HDR="_qs + (header ? u"yes" : u"no") + u";Database=" + file + u"].[" + name + u"$]";
    }
    // Counts staged tables on the session's own connection, the one that stages sheets.
    int staged() { return stagedTables(db().handle()); }
    // The other database file, with two of the tables that a full export copies.
    QString exchangeFile(const QString& relative)
    {
        const QString file = home().path(relative);
        QDir().mkpath(QFileInfo(file).path());
        onFile(file, {u"CREATE TABLE 员工列表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 编号 TEXT, 姓名 TEXT, 出生年月 DATETIME)"_qs,
                      u"CREATE TABLE 家庭成员 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 员工编号 TEXT, 姓名 TEXT)"_qs});
        return file;
    }
};

// How a field reads: its kind and its text (dates in their stored form).
QString shown(const data::Field& field)
{
    using T = data::Field::Type;
    // Each value is prefixed by its type, so a number read back as text shows up. Yes/no values
    // print without a prefix, and bytes print without their content. Dates go through
    // jet::storedText, so they compare in the program's stored form.
    switch (field.type()) {
    case T::Null: return u"null"_qs;
    case T::Integer: return u"integer "_qs + field.toText();
    case T::Real: return u"real "_qs + field.toText();
    case T::YesNo: return field.toBool() ? u"yes"_qs : u"no"_qs;
    case T::DateTime: return u"date "_qs + jet::storedText(field.toDate());
    case T::Text: return u"text "_qs + field.toText();
    case T::Bytes: return u"bytes"_qs;
    }
    // Reached only when type() matches none of the cases above.
    return {};
}

TEST_F(ExternalSources, EveryKindOfCellArrivesWithItsType)
{
    // A title row and two data rows. The last cell is empty in the first row; in the second it is
    // text made of digits with leading zeros, which must stay text.
    const char* sheets = R"([["人员", [
        [["s","姓名"], ["s","电话"], ["s","工资"], ["s","在职"], ["s","入职"], ["s","打卡"], ["s","备注"]],
        [["s","张三"], ["n",13800138000], ["n",3500.5], ["b",true], ["d","2006-01-05"], ["t","2006-12-11 23:13:27"], null],
        [["s","李四"], ["n",0], ["n",-2.25], ["b",false], ["d","1900-01-01"], ["t","2006-01-05 00:00:00"], ["s","0012"]]
    ]]])";
    struct Case {
        const char* file;
        QStringList first, second;
    };
    // Whole numbers come back as integer and fractional ones as real. Date cells come back as
    // dates, and a date and time at midnight reads as a date alone. An empty cell reads as null.
    const std::vector<Case> cases = {
        {"人员.xlsx",
         {"text 张三", "integer 13800138000", "real 3500.5", "yes", "date 2006-01-05", "date 2006-12-11 23:13:27", "null"},
         {"text 李四", "integer 0", "real -2.25", "no", "date 1900-01-01", "date 2006-01-05", "text 0012"}},
        // An .xls keeps booleans as numbers.
        {"人员.xls",
         {"text 张三", "integer 13800138000", "real 3500.5", "integer 1", "date 2006-01-05", "date 2006-12-11 23:13:27", "null"},
         {"text 李四", "integer 0", "real -2.25", "integer 0", "date 1900-01-01", "date 2006-01-05", "text 0012"}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.file);
        // A missing writer module counts as a failure here, not a skip, and the loop moves on to
        // the other file kind.
        if (!canWrite(name)) {
            ADD_FAILURE() << "no Python module to write " << c.file;
            continue;
        }
        const QString file = workbook(name, sheets);
        data::RecordSet rs = db().query(u"select * from "_qs + sheet(file, u"人员"_qs));
        ASSERT_TRUE(rs.isValid()) << c.file << ": " << db().lastError().toStdString();
        QStringList names;
        for (int i = 1; i <= rs.columnCount(); ++i)
            names << rs.columnName(i);
        EXPECT_EQ(names, (QStringList{"姓名", "电话", "工资", "在职", "入职", "打卡", "备注"})) << c.file;
        // Exactly two rows are read; after that the set must be at its end with no read error.
        for (const QStringList& expected : {c.first, c.second}) {
            ASSERT_FALSE(rs.atEnd()) << c.file;
            QStringList read;
            for (int i = 1; i <= rs.columnCount(); ++i)
                read << shown(rs.field(i));
            EXPECT_EQ(read, expected) << c.file;
            rs.next();
        }
        EXPECT_TRUE(rs.atEnd());
        EXPECT_FALSE(rs.failed());
        rs.close();
        // Closing the only reader must drop the staged copy of the sheet.
        EXPECT_EQ(staged(), 0) << c.file;
    }
}

TEST_F(ExternalSources, TitlesNameTheColumnsAsJetNamesThem)
{
    if (!canWrite(u"x.xlsx"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    // The second title is empty and the third repeats the first.
    const QString file = workbook(u"标题.xlsx"_qs, R"([["Sheet1", [
        [["s","编号"], null, ["s","编号"], ["s","姓名"]],
        [["s","E01"], ["n",1], ["n",2], ["s","张三"]]
    ]]])");
    struct Case {
        bool header;
        QStringList names;
        QString firstValue;
    };
    // With titles, a blank or repeated title becomes F plus the column number, as in F2 and F3.
    // Without titles, every column is named F1 to F4 and the title row is the first record.
    const std::vector<Case> cases = {
        // A missing or repeated title is named after its column.
        {true, {"编号", "F2", "F3", "姓名"}, u"E01"_qs},
        // Without titles the first row is a row like the others.
        {false, {"F1", "F2", "F3", "F4"}, u"编号"_qs},
    };
    for (const Case& c : cases) {
        // The way the import reads the titles.
        data::RecordSet rs = db().query(u"select top 1 * from "_qs + sheet(file, u"sheet1"_qs, c.header));
        ASSERT_TRUE(rs.isValid()) << db().lastError().toStdString();
        QStringList names;
        for (int i = 1; i <= rs.columnCount(); ++i)
            names << rs.columnName(i);
        EXPECT_EQ(names, c.names);
        // With HDR=no the first field holds the title text itself.
        EXPECT_EQ(rs.field(1).toText(), c.firstValue);
        rs.next();
        EXPECT_TRUE(rs.atEnd());
    }
}

TEST_F(ExternalSources, InsertSelectFromASheetStoresNumbersAsTypedAndDatesInTheirStoredForm)
{
    if (!canWrite(u"x.xlsx"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    // Sheet1 mixes a number with a text of digits in 手机, and spells the same date three ways in
    // 生日. 坏日期 has one 生日 that is no date.
    const QString file = workbook(u"导入.xlsx"_qs, R"([["Sheet1", [
        [["s","姓名"], ["s","手机"], ["s","生日"]],
        [["s","张三"], ["n",13800138000], ["s","2006-1-5"]],
        [["s","李四"], ["n",13900139000], ["s","2006年1月5日"]],
        [["s","王五"], ["s","13700137000"], ["d","2006-01-05"]]
    ]], ["坏日期", [
        [["s","姓名"], ["s","手机"], ["s","生日"]],
        [["s","赵六"], ["n",1], ["s","2006-1-5"]],
        [["s","钱七"], ["n",2], ["s","不是日期"]]
    ]]])");
    // Copies a sheet into 员工列表 with a fixed 状态 and department, mapping 手机 to 移动电话 and 生日 to 出生年月.
    // It returns whether execute succeeded.
    auto import = [&](const QString& sheetName) {
        return db().execute(u"insert into 员工列表(状态,部门编号,部门名称,姓名,移动电话,出生年月) "
                            "select '在职','01','办公室',姓名,手机,生日 from "_qs
                            + sheet(file, sheetName));
    };
    ASSERT_TRUE(import(u"Sheet1"_qs)) << db().lastError().toStdString();
    // A number and a text of digits land as the same text in 移动电话. All three spellings of the date
    // come back in one form.
    EXPECT_EQ(rows(u"select 姓名,移动电话,出生年月 from 员工列表 where 部门名称='办公室' order by ID"_qs),
              (QStringList{"张三|13800138000|2006年1月5日", "李四|13900139000|2006年1月5日", "王五|13700137000|2006年1月5日"}));
    // Stored as dates, so Jet's date literal finds them all.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 出生年月=#2006-1-5#"_qs), u"3");
    // Once the statement has finished, its staging is gone.
    EXPECT_EQ(staged(), 0);

    // A text that is no date fails the whole statement, in a transaction and outside one.
    const QString before = scalar(u"select count(*) from 员工列表"_qs);
    // Outside a transaction, the failure must also leave an error message.
    EXPECT_FALSE(import(u"坏日期"_qs));
    EXPECT_FALSE(db().lastError().isEmpty());
    // Inside a transaction, a failed import must not end it. The next import still succeeds, and
    // the rollback removes it, so the count returns to its earlier value.
    ASSERT_TRUE(db().beginTransaction());
    EXPECT_FALSE(import(u"坏日期"_qs));
    ASSERT_TRUE(import(u"Sheet1"_qs));
    ASSERT_TRUE(db().rollback());
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), before);
    // The rollback brings back no staged table.
    EXPECT_EQ(staged(), 0);
}

TEST_F(ExternalSources, AStagedSheetLastsAsLongAsItsReaders)
{
    if (!canWrite(u"x.xlsx"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    const QString file = workbook(u"读.xlsx"_qs, R"([["S", [[["s","名"]], [["s","甲"]], [["s","乙"]]]]])");
    const QString sql = u"select 名 from "_qs + sheet(file, u"S"_qs);
    // Two readers of the same sheet are open at once.
    data::RecordSet first = db().query(sql);
    data::RecordSet second = db().query(sql);
    ASSERT_TRUE(first.isValid() && second.isValid()) << db().lastError().toStdString();
    EXPECT_EQ(staged(), 1);  // one table serves both
    first.next();
    // Closing the first reader keeps the shared staging for the second, which still reads both
    // rows and can go back to the top.
    first.close();
    EXPECT_EQ(second.field(1).toText(), u"甲");
    second.next();
    EXPECT_EQ(second.field(1).toText(), u"乙");
    EXPECT_TRUE(second.first());  // read again from the top
    EXPECT_EQ(second.field(1).toText(), u"甲");
    second.close();
    // The staged table goes only when the last reader closes.
    EXPECT_EQ(staged(), 0);
}

// Inside a transaction the titles and the copy read one staging of the workbook: a change to the
// file in between is not seen until the transaction has ended, and the staging goes with it.
TEST_F(ExternalSources, AStagedSheetServesTheWholeTransactionAndGoesWithIt)
{
    if (!canWrite(u"x.xlsx"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    const QString file = workbook(u"事务.xlsx"_qs, R"([["S", [[["s","名"]], [["s","甲"]]]]])");
    const QString sql = u"select 名 from "_qs + sheet(file, u"S"_qs);
    // One round ends in rollback and one in commit; both must drop the staging.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        // Restores the workbook's first content, so the second round starts like the first.
        workbook(u"事务.xlsx"_qs, R"([["S", [[["s","名"]], [["s","甲"]]]]])");
        ASSERT_TRUE(db().beginTransaction());
        // Reads the titles the way the import does, which stages the sheet for the rest of the
        // transaction.
        data::RecordSet titles = db().query(u"select top 1 * from "_qs + sheet(file, u"S"_qs));
        ASSERT_TRUE(titles.isValid()) << db().lastError().toStdString();
        titles.close();
        // Still staged after its only reader closed, unlike outside a transaction.
        EXPECT_EQ(staged(), 1);
        // Changes the file mid-transaction; the next query must still see the old staging.
        workbook(u"事务.xlsx"_qs, R"([["S", [[["s","名"]], [["s","乙"]]]]])");
        data::RecordSet rows = db().query(sql);
        EXPECT_EQ(rows.field(1).toText(), u"甲");
        rows.close();
        ASSERT_TRUE(commit ? db().commit() : db().rollback());
        EXPECT_EQ(staged(), 0);
        // After the transaction ends, a new query stages the file afresh, sees the changed value,
        // and drops the staging again when closed.
        data::RecordSet after = db().query(sql);
        EXPECT_EQ(after.field(1).toText(), u"乙");
        after.close();
        EXPECT_EQ(staged(), 0);
    }
}

TEST_F(ExternalSources, ASheetThatCannotBeReadFailsTheStatementAndLeavesNothing)
{
    if (!canWrite(u"x.xlsx"_qs))
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    const QString good = workbook(u"好.xlsx"_qs, R"([["S", [[["s","名"]], [["s","甲"]]]]])");
    // Writes raw bytes under a chosen name in the excel folder, for files that are not workbooks.
    // The QFile closes when the lambda returns.
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = home().path(u"excel/"_qs + QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    struct Case {
        const char* what;
        QString file;
        QString sheet;
        QString mentioned;  // what the message must name
    };
    // Each case must fail with a message naming the file, or naming the sheet when it is missing
    // from a readable workbook.
    const std::vector<Case> cases = {
        {"missing file", home().path(u"excel/没有.xlsx"_qs), u"S"_qs, u"没有.xlsx"_qs},
        {"unknown sheet", good, u"无此表"_qs, u"无此表"_qs},
        {"damaged .xls", write("坏.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\x5a')), u"S"_qs,
         u"坏.xls"_qs},
        {"not a workbook", write("文本.xlsx", "名\n甲\n"), u"S"_qs, u"文本.xlsx"_qs},
    };
    const QString before = scalar(u"select count(*) from 员工列表"_qs);
    for (const Case& c : cases) {
        // Both an insert and a plain query on the source must fail.
        EXPECT_FALSE(db().execute(u"insert into 员工列表(姓名) select 名 from "_qs + sheet(c.file, c.sheet))) << c.what;
        EXPECT_TRUE(db().lastError().contains(c.mentioned)) << c.what << ": " << db().lastError().toStdString();
        EXPECT_FALSE(db().query(u"select top 1 * from "_qs + sheet(c.file, c.sheet)).isValid()) << c.what;
        EXPECT_EQ(staged(), 0) << c.what;
    }
    // No case inserted anything.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), before);
    // Failing to read a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(home().path(u"excel/没有.xlsx"_qs)));
}

TEST_F(ExternalSources, AnotherDatabaseFileIsASourceAndATargetHoweverItIsNamed)
{
    exec(u"insert into 员工列表(编号,姓名,出生年月) values('E1','张三','2006-1-5')"_qs);
    // Characters that mean something in a URI, and a blank.
    const QString file = exchangeFile(u"交换 #1%/备份?.mdb"_qs);
    // Two spellings of the same target: the bare bracketed path and the ";Database=" form. Each
    // must work for every statement below.
    const std::vector<QString> forms = {u"["_qs + file + u"]", u"[;Database="_qs + file + u"]"};
    for (const QString& form : forms) {
        SCOPED_TRACE(form.toStdString());
        ASSERT_TRUE(db().execute(u"insert into "_qs + form + u".员工列表(编号,姓名,出生年月) select 编号,姓名,出生年月 from 员工列表"))
            << db().lastError().toStdString();
        EXPECT_EQ(scalar(u"select 姓名 from "_qs + form + u".员工列表 where 编号='E1'"), u"张三");
        ASSERT_TRUE(db().execute(u"update "_qs + form + u".员工列表 set 姓名='改' where 编号='E1'"));
        // Read through the file's own connection: the update reached the file, and the date is
        // stored zero-padded even though it was inserted with an unpadded month and day.
        EXPECT_EQ(onFile(file, {u"select 姓名 || ',' || 出生年月 from 员工列表"_qs}), u"改,2006-01-05");
        ASSERT_TRUE(db().execute(u"delete from "_qs + form + u".员工列表 where 编号='E1'"));
        EXPECT_EQ(onFile(file, {u"select count(*) from 员工列表"_qs}), u"0");
        // Outside a transaction, the other file is detached again after each statement.
        EXPECT_EQ(db().attachedFiles(), 0);
    }

    // The other way: a date the other file holds in another form is stored in the program's.
    onFile(file, {u"insert into 员工列表(编号,姓名,出生年月) values('E2','李四','1990-5-1')"_qs});
    // Copies back a row whose date the file holds unpadded. The date literal below matches only if
    // the row was stored in the program's form.
    ASSERT_TRUE(db().execute(u"insert into 员工列表(编号,姓名,出生年月) select 编号,姓名,出生年月 from ["_qs + file
                             + u"].员工列表 where 编号='E2'"))
        << db().lastError().toStdString();
    EXPECT_EQ(scalar(u"select count(*) from 员工列表 where 出生年月=#1990-5-1#"_qs), u"1");
}

TEST_F(ExternalSources, AFileThatIsNoOtherDatabaseFailsTheStatement)
{
    // A file of 4096 'x' bytes, which is no database.
    const QString text = home().path(u"excel/文本.mdb"_qs);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    exec(u"insert into 员工列表(编号,姓名) values('E1','张三')"_qs);
    struct Case {
        const char* what;
        QString file;
    };
    // A missing file, a junk file, and the session's own database reached by its path.
    const std::vector<Case> cases = {
        {"missing", home().path(u"excel/没有.mdb"_qs)},
        {"not a database", text},
        // The session's own file, by another way in.
        {"the live database", home().databasePath()},
    };
    for (const Case& c : cases) {
        // Both a query and an insert must fail, the message must name the file, and nothing may
        // stay attached.
        EXPECT_FALSE(db().query(u"select count(*) from ["_qs + c.file + u"].员工列表").isValid()) << c.what;
        EXPECT_FALSE(db().execute(u"insert into ["_qs + c.file + u"].员工列表(编号,姓名) select 编号,姓名 from 员工列表"))
            << c.what;
        EXPECT_TRUE(db().lastError().contains(QFileInfo(c.file).fileName())) << c.what << ": "
                                                                             << db().lastError().toStdString();
        EXPECT_EQ(db().attachedFiles(), 0) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(home().path(u"excel/没有.mdb"_qs)));  // opened, never created
    // The session's own rows are untouched.
    EXPECT_EQ(rows(u"select 编号 from 员工列表"_qs), QStringList{u"E1"_qs});
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"1");
}

TEST_F(ExternalSources, AFileUsedInATransactionStaysAttachedUntilItEnds)
{
    exec(u"insert into 员工列表(编号,姓名) values('E1','张三')"_qs);
    exec(u"insert into 家庭成员(员工编号,姓名) values('E1','张父')"_qs);
    const QString file = exchangeFile(u"exchange/bak.mdb"_qs);
    const QString other = u"["_qs + file + u"]";
    // Within one transaction, the file is attached on first use and stays attached, with a count
    // of 1, across both inserts. It also stays attached after an insert into 考评 fails, a table the
    // file lacks.
    auto exportAll = [&] {
        EXPECT_TRUE(db().beginTransaction());
        for (const char* table : {"员工列表", "家庭成员"}) {
            const QString columns = QString::fromUtf8(table) == u"员工列表" ? u"编号,姓名"_qs : u"员工编号,姓名"_qs;
            EXPECT_TRUE(db().execute(u"insert into "_qs + other + u"." + QString::fromUtf8(table) + u"(" + columns
                                     + u") select " + columns + u" from " + QString::fromUtf8(table)))
                << db().lastError().toStdString();
            EXPECT_EQ(db().attachedFiles(), 1);
        }
        // A failing statement leaves the transaction and the attachment as they are.
        EXPECT_FALSE(db().execute(u"insert into "_qs + other + u".考评(员工编号) select 编号 from 员工列表"));
        EXPECT_TRUE(db().inTransaction());
        EXPECT_EQ(db().attachedFiles(), 1);
    };

    exportAll();
    // Rollback detaches the file and leaves it empty: the counts of both tables add up to 0.
    ASSERT_TRUE(db().rollback());
    EXPECT_EQ(db().attachedFiles(), 0);
    EXPECT_EQ(onFile(file, {u"select (select count(*) from 员工列表) + (select count(*) from 家庭成员)"_qs}), u"0");

    // The second round commits, and the file then holds the one row of each table.
    exportAll();
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(db().attachedFiles(), 0);
    EXPECT_EQ(onFile(file, {u"select 姓名 from 家庭成员"_qs}), u"张父");
    EXPECT_EQ(onFile(file, {u"select 姓名 from 员工列表"_qs}), u"张三");
}

TEST_F(ExternalSources, TemporaryKeysChooseTheRowsOfASetBasedStatement)
{
    // data::sqlQuote turns each number into a literal; one of the numbers contains a quote.
    for (const char* number : {"E1", "E2", "O'K", "E4"})
        exec(u"insert into 员工列表(编号,姓名) values("_qs + data::sqlQuote(QString::fromUtf8(number)) + u",'某')");
    const QString file = exchangeFile(u"exchange/keys.mdb"_qs);
    {
        // Builds the table export_keys with column 键. The repeated E1 is stored once, giving 3
        // rows, and a key with no employee simply matches nothing.
        const data::TemporaryKeys keys(db(), u"export_keys"_qs, {"E1", "O'K", "E1", "无此人"});
        ASSERT_TRUE(keys.ok()) << keys.error().toStdString();
        EXPECT_EQ(scalar(u"select count(*) from export_keys"_qs), u"3");  // each key once
        ASSERT_TRUE(db().beginTransaction());
        ASSERT_TRUE(db().execute(u"insert into ["_qs + file
                                 + u"].员工列表(编号,姓名) select 编号,姓名 from 员工列表 where 编号 in (select 键 from export_keys)"))
            << db().lastError().toStdString();
        ASSERT_TRUE(db().commit());
    }
    // Only the chosen employees that exist were exported.
    EXPECT_EQ(onFile(file, {u"select 编号 from 员工列表 order by 编号"_qs}), u"E1|O'K");
    // Leaving the scope dropped the keys table.
    EXPECT_FALSE(db().hasTable(u"export_keys"_qs));

    exec(u"create table taken_name (a text)"_qs);
    // Each of these names must be refused: a table that already exists (a test table or the
    // program's own), a name that is not a plain identifier, and an empty name.
    for (const char* name : {"taken_name", "a; drop table 员工列表", "员工列表", ""}) {
        const data::TemporaryKeys keys(db(), QString::fromUtf8(name), {"E1"});
        EXPECT_FALSE(keys.ok()) << name;
    }
    // None of the refused names touched 员工列表; its four rows remain.
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"4");
}

}  // namespace
