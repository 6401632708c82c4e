/*
 * Reads SQLite statements through forward-only record sets. StatementCache keeps one idle prepared
 * statement per SQL text: take() hands it out and giveBack() resets it for reuse or finalizes a
 * second copy. A Cursor sorts its columns by declared type, steps the statement while keeping only
 * its first failure, and turns the current column into a Field. RecordSet reads through a Cursor
 * with positions counted from 1. Because the statement cannot move back, last() copies each row
 * ahead of stepping, and field() and next() then serve that copy.
 */
#include "data/RecordSet.h"

#include "data/Cursor.h"

namespace data {
namespace {

// Length is checked before any byte is read: 10 characters are matched against the date part of
// the pattern, 19 against all of it, and any other length is refused.
bool looksLikeStoredDate(const unsigned char* s, int n)
{
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", the form every date is stored in
    if (n != 10 && n != 19)
        return false;
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < n; ++i) {
        if (pattern[i] == 'd') {
            if (s[i] < '0' || s[i] > '9')
                return false;
        } else if (s[i] != static_cast<unsigned char>(pattern[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

sqlite3_stmt* StatementCache::take(const QByteArray& sql)
{
    // Taking removes the entry, so one statement goes to only one caller; null means none is idle
    // and a new one must be prepared.
    Idle* idle = m_idle.take(sql);
    if (!idle)
        return nullptr;
    sqlite3_stmt* statement = idle->statement;
    // The caller now owns the statement, so it is taken out of the holder before the holder is
    // deleted.
    idle->statement = nullptr;
    delete idle;
    return statement;
}

void StatementCache::giveBack(sqlite3_stmt* statement)
{
    // After clear(true) there is no connection to keep statements for, so each one given back is
    // finalized.
    if (!m_db) {
        sqlite3_finalize(statement);
        return;
    }
    // Reset ends the statement's read; what it failed with was reported when it failed.
    sqlite3_reset(statement);
    // Parameters go back to NULL, so the next user of this text never sees the last caller's
    // values.
    sqlite3_clear_bindings(statement);
    const QByteArray sql(sqlite3_sql(statement));
    if (m_idle.contains(sql)) {  // two cursors ran the same text at once: one copy is enough
        sqlite3_finalize(statement);
        return;
    }
    m_idle.insert(sql, new Idle{statement});
}

void StatementCache::clear(bool closing)
{
    m_idle.clear();
    // Only closing forgets the connection; a plain clear leaves giveBack() keeping statements
    // again.
    if (closing)
        m_db = nullptr;
}

void Cursor::describeColumns()
{
    const int count = sqlite3_column_count(statement);
    kinds.resize(count);
    names.clear();
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
        const char* declared = sqlite3_column_decltype(statement, i);
        // No declared type means a computed column, whose text liveField checks against the stored
        // date shape; any declared type starting with YESNO counts as yes/no.
        if (!declared)
            kinds[i] = ColumnKind::Expression;
        else if (sqlite3_stricmp(declared, "DATETIME") == 0)
            kinds[i] = ColumnKind::DateTime;
        else if (sqlite3_strnicmp(declared, "YESNO", 5) == 0)
            kinds[i] = ColumnKind::YesNo;
        else
            kinds[i] = ColumnKind::Plain;
    }
}

bool Cursor::step()
{
    if (!statement) {
        atEnd = true;
        return false;
    }
    const int rc = sqlite3_step(statement);
    // Any result other than a row ends the cursor. Only the first error is kept, and onFailure is
    // called once.
    atEnd = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !failed) {
        failed = true;
        error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        if (onFailure)
            onFailure(error);
    }
    return !atEnd;
}

Field Cursor::liveField(int index) const
{
    sqlite3_stmt* s = statement;
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(s, index);
        // In a yes/no column any non-zero integer is true.
        if (kinds[index] == ColumnKind::YesNo)
            return Field::yesNo(v != 0);
        return Field::integer(v);
    }
    case SQLITE_FLOAT:
        return Field::real(sqlite3_column_double(s, index));
    case SQLITE_BLOB: {
        const int n = sqlite3_column_bytes(s, index);
        return Field::bytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, index)), n));
    }
    default: {
        const unsigned char* text = sqlite3_column_text(s, index);
        const int n = sqlite3_column_bytes(s, index);
        const ColumnKind kind = kinds[index];
        // A DATETIME column is always tried as a date, a computed one only when it has the stored
        // shape; text that does not parse stays text.
        if (kind == ColumnKind::DateTime || (kind == ColumnKind::Expression && looksLikeStoredDate(text, n))) {
            if (auto date = jet::parseDate(QString::fromLatin1(reinterpret_cast<const char*>(text), n)))
                return Field::dateTime(*date);
        }
        return Field::text(QString::fromUtf8(reinterpret_cast<const char*>(text), n));
    }
    }
}

