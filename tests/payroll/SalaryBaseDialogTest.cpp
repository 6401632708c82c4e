// "工资基础维护" driven offscreen: edit mode holds the tab and the window, 取消 forgets what was
// typed, 保存 stores it, and a failed save keeps it.

#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "payroll/SalaryBaseDialog.h"
#include "ui/Grid.h"

#include <QPushButton>

#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using drive::click;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// One active employee, E01, is seeded with a fixed row of a01 1500 and a04 一档. Then the dialog is
// shown, and the tab widget and the fixed-salary grid are looked up by their object names.
class SalaryBaseWindow : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        exec(u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,工资类别) values ('在职','E01','甲一','10','行政部','管理人员')"_s);
        exec(u"insert into 固定工资(员工编号,a01,a04) values ('E01',1500,'一档')"_s);
        dialog = std::make_unique<payroll::SalaryBaseDialog>();
        dialog->show();
        drive::settle();
        tabs = drive::control<QTabWidget>(dialog.get(), u"选择夹"_s);
        fixed = drive::control<ui::Grid>(dialog.get(), u"固定工资网格"_s);
    }
    // An edit left open by a failed assertion is cancelled first, so the dialog is destroyed
    // outside edit mode.
    void TearDown() override
    {
        if (dialog->isEditing())
            click(dialog.get(), u"取消按钮"_s);
        dialog.reset();
        ProgramDirFixture::TearDown();
    }
    // The helper builds the expected information box titled 温馨提示 with only an OK button.
    static Messages::Box hint(const QString& text)
    {
        return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
    }

    // The fixture records the message boxes the dialog asks for, and tests compare the last one.
    ScriptedMessages messages;
    std::unique_ptr<payroll::SalaryBaseDialog> dialog;
    QTabWidget* tabs = nullptr;
    ui::Grid* fixed = nullptr;
};

// In the fixed grid, row 2 is E01, row 3 is the 合计 row, column 11 holds a01 and column 14 holds
// a04.
TEST_F(SalaryBaseWindow, EditModeHoldsTheTabAndTheWindowUntilSavedOrCancelled)
{
    tabs->setCurrentIndex(payroll::SalaryBaseDialog::FixedTab);
    dialog->showDepartment(u"0"_s);
    ASSERT_EQ(fixed->text(2, 1), u"E01");
    EXPECT_EQ(fixed->text(3, 2), u"合计");
    click(dialog.get(), u"编辑按钮"_s);
    drive::typeIntoCell(fixed, 2, 11, u"1700"_s);

    tabs->setCurrentIndex(payroll::SalaryBaseDialog::FormulaTab);
    EXPECT_EQ(messages.last(), hint(u"当前内容未保存或取消，不能切换选择夹。"_s));
    EXPECT_EQ(tabs->currentIndex(), payroll::SalaryBaseDialog::FixedTab);
    click(dialog.get(), u"退出按钮"_s);
    EXPECT_EQ(messages.last(), hint(u"当前内容未保存或取消，不能退出。"_s));
    messages.clear();
    // Closing the window directly is refused with the same message as the exit button, and the
    // window stays visible.
    dialog->close();
    EXPECT_EQ(messages.last(), hint(u"当前内容未保存或取消，不能退出。"_s));
    EXPECT_TRUE(dialog->isVisible());
    // Nothing is written while typing.
    EXPECT_EQ(scalar(u"select a01 from 固定工资"_s), u"1500");

    click(dialog.get(), u"取消按钮"_s);
    EXPECT_FALSE(dialog->isEditing());
    EXPECT_EQ(scalar(u"select a01 from 固定工资"_s), u"1500");
    EXPECT_EQ(fixed->text(2, 11), u"1500");

    click(dialog.get(), u"编辑按钮"_s);
    // An emptied amount is stored as 0. A text with a quote in it is stored exactly as typed.
    drive::typeIntoCell(fixed, 2, 11, u""_s);
    drive::typeIntoCell(fixed, 2, 14, u"二'档"_s);
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_FALSE(dialog->isEditing());
    EXPECT_EQ(rows(u"select a01,a04 from 固定工资"_s), QStringList{u"0|二'档"_s});
    // The grid shows what was stored, and its 合计 row adds that up.
    EXPECT_EQ(fixed->text(2, 11), u"0");
    // Amounts typed into the grid show with two decimals. After saving, the cell shows the stored
    // value (0), and the 合计 row shows its sum with two decimals.
    EXPECT_EQ(fixed->text(3, 11), u"0.00");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%更新工资固定项目成功！'"_s), u"1");

    tabs->setCurrentIndex(payroll::SalaryBaseDialog::FormulaTab);
    EXPECT_EQ(tabs->currentIndex(), payroll::SalaryBaseDialog::FormulaTab);
    click(dialog.get(), u"退出按钮"_s);
    EXPECT_FALSE(dialog->isVisible());
}

// A refused update keeps edit mode and the typed 1700, and writes no success log entry. The same
// save succeeds once the update is allowed again.
TEST_F(SalaryBaseWindow, AFailedSaveKeepsTheTypedAmountsAndEditMode)
{
    tabs->setCurrentIndex(payroll::SalaryBaseDialog::FixedTab);
    dialog->showDepartment(u"0"_s);
    click(dialog.get(), u"编辑按钮"_s);
    drive::typeIntoCell(fixed, 2, 11, u"1700"_s);
    refuse("UPDATE", "固定工资", "1");
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"更新个人固定工资失败。"_s, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok}));
    EXPECT_TRUE(dialog->isEditing());
    EXPECT_EQ(fixed->text(2, 11), u"1700.00");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%更新工资固定项目成功！'"_s), u"0");

    stopRefusing();
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_FALSE(dialog->isEditing());
    EXPECT_EQ(scalar(u"select a01 from 固定工资"_s), u"1700");
    EXPECT_EQ(fixed->text(3, 11), u"1700.00");
}

