#pragma once

#include <QString>
#include <functional>

namespace data {

// Result codes of compactDatabase.
enum CompactResult {
    CompactOk = 0,
    CompactEngineUnavailable = 1,   // the file could not be opened as a database
    CompactFailed = 2,              // the compacted copy could not be made
    CompactReplaceFailed = 3,       // the compacted copy could not take the original's place
};

// Compacts a database file in place. The session must be closed first and reopened after.
// The original is replaced only by a complete compacted copy, in one rename, so a failure at any
// step leaves it as it was. The password arguments are kept for the callers; the file has none.
int compactDatabase(const QString& path, const QString& password = {}, bool passwordClauseForSource = false);

// Copies a file, overwriting the destination. A database is copied with SQLite's online backup,
// so the copy is consistent even while the program or another connection writes to it. The copy
// is written beside the destination first and renamed into place when complete.
bool copyFile(const QString& source, const QString& destination);

// True when the file is an SQLite database that passes its integrity check.
bool isSoundDatabase(const QString& path);

// Work on the session's file that needs it closed (compaction, restore, initialisation, the exit
// maintenance): every record set and the session are closed, `action` runs on the file, and the
// file is opened again. False when it could not be opened again: the session stays closed and the
// program cannot go on (callers end it as when the database cannot be opened at start-up).
bool withDatabaseClosed(const std::function<void(const QString& file)>& action);

}  // namespace data
