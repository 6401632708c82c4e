/*
 * Makes, upgrades and checks the program's SQLite files. createDatabase and createTablesFile
 * refuse any path where a file, a link or a leftover journal already lies, build the file inside
 * one transaction from the built-in resources, and delete it with its journals on any failure.
 * upgradeOlderFile applies a chain of changes in a fixed order, each whole or not at all, and
 * stops at the first that fails. holdsProgramTables and holdsOnlyTables open a file read-only and
 * compare its tables, columns and other objects with builtSchema, which runs the schema resource
 * once per process in an in-memory database and keeps what it made.
 */
#include "data/Schema.h"

#include "data/MainDb.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <cstring>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace data {
namespace {

// The files SQLite may keep beside a database; removeDatabaseFiles deletes them along with it, and
// whyNoNewFile refuses a path where one is left.
const char* const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Reads the whole resource into *text. Only a file that cannot be opened fails, with the reason in
// *why, so an empty resource passes as empty text.
bool readResource(const QString& name, QByteArray* text, QString* why)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("built-in resource %1 is missing").arg(name);
        return false;
    }
    *text = file.readAll();
    return true;
}

QString sqliteMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// sqlite3_exec runs every statement in `sql` in turn and stops at the first error. The reason goes
// to *why with `what` in front, and the engine's message is freed whether or not one was made.
bool exec(sqlite3* db, const QByteArray& sql, const char* what, QString* why)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *why = QStringLiteral("%1 failed: %2").arg(QLatin1StringView(what), QString::fromUtf8(message ? message : "unknown error"));
    sqlite3_free(message);
    return false;
}

// One region per line: code, name, postal code, area code, separated by tabs; an empty field is stored as NULL.
bool loadRegions(sqlite3* db, const QByteArray& tsv, QString* why)
{
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO 身份证号(地区代码,地区名称,邮政编码,区号) VALUES(?,?,?,?)", -1, &insert,
                           nullptr) != SQLITE_OK) {
        *why = QStringLiteral("preparing the region insert failed: %1").arg(sqliteMessage(db));
        return false;
    }
    bool ok = true;
    int lineNumber = 0;
    const char* p = tsv.constData();
    const char* const end = p + tsv.size();
    while (ok && p < end) {
        // A last line without a newline ends at the end of the buffer, and p then steps one past
        // `end`, which stops the loop.
        const char* lineEnd = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        ++lineNumber;
        const char* fieldEnd = lineEnd;
        // A Windows line end loses its '\r', so "11\tX\r\n" binds X without it. A line left empty
        // is skipped but still counted, so the numbers in messages match the file's lines.
        if (fieldEnd > p && fieldEnd[-1] == '\r')
            --fieldEnd;
        if (fieldEnd > p) {
            int field = 0;
            const char* f = p;
            // At most four fields are read, and text after a fourth tab is ignored. SQLITE_STATIC
            // binds pointers into tsv without copying them, which is safe because tsv outlives
            // every step.
            while (field < 4) {
                const char* tab = static_cast<const char*>(memchr(f, '\t', size_t(fieldEnd - f)));
                const char* stop = tab ? tab : fieldEnd;
                if (stop > f)
                    sqlite3_bind_text(insert, field + 1, f, int(stop - f), SQLITE_STATIC);
                else
                    sqlite3_bind_null(insert, field + 1);
                ++field;
                if (!tab)
                    break;
                f = tab + 1;
            }
            // For example, "11\tX" gives field == 2 and binds the postal code and area code as
            // NULL below. "11" alone gives field == 1 and stops the load. "\tX" passes with a NULL
            // code.
            if (field < 2) {
                *why = QStringLiteral("regions.tsv line %1 has no name").arg(lineNumber);
                ok = false;
            } else {
                for (int i = field; i < 4; ++i)
                    sqlite3_bind_null(insert, i + 1);
                if (sqlite3_step(insert) != SQLITE_DONE) {
                    *why = QStringLiteral("regions.tsv line %1: %2").arg(lineNumber).arg(sqliteMessage(db));
                    ok = false;
                }
                // sqlite3_reset keeps the old bindings, but each line binds all four parameters
                // again, so no value carries over from the line before.
                sqlite3_reset(insert);
            }
        }
        p = lineEnd + 1;
    }
    sqlite3_finalize(insert);
    return ok;
}

void removeDatabaseFiles(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : kJournalSuffixes)
        QFile::remove(path + QLatin1StringView(suffix));
}

