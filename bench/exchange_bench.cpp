// The full export and import of the demo organisation's 10,000 employees (with their records and
// photos) through the exchange store, each measured against the same INSERT … SELECT statements
// across the attached file written for SQLite by hand and run with its C API, in the same run, one
// run each.
//
// Export: every employee into an exchange file that already holds them (so both sides remove and
// copy the same rows): "ratio exchange export: R".
// Import: every employee of that file into the register that already has them (each is changed in
// place and his records replaced): "ratio exchange import: R".

#include "CollectingReporter.h"
#include "DemoOrganisation.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "exchange/FullExchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Number of employees the demo organisation is built with in main; every measured run exports or
// imports all of them with their records and photos.
constexpr int kEmployees = 10000;

QString g_register;
// Besides being the store's export target, this file is also the source that HandImport reads, so
// both imports read the same file.
QString g_storeFile;    // written by the store
QString g_handFile;     // written by the hand-written statements
// Every employee's 编号 in register ID order, filled in main before timing; StoreExport passes the
// list to exportEmployees and handExport loads it into its temporary keys table.
QStringList g_numbers;
// Department given to every imported employee: importEmployees receives kCode and kName, and
// handImport writes them as quoted literals into 部门编号 and 部门名称.
const QString kCode = u"01"_s;
const QString kName = u"导入部门"_s;

QStringList columnsOf(sqlite3* db, const QString& table)
{
    QStringList columns;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &s, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(s, 1, name.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        if (column != u"ID" && column != u"员工ID")
            columns << column;
    }
    sqlite3_finalize(s);
    return columns;
}

// Column that ties a table's rows to an employee: 员工列表 is matched on its own 编号, every other
// exchange table on 员工编号, e.g. keyOf(u"固定工资") gives 员工编号.
QString keyOf(const QString& table)
{
    return table == u"员工列表" ? u"编号"_s : u"员工编号"_s;
}

// Runs SQL that returns no rows; on failure error gets SQLite's message (or "?" when there is
// none) followed by the first 200 characters of the statement.
bool run(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(message ? message : "?") + u" in "_s + sql.left(200);
    sqlite3_free(message);
    return false;
}

