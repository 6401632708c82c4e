// Showing the employee list (all fifty columns, status 在职) of the demo organisation at 10,000 and
// 100,000 employees: the list's own load until its first screen of rows is painted, against reading
// every row of the same result with SQLite directly into memory, and against reading one screen of
// rows that way. After the run, per size: "ratio employee list N: X" and "first screen N: T ms".

#include "CollectingReporter.h"

#include "DemoOrganisation.h"
#include "data/MainDb.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const int kSizes[] = {10000, 100000};
constexpr int kScreenRows = 30;   // rows a 600-pixel grid shows
const QString kWhere = u"where 状态='在职' order by ID"_s;

std::map<int, QString> g_databases;   // employees → database file

// Makes the session work on the organisation of this size.
bool useOrganisation(int employees)
{
    const QString path = g_databases.at(employees);
    if (data::mainDb().isOpen() && data::mainDb().path() == path)
        return true;
    data::mainDb().close();
    return data::mainDb().open(path);
}

void ListShown(benchmark::State& state, int employees)
{
    if (!useOrganisation(employees)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    ui::Grid grid;
    grid.resize(1200, 600);
    grid.show();
    employees::setUpListColumns(grid);
    int rows = 0;
    for (auto _ : state) {
        rows = employees::loadList(grid, kWhere, true);
        // Painting asks the grid for the rows it shows.
        benchmark::DoNotOptimize(grid.grab());
    }
    state.counters["rows"] = rows;
}

int rawRead(const QString& database, const QByteArray& sql, int columns)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::vector<QString> cells;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, sql.constData(), -1, &s, nullptr);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                              sqlite3_column_bytes(s, c)));
        ++rows;
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(raw);
    benchmark::DoNotOptimize(cells);
    return rows;
}

void RawRead(benchmark::State& state, int employees, int limit)
{
    if (!useOrganisation(employees)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    QString jet = employees::listSelect() + kWhere;
    QByteArray sql = data::mainDb().translation(jet).sql.toUtf8();
    if (limit > 0)
        sql += " LIMIT " + QByteArray::number(limit);
    int rows = 0;
    for (auto _ : state)
        rows = rawRead(g_databases.at(employees), sql, 50);
    state.counters["rows"] = rows;
}

std::string name(const char* what, int employees)
{
    return std::string(what) + std::to_string(employees);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    for (int employees : kSizes) {
        const QString home = dir.filePath(QString::number(employees));
        const auto summary = makeDemoOrganisation(home, employees);
        if (!summary)
            return 1;
        g_databases[employees] = summary->databasePath;
        if (employees == kSizes[0])
            data::WorkstationSettings::setCurrentPath(QDir(home).filePath(u"系统设置.ini"_s));
        benchmark::RegisterBenchmark(name("ListShown", employees).c_str(), ListShown, employees)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(name("RawRead", employees).c_str(), RawRead, employees, 0)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(name("RawScreen", employees).c_str(), RawRead, employees, kScreenRows)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int employees : kSizes) {
        const double listMs = reporter.real(name("ListShown", employees));
        const double rawMs = reporter.real(name("RawRead", employees));
        const double screenMs = reporter.real(name("RawScreen", employees));
        if (rawMs > 0)
            std::printf("ratio employee list %d: %.2f (list shown %.1f ms, SQLite %.1f ms)\n", employees,
                        listMs / rawMs, listMs, rawMs);
        if (screenMs > 0)
            std::printf("first screen %d: %.1f ms (%.1f x SQLite reading %d rows, %.2f ms)\n", employees, listMs,
                        listMs / screenMs, kScreenRows, screenMs);
    }
    data::mainDb().close();
    return 0;
}
