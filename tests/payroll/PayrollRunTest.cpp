// Generation and calculation of a month's payroll on a real database: who gets a row, what an
// overwrite keeps, how a formula's own condition meets the month, and that a failed run leaves
// nothing of itself behind.

#include "payroll/PayrollRun.h"
#include "payroll/SalarySlots.h"

#include "Builders.h"
#include "ProgramDirFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace payroll;
using testsupport::EmployeeBuilder;

namespace {

// A payroll month is given by a date, and these tests use the first of the month.
const QDate kMay(2024, 5, 1);
const QDate kJune(2024, 6, 1);

// The two templates are found by 名称: 工人 gives a02 300 and a06 50, and 干部 gives a02 500 and a06 80.
class PayrollRunTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        exec(u"insert into 工资模板(名称,a02,a06) values('工人',300,50)"_s);
        exec(u"insert into 工资模板(名称,a02,a06) values('干部',500,80)"_s);
    }

    // An employee with a fixed-salary row (unless fixed is false).
    void employee(const QString& number, const QString& staffKind, const QString& payClass,
                  const QString& status = u"在职"_s, bool fixed = true, const QString& department = u"科室"_s,
                  const QString& departmentCode = u"01"_s)
    {
        // The employee insert must return a non-zero id. The fixed row sets a01 1000, text slot
        // a04 二档 and deduction a31 100, which the generation tests later find in the pay rows.
        ASSERT_NE(EmployeeBuilder()
                      .number(number)
                      .name(u"员工"_s + number)
                      .status(status)
                      .department(departmentCode, department)
                      .set(u"员工类别", staffKind)
                      .set(u"工资类别", payClass)
                      .insert(),
                  0);
        if (fixed)
            exec(u"insert into 固定工资(员工编号,a01,a04,a31) values('"_s + number + u"',1000,'二档',100)"_s);
    }

    // E3 has staff kind 其他 but pay class 工人. Generation picks its template by 工资类别, so E3 still
    // gets a row, while a formula conditioned on 员工类别 skips it.
    void staff()
    {
        employee(u"E1"_s, u"工人"_s, u"工人"_s);
        employee(u"E2"_s, u"干部"_s, u"干部"_s);
        employee(u"E3"_s, u"其他"_s, u"工人"_s);
    }

    // The helper replaces the whole 项目计算 table, so formulas({}) leaves no formula at all. Rows get
    // 序号 100, 200, … in the given order. Single quotes in an expression are doubled so that the
    // text survives inside the SQL literal.
    void formulas(std::initializer_list<std::pair<QString, QString>> rows)
    {
        exec(u"delete from 项目计算"_s);
        int order = 100;
        for (const auto& [field, expression] : rows) {
            exec(u"insert into 项目计算(序号,字段名,表达式) values("_s + QString::number(order) + u",'"_s + field
                 + u"','"_s + QString(expression).replace(u"'"_s, u"''"_s) + u"')"_s);
            order += 100;
        }
    }

    // Every column of the month's rows, ordered by 编号, serves as a snapshot for checking that a
    // refused or failed step changed nothing.
    QStringList month(const QDate& m)
    {
        return rows(u"select * from 员工工资 where 月份=#"_s + payrollMonthKey(m) + u"# order by 编号"_s);
    }

    // The overwrite question is answered with answer and counted in questions. The check that the
    // asked month is the generated one guards against a question about another month.
    Generation generate(const QDate& m, bool answer = true)
    {
        return generatePayroll(m, [&](const QDate& asked) {
            ++questions;
            EXPECT_EQ(asked, m);
            return answer;
        });
    }

    int questions = 0;
};

