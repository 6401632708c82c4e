/*
 * Tests the maintenance routines that compact and copy the database file and that block program
 * functions inside triggers, against the fixture's live file. Compaction is called with the
 * program's session closed, either directly on the path or through withDatabaseClosed.
 * withDatabaseClosed returns InUse without calling its callback while another process holds the
 * file open, and Done once it is free. A second plain SQLite connection, opened directly on the
 * file, acts as another user writing or stepping in. Checks of copies use their own read-only
 * connection so the session is never touched.
 */
#include "ProgramDirFixture.h"

#include "data/Maintenance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

using testsupport::ProgramDirFixture;

namespace {

class Maintenance : public ProgramDirFixture {
protected:
    // The inserts run in one transaction; 编号 runs N<from> upward, so a later call with a higher
    // from avoids repeats.
    void addEmployees(int count, int from = 0)
    {
        ASSERT_TRUE(db().beginTransaction());
        for (int i = from; i < from + count; ++i)
            exec(QStringLiteral("insert into 员工列表(编号,姓名) values('N%1','员工%1')").arg(i));
        ASSERT_TRUE(db().commit());
    }
    // Returns the first column of the first row from a read-only connection of its own, or -1 when
    // preparing or stepping fails.
    qint64 countIn(const QString& file, const char* sql)
    {
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(other, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close_v2(other);
        return n;
    }
};

// True once the process has `file` open (its descriptors point at it), within ten seconds.
bool waitUntilOpen(qint64 pid, const QString& file)
{
    // Polls the process's /proc descriptor links every 20 ms for up to ten seconds. The absolute
    // path is needed because the links point at absolute paths.
    const QString target = QFileInfo(file).absoluteFilePath();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
        for (const QFileInfo& fd : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == target)
                return true;
    }
    return false;
}

// Deleting the even IDs leaves free pages for compaction to reclaim. The console is started as a
// separate process on the same home folder and kept waiting on its input.
TEST_F(Maintenance, CompactionWhileTheConsoleHasTheFileOpenIsRefusedAndTheConsolesCommitsStay)
{
    addEmployees(20);
    exec(u"delete from 员工列表 where ID mod 2 = 0"_qs);
    const QString live = home().databasePath();
    // The administrators' console, waiting for its statements with the database open.
    QProcess console;
    console.start(QStringLiteral(SHUOLAN_SQL_BINARY), {u"--home"_qs, home().root()});
    ASSERT_TRUE(console.waitForStarted());
    // Its -wal is open once it has read the file, as every session does when it opens it.
    ASSERT_TRUE(waitUntilOpen(console.processId(), live + u"-wal"_qs));

    bool ran = false;
    // While the console holds the file, withDatabaseClosed must report InUse without running the
    // callback, and must leave the session open.
    EXPECT_EQ(data::withDatabaseClosed([&](data::HeldDatabase& file) { ran = file.compact() == data::CompactOk; }),
              data::ClosedWork::InUse);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(db().isOpen());
    db().close();
    // Calling compactDatabase directly on the path must also refuse while the console is there.
    EXPECT_EQ(data::compactDatabase(live), data::CompactInUse);
    ASSERT_TRUE(db().open(live));

    console.write("insert into 员工列表(编号,姓名) values('S1','控制台');\n");
    // Closing its input lets the console run the insert and exit. Its commit must be visible to
    // the reopened session.
    console.closeWriteChannel();
    ASSERT_TRUE(console.waitForFinished(30000));
    EXPECT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();
    EXPECT_EQ(scalar(u"select 姓名 from 员工列表 where 编号='S1'"_qs), u"控制台");

    // Once the console has gone, the file is compacted, and the row is in it.
    EXPECT_EQ(data::withDatabaseClosed([&](data::HeldDatabase& file) { ran = file.compact() == data::CompactOk; }),
              data::ClosedWork::Done);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scalar(u"select 姓名 from 员工列表 where 编号='S1'"_qs), u"控制台");
    // A finished compaction leaves no .tmp file beside the database.
    EXPECT_EQ(QDir(home().path(u"data"_qs)).entryList({u"*.tmp"_qs}, QDir::Files), QStringList());
}