// Any failing step ends the chain; the caller then closes and deletes the file, and closing before
// COMMIT leaves nothing committed. WAL is set only after the commit, so the finished file is in
// WAL mode while the build itself wrote no -wal file.
bool build(sqlite3* db, const QByteArray& schema, const QByteArray& seed, const QByteArray& regions, QString* why)
{
    // The file is deleted on any failure, so a journal in memory is enough during the build.
    return exec(db, "PRAGMA journal_mode=MEMORY", "setting the build journal", why)
        && exec(db, "BEGIN", "starting the transaction", why)
        && exec(db, schema, "creating the tables", why)
        && exec(db, seed, "inserting the seed rows", why)
        && loadRegions(db, regions, why)
        && exec(db, "COMMIT", "committing", why)
        && exec(db, "PRAGMA journal_mode=WAL", "switching to WAL", why);
}

// Why a new database cannot be made at `path`; empty when it can.
QString whyNoNewFile(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name given");
    const QFileInfo info(path);
    // isSymLink also catches a link whose target is gone, which exists() reports as absent.
    if (info.exists() || info.isSymLink())
        return QStringLiteral("the file exists already");
    // SQLite would take a leftover journal as part of the new file.
    for (const char* suffix : kJournalSuffixes) {
        if (QFileInfo::exists(path + QLatin1StringView(suffix)))
            return QStringLiteral("a leftover %1 file lies beside it").arg(QLatin1StringView(suffix));
    }
    return {};
}

} // namespace

// The path is checked before the resources are read, so a refused path is never touched. `why`
// stays empty until something fails, and that is how success is told apart from a build or close
// failure below.
bool createDatabase(const QString& path, QString* error)
{
    QString why;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (const QString refusal = whyNoNewFile(path); !refusal.isEmpty())
        return fail(refusal);

    QByteArray schema, seed, regions;
    if (!readResource(QStringLiteral(":/database/schema.sql"), &schema, &why)
        || !readResource(QStringLiteral(":/database/seed.sql"), &seed, &why)
        || !readResource(QStringLiteral(":/database/regions.tsv"), &regions, &why))
        return fail(why);

    sqlite3* db = nullptr;
    // When the open fails, db may still hold a handle that carries the engine's message, so the
    // message is read from it and the handle closed. Otherwise the generic text for rc is used.
    // The file may have been made already, hence the removal.
    const int rc = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, &db);
    if (rc != SQLITE_OK) {
        why = QStringLiteral("cannot create the file: %1").arg(db ? sqliteMessage(db) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        removeDatabaseFiles(path);
        return fail(why);
    }
    const bool ok = build(db, schema, seed, regions, &why);
    // A failed close after a good build still fails the whole call. After a failed build, the
    // build's own reason is kept instead.
    if (sqlite3_close_v2(db) != SQLITE_OK && ok)
        why = QStringLiteral("closing the new file failed");
    if (!ok || !why.isEmpty()) {
        removeDatabaseFiles(path);
        return fail(why);
    }
    return true;
}