TEST_F(SalaryBaseWindow, AFormulaTableWithABadRowIsRefusedNamingItsRow)
{
    tabs->setCurrentIndex(payroll::SalaryBaseDialog::FormulaTab);
    auto* formulas = drive::control<ui::Grid>(dialog.get(), u"计算网格"_s);
    const QStringList before = rows(u"select 序号,字段名,表达式 from 项目计算"_s);
    click(dialog.get(), u"编辑按钮"_s);
    // The new row is inserted after the current row 1. It becomes the second formula, gets 序号 200
    // and is named 第2行 in the messages.
    formulas->setCurrentCell(1, 2);
    click(dialog.get(), u"插入行按钮"_s);
    ASSERT_EQ(formulas->rowCount(), 3);
    EXPECT_EQ(formulas->text(2, 1), u"200");
    drive::typeIntoCell(formulas, 2, 2, u"a01"_s);
    // A statement after the condition makes the whole table refused, and 项目计算 keeps its previous
    // rows.
    drive::typeIntoCell(formulas, 2, 3, u"a02 where 1=1; drop table 员工列表"_s);
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_TRUE(messages.last().text.startsWith(u"第2行计算公式有误：")) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, u"失败");
    EXPECT_TRUE(dialog->isEditing());
    EXPECT_EQ(rows(u"select 序号,字段名,表达式 from 项目计算"_s), before);

    // A daily rate over the days worked parses, but the newest month has nobody's days typed in:
    // every calculation of it would fail, so the save is refused and the month is left as it was.
    exec(u"insert into 员工工资(月份,编号,a01,a02) values ('2024-04-01','E01',1400,0),('2024-05-01','E01',1500,0)"_s);
    exec(u"update 员工工资 set a11=22 where 月份='2024-04-01'"_s);
    const QStringList months = rows(u"select * from 员工工资 order by ID"_s);
    drive::typeIntoCell(formulas, 2, 3, u"a01/a11"_s);
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"第2行计算公式有误：用2024年5月份的工资试算时出错（如除数为0）。"_s,
                                              u"失败"_s, Messages::Icon::Information, Messages::Buttons::Ok}));
    EXPECT_TRUE(dialog->isEditing());
    EXPECT_EQ(rows(u"select 序号,字段名,表达式 from 项目计算"_s), before);
    EXPECT_EQ(rows(u"select * from 员工工资 order by ID"_s), months);

    // With an expression that calculates on May, the save goes through, and the new row is stored
    // second by 序号.
    drive::typeIntoCell(formulas, 2, 3, u"a02*2"_s);
    click(dialog.get(), u"保存按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"项目自定义计算更新成功。"_s, u"成功"_s, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));
    EXPECT_EQ(rows(u"select 序号,字段名,表达式 from 项目计算 order by 序号"_s).value(1), u"200|a01|a02*2");
}

TEST_F(SalaryBaseWindow, ItemsKeepTheUseRuleAndMoveWithTheirAmounts)
{
    // Giving items 6 and 7 different template amounts shows that moving an item also moves its
    // amounts.
    exec(u"update 工资模板 set a06=120,a07=30 where 名称='管理人员'"_s);
    auto* items = drive::control<ui::Grid>(dialog.get(), u"项目网格"_s);
    auto* up = drive::control<QPushButton>(dialog.get(), u"上移按钮"_s);
    auto* down = drive::control<QPushButton>(dialog.get(), u"下移按钮"_s);
    click(dialog.get(), u"编辑按钮"_s);

    // 14 is the first unused earnings row: ticking 15 leaves a gap.
    items->setCurrentCell(15, 4);
    QTest::keyClick(items->view(), Qt::Key_Space);
    drive::settle();
    EXPECT_EQ(messages.last(), hint(u"使用顺序必须从首行开始,且中间不能有间隔。"_s));
    EXPECT_FALSE(items->isChecked(15, 4));

    // Row 4 can be moved neither up nor down. Row 6 can move down.
    items->setCurrentCell(4, 2);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    items->setCurrentCell(6, 2);
    EXPECT_TRUE(down->isEnabled());
    // Moving row 6 down swaps it with row 7 and follows it with the current row. After saving, IDs
    // 6 and 7 have swapped names, and the template's a06 and a07 have swapped from 120|30 to
    // 30|120.
    click(dialog.get(), u"下移按钮"_s);
    EXPECT_EQ(items->currentRow(), 7);
    EXPECT_EQ(items->text(7, 2), u"职务津贴");
    EXPECT_EQ(items->text(6, 2), u"交通补贴");

    click(dialog.get(), u"保存按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"更新工资基础资料成功。"_s, u"成功"_s, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));
    EXPECT_FALSE(dialog->isEditing());
    EXPECT_EQ(rows(u"select 名称 from 工资基础资料 where ID in (6,7) order by ID"_s),
              (QStringList{u"交通补贴"_s, u"职务津贴"_s}));
    EXPECT_EQ(rows(u"select a06,a07 from 工资模板 where 名称='管理人员'"_s), QStringList{u"30|120"_s});
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%更新工资基础资料成功！'"_s), u"1");
}

}  // namespace