// A connection opened before compaction has not yet read the file, so it holds no lock and cannot
// block it. After the file is replaced, its insert must fail rather than be lost, and the count
// stays at 5.
TEST_F(Maintenance, AConnectionThatHadNotReadTheFileCannotWriteIntoTheOneReplaced)
{
    addEmployees(5);
    const QString live = home().databasePath();
    // Opened while the file was being compacted: it holds no lock yet and cannot be seen.
    sqlite3* late = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(live).constData(), &late, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    db().close();
    EXPECT_EQ(data::compactDatabase(live), data::CompactOk);
    // Its write would land in the file that was replaced: it fails instead of vanishing.
    EXPECT_NE(sqlite3_exec(late, "insert into 员工列表(编号,姓名) values('L1','迟到')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(late);
    ASSERT_TRUE(db().open(live));
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), u"5");
}

TEST_F(Maintenance, ATriggerInTheFileCannotCallTheProgramsFunctions)
{
    // A file made elsewhere may carry a trigger; the engine's own connection sees nothing wrong in it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(home().databasePath()).constData(), &other), SQLITE_OK);
    // The trigger is written through a plain connection, which has no zh_sort_key, so creating it
    // succeeds.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER 改口令 AFTER INSERT ON 程序日志 BEGIN "
                           "UPDATE 用户管理 SET 密码=zh_sort_key('x'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const QString before = scalar(u"select 密码 from 用户管理"_qs);
    // The program's insert fires the trigger, and it must fail naming zh_sort_key. The password
    // must stay as it was.
    EXPECT_FALSE(db().execute(u"insert into 程序日志(日期,内容,操作员) values('2024-1-1','登录','管理员')"_qs));
    EXPECT_TRUE(db().lastError().contains(u"zh_sort_key"_qs)) << db().lastError().toStdString();
    EXPECT_EQ(scalar(u"select 密码 from 用户管理"_qs), before);
}

// A writer thread inserts up to 5000 rows, with a five-second busy timeout, while the copy is
// made. The copy starts only after 50 of its writes have committed.
TEST_F(Maintenance, ABackupTakenWhileAnotherConnectionWritesIsSound)
{
    addEmployees(200);
    const QString live = home().databasePath();
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(live).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(other, 5000);
        for (int i = 0; !stop && i < 5000; ++i) {
            const QByteArray sql = QStringLiteral("insert into 员工列表(编号,姓名) values('W%1','并发')").arg(i).toUtf8();
            if (sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++written;
        }
        sqlite3_close_v2(other);
    });
    while (written < 50)
        std::this_thread::yield();
    const QString copy = home().path(u"databak/2006年12月11日23时13分27秒.mdb"_qs);
    const bool copied = data::copyFile(live, copy);
    stop = true;
    writer.join();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(data::isSoundDatabase(copy));
    const qint64 rows = countIn(copy, "select count(*) from 员工列表");
    // At least 200 + 50 rows must be in the copy, and at most 200 plus all the writer's commits.
    EXPECT_GE(rows, 250);
    EXPECT_LE(rows, 200 + written);
    // The copy carries no half-written leftovers beside it.
    EXPECT_EQ(QDir(home().path(u"databak"_qs)).entryList(QDir::Files).size(), 1);
}