namespace {

// The texts of a query's first column, one per row.
QStringList texts(sqlite3* db, const char* sql)
{
    // A statement that fails to prepare gives an empty list, the same as a query with no rows. A
    // NULL cell becomes an empty string.
    QStringList out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return out;
}

// 员工工资.部门 holds 部门编号 + ">>" + 部门名称 and so needs more than the 50 characters that files
// made before payroll was built allow. SQLite cannot change a check in place, so the table is
// made again from its own definition with the wider check, keeping its rows, their IDs, the ID
// sequence and its indexes, in one transaction.
bool widenPayrollDepartment(sqlite3* db, QString* why)
{
    // The match includes the closing parenthesis, so only a check written exactly so is widened. A
    // missing table, or one already widened, returns true untouched, and that keeps the upgrade
    // repeatable.
    static const QString narrow = QStringLiteral("length(部门) <= 50)");
    const QStringList table = texts(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='员工工资'");
    if (table.size() != 1 || !table.front().contains(narrow))
        return true;
    QString wide = table.front();
    wide.replace(narrow, QStringLiteral("length(部门) <= 255)"));
    // In the stored CREATE TABLE text, the first occurrence of the name is the table's own name.
    // Renaming it builds the copy beside the old table; 4 is the name's length in UTF-16 units.
    const qsizetype name = wide.indexOf(QStringLiteral("员工工资"));
    wide.replace(name, 4, QStringLiteral("员工工资_加宽"));
    // The indexes are read before the drop, because DROP TABLE removes them with the table.
    // Autoindexes have NULL sql and come back from the constraints in the new definition.
    const QStringList indexes =
        texts(db, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='员工工资' AND sql IS NOT NULL");

    // BEGIN IMMEDIATE takes the write lock up front, so no other connection writes between the
    // copy and the rename.
    bool ok = exec(db, "BEGIN IMMEDIATE", "starting the widening of 员工工资.部门", why);
    if (!ok)
        return false;
    ok = exec(db, wide.toUtf8(), "making the wider 员工工资", why)
        && exec(db, "INSERT INTO 员工工资_加宽 SELECT * FROM 员工工资", "copying 员工工资", why)
        && exec(db, "CREATE TEMP TABLE 员工工资_序号 AS SELECT seq FROM sqlite_sequence WHERE name='员工工资'",
                "keeping the ID sequence", why)
        && exec(db, "DROP TABLE 员工工资", "dropping the narrow 员工工资", why)
        && exec(db, "ALTER TABLE 员工工资_加宽 RENAME TO 员工工资", "renaming the wider 员工工资", why)
        && exec(db, "UPDATE sqlite_sequence SET seq=max(seq,(SELECT seq FROM 员工工资_序号)) WHERE name='员工工资'",
                "restoring the ID sequence", why)
        && exec(db, "DROP TABLE temp.员工工资_序号", "dropping the kept sequence", why);
    for (const QString& index : indexes) {
        if (ok)
            ok = exec(db, index.toUtf8(), "making an index of 员工工资 again", why);
    }
    if (ok && exec(db, "COMMIT", "committing the widening of 员工工资.部门", why))
        return true;
    // The rollback's result is ignored because *why already names the step that failed. When BEGIN
    // itself failed there was no transaction to undo, hence the earlier return.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// A month of the attendance register holds one row per employee. Files made before the key came
// have a plain index by (月份, 员工ID); it becomes unique unless two rows of one employee and month
// are there already, in which case the file keeps its plain index and works as before.
bool uniqueAttendanceKey(sqlite3* db, QString* why)
{
    const QStringList index =
        texts(db, "SELECT sql FROM sqlite_master WHERE type='index' AND name='考勤记录_月份_员工ID'");
    // An index of that name that is already unique ends the work, so a second run changes nothing.
    if (index.size() == 1 && index.front().startsWith(QStringLiteral("CREATE UNIQUE"), Qt::CaseInsensitive))
        return true;
    // Rows with a NULL month or employee are left out, because a unique index lets NULLs repeat.
    // The query yields one row with the number of duplicated pairs: "0" when there are none, "3"
    // when three employee months are held more than once.
    const QStringList twice = texts(db, "SELECT count(*) FROM (SELECT 1 FROM 考勤记录 WHERE 月份 IS NOT NULL AND 员工ID "
                                        "IS NOT NULL GROUP BY 月份,员工ID HAVING count(*)>1)");
    if (twice.size() != 1) {
        *why = QStringLiteral("counting the attendance rows held twice failed: %1").arg(sqliteMessage(db));
        return false;
    }
    // Duplicates make this step, and so upgradeOlderFile, return false with the count in the
    // reason.
    if (twice.front() != u"0") {
        *why = QStringLiteral("the attendance register 考勤记录 holds %1 employee months with more than one row; "
                              "its key by (月份, 员工ID) stays non-unique until they are removed")
                   .arg(twice.front());
        return false;
    }
    if (!exec(db, "BEGIN IMMEDIATE", "starting the unique key of 考勤记录", why))
        return false;
    // When no index existed at all, DROP IF EXISTS lets the unique one be made just the same.
    if (exec(db, "DROP INDEX IF EXISTS 考勤记录_月份_员工ID", "dropping the plain index of 考勤记录", why)
        && exec(db, "CREATE UNIQUE INDEX 考勤记录_月份_员工ID ON 考勤记录(月份,员工ID)", "making the unique key of 考勤记录",
                why)
        && exec(db, "COMMIT", "committing the unique key of 考勤记录", why))
        return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Salary amounts are never Null: the calculation adds slots up, and Null would make a sum Null. Rows
// an older file holds with Null amounts get 0 there (a04 is text and stays as it is), in one
// transaction; a file without such rows is only read.
bool zeroNullSalaryAmounts(sqlite3* db, QString* why)
{
    struct Table {
        const char* name;
        bool netPay;
    };
    QStringList updates;
    for (const Table table : {Table{"固定工资", false}, Table{"工资模板", false}, Table{"员工工资", true}}) {
        QStringList columns;
        // The slots are named with two digits (slot 7 gives "a07"). Skipping a04 leaves 44
        // columns, or 45 with 实发工资 on 员工工资.
        for (int slot = 1; slot <= 45; ++slot) {
            if (slot != 4)
                columns << QStringLiteral("a%1").arg(slot, 2, 10, QLatin1Char('0'));
        }
        if (table.netPay)
            columns << QStringLiteral("实发工资");
        QStringList assignments, nulls;
        for (const QString& column : columns) {
            assignments << column + QStringLiteral("=coalesce(") + column + QStringLiteral(",0)");
            nulls << column + QStringLiteral(" IS NULL");
        }
        const QString where = QStringLiteral(" WHERE ") + nulls.join(QStringLiteral(" OR "));
        const QString name = QString::fromUtf8(table.name);
        // One probe per table with LIMIT 1 decides whether an UPDATE is needed. A missing table
        // fails to prepare, gives no rows and so gets no UPDATE.
        const QStringList found = texts(db, (QStringLiteral("SELECT 1 FROM ") + name + where + QStringLiteral(" LIMIT 1")).toUtf8().constData());
        if (!found.isEmpty())
            updates << QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") + assignments.join(u',') + where;
    }
    if (updates.isEmpty())
        return true;
    if (!exec(db, "BEGIN IMMEDIATE", "starting the zeroing of Null salary amounts", why))
        return false;
    bool ok = true;
    // Once one UPDATE fails, `ok && …` skips the rest, and the rollback below undoes those already
    // run.
    for (const QString& update : updates)
        ok = ok && exec(db, update.toUtf8(), "setting Null salary amounts to 0", why);
    if (ok && exec(db, "COMMIT", "committing the zeroed salary amounts", why))
        return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace

// The steps stop at the first failure. The attendance key comes last, so a file whose duplicates
// block it has still gained the indexes, the wider department and the zeroed amounts. Each step
// records its reason in `why`, which is copied out only on failure.
bool upgradeOlderFile(sqlite3* db, QString* error)
{
    QString why;
    if (exec(db, "CREATE INDEX IF NOT EXISTS 员工列表_状态 ON 员工列表(状态)", "adding the index by status", &why)
        && exec(db, "CREATE INDEX IF NOT EXISTS 缺勤登记_登记时间 ON 缺勤登记(登记时间)",
                "adding the index of absences by first day", &why)
        && widenPayrollDepartment(db, &why) && zeroNullSalaryAmounts(db, &why) && uniqueAttendanceKey(db, &why))
        return true;
    if (error)
        *error = why;
    return false;
}

const QStringList& requiredTables()
{
    // Built on the first call and returned by reference, so the list lives until the program ends.
    static const QStringList tables = {
        QStringLiteral("员工列表"), QStringLiteral("家庭成员"), QStringLiteral("教育培训"), QStringLiteral("奖惩记录"),
        QStringLiteral("职务变动"), QStringLiteral("岗位调动"), QStringLiteral("考评"), QStringLiteral("工作经历"),
        QStringLiteral("其他技能"), QStringLiteral("证件资料"), QStringLiteral("图片"), QStringLiteral("自定义数据"),
        QStringLiteral("员工离职"), QStringLiteral("员工复职"), QStringLiteral("部门"), QStringLiteral("基本设置"),
        QStringLiteral("编号设置"), QStringLiteral("自定义字段"), QStringLiteral("自定义项目"), QStringLiteral("身份证号"),
        QStringLiteral("工资基础资料"), QStringLiteral("工资模板"), QStringLiteral("固定工资"), QStringLiteral("员工工资"),
        QStringLiteral("项目计算"), QStringLiteral("个人所得税"), QStringLiteral("考勤基础资料"), QStringLiteral("考勤记录"),
        QStringLiteral("缺勤类别"), QStringLiteral("缺勤登记"), QStringLiteral("缺勤历史月"), QStringLiteral("考勤汇总"),
        QStringLiteral("备忘录"), QStringLiteral("通讯录"), QStringLiteral("会议记录"), QStringLiteral("用户管理"),
        QStringLiteral("系统设置"), QStringLiteral("程序日志"), QStringLiteral("查询条件"),
    };
    return tables;
}

namespace {

// The column names of each table of `db`.
QHash<QString, QStringList> tableColumns(sqlite3* db)
{
    QHash<QString, QStringList> tables;
    // Internal sqlite_ tables are left out. A table whose column query cannot be prepared gets no
    // entry. SQLITE_TRANSIENT makes the engine copy the bound name.
    for (const QString& table : texts(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")) {
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr) == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            QStringList& columns = tables[table];
            while (sqlite3_step(info) == SQLITE_ROW)
                columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        }
        sqlite3_finalize(info);
    }
    return tables;
}

// What the built-in schema makes, read once from a database built in memory: the columns of each
// table, and the statements that make each table and its indexes, in the schema's order.
struct BuiltSchema {
    // Column names by table name, spelled as the schema spells them.
    QHash<QString, QStringList> columns;
    struct Definition {
        QString table;
        QByteArray sql;
    };
    // Kept in sqlite_master rowid order, which is creation order, so each table comes before its
    // indexes.
    std::vector<Definition> definitions;
};

const BuiltSchema& builtSchema()
{
    // Built on first use and kept for the process. If the resource is missing or the schema fails
    // to run, both members stay empty, which makes holdsProgramTables false and createTablesFile
    // refuse every table.
    static const BuiltSchema built = [] {
        BuiltSchema out;
        QByteArray schema;
        QString why;
        sqlite3* db = nullptr;
        if (readResource(QStringLiteral(":/database/schema.sql"), &schema, &why)
            && openConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE, &db) == SQLITE_OK
            && sqlite3_exec(db, schema.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            out.columns = tableColumns(db);
            sqlite3_stmt* objects = nullptr;
            // Rows with NULL sql are autoindexes, which come back with their tables; they are
            // skipped.
            if (sqlite3_prepare_v2(db, "SELECT tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                                       "type IN ('table','index') ORDER BY rowid", -1, &objects, nullptr) == SQLITE_OK) {
                while (sqlite3_step(objects) == SQLITE_ROW)
                    out.definitions.push_back(
                        {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, 0))),
                         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(objects, 1)))});
            }
            sqlite3_finalize(objects);
        }
        sqlite3_close_v2(db);
        return out;
    }();
    return built;
}

// Nothing but the wanted tables, `extra` tables and their indexes: a trigger or a view of a foreign
// file would run inside the program. The engine keeps its own under sqlite_ names
// (sqlite_sequence, sqlite_autoindex_…).
bool holdsOnlyTheseObjects(sqlite3* db, const QHash<QString, QStringList>& wanted, const QSet<QString>& extra)
{
    // The allowed names and the file's names are both case-folded before they are compared.
    QSet<QString> tables;
    for (const QString& table : extra)
        tables.insert(table.toCaseFolded());
    for (auto table = wanted.cbegin(); table != wanted.cend(); ++table)
        tables.insert(table.key().toCaseFolded());
    static const QSet<QString> engineTables = {QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                               QStringLiteral("sqlite_stat4")};
    sqlite3_stmt* objects = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, coalesce(sql,'') FROM sqlite_master", -1, &objects,
                           nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    int rc;
    while (ok && (rc = sqlite3_step(objects)) == SQLITE_ROW) {
        const auto text = [&](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, column)));
        };
        const QString type = text(0);
        const QString name = text(1).toCaseFolded();
        const QString table = text(2).toCaseFolded();
        // A table passes when it is an engine table, or an allowed name that is not a virtual
        // table. An index passes when it belongs to such a table. Any other type fails the file at
        // once.
        if (type == u"table")
            ok = engineTables.contains(name)
                || (tables.contains(name) && !text(3).simplified().startsWith(u"create virtual", Qt::CaseInsensitive));
        else if (type == u"index")
            ok = tables.contains(table) || engineTables.contains(table);
        else
            ok = false;
    }
    // A loop that stopped on an error rather than at the end also fails, so a file that cannot be
    // read through is not accepted.
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(objects);
    return ok;
}

