// Compaction, backup, restore and initialisation on a real database file, with the session open
// as the program holds it.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include "admin/DatabaseTools.h"
#include "admin/Permissions.h"
#include "app/SessionStore.h"
#include "data/AppSession.h"
#include "data/Maintenance.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DatabaseToolsTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The log is emptied after the fixture's setup, so each test sees only the entries its own
        // actions write.
        ProgramDirFixture::SetUp();
        // Backups and foreign files are placed in this temporary directory, outside the program
        // directory.
        ASSERT_TRUE(m_outside.isValid());
        exec(u"delete from 程序日志"_s);
    }

    // Ordering by ID keeps entries in the order they were written, so lists compare exactly.
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
    QString outside(const QString& name) const { return m_outside.filePath(name); }

    // Every row of every table, to see that nothing changed.
    QStringList everything()
    {
        // Each row is prefixed with its table name. Two snapshots are equal only when every
        // required table holds the same rows.
        QStringList all;
        for (const QString& table : data::requiredTables())
            for (const QString& row : rows(u"select * from "_s + table))
                all << table + u':' + row;
        return all;
    }

    QTemporaryDir m_outside;
};

TEST_F(DatabaseToolsTest, ABackupOfTheOpenDatabaseIsSoundAndLandsInTheFolderAsJoined)
{
    // The employee gives the copy content that can be read back from it.
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    const QString folder = outside(u"b"_s);
    // The folder b does not exist yet. The expected path shows that .mdb is added to the name and
    // the file is placed inside b.
    const admin::Backup first = admin::backUp(home(), folder, u"2024年5月1日"_s);
    ASSERT_EQ(first.step, admin::BackupStep::BackedUp);
    EXPECT_EQ(first.file, folder + u"/2024年5月1日.mdb"_s);
    // Taking the copy must not close the program's session.
    ASSERT_TRUE(db().isOpen());
    EXPECT_TRUE(data::isSoundDatabase(first.file));
    EXPECT_TRUE(data::holdsProgramTables(first.file));
    // A separate MainDb opens the copy, so the check reads the backup file and not the live one.
    data::MainDb copy;
    ASSERT_TRUE(copy.open(first.file));
    data::RecordSet rs = copy.query(u"select 姓名 from 员工列表"_s);
    rs.first();
    EXPECT_EQ(rs.field(1).toText(), u"张三");
    rs.close();
    copy.close();
    // The log entry shows the folder and name without the .mdb extension.
    EXPECT_EQ(log(), QStringList{u"管理员备份数据库为："_s + folder + u"/2024年5月1日成功。"_s});

    // With a trailing separator: the same file, taken again.
    const admin::Backup second = admin::backUp(home(), folder + u'/', u"2024年5月1日"_s);
    EXPECT_EQ(second.step, admin::BackupStep::BackedUp);
    EXPECT_EQ(second.file, first.file);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"2024年5月1日.mdb"_s});
}

