#pragma once

#include "data/Field.h"

#include <QByteArray>
#include <QCache>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <sqlite3.h>
#include <vector>

namespace data {

// Statements kept after use, reset, so that a statement run again is not compiled again. Keyed by the
// SQLite text; the least recently used go first when the cache is full.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : m_db(db) { m_idle.setMaxCost(kLimit); }
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A kept statement of this text, ready to bind and step; null when there is none.
    sqlite3_stmt* take(const QByteArray& sql);
    // Keeps a statement that is done with, or finalizes it once the connection is going.
    void giveBack(sqlite3_stmt* statement);
    // Finalizes every kept statement; with `closing`, what comes back later is finalized too.
    void clear(bool closing = false);

private:
    static constexpr int kLimit = 64;
    struct Idle {
        sqlite3_stmt* statement;
        ~Idle() { sqlite3_finalize(statement); }
    };
    sqlite3* m_db;
    QCache<QByteArray, Idle> m_idle;
};

// How a result column is presented: the declared type of a table column decides; an expression's
// value is looked at (Jet's date functions give dates).
enum class ColumnKind { Plain, DateTime, YesNo, Expression };

// The state behind a RecordSet: the prepared statement and its position.
struct Cursor {
    sqlite3_stmt* statement = nullptr;
    // Where the statement goes when the cursor is done with it; null to finalize it.
    std::shared_ptr<StatementCache> cache;
    bool valid = false;
    bool atEnd = true;
    bool started = false;          // stepped beyond the first row, so first() must run again
    bool onCopiedRow = false;      // last() moved past the live row; `copiedRow` holds it
    bool failed = false;           // a row after the first could not be made; `error` says why
    QString error;
    std::vector<ColumnKind> kinds;
    QStringList names;
    std::vector<Field> copiedRow;
    // Tells the session of a failure while reading.
    std::function<void(const QString&)> onFailure;
    // Gives back what the statement reads from (a staged sheet, an attached file) once it is done.
    std::function<void()> onFinalize;

    ~Cursor() { finalize(); }
    void finalize()
    {
        if (statement) {
            if (cache)
                cache->giveBack(statement);
            else
                sqlite3_finalize(statement);
            statement = nullptr;
        }
        atEnd = true;
        if (onFinalize)
            std::exchange(onFinalize, nullptr)();
    }
    // Steps once; false and atEnd when there is no further row, failed too when the row could not
    // be made.
    bool step();
    Field liveField(int index) const;
    void describeColumns();
};

}  // namespace data
