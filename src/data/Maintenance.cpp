#include "data/Maintenance.h"

#include "data/MainDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlite3.h>

namespace data {
namespace {

bool isSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A unique name in the destination's folder, so the final rename stays on one file system.
QString siblingTemporaryName(const QString& destination)
{
    QTemporaryFile temp(destination + QStringLiteral(".XXXXXX.tmp"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return {};
    const QString name = temp.fileName();
    temp.close();
    return name;
}

bool replaceFile(const QString& from, const QString& to)
{
    // rename() replaces the destination atomically; a stale journal of the old file must not be
    // applied to the new one.
    QFile::remove(to + QStringLiteral("-wal"));
    QFile::remove(to + QStringLiteral("-shm"));
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool backupDatabase(const QString& source, const QString& target)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(from, 5000);
        // One step copies every page under one read transaction: a consistent snapshot even while
        // another connection writes.
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup != nullptr;
        if (ok) {
            int rc;
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            ok = rc == SQLITE_DONE;
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        }
        // A copy is one self-contained file: no journal beside it when it is opened to be checked.
        ok = ok && sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close_v2(from);
    sqlite3_close_v2(to);
    return ok;
}

}  // namespace

int compactDatabase(const QString& path, const QString& /*password*/, bool /*passwordClauseForSource*/)
{
    if (!isSqliteFile(path))
        return CompactEngineUnavailable;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return CompactEngineUnavailable;
    }
    sqlite3_busy_timeout(db, 5000);
    const QString temp = siblingTemporaryName(path);
    bool ok = !temp.isEmpty() && QFile::remove(temp);
    if (ok) {
        sqlite3_stmt* vacuum = nullptr;
        ok = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
        if (ok) {
            const QByteArray target = QFile::encodeName(temp);
            sqlite3_bind_text(vacuum, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(vacuum) == SQLITE_DONE;
        }
        sqlite3_finalize(vacuum);
    }
    sqlite3_close_v2(db);
    if (!ok) {
        if (!temp.isEmpty())
            QFile::remove(temp);
        return CompactFailed;
    }
    if (!replaceFile(temp, path)) {
        QFile::remove(temp);
        return CompactReplaceFailed;
    }
    return CompactOk;
}

bool copyFile(const QString& source, const QString& destination)
{
    if (!QFileInfo(source).isFile())
        return false;
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return false;
    const QString temp = siblingTemporaryName(destination);
    if (temp.isEmpty())
        return false;
    bool ok;
    if (isSqliteFile(source)) {
        QFile::remove(temp);
        ok = backupDatabase(source, temp);
    } else {
        QFile::remove(temp);
        ok = QFile::copy(source, temp);
    }
    if (!ok || !replaceFile(temp, destination)) {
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
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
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

bool withDatabaseClosed(const std::function<void(const QString& file)>& action)
{
    MainDb& db = mainDb();
    const QString file = db.path();
    db.closeAllRecordSets();
    db.close();
    if (action)
        action(file);
    return db.open(file);
}

}  // namespace data
