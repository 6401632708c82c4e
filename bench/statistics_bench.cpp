// The statistics of the staff on the demo organisation of 100,000 employees, each measured against
// the same statements run directly on SQLite in the same run.
// Chart statistics: the thirteen groupings of "图形统计" (one grouped statement each) through the
// queries' store, against SQLite running the store's statements as translated, reading the same
// values: "ratio charts: R".

#include "CollectingReporter.h"

#include "DemoOrganisation.h"
#include "data/Clock.h"
#include "data/MainDb.h"
#include "queries/ChartStatistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmployees = 100000;
const QDate kToday(2026, 6, 30);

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const auto summary = makeDemoOrganisation(dir.filePath(u"home"_s), kEmployees, kToday);
    if (!summary || !data::mainDb().open(summary->databasePath))
        return 1;
    data::setToday(kToday);
    if (!registerChartCases())
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportCharts(reporter);
    data::mainDb().close();
    return 0;
}
