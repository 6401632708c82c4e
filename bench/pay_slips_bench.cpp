// Pay slips for 10,000 employees against the pay sheet of the same rows: both built from one hub
// grid by the payroll's own printing code. Slips repeat seven rows per employee, so they must stay
// a small multiple of the sheet in time and in memory. After the run: "ratio pay slips: X".

#include "CollectingReporter.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "payroll/PaySheet.h"
#include "payroll/SalaryGrid.h"
#include "platform/print/Sheet.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Rows that fillMonth generates, and the count main requires loadMonthlySalaryGrid to return
// before any benchmark runs.
constexpr int kEmployees = 10000;
// Has to match the '2026-06-01' literal that fillMonth writes.
const QDate kMonth(2026, 6, 1);
QString g_root;
// Set in main after the month loads and cleared before that grid is destroyed; the benchmarks
// reach the grid only through it.
ui::Grid* g_grid = nullptr;

// The month's rows written straight into the file before the program opens it.
bool fillMonth(const QString& database)
{
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE the file must already exist, which layOut in main provides.
    if (sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    // The recursive CTE counts i from 1 to kEmployees, and each i becomes one row: i=7 gives 编号
    // 'E00007', 部门 '07>>部门7' (thirty departments in a cycle) and a01 3007.
    const QString sql = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "_s
                        u"INSERT INTO 员工工资(月份,编号,姓名,性别,部门,银行帐号,员工类别,工资类别,"_s
                        u"a01,a02,a03,a04,a05,a06,a07,a08,a09,a10,a11,a12,a13,a31,a32,a33,a34,a35,a36,a37,a38,实发工资) "_s
                        u"SELECT '2026-06-01',printf('E%05d',i),'员工'||i,'男',printf('%02d',i%30)||'>>部门'||(i%30),"_s
                        u"'6222'||i,'工人','一类',3000+i%500,800,600,'二档',120,300,200,100,400,i%900,i%300,100,50,"_s
                        u"240,60,15,360,i%200,0,0,0,5000 FROM n"_s.arg(kEmployees);
    const bool ok = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(raw);
    return ok;
}

// Resident memory in MB, from /proc.
double residentMb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    // The second statm field counts resident pages: 25,600 pages of 4,096 bytes give 100 MB. A
    // failed read gives 0.
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

template <typename Build>
void measure(benchmark::State& state, Build build)
{
    const payroll::PaySheetSettings settings;
    double grown = 0;
    int rows = 0;
    for (auto _ : state) {
        const double before = residentMb();
        std::unique_ptr<print::Sheet> sheet = build(settings);
        if (!sheet) {
            state.SkipWithError("no sheet");
            return;
        }
        // Keeps the largest rise over all iterations, taken while the sheet is still alive.
        grown = std::max(grown, residentMb() - before);
        rows = sheet->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["MB"] = grown;
}

void PaySlips(benchmark::State& state)
{
    // buildPaySlips takes no month; both builders read the grid main loaded for kMonth.
    measure(state, [](const payroll::PaySheetSettings& s) { return payroll::buildPaySlips(*g_grid, s, g_root); });
}

void PaySheet(benchmark::State& state)
{
    measure(state, [](const payroll::PaySheetSettings& s) { return payroll::buildPaySheet(*g_grid, kMonth, s, g_root); });
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is created, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_root = dir.filePath(u"slips"_s);
    const data::ProgramDirectory home(g_root);
    QString error;
    // Order matters: layOut creates the database file, fillMonth fills it through its own
    // connection, then mainDb opens it. error is passed only to layOut.
    if (!home.layOut(&error) || !fillMonth(home.databasePath()) || !data::mainDb().open(home.databasePath())) {
        std::fprintf(stderr, "cannot prepare the month: %s\n", qPrintable(error));
        return 1;
    }
    ui::Grid grid;
    g_grid = &grid;
    payroll::buildSalaryGridHeader(grid);
    if (payroll::loadMonthlySalaryGrid(grid, kMonth) != kEmployees) {
        std::fprintf(stderr, "the month did not load\n");
        return 1;
    }
    benchmark::RegisterBenchmark("PaySlips", PaySlips)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("PaySheet", PaySheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double slips = reporter.real("PaySlips");
    const double sheet = reporter.real("PaySheet");
    // The ratio is skipped when the sheet time is not positive, which avoids dividing by zero.
    if (sheet > 0)
        std::printf("ratio pay slips: %.2f (pay slips %.1f ms, pay sheet %.1f ms, %d employees)\n", slips / sheet, slips,
                    sheet, kEmployees);
    g_grid = nullptr;
    // Closed before dir's destructor deletes the folder holding the database.
    data::mainDb().close();
    return 0;
}
