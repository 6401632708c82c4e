#include "data/TemporaryKeys.h"

#include "data/MainDb.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

namespace data {

TemporaryKeys::TemporaryKeys(MainDb& db, const QString& name, const QStringList& keys)
    : m_db(db), m_name(name)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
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
    if (sqlite3_exec(handle, QByteArray("CREATE TEMP TABLE " + name.toUtf8() + " (键 TEXT PRIMARY KEY)").constData(), nullptr,
                     nullptr, nullptr)
        != SQLITE_OK) {
        failed();
        return;
    }
    m_made = true;
    db.schemaChanged();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(handle, QByteArray("INSERT OR IGNORE INTO " + table + " VALUES (?1)").constData(), -1, &insert, nullptr)
        != SQLITE_OK) {
        failed();
        return;
    }
    const auto finalize = qScopeGuard([insert] { sqlite3_finalize(insert); });
    for (const QString& key : keys) {
        const QByteArray utf8 = key.toUtf8();
        if (sqlite3_bind_text(insert, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK
            || sqlite3_step(insert) != SQLITE_DONE) {
            failed();
            return;
        }
        sqlite3_reset(insert);
    }
}

TemporaryKeys::~TemporaryKeys()
{
    if (!m_made || !m_db.handle())
        return;
    sqlite3_exec(m_db.handle(), QByteArray("DROP TABLE IF EXISTS temp." + m_name.toUtf8()).constData(), nullptr, nullptr, nullptr);
    m_db.schemaChanged();
}

}  // namespace data
