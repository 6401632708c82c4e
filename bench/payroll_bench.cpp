// A month's payroll for the demo organisation of 10,000 employees: generation and 20 formulas through
// the payroll code on MainDb, against the same statements written by hand in SQLite's dialect and run
// on a connection of their own. After the run: "ratio payroll: X".

#include "CollectingReporter.h"

#include "DemoOrganisation.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "payroll/PayrollRun.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmployees = 10000;
// Must be the same month as the '2026-06-01' literal in handWritten, so both benchmarks write the
// same rows.
const QDate kMonth(2026, 6, 1);
// Set in main; HandWrittenSqlite opens its own connection to this file, beside the open mainDb
// session.
QString g_database;

// Twenty formulas in the order they run: subtotals, a tax with brackets on a condition, net pay.
// Each is given in the program's dialect and by hand in SQLite's.
struct BenchFormula {
    QString field;
    // The expression as stored in 项目计算 for the payroll code to evaluate.
    QString jet;
    // The same formula in SQLite. a01/22 becomes a01/22.0 because SQLite divides integers without
    // a fraction (3000/22 gives 136, 3000/22.0 gives 136.36). The condition is bracketed so the
    // appended AND 月份 binds to the whole or.
    QString sqlite;
};

// Built once on first call; list order is run order, and later fields read earlier ones, e.g. a18
// sums a14 and a15.
const QList<BenchFormula>& formulas()
{
    static const QList<BenchFormula> list = {
        {u"a14"_s, u"a01*0.1"_s, u"a01*0.1"_s},
        {u"a15"_s, u"a02+a03"_s, u"a02+a03"_s},
        {u"a16"_s, u"a05*2"_s, u"a05*2"_s},
        {u"a17"_s, u"a06+a07+a08+a09"_s, u"a06+a07+a08+a09"_s},
        {u"a18"_s, u"a14+a15"_s, u"a14+a15"_s},
        {u"a19"_s, u"a16+a17"_s, u"a16+a17"_s},
        {u"a20"_s, u"a01/22"_s, u"a01/22.0"_s},
        {u"a21"_s, u"a20*a11"_s, u"a20*a11"_s},
        {u"a22"_s, u"100 where 员工类别='工人' or 员工类别='干部'"_s, u"100 where (员工类别='工人' or 员工类别='干部')"_s},
        {u"a23"_s, u"IIf(a01>3000,a01*0.05,0)"_s, u"CASE WHEN a01>3000 THEN a01*0.05 ELSE 0 END"_s},
        {u"a24"_s, u"a01+a02+a03+a05"_s, u"a01+a02+a03+a05"_s},
        {u"a25"_s, u"a24-a31"_s, u"a24-a31"_s},
        {u"a26"_s, u"a06+a07"_s, u"a06+a07"_s},
        {u"a27"_s, u"a08+a09"_s, u"a08+a09"_s},
        {u"a28"_s, u"a26+a27"_s, u"a26+a27"_s},
        {u"a29"_s, u"a18+a19+a21"_s, u"a18+a19+a21"_s},
        {u"a30"_s, u"a24+a28+a29"_s, u"a24+a28+a29"_s},
        {u"a39"_s, u"a31+a32+a33+a34"_s, u"a31+a32+a33+a34"_s},
        {u"a35"_s, u"IIf(a30-a39>1600,(a30-a39-1600)*0.1,0)"_s,
         u"CASE WHEN a30-a39>1600 THEN (a30-a39-1600)*0.1 ELSE 0 END"_s},
        {u"实发工资"_s, u"a30-a39-a35"_s, u"a30-a39-a35"_s},
    };
    return list;
}

bool prepareOrganisation(QString* error)
{
    data::MainDb& db = data::mainDb();
    // One template per 工资类别 the organisation uses; 固定工资 rows come with the demo employees.
    data::RecordSet classes = db.query(u"select distinct 工资类别 from 员工列表"_s);
    QStringList names;
    for (; classes.isValid() && !classes.atEnd(); classes.next())
        names << classes.field(1).toText();
    for (int i = 0; i < names.size(); ++i) {
        // Each class gets one template. a02 grows by 100 per class in the order read (300, 400,
        // 500…), and the other four template columns are fixed.
        if (!db.execute(u"insert into 工资模板(名称,a02,a06,a07,a08,a09) values(?,?,80,60,50,200)"_s,
                        QVariantList{names[i], 300 + 100 * i})) {
            *error = db.lastError();
            return false;
        }
    }
    // Emptying 项目计算 first leaves only these twenty formulas.
    if (!db.execute(u"delete from 项目计算"_s)) {
        *error = db.lastError();
        return false;
    }
    // 序号 runs 100, 200, … 2000, following the list order.
    int order = 100;
    for (const BenchFormula& formula : formulas()) {
        if (!db.execute(u"insert into 项目计算(序号,字段名,表达式) values(?,?,?)"_s,
                        QVariantList{order, formula.field, formula.jet})) {
            *error = db.lastError();
            return false;
        }
        order += 100;
    }
    return true;
}

