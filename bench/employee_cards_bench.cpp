// Filling and laying out the employee cards of a large list, against reading the same rows (the
// employee, his work history and certificates) without building the cards, in one run.

#include "CollectingReporter.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeSelection.h"
#include "platform/print/Sheet.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Each employee also gets one work-history row and one certificate row.
constexpr int kEmployees = 1000;
QString g_root;

// Inserts every row in one transaction and returns false at the first failed insert, without
// committing.
bool fillDatabase(data::MainDb& db)
{
    if (!db.beginTransaction())
        return false;
    for (int i = 0; i < kEmployees; ++i) {
        const QString n = QString::number(i);
        // The number E<n> links the three tables through 员工编号.
        if (!db.execute(u"insert into 员工列表(状态,编号,姓名,性别,身份证,出生年月,部门名称,职务,现住址) values('在职','E" + n
                        + u"','员工" + n + u"','男','110101198001011234','1980-1-1','文书科','科员','北京市东城区某路" + n
                        + u"号')")
            || !db.execute(u"insert into 工作经历(员工编号,开始时间,结束时间,所在单位,岗位职称,担任职务) values('E" + n
                           + u"','1998-9-1','2002-7-1','北京大学','数学','毕业')")
            || !db.execute(u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期) values('E" + n
                           + u"','护照','P" + n + u"','公安部','2018-3-1','2028-3-1')"))
            return false;
    }
    return db.commit();
}

// The cards filled into the table and paginated, as the print preview would need them.
void CardsFilled(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        // A new sheet each iteration, so pages from earlier passes do not pile up.
        print::Sheet sheet;
        // A default selection, so the cards cover every employee in the list.
        employees::fillEmployeeCards(sheet, employees::EmployeeSelection{}, g_root);
        pages = int(sheet.paginate(sheet.printableWidth(), sheet.printableHeight()).size());
    }
    state.counters["pages"] = pages;
}

// The same rows read through the session, one employee after the other.
void RowsRead(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        // The baseline: one query for the list plus two per employee, which is 2,001 queries per
        // iteration at 1,000 employees.
        data::RecordSet rs = data::mainDb().query(u"select 编号,姓名 from 员工列表 order by ID"_qs);
        rows = 0;
        for (rs.first(); !rs.atEnd(); rs.next()) {
            const QString number = rs.field(1).toText();
            for (const QString& table : {u"工作经历"_qs, u"证件资料"_qs}) {
                data::RecordSet records = data::mainDb().query(u"select * from " + table + u" where 员工编号='" + number + u"'");
                for (records.first(); !records.atEnd(); records.next())
                    benchmark::DoNotOptimize(records.field(2).toText());
            }
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(CardsFilled)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RowsRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    // Set before QApplication starts, so the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const data::ProgramDirectory home(dir.path());
    // The directory is laid out before the database inside it is opened and filled.
    if (!home.layOut() || !data::mainDb().open(home.databasePath()) || !fillDatabase(data::mainDb())) {
        std::fprintf(stderr, "cannot prepare the database\n");
        return 1;
    }
    g_root = home.root();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cardsMs = reporter.real("CardsFilled");
    const double rowsMs = reporter.real("RowsRead");
    // Skipped when the baseline has no time, since real() returns 0 for a benchmark that did not
    // run.
    if (rowsMs > 0)
        std::printf("ratio cards: %.2f (cards %.1f ms, rows %.1f ms, %d employees)\n", cardsMs / rowsMs,
                    cardsMs, rowsMs, kEmployees);
    data::mainDb().close();
    return 0;
}
