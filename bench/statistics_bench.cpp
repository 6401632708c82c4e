// The statistics of the staff on the demo organisation of 100,000 employees (with photos for about a
// third), each measured against the same statements run directly on SQLite in the same run.
//
// Chart statistics: the thirteen groupings of "图形统计" (one grouped statement each) through the
// queries' store, against SQLite running the store's statements as translated, reading the same
// values: "ratio charts: R".
//
// Reminders: the twelve counts of "信息栏" through queries::countReminder (Jet text, translation,
// record set) against the same twelve counts written for SQLite by hand and run with its C API on
// the same connection, for the demo's day. Each count is one statement; neither side reads a row's
// fields. After the run: "reminders: store … ms, SQLite … ms" and "ratio reminders: R".

#include "CollectingReporter.h"
#include "DemoOrganisation.h"

#include "data/Clock.h"
#include "data/MainDb.h"
#include "queries/ChartStatistics.h"
#include "queries/Reminders.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmployees = 100000;
const QDate kDay(2026, 6, 30);   // the demo organisation's day

// ---- Chart statistics ------------------------------------------------------------------------

// The translated statements of the thirteen groupings, as the session would run them.
std::vector<QByteArray> g_chartSql;

qint64 storeCharts()
{
    qint64 counted = 0;
    for (const queries::ChartAttribute& attribute : queries::chartAttributes())
        counted += queries::chartGroups(attribute).total();
    return counted;
}

qint64 sqliteCharts()
{
    qint64 counted = 0;
    for (const QByteArray& sql : g_chartSql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(data::mainDb().handle(), sql.constData(), -1, &s, nullptr);
        std::vector<QString> labels;
        while (sqlite3_step(s) == SQLITE_ROW) {
            labels.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                               sqlite3_column_bytes(s, 0)));
            counted += sqlite3_column_int64(s, 1);
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(labels);
    }
    return counted;
}

// Each side reads once before it is timed, so that neither pays for the file coming into memory.
void ChartCase(benchmark::State& state, qint64 (*count)())
{
    qint64 counted = count();
    if (counted == 0) {
        state.SkipWithError("nobody counted");
        return;
    }
    for (auto _ : state)
        counted = count();
    state.counters["counted"] = double(counted);
}

bool registerChartCases()
{
    for (const queries::ChartAttribute& attribute : queries::chartAttributes()) {
        const jet::Translation translation = data::mainDb().translation(queries::chartGroupsSql(attribute));
        if (!translation.ok()) {
            std::fprintf(stderr, "cannot translate the grouping of %s\n", qPrintable(attribute.text));
            return false;
        }
        g_chartSql.push_back(translation.sql.toUtf8());
    }
    benchmark::RegisterBenchmark("Charts", ChartCase, storeCharts)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark("SQLiteCharts", ChartCase, sqliteCharts)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    return true;
}

void reportCharts(const CollectingReporter& reporter)
{
    const double storeMs = reporter.real("Charts");
    const double sqliteMs = reporter.real("SQLiteCharts");
    if (storeMs <= 0 || sqliteMs <= 0)
        return;
    std::printf("charts %d: store %.1f ms, SQLite %.1f ms\n", kEmployees, storeMs, sqliteMs);
    std::printf("ratio charts: %.2f\n", storeMs / sqliteMs);
}

// ---- Reminders