// The file holds every wanted table with each of its columns, besides them nothing but `extra`
// tables and indexes, and, when asked, carries the application id.
bool holdsTables(const QString& path, const QHash<QString, QStringList>& wanted, const QSet<QString>& extra,
                 std::optional<qint32> applicationId)
{
    // With nothing wanted, the check fails rather than passing any file.
    if (wanted.isEmpty())
        return false;
    sqlite3* db = nullptr;
    bool ok = openConnection(path, SQLITE_OPEN_READONLY, &db) == SQLITE_OK;
    QHash<QString, QStringList> held;
    if (ok) {
        held = tableColumns(db);
        ok = holdsOnlyTheseObjects(db, wanted, extra);
    }
    if (ok && applicationId) {
        const QStringList id = texts(db, "PRAGMA application_id");
        ok = id.size() == 1 && id.front() == QString::number(*applicationId);
    }
    // The handle is closed before the column comparison, which works on the copied lists. Closing
    // a null handle does nothing.
    sqlite3_close_v2(db);
    // Names compare as the engine compares them: without regard to Latin case.
    QHash<QString, QStringList> byName;
    for (auto h = held.cbegin(); h != held.cend(); ++h)
        byName.insert(h.key().toCaseFolded(), h.value());
    for (auto table = wanted.cbegin(); ok && table != wanted.cend(); ++table) {
        const QStringList columns = byName.value(table.key().toCaseFolded());
        // Only the wanted columns are checked. A held table may have more columns than the
        // schema's, and their order does not matter.
        for (const QString& column : table.value())
            ok = ok && columns.contains(column, Qt::CaseInsensitive);
    }
    return ok;
}

