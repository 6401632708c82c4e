#include "data/MainDb.h"

#include "data/Cursor.h"
#include "data/WorkbookTables.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/text/Collation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace data {
namespace {

// Long statements carry their values and are rarely run twice; keeping them only costs memory.
constexpr qsizetype kCachedStatementLimit = 2000;

jet::ColumnType columnTypeOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.startsWith(u"DATETIME"))
        return jet::ColumnType::DateTime;
    if (t.startsWith(u"YESNO"))
        return jet::ColumnType::YesNo;
    if (t.contains(u"INT"))
        return jet::ColumnType::Integer;
    if (t.contains(u"TEXT") || t.contains(u"CHAR") || t.contains(u"CLOB"))
        return jet::ColumnType::Text;
    if (t.contains(u"BLOB"))
        return jet::ColumnType::Blob;
    if (t.contains(u"REAL") || t.contains(u"DOUB") || t.contains(u"FLOA"))
        return jet::ColumnType::Real;
    return jet::ColumnType::Unknown;
}

bool bind(sqlite3_stmt* s, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(s, index) == SQLITE_OK;
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())  // an absent picture is NULL, never an empty blob
            return sqlite3_bind_null(s, index) == SQLITE_OK;
        return sqlite3_bind_blob64(s, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::Bool:
        return sqlite3_bind_int(s, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDate:
        return sqlite3_bind_text(s, index, jet::storedText({value.toDate(), 0}).toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    case QMetaType::QDateTime:
        return sqlite3_bind_text(s, index,
                                 jet::storedText(jet::DateTime::fromQDateTime(value.toDateTime())).toUtf8().constData(),
                                 -1, SQLITE_TRANSIENT) == SQLITE_OK;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(s, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    }
}

}  // namespace

struct MainDb::Prepared {
    std::shared_ptr<Cursor> cursor = std::make_shared<Cursor>();
    jet::Translation translation;
};

MainDb::MainDb() = default;

MainDb::~MainDb()
{
    close();
}

MainDb& mainDb()
{
    // The program's session reads the sheets of workbooks and writes workbooks for
    // SELECT … INTO [Excel 8.0;…].
    static WorkbookTables workbooks;
    static MainDb session;
    static const bool served = (session.setExternalTables(&workbooks), true);
    Q_UNUSED(served);
    return session;
}

namespace {

// zh_sort_key(text): the bytes whose order is the Chinese (pinyin) order of the texts, so that
// "order by zh_sort_key(姓名)" lists names as a grid's heading sort does; Null stays Null.
void chineseSortKey(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(values[0]));
    const int bytes = sqlite3_value_bytes16(values[0]);
    const QByteArray key = text::chineseSortKey(QStringView(text, bytes / 2));
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

bool registerSortKey(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "zh_sort_key", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                      chineseSortKey, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

}  // namespace

bool MainDb::open(const QString& path, const QString& /*password*/)
{
    close();
    m_lastError.clear();
    if (!QFileInfo(path).isFile()) {
        fail(QStringLiteral("database file not found: ") + path, {});
        return false;
    }
    sqlite3* db = nullptr;
    // URIs are understood so that another database file can be attached without being created;
    // the session's own path is made absolute, so that it is never read as one.
    if (openConnection(QFileInfo(path).absoluteFilePath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                       &db)
        != SQLITE_OK) {
        fail(QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"), {});
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = path;
    m_statements = std::make_shared<StatementCache>(db);
    // A misspelt name must fail, not turn into a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 5000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")
        || !exec("SELECT count(*) FROM sqlite_master") || !jet::registerFunctions(db) || !registerSortKey(db)) {
        if (m_lastError.isEmpty())
            fail(QStringLiteral("the Jet functions could not be registered"), {});
        const QString error = m_lastError;
        close();
        m_lastError = error;
        return false;
    }
    return true;
}

int openConnection(const QString& path, int flags, sqlite3** db)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, nullptr);
    if (rc == SQLITE_OK && sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK)
        return SQLITE_ERROR;
    return rc;
}

void MainDb::close()
{
    if (!m_db)
        return;
    closeAllRecordSets();
    m_statements->clear(true);
    m_statements.reset();
    if (inTransaction())
        exec("ROLLBACK");
    // Staged sheets and attached files go with the connection.
    m_externals.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_translations.clear();
    m_columns.clear();
}

void MainDb::closeAllRecordSets()
{
    for (const auto& weak : m_cursors)
        if (auto cursor = weak.lock())
            cursor->finalize();
    m_cursors.clear();
}

void MainDb::fail(const QString& message, const QString& sql)
{
    m_lastError = message;
    if (m_diagnosticLog.isEmpty())
        return;
    QFile log(m_diagnosticLog);
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    // Literal values are masked: a failing statement may carry a password.
    QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + u'\t' + message;
    if (!sql.isEmpty())
        line += u'\t' + jet::maskLiterals(sql).simplified();
    log.write(line.toUtf8() + '\n');
}

bool MainDb::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    fail(QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)), QString::fromUtf8(sql));
    sqlite3_free(error);
    return false;
}

