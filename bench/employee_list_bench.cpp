// Loading the employee list (10,000 employees, all fifty columns) into the grid, against reading the
// same rows with SQLite directly into memory, in one run.

#include "CollectingReporter.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEmployees = 10000;
QString g_databasePath;

bool fillDatabase(data::MainDb& db)
{
    if (!db.beginTransaction())
        return false;
    for (int i = 0; i < kEmployees; ++i) {
        const QString n = QString::number(i);
        const QString sql = QStringLiteral(
            "insert into 员工列表(状态,编号,姓名,性别,民族,政治面貌,身份证,出生年月,籍贯,婚姻,学历,毕业学校,所学专业,毕业时间,"
            "员工类别,参加工作时间,入本单位时间,部门编号,部门名称,职务,执业资格,获取资格时间,职称,获取职称时间,银行名称,银行帐号,"
            "养老保险,医疗保险,失业保险,住房公积金,合同类别,合同起始日,合同终止日,是否试用,试用起始日,试用终止日,工资类别,办公电话,"
            "家庭电话,移动电话,电子邮箱,现住址,个人主页,简码,单位类别,岗位情况,任教学科,年级,学段) values("
            "'在职','E%1','员工%1','男','汉族','群众','11010119800101%2','1980-1-1','北京市东城区','已婚','本科','北京大学',"
            "'计算机','2002-7-1','正式','2002-7-1','2005-3-1','0101','文书科','科员','无','1900-1-1','工程师','2010-1-1',"
            "'中国银行','6216%1','P%1','M%1','U%1','H%1','固定期限','2005-3-1','2008-2-28',%3,'2005-3-1','2005-5-31','行政',"
            "'010-6512%2','010-8888%2','1380000%2','e%1@example.com','北京市东城区某路%1号','','YG','事业单位','在岗','数学',"
            "'高一','高中')")
                                  .arg(n, QStringLiteral("%1").arg(i % 10000, 4, 10, QChar(u'0')), i % 7 == 0 ? u"true"_qs : u"false"_qs);
        if (!db.execute(sql)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return false;
        }
    }
    return db.commit();
}

void GridLoad(benchmark::State& state)
{
    ui::Grid grid;
    grid.resize(1200, 600);
    grid.show();
    employees::setUpListColumns(grid);
    int rows = 0;
    for (auto _ : state)
        rows = employees::loadList(grid, u"where 状态='在职' order by ID"_qs, true);
    state.counters["rows"] = rows;
}

void RawRead(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(g_databasePath.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = data::mainDb().translation(employees::listSelect() + u"where 状态='在职' order by ID"_qs).sql.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        std::vector<QString> cells;
        cells.reserve(size_t(kEmployees) * 50);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, sql.constData(), -1, &s, nullptr);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 50; ++c)
                cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                  sqlite3_column_bytes(s, c)));
            ++rows;
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(cells);
    }
    sqlite3_close_v2(raw);
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(GridLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const data::ProgramDirectory home(dir.path());
    if (!home.layOut() || !data::mainDb().open(home.databasePath()) || !fillDatabase(data::mainDb())) {
        std::fprintf(stderr, "cannot prepare the database\n");
        return 1;
    }
    data::WorkstationSettings::setCurrentPath(home.settingsPath());
    g_databasePath = home.databasePath();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double gridMs = reporter.real("GridLoad");
    const double rawMs = reporter.real("RawRead");
    if (rawMs > 0)
        std::printf("ratio list load: %.2f (grid %.1f ms, SQLite %.1f ms, %d employees)\n", gridMs / rawMs,
                    gridMs, rawMs, kEmployees);
    data::mainDb().close();
    return 0;
}
