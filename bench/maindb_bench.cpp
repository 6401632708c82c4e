// Whole cost of typical statements through MainDb (Jet text, translation, record set) against the
// same statements in SQLite's dialect run with the C API alone. Each side has its own copy of the
// database and its own connection, so neither profits from the other's page cache.
// After the run one line per statement kind gives MainDb time / raw SQLite time.

#include "CollectingReporter.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/RecordSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Also the modulus for update targets: rows are seeded with IDs 1 to 500, so every update
// addresses one of them.
constexpr int kEmployees = 500;

// MainDb side, on the program directory's database; the raw side uses its copy raw.mdb.
data::MainDb* g_db = nullptr;
sqlite3* g_raw = nullptr;

// Distinct employee numbers per side; both start far above the seeded ones.
int g_jetNumber = 1000000;
// Raw side's counter; the Jet counter above it is separate, so each database gets its own
// increasing run of numbers.
int g_rawNumber = 1000000;
// Update counters; each value of n gives a different phone, date and title, so successive updates
// really change their row.
int g_jetUpdate = 0;
int g_rawUpdate = 0;

// The same query in both dialects; only keyword case differs, and both must return the same rows
// (checked in main).
const QString kJetSelect = u"select 编号,姓名,部门名称,入本单位时间 from 员工列表 where 部门编号 like '01%' order by ID"_qs;
const char* const kRawSelect = "SELECT 编号,姓名,部门名称,入本单位时间 FROM 员工列表 WHERE 部门编号 LIKE '01%' ORDER BY ID";

// The number becomes 编号 'B' followed by its digits; dates are written in Jet's unpadded form,
// whereas rawInsert writes them zero-padded.
QString jetInsert(int number)
{
    return u"insert into 员工列表(状态,编号,姓名,性别,民族,政治面貌,身份证,出生年月,籍贯,学历,入本单位时间,部门编号,部门名称) "
           u"values('在职','B"_qs
        + QString::number(number)
        + u"','张晓梅','女','汉族','群众','110101198203154321','1982-3-15','北京市东城区','本科','2006-1-5','0201','教务处')"_qs;
}

int rawInsert(char* buffer, size_t size, int number)
{
    return std::snprintf(buffer, size,
                         "INSERT INTO 员工列表(状态,编号,姓名,性别,民族,政治面貌,身份证,出生年月,籍贯,学历,入本单位时间,部门编号,部门名称) "
                         "VALUES('在职','B%d','张晓梅','女','汉族','群众','110101198203154321','1982-03-15','北京市东城区','本科','2006-01-05','0201','教务处')",
                         number);
}

// E.g. n = 30 sets 移动电话 13810000030, 入本单位时间 2006-1-3 (1 + 30 % 28), 职务 职员2 (30 % 7), on ID 31 (1 +
// 30 % 500).
QString jetUpdate(int n)
{
    return u"update 员工列表 set 移动电话='138"_qs + QString::number(10000000 + n) + u"',入本单位时间='2006-1-"_qs
        + QString::number(1 + n % 28) + u"',职务='职员"_qs + QString::number(n % 7) + u"' where ID="_qs
        + QString::number(1 + n % kEmployees);
}

// Same values as jetUpdate with the day zero-padded, e.g. n = 30 gives '2006-01-03'.
int rawUpdate(char* buffer, size_t size, int n)
{
    return std::snprintf(buffer, size,
                         "UPDATE 员工列表 SET 移动电话='138%d',入本单位时间='2006-01-%02d',职务='职员%d' WHERE ID=%d",
                         10000000 + n, 1 + n % 28, n % 7, 1 + n % kEmployees);
}

