/*
 * Helpers for the exchange tests: free functions that read or change any SQLite file straight
 * through the C API, so that checks never go through the code under test, and a fixture that fills
 * the register. SetUp adds three departments and addEmployee gives one employee a row in the
 * employee list and in every record table. snapshot turns a whole file into sorted, comparable
 * text by reading each exchange table with fileRows. livePath and newExchangeFile give the two
 * sides of an exchange, and m_files is the folder for every file a test makes.
 */
#include "ExchangeFixture.h"

#include "Builders.h"

#include "exchange/FullExchange.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace exchangetest {

QStringList fileRows(const QString& path, const QString& table, const QStringList& skipped, const QString& where)
{
    QStringList rows;
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT because ASSERT only works in functions returning void; if opening
    // or preparing fails, s stays null, the loop is skipped and an empty list comes back, with the
    // failure already recorded.
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // `where` is pasted in as raw SQL, and an empty one selects the whole table; scalarOfFile also
    // passes a parenthesised query as `table`, which gives SELECT * FROM (query).
    const QString sql = u"SELECT * FROM "_s + table + (where.isEmpty() ? QString() : u" WHERE "_s + where);
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << sql.toStdString();
    // Columns are matched against `skipped` by their result names, so a skipped column is left out
    // of every row of the table.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        QStringList fields;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (skipped.contains(QString::fromUtf8(sqlite3_column_name(s, c))))
                continue;
            // Each SQLite storage class gets its own spelling: NULL becomes "∅" so it differs from
            // an empty text, and blobs become lowercase hex so photos compare byte for byte.
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_NULL:
                fields << u"∅"_s;
                break;
            case SQLITE_BLOB:
                fields << QString::fromLatin1(
                    QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)).toHex());
                break;
            // Integers, reals and text all go through SQLite's text conversion, so 3200.5 comes
            // back as "3200.5".
            default:
                fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
            }
        }
        rows << fields.join(u'|');
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    // Sorting makes the result independent of rowid and insertion order, so two files holding the
    // same rows in a different order compare equal.
    rows.sort();
    return rows;
}

void execOnFile(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    // ASSERT returns from this void helper at once when the file can't be opened, so nothing is
    // executed.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs every statement in the string in turn and stops at the first that fails,
    // whose message is reported.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << " in " << sql.toStdString();
    sqlite3_free(message);
    sqlite3_close_v2(db);
}

QString scalarOfFile(const QString& path, const QString& sql)
{
    // For a single-row, single-column query such as count(*), the one row is the value itself;
    // with no rows the result is a null QString.
    const QStringList rows = fileRows(path, u"("_s + sql + u")"_s);
    return rows.isEmpty() ? QString() : rows.front();
}

QByteArray photoOf(const QString& number)
{
    // The length 18 is given explicitly because the literal holds a zero byte that would otherwise
    // end it; the employee number makes each photo different, and 300 filler bytes make it larger
    // than the header.
    return QByteArray("\x89PNG\r\n\x1a\n\0photo of ", 18) + number.toUtf8() + QByteArray(300, '\x07');
}

void ExchangeFixture::SetUp()
{
    // The base fixture has to run first, since the departments below are inserted into the
    // database it sets up.
    ProgramDirFixture::SetUp();
    ASSERT_TRUE(m_files.isValid());
    testsupport::DepartmentBuilder()
        .add(u"01"_s, u"办公室"_s)
        .add(u"0101"_s, u"文书科"_s)
        .add(u"02"_s, u"财务科"_s)
        .insert();
}

qint64 ExchangeFixture::addEmployee(const QString& number, const QString& name, const QString& departmentCode)
{
    const qint64 id = testsupport::EmployeeBuilder()
                          .number(number)
                          .name(name)
                          .status(u"在职"_s)
                          .department(departmentCode)
                          .set(u"出生年月", u"1980-03-15"_s)
                          .set(u"是否试用", true)
                          .set(u"照片", photoOf(number))
                          .insert();
    EXPECT_GT(id, 0);
    // Most record rows need only the employee number, so one list holding it is reused for them.
    const QVariantList key{number};
    auto add = [&](const QString& sql, const QVariantList& values) {
        EXPECT_TRUE(db().execute(sql, values)) << db().lastError().toStdString() << " in " << sql.toStdString();
    };
    // Two family rows, one without a birth date, so both several rows per employee and NULL fields
    // have to travel.
    add(u"insert into 家庭成员 (员工编号,姓名,关系,出生日期) values (?,?,'父子','1950-1-2')"_s, QVariantList{number, QString(name + u"之父"_s)});
    add(u"insert into 家庭成员 (员工编号,姓名,关系) values (?,?,'母子')"_s, QVariantList{number, QString(name + u"之母"_s)});
    add(u"insert into 教育培训 (员工编号,类别,专业,经费) values (?,'进修','会计','100')"_s, key);
    add(u"insert into 奖惩记录 (员工编号,奖惩类别,奖惩时间) values (?,'奖励','2020-05-01')"_s, key);
    add(u"insert into 职务变动 (员工编号,变前职务,变后职务,变后工资) values (?,'科员','科长',3200.5)"_s, key);
    add(u"insert into 岗位调动 (员工编号,变前岗位,变后岗位) values (?,'01>>办公室','02>>财务科')"_s, key);
    add(u"insert into 考评 (员工编号,考评类型,考评等次) values (?,'年度考核','优秀')"_s, key);
    // 固定工资 is the only record table here keyed both by the register's ID and by the number.
    add(u"insert into 固定工资 (员工ID,员工编号,a01,a04) values (?,?,2500,'甲')"_s, QVariantList{id, number});
    // The picture is built from number + "图", so its bytes differ from the employee's own photo.
    add(u"insert into 图片 (员工编号,图片名称,图片类型,图片) values (?,'证照','员工证照',?)"_s,
        QVariantList{number, photoOf(number + u"图"_s)});
    add(u"insert into 工作经历 (员工编号,所在单位,证明人) values (?,'一中','王五')"_s, key);
    add(u"insert into 其他技能 (员工编号,技能名称) values (?,'驾驶')"_s, key);
    add(u"insert into 证件资料 (员工编号,证件名称,证件号) values (?,'驾驶证',?)"_s, QVariantList{number, QString(u"D-"_s + number)});
    add(u"insert into 自定义数据 (员工编号,a,o) values (?,'甲','乙')"_s, key);
    add(u"insert into 员工离职 (员工编号,离职性质) values (?,'其他')"_s, key);
    add(u"insert into 员工复职 (员工编号,原部门,现部门) values (?,'01>>办公室','02>>财务科')"_s, key);
    return id;
}

QString ExchangeFixture::livePath() const
{
    return home().databasePath();
}

QString ExchangeFixture::newExchangeFile(const QString& name)
{
    const QString file = path(name);
    EXPECT_EQ(exchange::prepareExportFile(file), exchange::FileKind::Exchange);
    return file;
}

QStringList ExchangeFixture::snapshot(const QString& file, const QStringList& skipped)
{
    QStringList out;
    for (const QString& table : exchange::exchangeTables()) {
        out << u"== "_s + table;
        // The ID and 员工ID columns are always left out because each database assigns its own; the
        // "== table" line before each table's rows keeps rows of different tables from being
        // confused.
        out << fileRows(file, table, QStringList{u"ID"_s, u"员工ID"_s} + skipped);
    }
    return out;
}

}  // namespace exchangetest