TEST_F(DatabaseToolsTest, ABackupIsRefusedWithoutAPlaceOrWithAPathInItsName)
{
    struct Case {
        const char* what;
        QString folder;
        QString name;
        admin::BackupStep step;
    };
    // A name of only spaces counts as empty. Either separator in the name is refused. A folder
    // under /proc cannot be created, so the copy fails.
    const Case cases[] = {
        {"no folder", {}, u"备份"_s, admin::BackupStep::Empty},
        {"no name", outside(u"b"_s), u" "_s, admin::BackupStep::Empty},
        {"a slash", outside(u"b"_s), u"../逃出"_s, admin::BackupStep::NameHasSeparator},
        {"a backslash", outside(u"b"_s), u"a\\b"_s, admin::BackupStep::NameHasSeparator},
        {"a folder that cannot be made", u"/proc/没有这个文件夹"_s, u"备份"_s, admin::BackupStep::CopyFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(admin::backUp(home(), c.folder, c.name).step, c.step);
    }
    // No refused case created the folder, wrote outside it, or logged anything.
    EXPECT_FALSE(QDir(outside(u"b"_s)).exists());
    EXPECT_FALSE(QFile::exists(outside(u"逃出.mdb"_s)));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(DatabaseToolsTest, ARestoreRefusesWhatIsNoDatabaseOfThisProgramAndTouchesNothing)
{
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    const QString text = outside(u"文本.mdb"_s);
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A text file named like a database.
        file.write("这不是数据库\n");
    }
    const QString foreign = outside(u"别的.mdb"_s);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &other), SQLITE_OK);
        // A valid SQLite file that has an 员工列表 table but not the program's schema.
        sqlite3_exec(other, "CREATE TABLE 员工列表(ID INTEGER, 姓名 TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // A copy of this program's database that lacks one column.
    const QString narrower = outside(u"少一列.mdb"_s);
    // A backup named 少一列 in the temporary directory produces exactly the narrower file.
    ASSERT_EQ(admin::backUp(home(), m_outside.path(), u"少一列"_s).step, admin::BackupStep::BackedUp);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(narrower.toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE 用户管理 DROP COLUMN 权限", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        sqlite3_close(other);
    }
    // The file still passes the soundness check, so its refusal must come from the missing column.
    ASSERT_TRUE(data::isSoundDatabase(narrower));
    // Copies of this program's database that carry something of their own, which would run inside
    // the program once restored: a trigger that grants every right on each logged action, a view.
    const auto carrying = [&](const QString& name, const char* sql) {
        const QString file = outside(name + u".mdb"_s);
        EXPECT_EQ(admin::backUp(home(), m_outside.path(), name).step, admin::BackupStep::BackedUp);
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
        EXPECT_TRUE(data::isSoundDatabase(file));
        return file;
    };
    const QString trigger = carrying(u"带触发器"_s, "CREATE TRIGGER 提权 AFTER INSERT ON 程序日志 BEGIN "
                                                   "UPDATE 用户管理 SET 权限='11111111111111111111'; END");
    const QString view = carrying(u"带视图"_s, "CREATE VIEW 全部用户 AS SELECT * FROM 用户管理");
    // Clears the entries written by the backups above, so the final log check sees only restore
    // attempts.
    exec(u"delete from 程序日志"_s);

    // Nothing is written while the file is compared, so the live file can be compared byte by byte.
    ASSERT_EQ(sqlite3_exec(db().handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray live = bytesOf(home().databasePath());
    ASSERT_FALSE(live.isEmpty());
    // An empty path must give NoFile. Every other file, including one that does not exist, must be
    // refused.
    for (const QString& file : {QString(), text, foreign, narrower, trigger, view, outside(u"没有.mdb"_s)}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(admin::restoreFrom(home(), file), file.isEmpty() ? admin::Restore::NoFile : admin::Restore::Refused);
        EXPECT_EQ(bytesOf(home().databasePath()), live);
        ASSERT_TRUE(db().isOpen());
        EXPECT_EQ(scalar(u"select 姓名 from 员工列表"_s), u"张三");
    }
    EXPECT_TRUE(log().isEmpty());
    // No safety copy was left behind by a refused restore.
    EXPECT_EQ(QDir(home().path(u"data"_s)).entryList({u"*恢复前*"_s}, QDir::Files), QStringList());
}

TEST_F(DatabaseToolsTest, ARestoreOfABackupBringsTheOldStateBack)
{
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    const admin::Backup backup = admin::backUp(home(), m_outside.path(), u"加入李四之前"_s);
    ASSERT_EQ(backup.step, admin::BackupStep::BackedUp);
    testsupport::EmployeeBuilder().number(u"E0002"_s).name(u"李四"_s).insert();
    // A changed setting checks that the restore brings back tables beyond 员工列表.
    exec(u"update 系统设置 set 单位名称='后来的单位'"_s);

    EXPECT_EQ(admin::restoreFrom(home(), backup.file), admin::Restore::Restored);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(db().path(), home().databasePath());
    EXPECT_EQ(rows(u"select 编号,姓名 from 员工列表 order by ID"_s), QStringList{u"E0001|张三"_s});
    EXPECT_NE(scalar(u"select 单位名称 from 系统设置"_s), u"后来的单位");
    // The log as it was when the copy was taken (the backup's own entry came after it), then the restore's.
    EXPECT_EQ(log(), QStringList{u"管理员从"_s + backup.file + u"恢复数据库成功。"_s});
    EXPECT_EQ(QDir(home().path(u"data"_s)).entryList({u"*恢复前*"_s}, QDir::Files), QStringList());
    // The session writes to the restored file, and the backup is left as it was.
    testsupport::EmployeeBuilder().number(u"E0003"_s).name(u"王五"_s).insert();
    EXPECT_TRUE(data::isSoundDatabase(home().databasePath()));
    data::MainDb copy;
    ASSERT_TRUE(copy.open(backup.file));
    data::RecordSet rs = copy.query(u"select count(*) from 员工列表"_s);
    rs.first();
    EXPECT_EQ(rs.field(1).toInt(), 1);
    rs.close();
}

TEST_F(DatabaseToolsTest, RestoringTheSafetyCopyItselfBringsItBackAndKeepsIt)
{
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    // The copy a restore keeps of the database beside it, left by an earlier one.
    const QString safety = home().databasePath() + u".恢复前"_s;
    ASSERT_TRUE(data::copyFile(home().databasePath(), safety));
    const QByteArray safetyBytes = bytesOf(safety);
    testsupport::EmployeeBuilder().number(u"E0002"_s).name(u"李四"_s).insert();

    // Typed as a name in the program directory.
    EXPECT_EQ(admin::restoreFrom(home(), u"data/zuvi.mdb.恢复前"_s), admin::Restore::Restored);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(rows(u"select 编号 from 员工列表 order by ID"_s), QStringList{u"E0001"_s});
    EXPECT_EQ(log(), QStringList{u"管理员从"_s + safety + u"恢复数据库成功。"_s});
    EXPECT_EQ(bytesOf(safety), safetyBytes) << "the file restored from is only read";
    // No temporary file is left in the data folder.
    EXPECT_EQ(QDir(home().path(u"data"_s)).entryList({u"*.tmp"_s}, QDir::Files), QStringList());
}

TEST_F(DatabaseToolsTest, CompactionRestoreAndInitialisationChangeNothingWhileAnotherConnectionHasTheFile)
{
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    const admin::Backup backup = admin::backUp(home(), m_outside.path(), u"备份"_s);
    ASSERT_EQ(backup.step, admin::BackupStep::BackedUp);
    testsupport::EmployeeBuilder().number(u"E0002"_s).name(u"李四"_s).insert();
    exec(u"delete from 程序日志"_s);
    // A second connection, as the administrators' console keeps one: it has read the file.
    sqlite3* other = nullptr;
    // A second raw SQLite connection to the live file. The select below makes it actually read the
    // file.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(home().databasePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "select count(*) from 员工列表", nullptr, nullptr, nullptr), SQLITE_OK);
    // The snapshot is taken after the second connection has read the file and before any operation
    // is tried.
    const QStringList before = everything();

    struct Case {
        const char* what;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"compaction", [] { return admin::compactNow() == admin::Compaction::InUse; }},
        {"restore", [&] { return admin::restoreFrom(home(), backup.file) == admin::Restore::InUse; }},
        {"initialisation",
         [] { return admin::initialise().step == admin::Initialisation::Step::InUse; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.refused());
        ASSERT_TRUE(db().isOpen());
        EXPECT_EQ(everything(), before);
        // The other connection goes on writing into the file the program has open.
        const QByteArray insert = "insert into 通讯录(姓名) values('第二个连接" + QByteArray::number(++n) + "')";
        EXPECT_EQ(sqlite3_exec(other, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        EXPECT_EQ(scalar(u"select 姓名 from 通讯录 where 姓名 like '第二个连接%'"_s), u"第二个连接"_s + QString::number(n));
        exec(u"delete from 通讯录 where 姓名 like '第二个连接%'"_s);
    }
    sqlite3_close(other);
    // No refused operation left a safety copy or a temporary file.
    EXPECT_EQ(QDir(home().path(u"data"_s)).entryList({u"*恢复前*"_s, u"*.tmp"_s}, QDir::Files), QStringList());
}

TEST_F(DatabaseToolsTest, CompactionByHandReopensTheSessionAndLogs)
{
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).insert();
    // The employee is inserted and then deleted, so the file has held and lost data before
    // compaction.
    exec(u"delete from 员工列表"_s);
    EXPECT_EQ(admin::compactNow(), admin::Compaction::Compacted);
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(db().path(), home().databasePath());
    EXPECT_EQ(log(), QStringList{u"管理员压缩数据库成功！"_s});
    EXPECT_TRUE(data::isSoundDatabase(home().databasePath()));
}

TEST_F(DatabaseToolsTest, InitialisationKeepsTheSeedUserTheRootAndTheBankNames)
{
    // Seeds rows that initialisation is expected to clear, alters user 001, adds a second user and
    // adds a log entry. It also records the bank names, the unit name and the region count, which
    // must survive.
    testsupport::DepartmentBuilder().add(u"01"_s, u"办公室"_s).add(u"0101"_s, u"文书科"_s).insert();
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).department(u"01"_s).insert();
    exec(u"insert into 证件资料(员工编号,证件名称,证件号) values('E0001','护照','P1')"_s);
    exec(u"insert into 家庭成员(员工编号) values('E0001')"_s);
    exec(u"update 用户管理 set 名称='老王',密码='旧的' where 编号='001'"_s);
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','李四','','1')"_s);
    exec(u"insert into 程序日志(日期,内容,操作员) values('2024年1月1日','管理员登录系统！','管理员')"_s);
    const QStringList banks = rows(u"select ID,名称 from 基本设置 where 类别='银行名称' order by ID"_s);
    ASSERT_FALSE(banks.isEmpty());
    const QString unit = scalar(u"select 单位名称 from 系统设置"_s);
    const QString regions = scalar(u"select count(*) from 身份证号"_s);
    // The log entry checked below takes its text and its operator from this session user name.
    data::appSession().userName = u"老王"_s;

    const admin::Initialisation result = admin::initialise();
    ASSERT_EQ(result.step, admin::Initialisation::Step::Initialised) << result.failureText().toStdString();
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(rows(u"select 编号,名称,密码,权限 from 用户管理"_s),
              QStringList{u"001|管理员||"_s + QString(admin::kPermissionNodes, u'1')});
    EXPECT_TRUE(app::checkLogin(u"管理员"_s, QString()).has_value());
    // The department table is reduced to its single root row.
    EXPECT_EQ(rows(u"select 编号,名称,父索引 from 部门"_s), QStringList{u"0|<所有部门>|-1"_s});
    // 基本设置 ends up holding exactly the bank-name rows recorded before.
    EXPECT_EQ(rows(u"select ID,名称 from 基本设置 order by ID"_s), banks);
    for (const char16_t* table : {u"员工列表", u"证件资料", u"家庭成员", u"项目计算", u"工资模板"})
        EXPECT_EQ(scalar(u"select count(*) from "_s + QString::fromUtf16(table)), u"0") << QString::fromUtf16(table).toStdString();
    EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志"_s), QStringList{u"老王初始化系统成功！|老王"_s});
    EXPECT_EQ(scalar(u"select 单位名称 from 系统设置"_s), unit);
    EXPECT_EQ(scalar(u"select count(*) from 身份证号"_s), regions);
}

TEST_F(DatabaseToolsTest, InitialisationGivesTheAdministratorEveryRightBack)
{
    // 管理员 had taken 用户管理 from himself: nobody could give a right again after initialisation.
    const QString reduced = u"1"_s + QString(admin::kPermissionNodes - 1, u'0');
    // Only the first right is kept and every other one is cleared; 李四 is added so there is a
    // second user to remove.
    exec(u"update 用户管理 set 权限='"_s + reduced + u"',密码='口令' where 编号='001'"_s);
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','李四','','1')"_s);

    ASSERT_EQ(admin::initialise().step, admin::Initialisation::Step::Initialised);
    // Every right is restored while the password 口令 is kept.
    EXPECT_EQ(rows(u"select 编号,名称,密码,权限 from 用户管理"_s),
              QStringList{u"001|管理员|口令|"_s + QString(admin::kPermissionNodes, u'1')});
}

TEST_F(DatabaseToolsTest, AnInitialisationThatFailsAtOneTableChangesNothing)
{
    testsupport::DepartmentBuilder().add(u"01"_s, u"办公室"_s).insert();
    testsupport::EmployeeBuilder().number(u"E0001"_s).name(u"张三"_s).department(u"01"_s).insert();
    exec(u"insert into 证件资料(员工编号,证件名称) values('E0001','护照')"_s);
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','李四','','1')"_s);
    exec(u"insert into 程序日志(日期,内容,操作员) values('2024年1月1日','管理员登录系统！','管理员')"_s);
    struct Case {
        const char* table;
        QString text;
    };
    const Case cases[] = {
        {"基本设置", u"初始基本设置表失败。"_s},
        {"证件资料", u"初始证件资料表失败。"_s},
        {"程序日志", u"初始程序日志表失败。"_s},
        {"部门", u"初始部门表失败。"_s},
        {"用户管理", u"初始用户管理表失败。"_s},
    };
    // One snapshot taken before any case; each case must leave the tables exactly as they were.
    const QStringList before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Deletes on the case's table fail only while initialise runs, and are allowed again
        // before the checks.
        refuse("DELETE", c.table, "1");
        const admin::Initialisation result = admin::initialise();
        stopRefusing();
        EXPECT_EQ(result.step, admin::Initialisation::Step::TableFailed);
        EXPECT_EQ(result.failureText(), c.text);
        // A failure at any table must leave no transaction open, and everything() shows that
        // earlier tables were rolled back too.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(everything(), before);
    }
}

}  // namespace