// The twelve counts for kDay as a program written for SQLite alone would put them: the stored date
// text's year, month and day cut out and compared as numbers.
std::vector<std::string> sqliteReminderCounts()
{
    auto part = [](const char* column, int from, int length) {
        return "CAST(substr(" + std::string(column) + "," + std::to_string(from) + "," + std::to_string(length)
            + ") AS INTEGER)";
    };
    auto year = [&](const char* c) { return part(c, 1, 4) + "=" + std::to_string(kDay.year()); };
    auto month = [&](const char* c) { return part(c, 6, 2) + "=" + std::to_string(kDay.month()); };
    auto day = [&](const char* c) { return part(c, 9, 2) + "=" + std::to_string(kDay.day()); };
    const std::string employees = "SELECT count(*) FROM 员工列表 WHERE ";
    const std::string memos = "SELECT count(*) FROM 备忘录 WHERE ";
    const std::string born = "出生年月<>'1900-01-01' AND ";
    const std::string probation = "是否试用=1 AND ";
    return {
        employees + born + month("出生年月") + " AND " + day("出生年月"),
        employees + born + month("出生年月"),
        employees + year("合同终止日") + " AND " + month("合同终止日") + " AND " + day("合同终止日"),
        employees + year("合同终止日") + " AND " + month("合同终止日"),
        employees + probation + year("试用终止日") + " AND " + month("试用终止日") + " AND " + day("试用终止日"),
        employees + probation + year("试用终止日") + " AND " + month("试用终止日"),
        memos + year("日期") + " AND " + month("日期") + " AND " + day("日期"),
        memos + year("日期") + " AND " + month("日期"),
        employees + "状态='在职'",
        employees + "状态<>'在职'",
        employees + year("入本单位时间"),
        "SELECT count(*) FROM 员工离职 l,员工列表 y WHERE l.员工编号=y.编号 AND " + year("l.离职日期"),
    };
}

std::vector<int> storeCounts()
{
    std::vector<int> counts;
    for (const queries::Reminder& reminder : queries::reminders())
        counts.push_back(queries::countReminder(reminder, data::today()).value_or(-1));
    return counts;
}

std::vector<int> sqliteCounts(const std::vector<std::string>& statements)
{
    std::vector<int> counts;
    for (const std::string& sql : statements) {
        sqlite3_stmt* s = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(data::mainDb().handle(), sql.c_str(), int(sql.size()), &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            count = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        counts.push_back(count);
    }
    return counts;
}

void RemindersStore(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<int> counts = storeCounts();
        benchmark::DoNotOptimize(counts);
    }
}

void RemindersSQLite(benchmark::State& state)
{
    const std::vector<std::string> statements = sqliteReminderCounts();
    for (auto _ : state) {
        std::vector<int> counts = sqliteCounts(statements);
        benchmark::DoNotOptimize(counts);
    }
}

// Both sides must count alike, or the comparison means nothing.
bool remindersAgree()
{
    const std::vector<int> store = storeCounts();
    const std::vector<int> sqlite = sqliteCounts(sqliteReminderCounts());
    std::printf("reminder counts:");
    for (size_t i = 0; i < store.size(); ++i)
        std::printf(" %d", store[i]);
    std::printf("\n");
    if (store != sqlite) {
        std::fprintf(stderr, "the store and SQLite count differently:");
        for (size_t i = 0; i < sqlite.size(); ++i)
            std::fprintf(stderr, " %d", sqlite[i]);
        std::fprintf(stderr, "\n");
        return false;
    }
    return true;
}

void registerReminders()
{
    benchmark::RegisterBenchmark("RemindersStore", RemindersStore)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("RemindersSQLite", RemindersSQLite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

void reportReminders(const CollectingReporter& reporter)
{
    const double store = reporter.real("RemindersStore");
    const double sqlite = reporter.real("RemindersSQLite");
    if (store <= 0 || sqlite <= 0)
        return;
    std::printf("reminders: store %.1f ms, SQLite %.1f ms\n", store, sqlite);
    std::printf("ratio reminders: %.2f\n", store / sqlite);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    const auto summary = makeDemoOrganisation(dir.filePath(u"statistics"_s), kEmployees, kDay);
    if (!summary)
        return 1;
    if (!data::mainDb().open(summary->databasePath)) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(data::mainDb().lastError()));
        return 1;
    }
    data::setToday(kDay);
    if (!remindersAgree() || !registerChartCases())
        return 1;
    registerReminders();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportCharts(reporter);
    reportReminders(reporter);
    data::mainDb().close();
    return 0;
}