// Only E1 and E5 get rows. E2 has left, so it is not counted at all. E3 has no fixed row and E4's
// pay class 临时 has no template, which makes leftOut 2.
TEST_F(PayrollRunTest, GenerationTakesActiveEmployeesWithFixedRowAndTemplateAndCountsTheRest)
{
    // 部门 is written as code>>name: 60 characters here.
    const QString longCode = u"0101010101"_s;
    const QString longName = QString(48, u'部');
    employee(u"E1"_s, u"工人"_s, u"工人"_s);
    employee(u"E2"_s, u"工人"_s, u"工人"_s, u"离职"_s);
    employee(u"E3"_s, u"工人"_s, u"工人"_s, u"在职"_s, false);
    employee(u"E4"_s, u"工人"_s, u"临时"_s);
    employee(u"E5"_s, u"干部"_s, u"干部"_s, u"在职"_s, true, longName, longCode);

    // The month is new, so no overwrite question is asked, and questions stays 0.
    const Generation generation = generate(kMay);
    EXPECT_EQ(generation.step, Generation::Step::Generated);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(generation.rows, 2);
    EXPECT_EQ(generation.leftOut, 2);
    EXPECT_EQ(leftOutNoticeText(generation),
              u"有2名在职员工没有固定工资记录或没有对应的工资模板，未列入本月工资。"_s);
    // Fixed slots from 固定工资, template slots from 工资模板, free entry at its default; the seed
    // formula has made the net pay.
    EXPECT_EQ(rows(u"select 编号,部门,a01,a02,a04,a06,a10,a31,实发工资 from 员工工资 where 月份=#2024-05-01# order by 编号"_s),
              (QStringList{u"E1|01>>科室|1000|300|二档|50|0|100|1250"_s,
                           u"E5|"_s + longCode + u">>"_s + longName + u"|1000|500|二档|80|0|100|1480"_s}));
}