void ThroughMainDb(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        // The callback answers true to every date it is given.
        const payroll::Generation generation = payroll::generatePayroll(kMonth, [](const QDate&) { return true; });
        // Any step other than Generated ends the benchmark as skipped.
        if (generation.step != payroll::Generation::Step::Generated) {
            state.SkipWithError("generation failed");
            return;
        }
        rows = generation.rows;
    }
    state.counters["rows"] = rows;
}

// The statements of one generation and calculation, by hand.
QStringList handWritten()
{
    const QString month = u"'2026-06-01'"_s;
    // Slots read from 固定工资 (alias g); the next list comes from 工资模板 (alias m). Both lists give the
    // column order and the value order built below.
    QStringList fixed{u"a01"_s, u"a03"_s, u"a04"_s, u"a05"_s, u"a31"_s, u"a32"_s, u"a33"_s, u"a34"_s};
    QStringList templated{u"a02"_s, u"a06"_s, u"a07"_s, u"a08"_s, u"a09"_s};
    // Deleting the month first makes each iteration start with no rows for that month.
    QStringList statements{u"BEGIN"_s, u"DELETE FROM 员工工资 WHERE 月份="_s + month};
    QStringList values;
    for (const QString& slot : fixed)
        values << u"g."_s + slot;
    for (const QString& slot : templated)
        values << u"m."_s + slot;
    // Each 在职 employee gets one row, using the 固定工资 and 工资模板 rows with the highest ID for that
    // employee and class, with the department written as code>>name.
    statements << u"INSERT INTO 员工工资(月份,编号,姓名,性别,部门,职务,职称,身份证,银行帐号,员工类别,工资类别,"_s
                      + fixed.join(u',') + u',' + templated.join(u',') + u") SELECT "_s + month
                      + u",y.编号,y.姓名,y.性别,y.部门编号||'>>'||y.部门名称,y.职务,y.职称,y.身份证,y.银行帐号,"_s
                        u"y.员工类别,y.工资类别,"_s
                      + values.join(u',')
                      + u" FROM 员工列表 y,固定工资 g,工资模板 m WHERE y.编号=g.员工编号 AND y.工资类别=m.名称"_s
                        u" AND y.状态='在职' AND g.ID=(SELECT max(ID) FROM 固定工资 f WHERE f.员工编号=y.编号)"_s
                        u" AND m.ID=(SELECT max(ID) FROM 工资模板 t WHERE t.名称=y.工资类别) ORDER BY y.ID"_s;
    // Generation and calculation are committed in two separate transactions.
    statements << u"COMMIT"_s << u"BEGIN"_s;
    for (const BenchFormula& formula : formulas()) {
        QString value = formula.sqlite;
        QString where = u" WHERE 月份="_s + month;
        const int condition = value.indexOf(u" where "_s);
        if (condition >= 0) {
            where = u" WHERE "_s + value.mid(condition + 7) + u" AND 月份="_s + month;
            value = value.left(condition);
        }
        // Each result is rounded to two places and a NULL becomes 0, e.g. a20 for a01 3000 stores
        // 136.36.
        statements << u"UPDATE 员工工资 SET "_s + formula.field + u"=coalesce(round("_s + value + u",2),0)"_s + where;
    }
    statements << u"COMMIT"_s;
    return statements;
}

void HandWrittenSqlite(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // Built before the loop so the string work is not timed.
    const QStringList statements = handWritten();
    for (auto _ : state) {
        for (const QString& statement : statements) {
            char* message = nullptr;
            if (sqlite3_exec(raw, statement.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
                state.SkipWithError(message ? message : "statement failed");
                sqlite3_free(message);
                // A failure can leave a transaction open, so it is rolled back before the
                // connection closes.
                sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close_v2(raw);
                return;
            }
        }
    }
    // sqlite3_changes reports the last INSERT, UPDATE or DELETE, here the 实发工资 update of the final
    // iteration.
    state.counters["rows"] = double(sqlite3_changes(raw));
    sqlite3_close_v2(raw);
}

}  // namespace

int main(int argc, char** argv)
{
    // No widgets are needed, so a QCoreApplication is enough.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const auto summary = makeDemoOrganisation(dir.filePath(u"payroll"_s), kEmployees);
    if (!summary)
        return 1;
    g_database = summary->databasePath;
    QString error;
    // prepareOrganisation runs on the session opened just before it.
    if (!data::mainDb().open(g_database) || !prepareOrganisation(&error)) {
        std::fprintf(stderr, "cannot prepare the payroll: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::RegisterBenchmark("ThroughMainDb", ThroughMainDb)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("HandWrittenSqlite", HandWrittenSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.real("ThroughMainDb");
    const double hand = reporter.real("HandWrittenSqlite");
    // Printed only when the hand-written time is positive, which avoids dividing by zero after a
    // skip.
    if (hand > 0)
        std::printf("ratio payroll: %.2f (program %.1f ms, hand-written SQLite %.1f ms)\n", ours / hand, ours, hand);
    // Closed before dir removes the temporary folder.
    data::mainDb().close();
    return 0;
}
