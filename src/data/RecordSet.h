#pragma once

#include "data/Field.h"

#include <QStringList>
#include <memory>

struct sqlite3_stmt;

namespace data {

struct Cursor;

// A forward record set over one query. A failed query gives a record set that is at its end at
// once and whose isValid() is false. Fields are numbered from 1, as the windows use them.
class RecordSet {
public:
    RecordSet() = default;

    bool isValid() const;      // false when the statement failed
    // True when reading ended at a row that could not be made (a division by zero in row 5, say)
    // rather than after the last row; the rows before it were read, error() says why. A reader
    // that reaches the end checks it as it checks isValid().
    bool failed() const;
    QString error() const;
    bool first();              // back to the first row (runs the statement again when needed)
    bool last();               // on to the last row
    bool next();
    bool atEnd() const;        // past the last row, or the set is empty
    int columnCount() const;
    QString columnName(int position) const;   // 1-based
    Field field(int position) const;          // 1-based; Null when out of range or at the end
    Field field(const QString& name) const;   // case-insensitive; Null when there is no such column
    void close();

private:
    friend class MainDb;
    explicit RecordSet(std::shared_ptr<Cursor> cursor) : m_cursor(std::move(cursor)) {}
    std::shared_ptr<Cursor> m_cursor;
};

}  // namespace data
