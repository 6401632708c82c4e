#include "data/Maintenance.h"

#include "data/MainDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace data {
namespace {

// A connection that goes on holding the file will not let go; one that is just finishing a
// statement will.
constexpr int kHoldWaitMs = 1000;

bool isSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool execOn(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Data and name on the disk: a file renamed over the database after a crash of the machine is
// whole, or the old one is still there.
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool syncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

bool syncFolderOf(const QString& path)
{
    return syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

// Moves `from` over `to` in one rename, the new name made durable. Journals beside `to` belong
// to the file it was and must not be applied to the new one.
bool renameOver(const QString& from, const QString& to)
{
    if (!syncFile(from))
        return false;
    QFile::remove(to + QStringLiteral("-wal"));
    QFile::remove(to + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncFolderOf(to);
    return true;
}

// Every page of `from` into a new file `target`, under one read transaction: a consistent
// snapshot even while another connection writes. The copy is one self-contained file.
bool backupInto(sqlite3* from, const QString& target)
{
    sqlite3* to = nullptr;
    bool ok = openConnection(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &to) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup != nullptr;
        if (ok) {
            // A writer lets go between its transactions; one that keeps the file locked is given up on.
            int rc;
            int attempts = 0;
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++attempts < 20);
            ok = rc == SQLITE_DONE;
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        }
        ok = ok && execOn(to, "PRAGMA journal_mode=DELETE");
    }
    sqlite3_close_v2(to);
    return ok;
}

bool backupDatabase(const QString& source, const QString& target)
{
    sqlite3* from = nullptr;
    bool ok = openConnection(source, SQLITE_OPEN_READONLY, &from) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(from, 5000);
        ok = backupInto(from, target);
    }
    sqlite3_close_v2(from);
    return ok;
}

// Makes a synced copy of `source` under a temporary name beside `destination`; empty on failure.
QString stagedCopy(const QString& source, const QString& destination)
{
    const QString temp = temporaryCopyName(destination);
    if (temp.isEmpty())
        return {};
    QFile::remove(temp);
    const bool ok = isSqliteFile(source) ? backupDatabase(source, temp) : QFile::copy(source, temp);
    if (!ok) {
        QFile::remove(temp);
        return {};
    }
    return temp;
}

}  // namespace

QString temporaryCopyName(const QString& file)
{
    QTemporaryFile temp(file + QStringLiteral(".XXXXXX.tmp"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return {};
    const QString name = temp.fileName();
    temp.close();
    return name;
}

// ---- HeldDatabase --------------------------------------------------------------------------------

HeldDatabase::HeldDatabase(const QString& path) : m_path(path)
{
    if (!isSqliteFile(path))
        return;
    if (openConnection(path, SQLITE_OPEN_READWRITE, &m_db) != SQLITE_OK) {
        release();
        return;
    }
    sqlite3_busy_timeout(m_db, kHoldWaitMs);
    // In the exclusive mode the lock taken by the first transaction stays until the connection
    // closes. A connection that has the file open in WAL mode keeps a shared lock on it, so the
    // exclusive one is refused while it lives.
    if (execOn(m_db, "PRAGMA locking_mode=EXCLUSIVE") && execOn(m_db, "BEGIN EXCLUSIVE") && execOn(m_db, "COMMIT")) {
        m_state = State::Held;
        return;
    }
    const int code = sqlite3_errcode(m_db);
    m_state = code == SQLITE_BUSY || code == SQLITE_LOCKED ? State::InUse : State::Unavailable;
    release();
}

HeldDatabase::~HeldDatabase()
{
    release();
}

void HeldDatabase::release()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int HeldDatabase::compact()
{
    if (m_state == State::InUse)
        return CompactInUse;
    if (m_state != State::Held || !m_db)
        return CompactFailed;
    const QString temp = temporaryCopyName(m_path);
    bool ok = !temp.isEmpty() && QFile::remove(temp);
    if (ok) {
        sqlite3_stmt* vacuum = nullptr;
        ok = sqlite3_prepare_v2(m_db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
        if (ok) {
            const QByteArray target = QFile::encodeName(temp);
            sqlite3_bind_text(vacuum, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(vacuum) == SQLITE_DONE;
        }
        sqlite3_finalize(vacuum);
    }
    if (!ok) {
        if (!temp.isEmpty())
            QFile::remove(temp);
        return CompactFailed;
    }
    if (!replaceBy(temp)) {
        QFile::remove(temp);
        return CompactReplaceFailed;
    }
    return CompactOk;
}

bool HeldDatabase::copyTo(const QString& target)
{
    if (m_state != State::Held || !m_db)
        return false;
    const QString temp = temporaryCopyName(target);
    if (temp.isEmpty())
        return false;
    QFile::remove(temp);
    if (!backupInto(m_db, temp) || !renameOver(temp, target)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool HeldDatabase::replaceWith(const QString& source)
{
    if (m_state != State::Held || !m_db)
        return false;
    const QString temp = stagedCopy(source, m_path);
    if (temp.isEmpty()) {
        release();
        return false;
    }
    if (!replaceBy(temp)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool HeldDatabase::replaceBy(const QString& temp)
{
    // A connection that opened the file but has not read it yet holds no lock and would write on
    // into the replaced file. In rollback mode the engine refuses to write to a file that has been
    // moved away, so the file being replaced leaves WAL mode first.
    const bool retired = execOn(m_db, "PRAGMA journal_mode=DELETE");
    const bool replaced = retired && renameOver(temp, m_path);
    // Closing now lets the journal of the old file go before anybody opens the new one.
    release();
    return replaced;
}

// ---- the session's file ----------------------------------------------------------------------------

int compactDatabase(const QString& path, const QString& /*password*/, bool /*passwordClauseForSource*/)
{
    if (!isSqliteFile(path))
        return CompactEngineUnavailable;
    HeldDatabase held(path);
    return held.compact();
}

bool copyFile(const QString& source, const QString& destination)
{
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return false;
    const QString temp = stagedCopy(source, destination);
    if (temp.isEmpty())
        return false;
    if (!renameOver(temp, destination)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool isSoundDatabase(const QString& path)
{
    if (!isSqliteFile(path))
        return false;
    sqlite3* db = nullptr;
    bool ok = openConnection(path, SQLITE_OPEN_READONLY, &db) == SQLITE_OK;
    if (ok) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK
            && sqlite3_step(check) == SQLITE_ROW
            && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return ok;
}

ClosedWork withDatabaseClosed(const std::function<void(HeldDatabase& file)>& action)
{
    MainDb& db = mainDb();
    const QString file = db.path();
    db.closeAllRecordSets();
    db.close();
    bool inUse = false;
    {
        HeldDatabase held(file);
        inUse = held.state() == HeldDatabase::State::InUse;
        if (held.state() == HeldDatabase::State::Held && action)
            action(held);
    }
    if (!db.open(file))
        return ClosedWork::ReopenFailed;
    return inUse ? ClosedWork::InUse : ClosedWork::Done;
}

}  // namespace data
