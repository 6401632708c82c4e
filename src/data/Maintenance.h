#pragma once

#include <QString>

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

}  // namespace data