// What a hand-written SQLite program does with a statement that returns no rows.
bool rawRun(const char* sql, int length)
{
    // Prepares with the byte length snprintf returned, steps to the end discarding any rows, and
    // finalises; success only when the last step returned SQLITE_DONE.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(g_raw, sql, length, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

void insertMainDb(benchmark::State& state)
{
    for (auto _ : state) {
        // The pre-increment makes the first number 1000001, and since the counter is global, later
        // runs of the benchmark never reuse a 编号.
        if (!g_db->execute(jetInsert(++g_jetNumber))) {
            state.SkipWithError(g_db->lastError().toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void insertRaw(benchmark::State& state)
{
    char sql[1024];
    for (auto _ : state) {
        const int n = rawInsert(sql, sizeof sql, ++g_rawNumber);
        if (!rawRun(sql, n)) {
            state.SkipWithError(sqlite3_errmsg(g_raw));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void updateMainDb(benchmark::State& state)
{
    for (auto _ : state) {
        // Requiring exactly one changed row proves the WHERE ID clause matched; a success that
        // touched nothing is also a failure.
        if (!g_db->execute(jetUpdate(++g_jetUpdate)) || g_db->changes() != 1) {
            state.SkipWithError(QString(u"update failed: "_qs + g_db->lastError()).toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void updateRaw(benchmark::State& state)
{
    char sql[512];
    for (auto _ : state) {
        const int n = rawUpdate(sql, sizeof sql, ++g_rawUpdate);
        if (!rawRun(sql, n) || sqlite3_changes(g_raw) != 1) {
            state.SkipWithError((std::string("update failed: ") + sqlite3_errmsg(g_raw)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void selectMainDb(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        // Fields are read 1-based here, columns 0-based in selectRaw; both convert the same four
        // columns per row. The rows counter keeps the last iteration's count.
        data::RecordSet rs = g_db->query(kJetSelect);
        rows = 0;
        for (rs.first(); !rs.atEnd(); rs.next()) {
            for (int i = 1; i <= 4; ++i) {
                QString text = rs.field(i).toText();
                benchmark::DoNotOptimize(text);
            }
            ++rows;
        }
        rs.close();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations());
}

void selectRaw(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        // Prepares anew in each iteration, so statement preparation is part of the raw side's
        // timed cost.
        if (sqlite3_prepare_v2(g_raw, kRawSelect, -1, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(g_raw));
            break;
        }
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) {
                const unsigned char* text = sqlite3_column_text(s, i);
                benchmark::DoNotOptimize(text);
            }
            ++rows;
        }
        sqlite3_finalize(s);
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations());
}

// Keeps the console output and remembers each benchmark's mean time per iteration.

bool openRaw(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    // NOMUTEX opens the connection without its own mutex; only this thread uses it.
    if (sqlite3_open_v2(file.constData(), &g_raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(g_raw, 5000);
    return sqlite3_exec(g_raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(g_raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// ~500 employees, one in fifty in a department whose number starts with 01.
bool seed(const QString& path, QString* error)
{
    data::MainDb db;
    if (!db.open(path) || !db.beginTransaction()) {
        *error = db.lastError();
        return false;
    }
    for (int i = 1; i <= kEmployees; ++i) {
        // Only multiples of 50 get 01xx, e.g. i = 50 gives 0102; others start with 0 and a digit 2
        // to 9, e.g. i = 3 gives 0504, so ten of the 500 rows match the select.
        const QString department = i % 50 == 0 ? u"01%1"_qs.arg(i % 7 + 1, 2, 10, QChar(u'0'))
                                                : u"0%1%2"_qs.arg(2 + i % 8).arg(i % 5 + 1, 2, 10, QChar(u'0'));
        // E.g. i = 7 inserts 编号 000007, 员工7, 男 (odd), born 1967-8-8, entered 2007-8-8, department
        // 0903 named 部门0903.
        const QString sql =
            u"insert into 员工列表(状态,编号,姓名,性别,民族,出生年月,入本单位时间,部门编号,部门名称,是否试用) values("
            u"'在职','%1','员工%2','%3','汉族','%4','%5','%6','部门%6',false)"_qs.arg(i, 6, 10, QChar(u'0'))
                .arg(i)
                .arg(i % 2 ? u"男"_qs : u"女"_qs)
                .arg(u"19%1-%2-%3"_qs.arg(60 + i % 30).arg(1 + i % 12).arg(1 + i % 28))
                .arg(u"20%1-%2-%3"_qs.arg(i % 20, 2, 10, QChar(u'0')).arg(1 + i % 12).arg(1 + i % 28))
                .arg(department);
        if (!db.execute(sql)) {
            *error = db.lastError() + u" in "_qs + sql;
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError();
        return false;
    }
    db.close();  // the last connection checkpoints the log, so a plain copy of the file is complete
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir home;
    data::ProgramDirectory directory(home.path());
    QString error;
    if (!home.isValid() || !directory.layOut(&error) || !seed(directory.databasePath(), &error)) {
        std::fprintf(stderr, "cannot prepare the database: %s\n", qPrintable(error));
        return 1;
    }
    // Copied only after seed closed its connection, giving the raw side an identical but separate
    // file.
    const QString rawPath = directory.path(u"data/raw.mdb"_qs);
    if (!QFile::copy(directory.databasePath(), rawPath)) {
        std::fprintf(stderr, "cannot copy the database\n");
        return 1;
    }

    data::MainDb db;
    if (!db.open(directory.databasePath())) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    if (!openRaw(rawPath)) {
        std::fprintf(stderr, "cannot open the copy: %s\n", g_raw ? sqlite3_errmsg(g_raw) : "out of memory");
        return 1;
    }
    g_db = &db;

    // Both sides must see the same rows, or the comparison means nothing.
    int jetRows = 0, rawRows = 0;
    // Counts rows untimed on both sides; main stops with 1 if the counts differ or are zero.
    for (data::RecordSet rs = db.query(kJetSelect); !rs.atEnd(); rs.next())
        ++jetRows;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(g_raw, kRawSelect, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        ++rawRows;
    sqlite3_finalize(s);
    std::printf("select matches %d rows through MainDb, %d directly\n", jetRows, rawRows);
    // Prints what MainDb turns each Jet statement into, for comparison with the raw SQL.
    std::printf("insert as translated: %s\n", qPrintable(db.translation(jetInsert(0)).sql));
    std::printf("update as translated: %s\n", qPrintable(db.translation(jetUpdate(0)).sql));
    std::printf("select as translated: %s\n", qPrintable(db.translation(kJetSelect).sql));
    std::fflush(stdout);
    if (jetRows != rawRows || jetRows == 0)
        return 1;

    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("insert/maindb", insertMainDb)->Unit(unit);
    benchmark::RegisterBenchmark("insert/sqlite", insertRaw)->Unit(unit);
    benchmark::RegisterBenchmark("update/maindb", updateMainDb)->Unit(unit);
    benchmark::RegisterBenchmark("update/sqlite", updateRaw)->Unit(unit);
    benchmark::RegisterBenchmark("select/maindb", selectMainDb)->Unit(unit);
    benchmark::RegisterBenchmark("select/sqlite", selectRaw)->Unit(unit);

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    // Wall-time ratio per kind, e.g. 30 us against 12 us prints 2.50; a kind is left out if either
    // result is missing or the raw time is not positive.
    for (const char* kind : {"insert", "update", "select"}) {
        const auto jet = reporter.times.find(std::string(kind) + "/maindb");
        const auto raw = reporter.times.find(std::string(kind) + "/sqlite");
        if (jet == reporter.times.end() || raw == reporter.times.end() || raw->second.real() <= 0)
            continue;
        std::printf("ratio %s: %.2f\n", kind, jet->second.real() / raw->second.real());
    }
    // Second pass adds both wall times and the CPU-time ratio, skipped where the raw CPU time is
    // not positive.
    for (const char* kind : {"insert", "update", "select"}) {
        const auto jet = reporter.times.find(std::string(kind) + "/maindb");
        const auto raw = reporter.times.find(std::string(kind) + "/sqlite");
        if (jet == reporter.times.end() || raw == reporter.times.end() || raw->second.cpu() <= 0)
            continue;
        std::printf("  %s: MainDb %.2f us, SQLite %.2f us per statement (wall); cpu ratio %.2f\n", kind,
                    jet->second.real(), raw->second.real(), jet->second.cpu() / raw->second.cpu());
    }

    g_db = nullptr;
    db.close();
    // The raw connection is closed after MainDb's; the temporary directory is removed when home
    // goes out of scope.
    sqlite3_close_v2(g_raw);
    return 0;
}