bool RecordSet::isValid() const
{
    return m_cursor && m_cursor->valid;
}

bool RecordSet::failed() const
{
    return m_cursor && m_cursor->failed;
}

QString RecordSet::error() const
{
    return m_cursor ? m_cursor->error : QString();
}

bool RecordSet::first()
{
    if (!m_cursor || !m_cursor->statement)
        return false;
    // Only a cursor that has moved is reset and stepped again, and its failure and copied-row
    // state is cleared.
    if (m_cursor->started) {
        sqlite3_reset(m_cursor->statement);
        m_cursor->started = false;
        m_cursor->onCopiedRow = false;
        m_cursor->failed = false;
        m_cursor->error.clear();
        m_cursor->step();
    }
    return !m_cursor->atEnd;
}

bool RecordSet::last()
{
    if (!m_cursor || m_cursor->atEnd)
        return false;
    // A forward cursor cannot look back: keep a copy of each row until the one after it is missing.
    for (;;) {
        // With three rows, starting on the first: copy row 1 and step to 2, copy 2 and step to 3,
        // copy 3, and the step fails. Row 3 is kept and marked not at end.
        std::vector<Field> row;
        row.reserve(m_cursor->kinds.size());
        for (int i = 0; i < int(m_cursor->kinds.size()); ++i)
            row.push_back(m_cursor->liveField(i));
        m_cursor->started = true;
        if (!m_cursor->step()) {
            m_cursor->copiedRow = std::move(row);
            m_cursor->onCopiedRow = true;
            m_cursor->atEnd = false;
            return true;
        }
    }
}

bool RecordSet::next()
{
    if (!m_cursor || m_cursor->atEnd)
        return false;
    m_cursor->started = true;
    // After last() the statement is spent, so next() leaves the copied row without stepping.
    if (m_cursor->onCopiedRow) {
        m_cursor->onCopiedRow = false;
        m_cursor->atEnd = true;
        return false;
    }
    return m_cursor->step();
}

bool RecordSet::atEnd() const
{
    return !m_cursor || m_cursor->atEnd;
}

int RecordSet::columnCount() const
{
    return m_cursor ? int(m_cursor->kinds.size()) : 0;
}

QString RecordSet::columnName(int position) const
{
    // Positions count from 1, so 0 and count+1 both give an empty name.
    if (!m_cursor || position < 1 || position > m_cursor->names.size())
        return {};
    return m_cursor->names[position - 1];
}

Field RecordSet::field(int position) const
{
    if (!m_cursor || m_cursor->atEnd || position < 1 || position > int(m_cursor->kinds.size()))
        return {};
    if (m_cursor->onCopiedRow)
        return m_cursor->copiedRow[position - 1];
    return m_cursor->liveField(position - 1);
}

Field RecordSet::field(const QString& name) const
{
    if (!m_cursor)
        return {};
    // The first name to match ignoring case wins, so a later column with the same name cannot be
    // reached by name.
    for (int i = 0; i < m_cursor->names.size(); ++i)
        if (m_cursor->names[i].compare(name, Qt::CaseInsensitive) == 0)
            return field(i + 1);
    return {};
}

void RecordSet::close()
{
    // Afterwards every accessor sees no cursor and gives empty, false or zero.
    if (m_cursor)
        m_cursor->finalize();
    m_cursor.reset();
}

}  // namespace data