// The built-in schema's columns of these tables; empty when one of them is not in it.
QHash<QString, QStringList> schemaColumnsOf(const QStringList& tables)
{
    // The first name missing from the schema empties the whole result, which callers take as a
    // refusal. The lookup is by exact spelling, so case must match the schema's.
    QHash<QString, QStringList> out;
    for (const QString& table : tables) {
        const auto found = builtSchema().columns.constFind(table);
        if (found == builtSchema().columns.cend())
            return {};
        out.insert(table, *found);
    }
    return out;
}

}  // namespace

bool holdsProgramTables(const QString& path)
{
    // The export table tmp is the program's too: it makes it and leaves it.
    return holdsTables(path, builtSchema().columns, {QStringLiteral("tmp")}, std::nullopt);
}

bool createTablesFile(const QString& path, const QStringList& tables, qint32 applicationId, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (const QString refusal = whyNoNewFile(path); !refusal.isEmpty())
        return fail(refusal);
    // This is checked before opening, so an unknown table never leaves a file behind.
    if (schemaColumnsOf(tables).isEmpty())
        return fail(QStringLiteral("a table asked for is not in the built-in schema"));
    QSet<QString> wanted;
    for (const QString& table : tables)
        wanted.insert(table.toCaseFolded());

    sqlite3* db = nullptr;
    QString why;
    const int rc = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, &db);
    bool ok = rc == SQLITE_OK;
    if (!ok)
        why = QStringLiteral("cannot create the file: %1").arg(db ? sqliteMessage(db) : QString::fromUtf8(sqlite3_errstr(rc)));
    // When the open failed, ok is false and every later step is skipped, so `why` keeps the open
    // error. The file is still removed below, in case the open made it.
    ok = ok && exec(db, "PRAGMA journal_mode=MEMORY", "setting the build journal", &why)
        && exec(db, "BEGIN", "starting the transaction", &why);
    // Definitions come in creation order, so each chosen table exists before its indexes are made.
    // Tables not asked for are skipped, and so are their indexes.
    for (const BuiltSchema::Definition& definition : builtSchema().definitions) {
        if (ok && wanted.contains(definition.table.toCaseFolded()))
            ok = exec(db, definition.sql, "creating the tables", &why);
    }
    // The application id is written inside the transaction. The journal mode is set back to DELETE
    // rather than to the WAL that createDatabase leaves.
    ok = ok && exec(db, QByteArray("PRAGMA application_id=") + QByteArray::number(applicationId), "marking the file", &why)
        && exec(db, "COMMIT", "committing", &why) && exec(db, "PRAGMA journal_mode=DELETE", "leaving the build journal", &why);
    if (sqlite3_close_v2(db) != SQLITE_OK && ok) {
        ok = false;
        why = QStringLiteral("closing the new file failed");
    }
    if (!ok) {
        removeDatabaseFiles(path);
        return fail(why);
    }
    return true;
}

bool holdsOnlyTables(const QString& path, const QStringList& tables, qint32 applicationId)
{
    // No extra table is allowed and the application id must match, so a file of another kind, or a
    // main database, does not pass.
    return holdsTables(path, schemaColumnsOf(tables), {}, applicationId);
}

} // namespace data
