// Loading an employee list of 10,000 rows × 50 columns of text into a ui::Grid (bulk update, then
// the view shown and laid out once, offscreen) against filling a plain std::vector<QString> with
// the same cells. Both copy from one pool of texts made before timing, so the ratio is the grid's
// own cost. After the run: "ratio grid load: X" and the load time.

#include "CollectingReporter.h"

#include "ui/Grid.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 50;

const std::vector<QString>& texts()
{
    static const std::vector<QString> pool = [] {
        std::vector<QString> t;
        t.reserve(size_t(kRows) * kColumns);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                t.push_back(c == 1 ? QStringLiteral("员工%1").arg(r) : QStringLiteral("%1-%2").arg(r).arg(c));
        return t;
    }();
    return pool;
}

void gridLoad(benchmark::State& state)
{
    const std::vector<QString>& cells = texts();
    for (auto _ : state) {
        auto owner = std::make_unique<ui::Grid>();
        ui::Grid& grid = *owner;
        grid.resize(1024, 768);
        grid.setColumnCount(kColumns);
        grid.beginUpdate();
        grid.setRowCount(1 + kRows);
        size_t i = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                grid.setText(r, c, cells[i++]);
        grid.endUpdate();
        grid.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.view()->model()->index(kRows, kColumns - 1).data());
        state.PauseTiming();   // tearing the widget down is not loading
        owner.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void vectorLoad(benchmark::State& state)
{
    const std::vector<QString>& cells = texts();
    for (auto _ : state) {
        std::vector<QString> table(size_t(kRows + 1) * kColumns);
        size_t i = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                table[size_t(r) * kColumns + size_t(c)] = cells[i++];
        benchmark::DoNotOptimize(table.data());
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

// Keeps the console output and remembers each benchmark's mean real time per iteration.

}  // namespace

BENCHMARK(gridLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    texts();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double grid = reporter.real("gridLoad");
    const double vector = reporter.real("vectorLoad");
    if (grid > 0 && vector > 0) {
        std::printf("grid load: %.1f ms, vector load: %.1f ms\n", grid, vector);
        std::printf("ratio grid load: %.2f\n", grid / vector);
    }
    return 0;
}
