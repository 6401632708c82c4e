// Cost of translating one Jet statement into SQLite's dialect, without MainDb's cache.
// The schema lookup is a real MainDb on a fresh database, so date-column normalisation counts.

#include "data/MainDb.h"
#include "data/Schema.h"
#include "platform/jet/JetTranslator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Database whose schema translate consults; it points at main's local db only while that object
// lives and is reset before it goes away.
data::MainDb* g_db = nullptr;

// The statements grow from a one-column select to 50-column select and insert, an update by ID, a
// two-table update and a top select with Jet functions and a #…# date literal.
const QString kShortSelect = u"select 名称 from 基本设置 where 类别='职务'"_qs;

const QString kEmployeeList =
    u"select ID,状态,编号,姓名,性别,民族,政治面貌,身份证,出生年月,籍贯,婚姻,学历,毕业学校,所学专业,毕业时间,"
    u"员工类别,参加工作时间,入本单位时间,部门编号,部门名称,职务,执业资格,获取资格时间,职称,获取职称时间,银行名称,"
    u"银行帐号,养老保险,医疗保险,失业保险,住房公积金,合同类别,合同起始日,合同终止日,是否试用,"
    u"switch(是否试用=true, 试用起始日,是否试用=false,null),switch(是否试用=true, 试用终止日,是否试用=false,null),"
    u"工资类别,办公电话,家庭电话,移动电话,电子邮箱,现住址,个人主页,简码,单位类别,岗位情况,任教学科,年级,学段 "
    u"from 员工列表 where 状态='在职' and 部门编号 like '01%' order by ID"_qs;

const QString kEmployeeInsert =
    u"insert into 员工列表(状态,编号,姓名,性别,民族,政治面貌,身份证,出生年月,籍贯,婚姻,学历,毕业学校,所学专业,毕业时间,"
    u"员工类别,参加工作时间,入本单位时间,部门编号,部门名称,职务,执业资格,获取资格时间,职称,获取职称时间,银行名称,"
    u"银行帐号,养老保险,医疗保险,失业保险,住房公积金,合同类别,合同起始日,合同终止日,是否试用,试用起始日,试用终止日,"
    u"工资类别,办公电话,家庭电话,移动电话,电子邮箱,现住址,个人主页,备注,简码,单位类别,岗位情况,任教学科,年级,学段) values("
    u"'在职','0001023','张晓梅','女','汉族','中共党员','110101198203154321','1982-3-15','北京市东城区','已婚','本科',"
    u"'北京师范大学','汉语言文学','2004-7-1','正式员工','2004-7-15','2006-1-5','0102','教务处','教师','高级教师资格',"
    u"'2008-9-1','中级','2010-12-20','中国工商银行','6222020200012345678','11010119820315','11010119820315A',"
    u"'SY1101018203','GJJ11010182031','劳动合同','2006-1-5','2009-1-4',true,'2006-1-5','2006-4-4','月薪',"
    u"'010-65123456','010-64234567','13801234567','zhangxm@example.cn','北京市东城区和平里东街12号','',"
    u"'调入','zxm','事业单位','专任教师','语文','高二','高中')"_qs;

const QString kUpdateById =
    u"update 员工列表 set 姓名='张晓梅',部门编号='0103',部门名称='办公室',职务='主任',入本单位时间='2006-1-5',"
    u"合同终止日='2012-1-4',是否试用=false,移动电话='13801234567' where ID=1023"_qs;

const QString kMultiTableUpdate =
    u"update 考勤汇总 k,员工列表 y set 当月天数=datediff('d',y.入本单位时间,'2006-12-31') where k.员工ID=y.ID"_qs;

const QString kTopSelect =
    u"select top 10 编号,姓名,year(出生年月) as 出生年,iif(是否试用,'试用','正式') as 试用,"
    u"datediff('yyyy',入本单位时间,now()) as 工龄,left(部门编号,2) as 单位 from 员工列表 "
    u"where 入本单位时间>=#2006-01-01# and len(trim(姓名))>1 order by 入本单位时间 desc"_qs;

// Translates once untimed first: a failing statement is skipped with its error rather than timed.
// The timed loop keeps each result alive through DoNotOptimize so translation cannot be optimised
// away.
void translateOne(benchmark::State& state, const QString& sql)
{
    const jet::Translation check = jet::translate(sql, g_db);
    if (!check.ok()) {
        state.SkipWithError(check.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        jet::Translation t = jet::translate(sql, g_db);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
    // The label gives QString::size, which counts UTF-16 units, so each Chinese character counts
    // as one.
    state.SetLabel(std::to_string(sql.size()) + " chars");
}

}  // namespace

BENCHMARK_CAPTURE(translateOne, short_select, kShortSelect);
BENCHMARK_CAPTURE(translateOne, employee_list_50_columns, kEmployeeList);
BENCHMARK_CAPTURE(translateOne, employee_insert_50_columns, kEmployeeInsert);
BENCHMARK_CAPTURE(translateOne, update_by_id, kUpdateById);
BENCHMARK_CAPTURE(translateOne, multi_table_update, kMultiTableUpdate);
BENCHMARK_CAPTURE(translateOne, top_functions_date_literal, kTopSelect);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir home;
    const QString path = home.filePath(u"bench.mdb"_qs);
    QString error;
    // The directory is checked first so createDatabase is never attempted where there is no
    // directory.
    if (!home.isValid() || !data::createDatabase(path, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        return 1;
    }
    data::MainDb db;
    if (!db.open(path)) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    g_db = &db;
    // Column lists are cached by MainDb in the program too; fill that cache before timing.
    for (const QString& sql : {kShortSelect, kEmployeeList, kEmployeeInsert, kUpdateById, kMultiTableUpdate, kTopSelect})
        jet::translate(sql, g_db);
    // Uses the default console reporter; no ratio is computed in this program.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared while db still exists so no dangling pointer remains once it is destroyed.
    g_db = nullptr;
    return 0;
}