// 3000 rows with the even IDs deleted leave 1500. The size before counts the main file and its
// -wal together.
TEST_F(Maintenance, CompactionKeepsEveryRow)
{
    addEmployees(3000);
    exec(u"delete from 员工列表 where ID mod 2 = 0"_qs);
    const QString before = scalar(u"select count(*) from 员工列表"_qs);
    const QString checksum = scalar(u"select sum(length(编号)*ID) from 员工列表"_qs);
    const qint64 sizeBefore = QFileInfo(home().databasePath()).size() + QFileInfo(home().databasePath() + u"-wal").size();
    db().close();
    EXPECT_EQ(data::compactDatabase(home().databasePath(), {}, false), data::CompactOk);
    EXPECT_LT(QFileInfo(home().databasePath()).size(), sizeBefore);
    ASSERT_TRUE(db().open(home().databasePath()));
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), before);
    EXPECT_EQ(scalar(u"select sum(length(编号)*ID) from 员工列表"_qs), checksum);
    // IDs are never reused, compacted or not.
    exec(u"insert into 员工列表(编号,姓名) values('新','新')"_qs);
    // The ID after compaction is 3001: the sequence survives and deleted IDs are not reused.
    EXPECT_EQ(scalar(u"select ID from 员工列表 where 编号='新'"_qs), u"3001");
}

TEST_F(Maintenance, FailuresAreReportedAndLeaveTheFilesAsTheyWere)
{
    const QString notADatabase = home().path(u"data/说明.txt"_qs);
    QFile text(notADatabase);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    text.close();
    // A missing file and a text file both report CompactEngineUnavailable.
    EXPECT_EQ(data::compactDatabase(home().path(u"data/没有.mdb"_qs)), data::CompactEngineUnavailable);
    EXPECT_EQ(data::compactDatabase(notADatabase), data::CompactEngineUnavailable);
    // A database whose pages are damaged cannot be compacted, and stays as it was.
    const QString damaged = home().path(u"data/损坏.mdb"_qs);
    ASSERT_TRUE(data::copyFile(home().databasePath(), damaged));
    QFile damage(damaged);
    ASSERT_TRUE(damage.open(QIODevice::ReadWrite));
    // Four 4096-byte pages from offset 8192 are overwritten with one fill byte. The file's bytes
    // are kept so the failed compaction can be shown to leave them unchanged.
    damage.seek(4096 * 2);
    damage.write(QByteArray(4096 * 4, '\x5a'));
    damage.close();
    const QByteArray damagedBytes = [&] { QFile f(damaged); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(data::compactDatabase(damaged), data::CompactFailed);
    QFile after(damaged);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), damagedBytes);
    EXPECT_EQ(QDir(home().path(u"data"_qs)).entryList({u"*.tmp"_qs}, QDir::Files).size(), 0);

    // A compacted copy that cannot be written leaves the original in place.
    db().close();
    // The data folder is made read-only so the compacted copy cannot be written. Permissions are
    // restored before checking that the original is still a sound database.
    QFile::setPermissions(home().path(u"data"_qs), QFile::ReadOwner | QFile::ExeOwner);
    const int readOnlyFolder = data::compactDatabase(home().databasePath());
    QFile::setPermissions(home().path(u"data"_qs), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0)  // root writes anyway
        EXPECT_TRUE(readOnlyFolder == data::CompactFailed || readOnlyFolder == data::CompactReplaceFailed);
    EXPECT_TRUE(data::isSoundDatabase(home().databasePath()));
    ASSERT_TRUE(db().open(home().databasePath()));

    // copyFile refuses a missing source, a missing destination folder and copying a file onto
    // itself. It copies files that are not databases too, and overwrites an existing target.
    EXPECT_FALSE(data::copyFile(home().path(u"data/没有.mdb"_qs), home().path(u"databak/x.mdb"_qs)));
    EXPECT_FALSE(data::copyFile(home().databasePath(), home().path(u"没有的文件夹/x.mdb"_qs)));
    EXPECT_FALSE(data::copyFile(home().databasePath(), home().databasePath()));
    ASSERT_TRUE(data::copyFile(notADatabase, home().path(u"databak/说明.txt"_qs)));
    ASSERT_TRUE(data::copyFile(notADatabase, home().path(u"databak/说明.txt"_qs)));  // overwrites
    QFile copy(home().path(u"databak/说明.txt"_qs));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("not a database"));
}

}  // namespace
