// Showing the employee list (all fifty columns) of the demo organisation at 10,000 and 100,000
// employees, until the grid holds the texts of its first screen of rows, for four selections: the staff (状态 在职),
// the biggest top-level department, the commonest first letter of the short codes, and everybody by
// name in pinyin order. Each is measured against the least the first screen needs: SQLite reading
// the IDs of the result in order with its own statement, and then one screen of rows by those IDs.
// After the run, per size and selection "first screen N <case>: list … ms, SQLite … ms, ratio R",
// and per size the worst as "ratio list first screen N: R".
// The custom query at 100,000 employees: three condition rows (性别, 出生年月, a 学历 prefix) with a
// sort by 部门编号, from the rows to the IDs of the result as the list reads them, against SQLite
// reading the same IDs with the same statement written by hand: "ratio custom query: R".

#include "CollectingReporter.h"

#include "DemoOrganisation.h"
#include "data/MainDb.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListStore.h"
#include "employees/EmployeeSelection.h"
#include "queries/QueryConditions.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const int kSizes[] = {10000, 100000};
constexpr int kScreenRows = 40;   // more than the rows a 600-pixel grid shows

std::map<int, QString> g_databases;   // employees → database file

// One way of listing: the list's selection, and SQLite's own statement for the IDs of its result in
// order (on the program's connection, whose pinyin sort key function it uses).
struct Case {
    const char* name;
    employees::EmployeeSelection selection;
    QByteArray idsSql;
};
std::map<int, std::vector<Case>> g_cases;   // employees → cases

// Makes the session work on the organisation of this size.
bool useOrganisation(int employees)
{
    const QString path = g_databases.at(employees);
    if (data::mainDb().isOpen() && data::mainDb().path() == path)
        return true;
    data::mainDb().close();
    return data::mainDb().open(path);
}

QString firstText(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(data::mainDb().handle(), sql, -1, &s, nullptr);
    QString text;
    if (sqlite3_step(s) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return text;
}

// The four cases on the organisation now open.
std::vector<Case> makeCases()
{
    std::vector<Case> cases;
    employees::EmployeeSelection staff;
    staff.status = u"在职"_s;
    cases.push_back({"staff", staff, "SELECT ID FROM 员工列表 WHERE 状态='在职' ORDER BY ID"});

    const QString department = firstText("SELECT substr(部门编号,1,2) AS c FROM 员工列表 GROUP BY c ORDER BY count(*) DESC");
    employees::EmployeeSelection inDepartment = staff;
    inDepartment.departmentCode = department;
    cases.push_back({"department", inDepartment,
                     "SELECT ID FROM 员工列表 WHERE 状态='在职' AND 部门编号 LIKE '" + department.toUtf8()
                         + "%' ORDER BY ID"});

    const QString letter = firstText("SELECT substr(简码,1,1) AS c FROM 员工列表 GROUP BY c ORDER BY count(*) DESC");
    employees::EmployeeSelection search;
    search.searchPrefix = letter;
    cases.push_back({"search", search,
                     "SELECT ID FROM 员工列表 WHERE 简码 LIKE '" + letter.toUtf8() + "%' OR 姓名 LIKE '" + letter.toUtf8()
                         + "%' ORDER BY ID"});

    employees::EmployeeSelection byName;
    byName.sortBy(u"姓名"_s, true);
    cases.push_back({"pinyin sort", byName, "SELECT ID FROM 员工列表 ORDER BY zh_sort_key(姓名), ID"});
    return cases;
}

void ListShown(benchmark::State& state, int employees, size_t which)
{
    if (!useOrganisation(employees)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const Case& c = g_cases.at(employees)[which];
    ui::Grid grid;
    grid.resize(1200, 600);
    grid.show();
    employees::setUpListColumns(grid);
    int rows = 0;
    for (auto _ : state) {
        rows = employees::loadList(grid, c.selection);
        // What painting asks of the grid: the texts of the rows the first screen shows. The pixels
        // themselves are left out on both sides.
        const int shown = std::min(kScreenRows, rows);
        for (int row = 1; row <= shown; ++row)
            for (int column = 0; column < 50; ++column)
                benchmark::DoNotOptimize(grid.text(row, column));
    }
    state.counters["rows"] = rows;
}

// The IDs in order, then the fifty fields of the first screen's rows, as texts.
int sqliteFirstScreen(sqlite3* db, const QByteArray& idsSql, const QByteArray& rowsSql)
{
    std::vector<qint64> ids;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, idsSql.constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);

    std::vector<QString> cells;
    sqlite3_prepare_v2(db, rowsSql.constData(), -1, &s, nullptr);
    const int screen = std::min<int>(kScreenRows, int(ids.size()));
    for (int i = 0; i < screen; ++i)
        sqlite3_bind_int64(s, i + 1, ids[size_t(i)]);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < 50; ++c)
            cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                              sqlite3_column_bytes(s, c)));
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(cells);
    return int(ids.size());
}

