#pragma once

#include "data/Field.h"

#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace data {

// How a result column is presented: the declared type of a table column decides; an expression's
// value is looked at (Jet's date functions give dates).
enum class ColumnKind { Plain, DateTime, YesNo, Expression };

// The state behind a RecordSet: the prepared statement and its position.
struct Cursor {
    sqlite3_stmt* statement = nullptr;
    bool valid = false;
    bool atEnd = true;
    bool started = false;          // stepped beyond the first row, so first() must run again
    bool onCopiedRow = false;      // last() moved past the live row; `copiedRow` holds it
    std::vector<ColumnKind> kinds;
    QStringList names;
    std::vector<Field> copiedRow;

    ~Cursor() { finalize(); }
    void finalize()
    {
        if (statement) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
        atEnd = true;
    }
    // Steps once; false and atEnd when there is no further row.
    bool step();
    Field liveField(int index) const;
    void describeColumns();
};

}  // namespace data
