#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace data {

// Result codes of compactDatabase.
enum CompactResult {
    CompactOk = 0,
    CompactEngineUnavailable = 1,   // the file could not be opened as a database
    CompactFailed = 2,              // the compacted copy could not be made
    CompactReplaceFailed = 3,       // the compacted copy could not take the original's place
    CompactInUse = 4,               // another connection has the file open; nothing was done
};

// Compacts a database file in place. The session must be closed first and reopened after.
// The original is replaced only by a complete compacted copy, synced, in one rename, so a failure
// at any step leaves it as it was. The password arguments are kept for the callers; the file has none.
int compactDatabase(const QString& path, const QString& password = {}, bool passwordClauseForSource = false);

// Copies a file, overwriting the destination. A database is copied with SQLite's online backup,
// so the copy is consistent even while the program or another connection writes to it. The copy
// is written beside the destination first, synced, and renamed into place when complete.
bool copyFile(const QString& source, const QString& destination);

// True when the file is an SQLite database that passes its integrity check.
bool isSoundDatabase(const QString& path);

// A name beside `file` for a temporary copy of it: file + ".XXXXXX.tmp", unique in its folder.
// Copies of the database left under such names by a run that ended half-way are removed at the
// next start (ProgramDirectory::removeLeftoverCopies). Empty when the folder cannot be written.
QString temporaryCopyName(const QString& file);

// A database file held by one connection of this process alone: while it is held, no other
// connection can read or write it, and one that has it open keeps it from being held. Every change
// of the file's place goes through here, so that no connection writes on into a replaced file.
class HeldDatabase {
public:
    enum class State {
        Held,
        InUse,         // another connection has the file open
        Unavailable,   // the file could not be opened as a database
    };
    explicit HeldDatabase(const QString& path);
    ~HeldDatabase();
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    State state() const { return m_state; }
    QString path() const { return m_path; }

    // Compacts the file in place (a CompactResult).
    int compact();
    // A consistent copy of the file at `target`, synced.
    bool copyTo(const QString& target);
    // Puts a synced copy of the database `source` in the file's place. The hold ends with the
    // replacement, whether it succeeded or not.
    bool replaceWith(const QString& source);

private:
    bool replaceBy(const QString& temp);
    void release();

    QString m_path;
    sqlite3* m_db = nullptr;
    State m_state = State::Unavailable;
};

// What became of work on the session's closed file.
enum class ClosedWork {
    Done,           // the work ran; the session is open again
    InUse,          // another connection has the file open: nothing ran; the session is open again
    ReopenFailed,   // the session could not be opened again
};

// Work on the session's file that needs it closed (compaction, restore, initialisation, the exit
// maintenance): every record set and the session are closed, the file is held (HeldDatabase),
// `action` runs on it, the hold is released and the file is opened again. The action does not run
// when the file cannot be held. ReopenFailed leaves the session closed and the program cannot go
// on (callers end it as when the database cannot be opened at start-up).
ClosedWork withDatabaseClosed(const std::function<void(HeldDatabase& file)>& action);

}  // namespace data