void SqliteScreen(benchmark::State& state, int employees, size_t which)
{
    if (!useOrganisation(employees)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const Case& c = g_cases.at(employees)[which];
    QByteArray params;
    for (int i = 0; i < kScreenRows; ++i)
        params += i ? ",?" : "?";
    const QByteArray rowsSql =
        data::mainDb().translation(employees::listSelect() + u"where ID in (" + QString::fromLatin1(params) + u')')
            .sql.toUtf8();
    int rows = 0;
    for (auto _ : state)
        rows = sqliteFirstScreen(data::mainDb().handle(), c.idsSql, rowsSql);
    state.counters["rows"] = rows;
}

constexpr int kCustomQueryEmployees = 100000;

const QList<queries::ConditionRow> kCustomQuery = {
    {u"性别"_s, u"等于"_s, u"女"_s, u"并且"_s},
    {u"出生年月"_s, u"大于"_s, u"1980-1-1"_s, u"并且"_s},
    {u"学历"_s, u"近似于"_s, u"大学"_s, {}},
};
const char kCustomQuerySql[] = "SELECT ID FROM 员工列表 WHERE (性别='女') AND (出生年月>'1980-01-01' AND 出生年月<>'1900-01-01') AND "
                               "(学历 LIKE '大学%') ORDER BY zh_sort_key(部门编号), ID";

// The window's path: the rows made into the list's selection, sorted, and the IDs the list reads;
// 0 when a step failed.
size_t customQueryIds()
{
    auto selection = queries::conditionSelection(kCustomQuery);
    if (!selection || !selection->setSort({{u"部门编号"_s, true}}))
        return 0;
    const auto ids = employees::readListIds(*selection);
    return ids ? ids->size() : 0;
}

size_t sqliteCustomQueryIds()
{
    std::vector<qint64> ids;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(data::mainDb().handle(), kCustomQuerySql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return ids.size();
}

// Each side reads once before it is timed, so that neither pays for the file coming into memory.
void CustomQueryCase(benchmark::State& state, size_t (*read)())
{
    if (!useOrganisation(kCustomQueryEmployees)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    size_t rows = read();
    if (rows == 0) {
        state.SkipWithError("the query found nobody or failed");
        return;
    }
    for (auto _ : state)
        rows = read();
    state.counters["rows"] = double(rows);
}

std::string name(const char* what, int employees, const char* which)
{
    return std::string(what) + std::to_string(employees) + "/" + which;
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
        if (!useOrganisation(employees))
            return 1;
        g_cases[employees] = makeCases();
        for (size_t which = 0; which < g_cases[employees].size(); ++which) {
            const char* caseName = g_cases[employees][which].name;
            benchmark::RegisterBenchmark(name("ListShown", employees, caseName).c_str(), ListShown, employees, which)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
            benchmark::RegisterBenchmark(name("SQLite", employees, caseName).c_str(), SqliteScreen, employees, which)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    benchmark::RegisterBenchmark("CustomQuery", CustomQueryCase, customQueryIds)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark("SQLiteCustomQuery", CustomQueryCase, sqliteCustomQueryIds)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int employees : kSizes) {
        double worst = 0;
        for (const Case& c : g_cases[employees]) {
            const double listMs = reporter.real(name("ListShown", employees, c.name));
            const double sqliteMs = reporter.real(name("SQLite", employees, c.name));
            if (listMs <= 0 || sqliteMs <= 0)
                continue;
            worst = std::max(worst, listMs / sqliteMs);
            std::printf("first screen %d %s: list %.1f ms, SQLite %.1f ms, ratio %.2f\n", employees, c.name, listMs,
                        sqliteMs, listMs / sqliteMs);
        }
        if (worst > 0)
            std::printf("ratio list first screen %d: %.2f\n", employees, worst);
    }
    const double queryMs = reporter.real("CustomQuery");
    const double sqliteQueryMs = reporter.real("SQLiteCustomQuery");
    if (queryMs > 0 && sqliteQueryMs > 0) {
        std::printf("custom query %d: list %.1f ms, SQLite %.1f ms\n", kCustomQueryEmployees, queryMs, sqliteQueryMs);
        std::printf("ratio custom query: %.2f\n", queryMs / sqliteQueryMs);
    }
    data::mainDb().close();
    return 0;
}