void MainDb::schemaChanged()
{
    m_translations.clear();
    m_columns.clear();
}

std::vector<jet::Column> MainDb::columns(QStringView table) const
{
    if (!m_db)
        return {};
    const QString key = table.toString().toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return it.value();
    std::vector<jet::Column> result;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name, type FROM pragma_table_info(?1)", -1, &s, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            const QString declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            result.push_back({column, columnTypeOf(declared)});
        }
    }
    sqlite3_finalize(s);
    m_columns.insert(key, result);
    return result;
}

bool MainDb::hasColumn(const QString& table, const QString& column) const
{
    for (const jet::Column& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

jet::Translation MainDb::translation(const QString& sql)
{
    return m_translations.translate(sql, this);
}

std::unique_ptr<MainDb::Prepared> MainDb::prepare(const QString& sql, const QVariantList* positional,
                                                  const QVariantMap* named)
{
    if (!m_db) {
        fail(QStringLiteral("the database is not open"), sql);
        return nullptr;
    }
    auto prepared = std::make_unique<Prepared>();
    // Literal values of a statement of the program's own come back to be bound, so that the next
    // statement of the same shape finds its compiled statement kept.
    std::vector<QVariant> literals;
    const bool ownValues = !positional && (!named || named->isEmpty());
    prepared->translation = m_translations.translate(sql, this, ownValues ? &literals : nullptr);
    const jet::Translation& t = prepared->translation;
    if (!t.ok()) {
        fail(t.error, sql);
        return nullptr;
    }
    Cursor& cursor = *prepared->cursor;
    cursor.onFailure = [this, sql](const QString& message) { fail(message, sql); };
    // The tables the statement reads from outside must exist before SQLite compiles it.
    if (!t.sources.empty()) {
        if (QString error; !acquireSources(t.sources, &error)) {
            fail(error, sql);
            return nullptr;
        }
        cursor.onFinalize = [this, sources = t.sources] { releaseSources(sources); };
    }
    const QByteArray utf8 = t.sql.toUtf8();
    // A statement that changes the schema or reaches outside the database is compiled each time.
    const bool keep = !t.changesSchema && t.sources.empty() && !t.target && utf8.size() <= kCachedStatementLimit;
    sqlite3_stmt* statement = keep ? m_statements->take(utf8) : nullptr;
    if (!statement
        && sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                              &statement, nullptr)
            != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        return nullptr;
    }
    cursor.statement = statement;
    if (keep)
        cursor.cache = m_statements;
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (!literals.empty()) {
        if (parameters != int(literals.size())) {
            fail(QStringLiteral("the statement has %1 placeholders for %2 values").arg(parameters).arg(literals.size()),
                 sql);
            return nullptr;
        }
        for (int i = 0; i < parameters; ++i) {
            if (!bind(statement, i + 1, literals[size_t(i)])) {
                fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
                return nullptr;
            }
        }
    } else if (positional) {
        if (parameters != positional->size()) {
            fail(QStringLiteral("the statement has %1 placeholders for %2 values").arg(parameters).arg(positional->size()),
                 sql);
            return nullptr;
        }
        for (int i = 0; i < parameters; ++i) {
            if (!bind(statement, i + 1, positional->at(i))) {
                fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
                return nullptr;
            }
        }
    } else if (named) {
        for (int i = 1; i <= parameters; ++i) {
            const char* name = sqlite3_bind_parameter_name(statement, i);
            const QString key = name ? QString::fromUtf8(name + 1) : QString();
            QVariant value;
            for (auto it = named->constBegin(); it != named->constEnd(); ++it)
                if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                    value = it.value();
            bind(statement, i, value);
        }
    } else if (parameters > 0) {
        fail(QStringLiteral("the statement has placeholders but no values"), sql);
        return nullptr;
    }
    cursor.describeColumns();
    return prepared;
}

RecordSet MainDb::query(const QString& sql)
{
    return query(sql, QVariantMap());
}

RecordSet MainDb::query(const QString& sql, const QVariantMap& parameters)
{
    auto prepared = prepare(sql, nullptr, &parameters);
    if (!prepared)
        return RecordSet(std::make_shared<Cursor>());
    const jet::Translation& t = prepared->translation;
    if (t.target) {
        fail(QStringLiteral("SELECT … INTO a workbook is run through execute()"), sql);
        return RecordSet(std::make_shared<Cursor>());
    }
    std::shared_ptr<Cursor> cursor = prepared->cursor;
    const int rc = sqlite3_step(cursor->statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
        cursor->finalize();
        return RecordSet(std::make_shared<Cursor>());
    }
    cursor->valid = true;
    cursor->atEnd = rc != SQLITE_ROW;
    if (t.changesSchema)
        schemaChanged();
    // Forget cursors that are gone, so the list does not grow over a long session.
    if (m_cursors.size() > 64)
        std::erase_if(m_cursors, [](const std::weak_ptr<Cursor>& w) { return w.expired(); });
    m_cursors.push_back(cursor);
    return RecordSet(cursor);
}

bool MainDb::run(const QString& sql, const QVariantList* positional)
{
    m_changes = 0;
    auto prepared = prepare(sql, positional, nullptr);
    if (!prepared)
        return false;
    const jet::Translation& t = prepared->translation;
    if (t.target && !m_external) {
        fail(QStringLiteral("workbooks are not available"), sql);
        return false;
    }
    bool ok = true;
    if (t.target) {
        auto cursor = prepared->cursor;
        const int rc = sqlite3_step(cursor->statement);
        cursor->valid = rc == SQLITE_ROW || rc == SQLITE_DONE;
        cursor->atEnd = rc != SQLITE_ROW;
        if (!cursor->valid) {
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
            ok = false;
        } else {
            RecordSet rows(cursor);
            QString error;
            ok = m_external->writeTarget(*this, *t.target, rows, &error);
            if (!ok && !rows.failed())  // a failed row has been reported already
                fail(error, sql);
        }
    } else {
        int rc;
        while ((rc = sqlite3_step(prepared->cursor->statement)) == SQLITE_ROW) {
        }
        ok = rc == SQLITE_DONE;
        if (ok)
            m_changes = sqlite3_changes(m_db);
        else
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
    }
    prepared->cursor->finalize();
    // A failure may have ended the transaction (SQLite rolls back on some): what it held is free.
    settleSources();
    if (t.changesSchema)
        schemaChanged();
    return ok;
}

bool MainDb::execute(const QString& sql)
{
    return run(sql, nullptr);
}

bool MainDb::execute(const QString& sql, const QVariant& value)
{
    const QVariantList values{value};
    return run(sql, &values);
}

bool MainDb::execute(const QString& sql, const QVariantList& values)
{
    return run(sql, &values);
}

bool MainDb::acquireSources(const std::vector<jet::ExternalTable>& sources, QString* error)
{
    std::vector<jet::ExternalTable> acquired;
    for (const jet::ExternalTable& source : sources) {
        auto it = m_externals.find(source.alias);
        // A sheet read earlier in the open transaction is still staged, unless a rollback took it.
        const bool staged = it != m_externals.end()
            && (it->users > 0 || source.kind == jet::ExternalTable::Kind::Database
                || (it->pending && stagedTableExists(source.alias)));
        if (!staged) {
            bool ok;
            if (source.kind == jet::ExternalTable::Kind::Database) {
                ok = attach(source, error);
            } else if (!m_external) {
                *error = QStringLiteral("workbooks are not available");
                ok = false;
            } else {
                ok = m_external->prepareSource(*this, source, error);
            }
            if (!ok) {
                releaseSources(acquired);
                return false;
            }
            if (it == m_externals.end())
                it = m_externals.insert(source.alias, ExternalUse{source, 0, false});
        }
        ++it->users;
        acquired.push_back(source);
    }
    return true;
}

void MainDb::releaseSources(const std::vector<jet::ExternalTable>& sources)
{
    if (!m_db)
        return;
    for (const jet::ExternalTable& source : sources) {
        auto it = m_externals.find(source.alias);
        if (it == m_externals.end() || --it->users > 0)
            continue;
        // Inside a transaction a staged sheet stays until the transaction ends, so that its next
        // statements (the titles, then the copy) read the workbook once; an attached file cannot be
        // detached inside one anyway.
        it->pending = true;
    }
    settleSources();
}

void MainDb::settleSources()
{
    if (!m_db || inTransaction())
        return;
    for (auto it = m_externals.begin(); it != m_externals.end();) {
        if (it->users > 0 || !it->pending) {
            ++it;
            continue;
        }
        if (it->table.kind == jet::ExternalTable::Kind::Database) {
            const QByteArray detach = "DETACH DATABASE " + it->table.alias.toUtf8();
            if (!exec(detach.constData())) {
                ++it;  // tried again when the next statement is done with it
                continue;
            }
        } else if (m_external && !m_external->releaseSource(*this, it->table)) {
            ++it;
            continue;
        }
        it = m_externals.erase(it);
    }
}

bool MainDb::stagedTableExists(const QString& alias) const
{
    const QByteArray name = alias.toUtf8();
    return sqlite3_table_column_metadata(m_db, "temp", name.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr)
        == SQLITE_OK;
}

bool MainDb::attach(const jet::ExternalTable& file, QString* error)
{
    const QFileInfo info(file.file);
    if (file.file.isEmpty() || !info.isFile()) {
        *error = QStringLiteral("database file not found: ") + file.file;
        return false;
    }
    // A second way into the session's own file would only wait on its locks.
    if (info.canonicalFilePath() == QFileInfo(m_path).canonicalFilePath()) {
        *error = QStringLiteral("%1 is the session's own database file").arg(file.file);
        return false;
    }
    // The path travels as a bound value, as a URI that opens the file without ever creating it.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(info.absoluteFilePath(), "/") + "?mode=rw";
    const QByteArray alias = file.alias.toUtf8();  // made by the translator of [a-z0-9_]
    const QByteArray statement = "ATTACH DATABASE ?1 AS " + alias;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(m_db, statement.constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(s, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(s);
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *error = QStringLiteral("%1 cannot be opened: %2").arg(file.file, message);
        return false;
    }
    // SQLite reads the file only when it is first used: a file that is no database fails here.
    const QByteArray check = "SELECT count(*) FROM " + alias + ".sqlite_master";
    if (sqlite3_exec(m_db, check.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const QByteArray detach = "DETACH DATABASE " + alias;
        sqlite3_exec(m_db, detach.constData(), nullptr, nullptr, nullptr);
        *error = QStringLiteral("%1 cannot be read as a database: %2").arg(file.file, message);
        return false;
    }
    return true;
}

int MainDb::attachedFiles() const
{
    if (!m_db)
        return 0;
    sqlite3_stmt* s = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')", -1,
                           &s, nullptr)
            == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW)
        count = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return count;
}

bool MainDb::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool MainDb::takeExclusive()
{
    if (!m_db || inTransaction()) {
        fail(QStringLiteral("the database is not open or is in a transaction"), {});
        return false;
    }
    // The lock is kept from the first transaction on; one that ends at once is enough to take it.
    // A connection that goes on holding the file will not let go: a short wait is enough.
    sqlite3_busy_timeout(m_db, 1000);
    const bool taken = exec("PRAGMA locking_mode=EXCLUSIVE") && exec("BEGIN EXCLUSIVE") && exec("COMMIT");
    sqlite3_busy_timeout(m_db, 5000);
    if (!taken)
        releaseExclusive();
    return taken;
}

void MainDb::releaseExclusive()
{
    if (!m_db)
        return;
    // The lock goes at the end of the next access in the normal mode (or of the open transaction).
    exec("PRAGMA locking_mode=NORMAL");
    if (!inTransaction())
        exec("SELECT count(*) FROM sqlite_master");
}

bool MainDb::beginTransaction()
{
    if (!m_db) {
        fail(QStringLiteral("the database is not open"), {});
        return false;
    }
    if (inTransaction()) {
        fail(QStringLiteral("a transaction is already open"), {});
        return false;
    }
    return exec("BEGIN IMMEDIATE");
}

bool MainDb::commit()
{
    if (!inTransaction()) {
        fail(QStringLiteral("no transaction to commit"), {});
        return false;
    }
    const bool ok = exec("COMMIT");
    settleSources();
    return ok;
}

bool MainDb::rollback()
{
    if (!inTransaction()) {
        fail(QStringLiteral("no transaction to roll back"), {});
        return false;
    }
    const bool ok = exec("ROLLBACK");
    // A rolled-back ALTER TABLE leaves the cached column lists wrong.
    schemaChanged();
    settleSources();
    return ok;
}

}  // namespace data