TEST_F(PayrollRunTest, RegenerationAsksThenReplacesOrKeepsTheMonth)
{
    staff();
    ASSERT_EQ(generate(kMay).step, Generation::Step::Generated);
    // a10 is set to 77 so that a real regeneration is seen to reset the free entry to 0.
    exec(u"update 员工工资 set a10=77"_s);
    const QStringList before = month(kMay);

    // Declining the question leaves every row of the month untouched, including the 77s.
    EXPECT_EQ(generate(kMay, false).step, Generation::Step::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(month(kMay), before);
    EXPECT_EQ(overwriteQuestionText(kMay),
              u"2024年5份工资已经存在，生成工资将覆盖该月现有全部数据，确认真的这样操作吗？"_s);

    // 工人 deleted and added again: two templates of that name, the newer one counts, once.
    exec(u"insert into 工资模板(名称,a02,a06) values('工人',310,60)"_s);
    const Generation again = generate(kMay);
    EXPECT_EQ(again.step, Generation::Step::Generated);
    EXPECT_TRUE(again.replacedMonth);
    EXPECT_EQ(rows(u"select 编号,a02,a10 from 员工工资 order by 编号"_s),
              (QStringList{u"E1|310|0"_s, u"E2|500|0"_s, u"E3|310|0"_s}));

    // A refused insert brings the deleted rows back.
    const QStringList regenerated = month(kMay);
    // The refused insert comes after the month's rows were deleted. The month afterwards equals
    // the earlier snapshot, so a failed generation leaves the old rows in place.
    refuse("INSERT", "员工工资", "1");
    EXPECT_EQ(generate(kMay).step, Generation::Step::InsertFailed);
    EXPECT_EQ(generationFailedText(kMay), u"生成2024年5份工资失败。"_s);
    stopRefusing();
    EXPECT_EQ(month(kMay), regenerated);

    // Nobody to select: the old month stays, a new one is not made.
    exec(u"delete from 固定工资"_s);
    const Generation empty = generate(kMay);
    EXPECT_EQ(empty.step, Generation::Step::NobodySelected);
    EXPECT_EQ(month(kMay), regenerated);
    EXPECT_EQ(nobodySelectedText(empty),
              u"没有在职员工同时具有固定工资记录和对应的工资模板，未生成工资，该月原有工资数据保持不变。"_s);
    EXPECT_EQ(generate(kJune).step, Generation::Step::NobodySelected);
    EXPECT_TRUE(month(kJune).isEmpty());
}

// The formula for a12 applies only where its own condition holds within the month calculated. E3
// (其他) keeps 0, so its net pay is a01 + 0 = 1000. June's a12 of 5 must survive a May calculation.
TEST_F(PayrollRunTest, FormulaConditionStaysInsideItsMonth)
{
    staff();
    formulas({{u"a12"_s, u"100 where 员工类别='工人' or 员工类别='干部'"_s}, {u"实发工资"_s, u"a01+a12"_s}});
    ASSERT_EQ(generate(kMay).step, Generation::Step::Generated);
    ASSERT_EQ(generate(kJune).step, Generation::Step::Generated);
    exec(u"update 员工工资 set a12=5 where 月份=#2024-06-01#"_s);
    const QStringList june = month(kJune);

    const Calculation calculation = calculatePayroll(kMay);
    EXPECT_TRUE(calculation.ok()) << calculation.error.toStdString();
    EXPECT_EQ(month(kJune), june);
    EXPECT_EQ(rows(u"select 编号,a12,实发工资 from 员工工资 where 月份=#2024-05-01# order by 编号"_s),
              (QStringList{u"E1|100|1100"_s, u"E2|100|1100"_s, u"E3|0|1000"_s}));
}

// Each failing formula sits third, at index 2, after two that would succeed on their own. The
// month still equals its snapshot, so the earlier formulas' writes are undone as well.
TEST_F(PayrollRunTest, FailingRunLeavesNoFormulaApplied)
{
    staff();
    formulas({});
    ASSERT_EQ(generate(kMay).step, Generation::Step::Generated);
    const QStringList before = month(kMay);

    // The failures, in order: an unknown column, a slot beyond a45, a division by a13 (0 after
    // generation), upper-case WHERE, an empty target, and an expression cut off after an operator.
    const std::pair<QString, QString> failing[] = {
        {u"a12"_s, u"a99+1"_s},
        {u"a46"_s, u"1"_s},
        {u"a12"_s, u"a01/a13"_s},
        {u"a12"_s, u"100 WHERE 员工类别='工人'"_s},
        {u""_s, u"a01"_s},
        {u"a12"_s, u"a01+"_s},
    };
    for (const auto& [field, expression] : failing) {
        formulas({{u"实发工资"_s, u"a01*2"_s}, {u"a12"_s, u"7"_s}, {field, expression}});
        const Calculation calculation = calculatePayroll(kMay);
        EXPECT_EQ(calculation.step, Calculation::Step::FormulaFailed) << expression.toStdString();
        EXPECT_EQ(calculation.failedFormula, 2) << expression.toStdString();
        EXPECT_EQ(month(kMay), before) << expression.toStdString();
    }
    // No calculation, failed or not, may leave a null net pay in any row.
    EXPECT_EQ(scalar(u"select count(*) from 员工工资 where 实发工资 is null"_s), u"0"_s);
    EXPECT_EQ(calculationFailedText(), u"工资计算失败,请查找原因。"_s);
}

TEST_F(PayrollRunTest, ResultsAreStoredInCentsAndNeverNull)
{
    employee(u"E1"_s, u"工人"_s, u"工人"_s);
    formulas({});
    ASSERT_EQ(generate(kMay).step, Generation::Step::Generated);
    exec(u"update 员工工资 set a01=21.4, a31=0.125"_s);
    const std::pair<QString, QString> cases[] = {
        {u"a01/8"_s, u"2.68"_s},      {u"0-a01/8"_s, u"-2.68"_s},  {u"a01/3"_s, u"7.13"_s},
        {u"a31*1"_s, u"0.13"_s},      {u"Null"_s, u"0"_s},         {u"a01+Null"_s, u"0"_s},
        {u"a01*1000"_s, u"21400"_s},
    };
    for (const auto& [expression, stored] : cases) {
        formulas({{u"实发工资"_s, expression}});
        ASSERT_TRUE(calculatePayroll(kMay).ok()) << expression.toStdString();
        EXPECT_EQ(scalar(u"select 实发工资 from 员工工资"_s), stored) << expression.toStdString();
    }

    // A condition on the column written matches before the value is written, not after it.
    exec(u"update 员工工资 set a01=18400, a13=0"_s);
    // The condition a13=0 is tested against the value before the write, so every matching row gets
    // 18400 / 3 = 6133.333…, stored as 6133.33.
    formulas({{u"a13"_s, u"a01/3 where a13=0"_s}});
    ASSERT_TRUE(calculatePayroll(kMay).ok());
    EXPECT_EQ(scalar(u"select a13 from 员工工资"_s), u"6133.33"_s);

    // A net pay longer than the seed's, over every slot and some twice, is rounded in the same run.
    QStringList amounts, again;
    // Slot 4 is skipped because it holds text. a01 is 18400 and the other 43 slots are 1. again
    // lists slots 2–30 without 4, which is 28 slots.
    for (int slot = 1; slot <= 45; ++slot) {
        if (slot == 4)
            continue;
        const QString name = u"a%1"_s.arg(slot, 2, 10, QChar(u'0'));
        amounts << name + (slot == 1 ? u"=18400"_s : u"=1"_s);
        if (slot > 1 && slot <= 30)
            again << name;
    }
    exec(u"update 员工工资 set "_s + amounts.join(u','));
    formulas({{u"实发工资"_s, u"a01+a02+a03+a05+a06+a07+a08+a09+a10+a11+a12+a13+a14+a15+a16+a17+a18+a19+a20+a21+"
                                 "a22+a23+a24+a25+a26+a27+a28+a29+a30-(a31+a32+a33+a34+a35+a36+a37+a38+a39+a40+"
                                 "a41+a42+a43+a44+a45)+a01/3+"_s + again.join(u'+')}});
    ASSERT_TRUE(calculatePayroll(kMay).ok());
    // The earnings are 18400 + 28 = 18428. Minus 15 deductions gives 18413. Adding 6133.333… and
    // the 28 repeated slots gives 24574.333…, stored as 24574.33.
    EXPECT_EQ(scalar(u"select 实发工资 from 员工工资"_s), u"24574.33"_s);
}

// What only real rows show (a daily rate over days worked, typed in each month) is found at save on
// the newest month, which keeps its values; once the days are typed in, or before any month exists,
// the formulas pass, and trying them changed nothing.
TEST_F(PayrollRunTest, FormulaCheckTriesTheFormulasOnTheNewestMonth)
{
    // Base item 13 is marked as 工资计算项目, so a13 can be a formula target in this test.
    exec(u"update 工资基础资料 set 类别='工资计算项目' where ID=13"_s);
    const QList<FormulaRow> dailyRate{{u"实发工资"_s, u"a01+a02"_s}, {u"a13"_s, u"a01/a11"_s}};
    // When no payroll month exists yet, there is nothing to try the formulas on, and the check
    // passes.
    EXPECT_TRUE(checkFormulas(dailyRate).ok());

    staff();
    formulas({});
    ASSERT_EQ(generate(kMay).step, Generation::Step::Generated);
    ASSERT_EQ(generate(kJune).step, Generation::Step::Generated);
    // Only May gets days worked. June is the newest month and has a11 = 0, so a01/a11 divides by
    // zero there.
    exec(u"update 员工工资 set a11=21 where 月份=#2024-05-01#"_s);
    const QString everything = u"select * from 员工工资 order by ID"_s;
    const QStringList before = rows(everything);

    const FormulaCheck check = checkFormulas(dailyRate);
    // failedRow counts from 0, while the message counts from 1 and names the month it tried, June.
    EXPECT_EQ(check.failedRow, 1);
    EXPECT_EQ(formulaRefusedText(check), u"第2行计算公式有误：用2024年6月份的工资试算时出错（如除数为0）。"_s);
    EXPECT_EQ(rows(everything), before);

    // Once June has its days, the same formulas pass. Both snapshots show that trying them wrote
    // nothing.
    exec(u"update 员工工资 set a11=22 where 月份=#2024-06-01#"_s);
    const QStringList typed = rows(everything);
    EXPECT_TRUE(checkFormulas(dailyRate).ok());
    EXPECT_EQ(rows(everything), typed);
}

TEST_F(PayrollRunTest, FormulaCheckNamesTheFirstRefusedRow)
{
    const FormulaRow good{u"实发工资"_s, u"a01+a02-a31 where 员工类别='工人' and 部门 like '01%'"_s};
    // The formulas may use a condition on 员工类别 and 部门 with like, as well as IIf and Round.
    EXPECT_TRUE(checkFormulas({good, {u"a02"_s, u"IIf(a01>1000,a01*0.1,0)+Round(a03,2)"_s}}).ok());

    const FormulaRow refused[] = {
        {u"a12"_s, u"1"_s},                                   // free entry
        {u"a20"_s, u"1"_s},                                   // not in use
        {u""_s, u"1"_s},
        {u"a46"_s, u"1"_s},
        {u"a02"_s, u"a01; delete from 员工工资"_s},
        {u"a02"_s, u"a01 -- 注释"_s},
        {u"a02"_s, u"a01 /* 注释 */"_s},
        {u"a02"_s, u"a01+奖金"_s},
        {u"a02"_s, u"a01+员工类别"_s},
        {u"a02"_s, u"a01 where 奖金>0"_s},
        {u"a02"_s, u"shell(a01)"_s},
        {u"a02"_s, u"a01 WHERE 员工类别='工人'"_s},
        {u"a02"_s, u"(select max(a01) from 固定工资)"_s},
        {u"a02"_s, u"a01 where 员工类别='工人' where 1=1"_s},
    };
    // Each refused row sits between two good ones, so failedRow 1 shows the check stops at the
    // first bad row and does not blame its neighbours.
    for (const FormulaRow& row : refused) {
        const FormulaCheck check = checkFormulas({good, row, good});
        EXPECT_EQ(check.failedRow, 1) << row.field.toStdString() << " = " << row.expression.toStdString();
        EXPECT_TRUE(formulaRefusedText(check).startsWith(u"第2行计算公式有误："_s));
        EXPECT_FALSE(check.reason.isEmpty());
    }
}

}  // namespace
