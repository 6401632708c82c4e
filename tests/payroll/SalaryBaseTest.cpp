// The stored side of 工资基础维护 on a real database: typed amounts written at save or not at all,
// items moved with their money, the use rule and the formula checks.

#include "ProgramDirFixture.h"

#include "payroll/PayrollRun.h"
#include "payroll/SalaryBase.h"

using namespace Qt::StringLiterals;
using namespace payroll;

namespace {

// Fixture for the salary-base tests. It adds two 在职 employees and one 离职 employee (E03), gives all
// three a 固定工资 row, and puts amounts on the 管理人员 template. The expectations below are traced from
// these values.
class SalaryBase : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs before any insert. E03 gets amounts like the others, so any listing
        // that shows E03 has failed to filter on 状态.
        ProgramDirFixture::SetUp();
        // The department codes nest by prefix: E02's '1001' starts with E01's '10'. That is why
        // reading department 10 also returns E02.
        exec(u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,工资类别) values "
             "('在职','E01','甲一','10','行政部','管理人员'),('在职','E02','乙二','1001','财务科','技术人员'),"
             "('离职','E03','丙三','10','行政部','管理人员')"_s);
        // a04 gets words ('一档', '二档') while a01, a03 and a05 get numbers. The save tests depend on
        // that mix of number and text slots.
        exec(u"insert into 固定工资(员工编号,a01,a03,a04,a05) values ('E01',1500,200,'一档',50),"
             "('E02',1800,300,'二档',60),('E03',900,0,'',0)"_s);
        // These are the 管理人员 template amounts. The move tests expect the 120 in a06 to end up in
        // a05.
        exec(u"update 工资模板 set a02=800,a06=120 where 名称='管理人员'"_s);
    }

    qint64 fixedId(const char16_t* number)
    {
        // The employee number is pasted into the statement, so callers pass only fixed literal
        // codes.
        return scalar(u"select ID from 固定工资 where 员工编号='"_s + QStringView(number).toString() + u"'"_s).toLongLong();
    }
    QStringList fixedRow(const char16_t* number)
    {
        // Returns one string per matching row, with its columns joined by '|'. For example, E01
        // gives "1500|200|一档|50".
        return rows(u"select a01,a03,a04,a05 from 固定工资 where 员工编号='"_s + QStringView(number).toString() + u"'"_s);
    }
};

TEST_F(SalaryBase, FixedSalariesOfADepartmentAndBelowOnlyActiveEmployees)
{
    // Reduces each row to "编号:a01:a04". fixed[0] is the number, and amounts is indexed from 0 for
    // slot 1, so amounts[3] is a04. The list is sorted, so the order of rows returned does not
    // matter.
    const auto numbers = [](const QList<SalaryRow>& list) {
        QStringList out;
        for (const SalaryRow& row : list)
            out << row.fixed[0] + u':' + row.amounts[0] + u':' + row.amounts[3];
        out.sort();
        return out;
    };
    EXPECT_EQ(numbers(readFixedSalaries(u"0"_s)), (QStringList{u"E01:1500:一档"_s, u"E02:1800:二档"_s}));
    // Code 0 and code 10 both give E01 and E02, and never E03. Code 1001 narrows the result to E02
    // alone.
    EXPECT_EQ(numbers(readFixedSalaries(u"10"_s)), (QStringList{u"E01:1500:一档"_s, u"E02:1800:二档"_s}));
    EXPECT_EQ(numbers(readFixedSalaries(u"1001"_s)), (QStringList{u"E02:1800:二档"_s}));
    // A quote in the code is a value, not part of the statement.
    EXPECT_TRUE(readFixedSalaries(u"1'"_s).isEmpty());
}