// The file attached to a raw connection on the register, its path bound.
bool attach(sqlite3* db, const QString& file, QString* error)
{
    sqlite3_stmt* s = nullptr;
    // The path is bound as a parameter rather than spliced into the text, so quotes in a file name
    // need no escaping; the file is then reachable under the schema name x.
    sqlite3_prepare_v2(db, "ATTACH ?1 AS x", -1, &s, nullptr);
    const QByteArray path = file.toUtf8();
    sqlite3_bind_text(s, 1, path.constData(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

// Copies every employee in g_numbers, with his rows in each exchange table, from main into x in
// one transaction: matching rows are deleted from x, then inserted again in main's ID order. Since
// x already holds them, every run removes and copies the same rows as StoreExport does.
bool handExport(sqlite3* db, QString* error)
{
    // The keys go into a TEMP table on this connection; the IN subqueries below filter every table
    // by it.
    if (!run(db, u"BEGIN"_s, error) || !run(db, u"CREATE TEMP TABLE keys(编号 TEXT)"_s, error))
        return false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO keys(编号) VALUES (?1)", -1, &insert, nullptr);
    for (const QString& number : g_numbers) {
        const QByteArray n = number.toUtf8();
        sqlite3_bind_text(insert, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Because ID is left out of the column list, rows copied into x receive new IDs there,
    // assigned in main's ID order.
    for (const QString& table : exchange::exchangeTables()) {
        const QString columns = columnsOf(db, table).join(u',');
        // For 员工列表 this gives " WHERE 编号 IN (SELECT 编号 FROM keys)", for the other tables the same
        // with 员工编号.
        const QString where = u" WHERE "_s + keyOf(table) + u" IN (SELECT 编号 FROM keys)"_s;
        if (!run(db, u"DELETE FROM x."_s + table + where, error)
            || !run(db, u"INSERT INTO x."_s + table + u'(' + columns + u") SELECT "_s + columns + u" FROM main."_s + table
                            + where + u" ORDER BY ID"_s,
                    error))
            return false;
    }
    // An earlier failure returns with the transaction still open; handCase rolls it back.
    return run(db, u"DROP TABLE keys"_s, error) && run(db, u"COMMIT"_s, error);
}

// Imports every employee in x.员工列表 into main in one transaction: employees already in main by 编号
// are updated in place, new ones are inserted, and each other table's rows for those employees are
// deleted from main and copied from x.
bool handImport(sqlite3* db, QString* error)
{
    if (!run(db, u"BEGIN"_s, error))
        return false;
    // Restricts the other tables to employees present in the file's 员工列表.
    const QString inFile = u" IN (SELECT 编号 FROM x.员工列表)"_s;
    for (const QString& table : exchange::exchangeTables()) {
        const QStringList columns = columnsOf(db, table);
        bool ok = true;
        // The same value expressions feed the UPDATE's SET list and the INSERT's SELECT list, so
        // updated and inserted employees get identical columns.
        if (table == u"员工列表") {
            QStringList assignments, values;
            for (const QString& column : columns) {
                QString value = u"f."_s + column;
                if (column == u"部门编号")
                    value = u'\'' + kCode + u'\'';
                else if (column == u"部门名称")
                    value = u'\'' + kName + u'\'';
                assignments << column + u'=' + value;
                values << value;
            }
            // Existing employees are matched on 编号; the INSERT then adds only numbers not yet in
            // main. The IS NOT NULL filter matters because one NULL 编号 in main would make NOT IN
            // yield no rows at all.
            ok = run(db, u"UPDATE 员工列表 AS e SET "_s + assignments.join(u',') + u" FROM x.员工列表 AS f WHERE e.编号=f.编号"_s,
                     error)
                && run(db, u"INSERT INTO 员工列表("_s + columns.join(u',') + u") SELECT "_s + values.join(u',')
                               + u" FROM x.员工列表 AS f WHERE f.编号 NOT IN (SELECT 编号 FROM 员工列表 WHERE 编号 IS NOT NULL) ORDER BY f.ID"_s,
                       error);
        } else {
            QString target = columns.join(u',');
            QStringList select;
            for (const QString& column : columns)
                select << u"f."_s + column;
            // 员工ID is excluded by columnsOf, so for 固定工资 it is recomputed as the highest main ID
            // with that 编号. Prepending it to both lists keeps target and select positions aligned.
            // New employees are found only if 员工列表 was processed earlier in the loop.
            if (table == u"固定工资") {
                target = u"员工ID,"_s + target;
                select.prepend(u"(SELECT max(e.ID) FROM 员工列表 e WHERE e.编号=f.员工编号)"_s);
            }
            // Rows in main for employees absent from the file are left untouched.
            ok = run(db, u"DELETE FROM main."_s + table + u" WHERE 员工编号"_s + inFile, error)
                && run(db, u"INSERT INTO main."_s + table + u'(' + target + u") SELECT "_s + select.join(u',') + u" FROM x."_s
                               + table + u" AS f WHERE f.员工编号"_s + inFile + u" ORDER BY f.ID"_s,
                       error);
        }
        if (!ok)
            return false;
    }
    return run(db, u"COMMIT"_s, error);
}

void handCase(benchmark::State& state, const QString& file, bool (*work)(sqlite3*, QString*))
{
    sqlite3* db = nullptr;
    QString error;
    // sqlite3_open_v2 can hand back a connection even when it fails, so it is closed on this path
    // too; closing a null handle does nothing.
    if (sqlite3_open_v2(g_register.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || !attach(db, file, &error)) {
        state.SkipWithError("cannot open the register");
        sqlite3_close_v2(db);
        return;
    }
    // Waits up to 5 seconds for locks, such as those of the MainDb connection open on the same
    // register.
    sqlite3_busy_timeout(db, 5000);
    for (auto _ : state) {
        // A failed step leaves its transaction open, so it is rolled back before the skip; the
        // loop then stops.
        if (!work(db, &error)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    sqlite3_close_v2(db);
}

void StoreExport(benchmark::State& state)
{
    for (auto _ : state) {
        const exchange::ExchangeRun run = exchange::exportEmployees(g_storeFile, g_numbers);
        if (!run.ok())
            state.SkipWithError(run.error.toStdString().c_str());
    }
}

void HandExport(benchmark::State& state)
{
    handCase(state, g_handFile, handExport);
}

void StoreImport(benchmark::State& state)
{
    for (auto _ : state) {
        const exchange::ExchangeRun run = exchange::importEmployees(g_storeFile, kCode, kName);
        if (!run.ok())
            state.SkipWithError(run.error.toStdString().c_str());
    }
}

void HandImport(benchmark::State& state)
{
    // Reads g_storeFile, not g_handFile, so both imports start from the file StoreExport last
    // wrote.
    handCase(state, g_storeFile, handImport);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const auto demo = makeDemoOrganisation(dir.path(), kEmployees);
    if (!demo)
        return 1;
    // The register lives in the demo directory's data folder; both exchange files sit at its top
    // level.
    g_register = QDir(dir.path()).filePath(u"data/zuvi.mdb"_s);
    g_storeFile = dir.filePath(u"store.mdb"_s);
    g_handFile = dir.filePath(u"hand.mdb"_s);
    // The store works through data::mainDb(), so it must be open before any exchange call, and
    // both prepared files must be of kind Exchange.
    if (!data::mainDb().open(g_register) || exchange::prepareExportFile(g_storeFile) != exchange::FileKind::Exchange
        || exchange::prepareExportFile(g_handFile) != exchange::FileKind::Exchange) {
        std::fprintf(stderr, "cannot open the register or make the exchange files\n");
        return 1;
    }
    // Fields are numbered from 1, so field(1) is the only selected column, 编号.
    data::RecordSet numbers = data::mainDb().query(u"select 编号 from 员工列表 order by ID"_s);
    for (numbers.first(); !numbers.atEnd(); numbers.next())
        g_numbers << numbers.field(1).toText();
    numbers.close();
    // Both files hold every employee before the measured runs, so that each run replaces them.
    if (!exchange::exportEmployees(g_storeFile, g_numbers).ok() || !exchange::exportEmployees(g_handFile, g_numbers).ok()) {
        std::fprintf(stderr, "the first export failed: %s\n", qPrintable(data::mainDb().lastError()));
        return 1;
    }
    std::printf("%d employees, %d record rows, %d photos\n", demo->employees, demo->subRecords, demo->photos);

    // One run each: a run changes what the next one finds no more than the first did.
    benchmark::RegisterBenchmark("StoreExport", StoreExport)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("HandExport", HandExport)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("StoreImport", StoreImport)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("HandImport", HandImport)->Unit(benchmark::kMillisecond)->Iterations(1);
    // Collects each benchmark's times by name so the ratios below can be computed.
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // For each kind the ratio is store time over hand time, e.g. 1200 ms against 800 ms prints
    // 1.50; nothing is printed unless the hand time is positive.
    for (const char* what : {"export", "import"}) {
        const std::string kind = std::string_view(what) == "export" ? "Export" : "Import";
        const double ours = reporter.real("Store" + kind);
        const double hand = reporter.real("Hand" + kind);
        if (hand > 0)
            std::printf("ratio exchange %s: %.2f (store %.1f ms, hand-written SQLite %.1f ms)\n", what, ours / hand, ours,
                        hand);
    }
    data::mainDb().close();
    return 0;
}
