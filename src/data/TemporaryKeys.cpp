/*
 * Stages text keys, optionally paired with values, in a temporary SQLite table on the session so
 * that one statement can use many keys. Both constructors feed make(). make() checks the session
 * and the name, creates the table, then inserts the rows through one prepared statement. The
 * destructor drops the table only when make() created it. Each failure is kept in m_error and also
 * passed to noteFailure.
 */
#include "data/TemporaryKeys.h"

#include "data/MainDb.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

namespace data {

TemporaryKeys::TemporaryKeys(MainDb& db, const QString& name, const QStringList& keys)
    : m_db(db), m_name(name)
{
    make(false, keys.size(), [&keys](qsizetype i) { return std::pair<QString, QString>{keys[i], {}}; });
}

TemporaryKeys::TemporaryKeys(MainDb& db, const QString& name, const QList<std::pair<QString, QString>>& pairs)
    : m_db(db), m_name(name)
{
    make(true, pairs.size(), [&pairs](qsizetype i) { return pairs[i]; });
}

void TemporaryKeys::make(bool withValues, qsizetype count, const std::function<std::pair<QString, QString>(qsizetype)>& row)
{
    // The name is spliced unquoted into CREATE and INSERT text, so only plain identifiers pass.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    MainDb& db = m_db;
    const QString& name = m_name;
    sqlite3* handle = db.handle();
    if (!handle)
        m_error = QStringLiteral("the database is not open");
    else if (!plainName.match(name).hasMatch())
        m_error = QStringLiteral("%1 is no name for a table of keys").arg(name);
    else if (db.hasTable(name))  // a temporary table would hide the session's own of that name
        m_error = QStringLiteral("a table %1 exists already").arg(name);
    if (!ok()) {
        db.noteFailure(m_error);
        return;
    }
    const QByteArray table = "temp." + name.toUtf8();
    auto failed = [&] {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        db.noteFailure(m_error);
    };
    // PRIMARY KEY on 键 together with INSERT OR IGNORE keeps one row per key; a repeated key is
    // skipped, not an error.
    const QByteArray columns = withValues ? "键 TEXT PRIMARY KEY, 值 TEXT" : "键 TEXT PRIMARY KEY";
    if (sqlite3_exec(handle, QByteArray("CREATE TEMP TABLE " + name.toUtf8() + " (" + columns + ")").constData(), nullptr,
                     nullptr, nullptr)
        != SQLITE_OK) {
        failed();
        return;
    }
    // This is set before filling, so the destructor drops the table even when a later insert
    // fails.
    m_made = true;
    db.schemaChanged();
    sqlite3_stmt* insert = nullptr;
    const QByteArray values = withValues ? " VALUES (?1, ?2)" : " VALUES (?1)";
    if (sqlite3_prepare_v2(handle, QByteArray("INSERT OR IGNORE INTO " + table + values).constData(), -1, &insert, nullptr)
        != SQLITE_OK) {
        failed();
        return;
    }
    const auto finalize = qScopeGuard([insert] { sqlite3_finalize(insert); });
    auto bind = [insert](int position, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 ends with the lambda.
        return sqlite3_bind_text(insert, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    };
    for (qsizetype i = 0; i < count; ++i) {
        const auto [key, value] = row(i);
        if (!bind(1, key) || (withValues && !bind(2, value)) || sqlite3_step(insert) != SQLITE_DONE) {
            failed();
            return;
        }
        // Reset lets the same statement run again for the next row, whose bindings replace the
        // previous ones.
        sqlite3_reset(insert);
    }
}

TemporaryKeys::~TemporaryKeys()
{
    // There is nothing to drop when make() failed before CREATE or the session is closed.
    if (!m_made || !m_db.handle())
        return;
    sqlite3_exec(m_db.handle(), QByteArray("DROP TABLE IF EXISTS temp." + m_name.toUtf8()).constData(), nullptr, nullptr, nullptr);
    m_db.schemaChanged();
}

}  // namespace data