TEST_F(SalaryBase, TypedAmountsAreWrittenTogetherAtSave)
{
    const qint64 e01 = fixedId(u"E01");
    // Edits are keyed by (row ID, slot). Slot 1 is cleared and must store 0. Slot 4 gets text
    // containing a quote, stored exactly as typed. Slot 5 arrives padded and is stored as 12.5.
    // Slot 3 is not edited and keeps its 200.
    const AmountEdits edits{{{e01, 1}, u""_s}, {{e01, 4}, u"三'档"_s}, {{e01, 5}, u" 12.5 "_s}};
    const AmountSave saved = saveAmounts(AmountTable::FixedSalary, edits);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(fixedRow(u"E01"), QStringList{u"0|200|三'档|12.5"_s});
    // A successful save must not leave a transaction open behind it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(SalaryBase, ACellThatCannotBeStoredWritesNoneOfTheEdits)
{
    struct Case {
        const char* what;
        int slot;
        QString typed;
        bool refuseUpdates;
    };
    // There are three ways for one cell to fail: a word in the number slot 3, 51 characters in the
    // text slot 4, and a trigger that refuses only the row getting a05=70.
    const QList<Case> cases{
        {"a number slot given a word", 3, u"abc"_s, false},
        {"a text longer than the column allows", 4, QString(51, u'字'), false},
        {"the engine refuses the update", 5, u"70"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 e01 = fixedId(u"E01");
        const qint64 e02 = fixedId(u"E02");
        // E01's cleared a01 and E02's new a01 are both valid edits. The bad cell is added on E02,
        // so the save must name e02 and that slot, and it must also undo the valid E01 edit.
        AmountEdits edits{{{e01, 1}, u""_s}, {{e02, 1}, u"2000"_s}};
        edits.insert({e02, c.slot}, c.typed);
        if (c.refuseUpdates)
            refuse("UPDATE", "固定工资", "NEW.a05=70");
        const QStringList before = rows(u"select * from 固定工资 order by ID"_s);
        const AmountSave saved = saveAmounts(AmountTable::FixedSalary, edits);
        // The refusal is lifted straight after the save, so the next case starts without it
        // whatever the expectations find.
        stopRefusing();
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.failedId, e02);
        EXPECT_EQ(saved.failedSlot, c.slot);
        // The whole table is compared, so any partial write from the valid edits would show up
        // here.
        EXPECT_EQ(rows(u"select * from 固定工资 order by ID"_s), before);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(SalaryBase, TemplateAmountsAreStoredByTheirRow)
{
    // In the template table, edits are keyed by the template row's own ID.
    const qint64 id = scalar(u"select ID from 工资模板 where 名称='技术人员'"_s).toLongLong();
    // a04 is a text slot in the template as well, so "x" must be stored there.
    ASSERT_TRUE(saveAmounts(AmountTable::Template, {{{id, 2}, u"950"_s}, {{id, 4}, u"x"_s}}).ok);
    EXPECT_EQ(rows(u"select a02,a04 from 工资模板 where 名称='技术人员'"_s), QStringList{u"950|x"_s});
    // The other template row must keep its seeded 800.
    EXPECT_EQ(rows(u"select a02 from 工资模板 where 名称='管理人员'"_s), QStringList{u"800"_s});
}

TEST_F(SalaryBase, UseRuleKeepsEachGroupsItemsInUseInOneRunFromItsFirstRow)
{
    // Seed: slots 1-13 and 31-38 in use.
    struct Case {
        int row;      // 1-based
        bool tick;    // the new 是否使用
        QString category;
        ItemProblem problem;
        bool inUseAfter;
    };
    // Each case reads the items fresh and changes one row. For example, ticking row 15 after a run
    // of 1–13 leaves a gap, so the result is UseOrder and the tick is undone. Unticking row 7
    // inside the run is refused and the item returns to in use. For the category cases, row 13 was
    // already in use, so inUseAfter=true there does not show whether the tick was undone.
    const QList<Case> cases{
        {14, true, u"工资模板项目"_s, ItemProblem::None, true},        // right after the run
        {15, true, u"自由录入项目"_s, ItemProblem::UseOrder, false},   // a gap
        {7, false, u"工资模板项目"_s, ItemProblem::UseOrder, true},    // un-ticked in the middle
        {13, false, u"自由录入项目"_s, ItemProblem::None, false},      // the end of the run
        {1, false, u"个人固定项目"_s, ItemProblem::None, false},       // row 1 is never checked
        {31, false, u"个人固定项目"_s, ItemProblem::UseOrder, true},
        {39, true, u"自由录入项目"_s, ItemProblem::None, true},
        {40, true, u"自由录入项目"_s, ItemProblem::UseOrder, false},
        {13, true, u""_s, ItemProblem::EmptyCategory, true},
        {13, true, u"奖金"_s, ItemProblem::UnknownCategory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The items are re-read on every pass because the previous case changed the list. The size
        // is checked before indexing by row.
        QList<SalaryItem> items = readItems();
        ASSERT_EQ(items.size(), kSlotCount);
        items[c.row - 1].inUse = c.tick;
        items[c.row - 1].category = c.category;
        EXPECT_EQ(checkItemChange(items, c.row - 1), c.problem);
        EXPECT_EQ(items[c.row - 1].inUse, c.inUseAfter);
    }
}

TEST_F(SalaryBase, MovesStayInTheGroupAmongItemsInUseAndAwayFromTheTextSlot)
{
    const QList<SalaryItem> items = readItems();
    struct Case {
        int row;
        bool up;
        bool down;
    };
    // Rows 3 and 5 cannot cross into row 4, which is the text slot. Rows 13 and 38 end their runs
    // of in-use items, so neither can move down. Rows 14 and 45 are not in use, so they cannot
    // move at all. Rows 1 and 31 can only move down.
    const QList<Case> cases{
        {1, false, true}, {2, true, true},  {3, true, false}, {4, false, false}, {5, false, true},
        {13, true, false}, {14, false, false}, {31, false, true}, {38, true, false}, {45, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(canMoveUp(items, c.row - 1), c.up);
        EXPECT_EQ(canMoveDown(items, c.row - 1), c.down);
    }
}

TEST_F(SalaryBase, AMovedItemTakesItsAmountsAndFormulaNamesAlong)
{
    // The month row copies E01's a05=50 and the 管理人员 template's a06=120, so the move has amounts
    // in all three tables.
    exec(u"insert into 员工工资(月份,编号,a05,a06,a12) values ('2024-05-01','E01',50,120,0)"_s);
    exec(u"delete from 项目计算"_s);
    // The first formula writes a05 in capitals and also has 'a05' inside a quoted string. After
    // the move, the capitalised name must be rewritten (in lower case) and the string literal must
    // be left alone. The second formula's target field a06 must be renamed too.
    exec(u"insert into 项目计算(序号,字段名,表达式) values (100,'a12','A05*2+a06 where 姓名<>''a05'''),"
         "(200,'a06','a06+1')"_s);
    const QList<FormulaRow> formulasBefore = readFormulas();
    // Before the move this is 50*2+120=220. After the move, a06*2+a05 gives the same 220.
    const QString netBefore = scalar(u"select a05*2+a06 from 员工工资"_s);
    // Taking item 6 off the pay sheet lets the test show that 是否打印 travels with the item.
    exec(u"update 工资基础资料 set 是否打印=false where ID=6"_s);

    ItemsEdit edit(readItems());
    // Index 4 is row 5, 工龄工资 in a05. Moving it up would land it on the text slot a04, so the move
    // is refused.
    EXPECT_FALSE(edit.moveUp(4));   // 工龄工资 onto the text slot
    ASSERT_TRUE(edit.moveDown(4));  // 工龄工资 (a05) and 职务津贴 (a06) change places
    ASSERT_TRUE(saveItems(edit));

    // The IDs stay in place while names and categories swap. So ID 5 now carries 职务津贴, and ID 6
    // carries 工龄工资.
    EXPECT_EQ(rows(u"select 名称,类别 from 工资基础资料 where ID in (5,6) order by ID"_s),
              (QStringList{u"职务津贴|工资模板项目"_s, u"工龄工资|个人固定项目"_s}));
    // 职务津贴 stays off the pay sheet, 工龄工资 stays on it.
    EXPECT_EQ(rows(u"select ID from 工资基础资料 where ID in (5,6) and 是否打印=true"_s), QStringList{u"6"_s});
    // Each amount is still under its item's name.
    EXPECT_EQ(fixedRow(u"E01"), QStringList{u"1500|200|一档|0"_s});
    // E01's fixed 50 has followed 工龄工资 from a05 into a06.
    EXPECT_EQ(rows(u"select a06 from 固定工资 where 员工编号='E01'"_s), QStringList{u"50"_s});
    EXPECT_EQ(rows(u"select a05,a06 from 工资模板 where 名称='管理人员'"_s), QStringList{u"120|0"_s});
    EXPECT_EQ(rows(u"select a05,a06 from 员工工资"_s), QStringList{u"120|50"_s});
    EXPECT_EQ(rows(u"select 字段名,表达式 from 项目计算 order by 序号"_s),
              (QStringList{u"a12|a06*2+a05 where 姓名<>'a05'"_s, u"a05|a05+1"_s}));
    // The rewritten formula gives the same pay as the old one gave before.
    EXPECT_EQ(scalar(u"select a06*2+a05 from 员工工资"_s), netBefore);
    // Confirms that the two formulas inserted above were the whole table that was read before the
    // move.
    EXPECT_EQ(formulasBefore.size(), 2);
}

// After a move the month's own run pays everyone what it paid before, on the month's existing rows
// and on a month generated again from the moved amounts.
TEST_F(SalaryBase, AMoveLeavesWhatTheMonthsRunPays)
{
    const QDate may(2024, 5, 1);
    // The callback answers true for whatever date it is handed.
    const auto yes = [](const QDate&) { return true; };
    // For 管理人员 E01, a34 = (1500+50)*0.1 = 155, and pay = 1500+800+200+50+120−0−155 = 2515. For
    // E02, the condition fails, so a34 is 0 and pay = 1800+300+60 = 2160.
    ASSERT_EQ(saveFormulas({{u"a34"_s, u"(a01+a05)*0.1 where 工资类别='管理人员'"_s},
                            {u"实发工资"_s, u"a01+a02+a03+a05+a06-a31-a34"_s}})
                  .step,
              FormulaSave::Step::Done);
    ASSERT_EQ(generatePayroll(may, yes).step, Generation::Step::Generated);
    ASSERT_TRUE(calculatePayroll(may).ok());
    const QString pay = u"select 编号,a34,实发工资 from 员工工资 order by 编号"_s;
    const QStringList before = rows(pay);
    ASSERT_EQ(before, (QStringList{u"E01|155|2515"_s, u"E02|0|2160"_s}));

    ItemsEdit edit(readItems());
    ASSERT_TRUE(edit.moveDown(4));  // 工龄工资 (a05) and 职务津贴 (a06) change places
    ASSERT_TRUE(saveItems(edit));
    // The first check recalculates the existing month rows after their amounts were swapped by the
    // move.
    ASSERT_TRUE(calculatePayroll(may).ok());
    EXPECT_EQ(rows(pay), before);

    // Generating again rebuilds the month from the moved fixed and template amounts, and the pay
    // must still match.
    ASSERT_EQ(generatePayroll(may, yes).step, Generation::Step::Generated);
    ASSERT_TRUE(calculatePayroll(may).ok());
    EXPECT_EQ(rows(pay), before);
}

TEST_F(SalaryBase, AFormulaTableWithABadRowIsRefusedNamingTheRow)
{
    struct Case {
        const char* what;
        FormulaRow row;
    };
    const QList<Case> cases{
        {"a second statement", {u"a03"_s, u"a01; delete from 员工列表"_s}},
        {"a comment", {u"a03"_s, u"a01 -- x"_s}},
        {"an unknown column", {u"a03"_s, u"a01+奖金"_s}},
        {"a function outside the dialect", {u"a03"_s, u"random()"_s}},
        {"an unknown column in the condition", {u"a03"_s, u"a01 where 籍贯='x'"_s}},
        {"an empty field", {u""_s, u"a01"_s}},
        {"a field of a slot not in use", {u"a20"_s, u"a01"_s}},
        {"a field entered by hand", {u"a12"_s, u"a01"_s}},
    };
    const QStringList before = rows(u"select * from 项目计算"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad row always comes second, so the expected row is 1 (0-based). The good a34 row
        // before it must not be stored on its own.
        const FormulaSave saved = saveFormulas({{u"a34"_s, u"a01*0.1"_s}, c.row});
        EXPECT_EQ(saved.step, FormulaSave::Step::BadRow);
        EXPECT_EQ(saved.row, 1);
        // The table is compared after every refused case, so any partial replacement would show up
        // here.
        EXPECT_EQ(rows(u"select * from 项目计算"_s), before);
    }
}

TEST_F(SalaryBase, AGoodFormulaTableReplacesTheOldInRowOrder)
{
    const QList<FormulaRow> rowsToSave{{u"a34"_s, u"(a01+a02)*0.1 where 员工类别='工人' or 员工类别='干部'"_s},
                                       {u"实发工资"_s, u"a01-a34"_s}};
    ASSERT_EQ(saveFormulas(rowsToSave).step, FormulaSave::Step::Done);
    // 序号 is assigned as 100, 200 in the order the rows were given.
    EXPECT_EQ(rows(u"select 序号,字段名,表达式 from 项目计算 order by 序号"_s),
              (QStringList{u"100|a34|(a01+a02)*0.1 where 员工类别='工人' or 员工类别='干部'"_s,
                           u"200|实发工资|a01-a34"_s}));

    // Only the insert of the second row (序号 200) is refused. The result must name row 1, and the
    // previous table must survive untouched.
    refuse("INSERT", "项目计算", "NEW.序号=200");
    const FormulaSave failed = saveFormulas({{u"a34"_s, u"0"_s}, {u"a33"_s, u"0"_s}});
    EXPECT_EQ(failed.step, FormulaSave::Step::InsertFailed);
    EXPECT_EQ(failed.row, 1);
    EXPECT_EQ(rows(u"select 序号,字段名 from 项目计算 order by 序号"_s),
              (QStringList{u"100|a34"_s, u"200|实发工资"_s}));
}

}  // namespace
