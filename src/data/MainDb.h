#pragma once

#include "data/RecordSet.h"
#include "platform/jet/JetTranslator.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;

namespace data {

class MainDb;
class StatementCache;

// Serves the workbook sheets that statements name. The statement names each by its alias; a source
// is made readable (staged as a table of that name) before the statement is compiled and released
// after its last reader is done, and the rows of SELECT … INTO a workbook are handed over to be
// written. Releasing must be safe to repeat: after a rolled-back transaction it comes again.
// Tables of other database files are served by the session itself.
class ExternalTables {
public:
    virtual ~ExternalTables() = default;
    virtual bool prepareSource(MainDb& db, const jet::ExternalTable& table, QString* error) = 0;
    // False when the source could not be let go of yet (another statement is still reading); it is
    // asked again later.
    virtual bool releaseSource(MainDb& db, const jet::ExternalTable& table) = 0;
    virtual bool writeTarget(MainDb& db, const jet::ExternalTable& target, RecordSet& rows, QString* error) = 0;
};

// The database session: every statement arrives in the Jet dialect and runs on SQLite.
// Failures are results: execute() returns false and query() an invalid, empty record set; the
// engine's message stays in lastError() and goes to the diagnostic log, never to the user.
class MainDb : public jet::SchemaLookup {
public:
    MainDb();
    ~MainDb() override;
    MainDb(const MainDb&) = delete;
    MainDb& operator=(const MainDb&) = delete;

    // The file must exist and be a database. The password is accepted for the callers' sake; the
    // file has none.
    bool open(const QString& path, const QString& password = {});
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    RecordSet query(const QString& sql);
    // With values for the statement's :name parameters (report sub-queries).
    RecordSet query(const QString& sql, const QVariantMap& parameters);
    bool execute(const QString& sql);
    // With values for the statement's "?" placeholders, in order: bytes (an empty QByteArray is
    // NULL), text, numbers, dates.
    bool execute(const QString& sql, const QVariant& value);
    bool execute(const QString& sql, const QVariantList& values);

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;
    void closeAllRecordSets();

    // Takes the file for this session alone: no other connection can read or write it until
    // releaseExclusive() or close(). False, with nothing held, when another connection has it open.
    bool takeExclusive();
    void releaseExclusive();

    QString lastError() const { return m_lastError; }
    // Rows changed by the last successful execute().
    int changes() const { return m_changes; }
    // Where failures are recorded; empty for none.
    void setDiagnosticLog(const QString& file) { m_diagnosticLog = file; }
    // Records a failure that happened around the session (the program directory could not be laid
    // out, say) the way the session's own are recorded.
    void noteFailure(const QString& message) { fail(message, {}); }
    void setExternalTables(ExternalTables* handler) { m_external = handler; }
    sqlite3* handle() const { return m_db; }

    std::vector<jet::Column> columns(QStringView table) const override;
    bool hasTable(const QString& table) const { return !columns(table).empty(); }
    bool hasColumn(const QString& table, const QString& column) const;

    // The translation of a Jet statement as this session runs it (cached by text).
    jet::Translation translation(const QString& sql);
    // After tables were made or dropped beside the session's statements (a temporary table):
    // translations and column lists may depend on them.
    void schemaChanged();

    // Other database files, "[path].table": each is attached while a statement uses it, and for
    // as long as the transaction that used it is open. How many are attached now.
    int attachedFiles() const;

private:
    struct Prepared;
    std::unique_ptr<Prepared> prepare(const QString& sql, const QVariantList* positional,
                                      const QVariantMap* named);
    bool run(const QString& sql, const QVariantList* positional);
    bool exec(const char* sql);
    void fail(const QString& message, const QString& sql);
    // External tables: counted by alias, so that the same sheet or file is served once however
    // many statements use it at a time.
    bool acquireSources(const std::vector<jet::ExternalTable>& sources, QString* error);
    void releaseSources(const std::vector<jet::ExternalTable>& sources);
    bool stagedTableExists(const QString& alias) const;
    bool attach(const jet::ExternalTable& file, QString* error);
    // Lets go of what no statement uses, once no transaction needs it any more.
    void settleSources();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    QString m_diagnosticLog;
    int m_changes = 0;
    ExternalTables* m_external = nullptr;
    struct ExternalUse {
        jet::ExternalTable table;
        int users = 0;
        bool pending = false;  // released inside a transaction: settled when it ends
    };
    QHash<QString, ExternalUse> m_externals;
    jet::TranslationCache m_translations;
    mutable QHash<QString, std::vector<jet::Column>> m_columns;
    std::vector<std::weak_ptr<Cursor>> m_cursors;
    std::shared_ptr<StatementCache> m_statements;
};

// The one session of the program, opened at start-up.
MainDb& mainDb();

// sqlite3_open_v2 as every connection of the program opens a file: what the file's schema holds
// (triggers, views, defaults) is not trusted to call the program's functions.
int openConnection(const QString& path, int flags, sqlite3** db);

}  // namespace data
