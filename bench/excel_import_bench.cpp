// The employee import of a workbook of 10,000 rows: exchange::importEmployees (the sheet staged and
// copied by one INSERT … SELECT, then checked, given its 固定工资 rows, short codes and log entry, all
// in one transaction) against reading the same workbook with office::WorkbookReader alone, in the same
// run. Each import starts from the same empty register, copied in before the timing starts.
// A third run times the bare copy (the staged INSERT … SELECT alone, no checks, 固定工资, short codes
// or log): the floor under the import. The pinyin readings behind the short codes are loaded once per
// program run, before the timing here.
// After the run: "ratio excel import: R".

#include "CollectingReporter.h"

#include "data/AppSession.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "employees/ShortCode.h"
#include "exchange/EmployeeImport.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/WorkbookWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 10000;
QString g_workbook;
QString g_empty;      // a fresh register, copied over the live one before each import
QString g_database;

const char16_t* const kSurnames[] = {u"张", u"王", u"李", u"赵", u"刘", u"陈", u"杨", u"黄", u"周", u"吴", u"欧阳", u"司马"};
const char16_t* const kGiven[] = {u"伟", u"芳", u"娜", u"敏", u"静", u"磊", u"洋", u"艳", u"勇", u"军", u"杰", u"婷"};

// Ten columns of the kinds a staff list has: texts, a long number, date cells and a date typed as text.
bool writeWorkbook(const QString& path, QString* error)
{
    office::WorkbookWriter writer(path);
    const int sheet = writer.addSheet(u"花名册"_s);
    const QStringList titles = {u"工号"_s, u"姓名"_s, u"性别"_s, u"身份证号"_s, u"出生日期"_s,
                                u"手机"_s, u"入职日期"_s, u"学历"_s, u"现住址"_s, u"备注"_s};
    for (int c = 0; c < titles.size(); ++c)
        writer.writeText(sheet, 0, c, titles[c]);
    for (int i = 0; i < kRows; ++i) {
        const int row = i + 1;
        const QDate born = QDate(1960, 1, 1).addDays(i * 7 % 15000);
        writer.writeText(sheet, row, 0, u"E"_s + QString::number(100000 + i));
        writer.writeText(sheet, row, 1, QString::fromUtf16(kSurnames[i % 12]) + QString::fromUtf16(kGiven[i / 12 % 12])
                                              + QString::fromUtf16(kGiven[i / 144 % 12]));
        writer.writeText(sheet, row, 2, i % 2 ? u"女"_s : u"男"_s);
        writer.writeText(sheet, row, 3, u"110101"_s + born.toString(u"yyyyMMdd"_s) + QString::number(1000 + i % 9000));
        writer.writeDate(sheet, row, 4, born);
        writer.writeNumber(sheet, row, 5, 13800000000.0 + i, 0);
        writer.writeText(sheet, row, 6, QDate(2000, 1, 1).addDays(i % 9000).toString(u"yyyy-M-d"_s));
        writer.writeText(sheet, row, 7, i % 3 ? u"本科"_s : u"硕士"_s);
        writer.writeText(sheet, row, 8, u"北京市海淀区中关村大街"_s + QString::number(i) + u"号"_s);
        if (i % 4)
            writer.writeText(sheet, row, 9, u"无"_s);
    }
    return writer.close(error);
}

exchange::ImportRequest request()
{
    exchange::ImportRequest r;
    r.file = g_workbook;
    r.sheet = u"花名册"_s;
    r.departmentCode = u"01"_s;
    r.departmentName = u"办公室"_s;
    const QList<std::pair<QString, QString>> pairs = {
        {u"编号"_s, u"工号"_s},   {u"姓名"_s, u"姓名"_s},        {u"性别"_s, u"性别"_s},     {u"身份证"_s, u"身份证号"_s},
        {u"出生年月"_s, u"出生日期"_s}, {u"移动电话"_s, u"手机"_s}, {u"入本单位时间"_s, u"入职日期"_s},
        {u"学历"_s, u"学历"_s},   {u"现住址"_s, u"现住址"_s},    {u"备注"_s, u"备注"_s}};
    for (const auto& [column, title] : pairs)
        r.mapping << exchange::ColumnMapping{column, title};
    return r;
}

bool resetRegister()
{
    data::mainDb().close();
    QFile::remove(g_database);
    QFile::remove(g_database + u"-wal"_s);
    QFile::remove(g_database + u"-shm"_s);
    return QFile::copy(g_empty, g_database) && data::mainDb().open(g_database);
}

// Puts the empty register back outside the timing; false (the run marked skipped) when it cannot.
bool resetUntimed(benchmark::State& state)
{
    state.PauseTiming();
    const bool reset = resetRegister();
    if (!reset)
        state.SkipWithError("cannot reset the register");
    state.ResumeTiming();
    return reset;
}

void Import(benchmark::State& state)
{
    for (auto _ : state) {
        if (!resetUntimed(state))
            return;
        const exchange::ImportResult result = exchange::importEmployees(request());
        if (!result.ok() || result.rows != kRows) {
            state.SkipWithError(qPrintable(u"the import failed: "_s + result.error));
            return;
        }
    }
}

void BareCopy(benchmark::State& state)
{
    for (auto _ : state) {
        if (!resetUntimed(state))
            return;
        data::MainDb& db = data::mainDb();
        data::Transaction transaction(db);
        const bool copied = db.execute(
            u"insert into 员工列表(状态,编号,姓名,性别,身份证,出生年月,移动电话,入本单位时间,学历,现住址,备注) "
            u"select '在职',工号,姓名,性别,身份证号,出生日期,手机,入职日期,学历,现住址,备注 "
            u"from [Excel 8.0;HDR=yes;Database=" + g_workbook + u"].[花名册$]");
        if (!copied || db.changes() != kRows || !transaction.commit()) {
            state.SkipWithError(qPrintable(u"the copy failed: "_s + db.lastError()));
            return;
        }
    }
}

void ReadWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        office::WorkbookReader reader;
        if (!reader.open(g_workbook)) {
            state.SkipWithError("cannot open the workbook");
            return;
        }
        auto rows = reader.rows(u"花名册"_s);
        if (rows.size() != size_t(kRows + 1)) {
            state.SkipWithError("the workbook has not every row");
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    g_workbook = dir.filePath(u"员工.xlsx"_s);
    g_empty = dir.filePath(u"empty.mdb"_s);
    g_database = dir.filePath(u"zuvi.mdb"_s);
    data::appSession().userName = u"管理员"_s;
    QString error;
    if (!writeWorkbook(g_workbook, &error) || !data::createDatabase(g_empty, &error)) {
        std::fprintf(stderr, "cannot prepare: %s\n", qPrintable(error));
        return 1;
    }
    employees::makeShortCode(u"张"_s);
    benchmark::RegisterBenchmark("Import", Import)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BareCopy", BareCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("ReadWorkbook", ReadWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double import = reporter.real("Import");
    const double read = reporter.real("ReadWorkbook");
    const double copy = reporter.real("BareCopy");
    if (import > 0 && read > 0) {
        std::printf("excel import %d rows: import %.1f ms, bare copy %.1f ms (%.2f of the read), workbook read %.1f ms\n",
                    kRows, import, copy, copy / read, read);
        std::printf("ratio excel import: %.2f\n", import / read);
    }
    data::mainDb().close();
    return 0;
}
