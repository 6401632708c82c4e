// The two yearly payroll reports for the demo organisation of 10,000 employees with twelve months of
// pay: the department yearly report and the employee yearly report of every employee, through the
// program's own functions on MainDb, against the same grouped statements written in SQLite's dialect
// and stepped through on a connection of their own. After the run: "ratio payroll reports: X".

#include "CollectingReporter.h"

#include "DemoOrganisation.h"
#include "data/MainDb.h"
#include "employees/DepartmentEmployees.h"
#include "payroll/PayrollReports.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmployees = 10000;
constexpr int kYear = 2026;
QString g_database;
QList<payroll::ChosenEmployee> g_everyone;

// Twelve months of 员工工资 for every employee, written straight into the file before the session
// opens it: net pay with cents, so that the rounding before the cut has work to do.
bool fillTwelveMonths(const QString& database)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    QString sql = u"BEGIN;"_s;
    for (int month = 1; month <= 12; ++month)
        sql += u"INSERT INTO 员工工资(月份,编号,姓名,部门,a01,实发工资) SELECT '"_s
            + QDate(kYear, month, 1).toString(Qt::ISODate)
            + u"',编号,姓名,部门编号||'>>'||部门名称,3000.10,2000.05+(ID%997)*1.13+"_s + QString::number(month)
            + u" FROM 员工列表;"_s;
    sql += u"COMMIT;"_s;
    char* message = nullptr;
    const bool ok = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "cannot fill the months: %s\n", message ? message : "?");
    sqlite3_free(message);
    sqlite3_close_v2(raw);
    return ok;
}

void ThroughProgram(benchmark::State& state)
{
    qint64 total = 0;
    for (auto _ : state) {
        const payroll::DepartmentYearlyReport departments = payroll::departmentYearlyReport(kYear);
        const payroll::EmployeeYearlyReport employees = payroll::employeeYearlyReport(g_everyone, kYear);
        if (!departments.ok || !employees.ok) {
            state.SkipWithError("a report failed");
            return;
        }
        total = departments.totals.total + employees.totals.total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = g_everyone.size();
}

// The statements the reports run, in SQLite's dialect.
QStringList directStatements()
{
    QStringList numbers;
    for (const payroll::ChosenEmployee& employee : g_everyone)
        numbers << u'\'' + QString(employee.number).replace(u'\'', u"''"_s) + u'\'';
    return {u"SELECT 部门,月份,sum(实发工资) FROM 员工工资 GROUP BY 部门,月份 ORDER BY 部门,月份"_s,
            u"SELECT 编号,月份,sum(实发工资) FROM 员工工资 WHERE 月份 BETWEEN '"_s + QString::number(kYear)
                + u"-01-01' AND '"_s + QString::number(kYear) + u"-12-01' AND 编号 IN ("_s + numbers.join(u',')
                + u") GROUP BY 编号,月份"_s};
}

void DirectSqlite(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const QStringList statements = directStatements();
    for (auto _ : state) {
        double sum = 0;
        for (const QString& statement : statements) {
            const QByteArray text = statement.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(raw));
                sqlite3_close_v2(raw);
                return;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
                sum += sqlite3_column_double(stmt, 2);
            }
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close_v2(raw);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const auto summary = makeDemoOrganisation(dir.filePath(u"payroll-reports"_s), kEmployees);
    if (!summary || !fillTwelveMonths(summary->databasePath))
        return 1;
    g_database = summary->databasePath;
    if (!data::mainDb().open(g_database)) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(data::mainDb().lastError()));
        return 1;
    }
    g_everyone = employees::employeesOfDepartment(u"0"_s);
    benchmark::RegisterBenchmark("ThroughProgram", ThroughProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("DirectSqlite", DirectSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.real("ThroughProgram");
    const double direct = reporter.real("DirectSqlite");
    if (direct > 0)
        std::printf("ratio payroll reports: %.2f (program %.1f ms, direct SQLite %.1f ms, %lld employees)\n",
                    ours / direct, ours, direct, static_cast<long long>(g_everyone.size()));
    data::mainDb().close();
    return 0;
}
