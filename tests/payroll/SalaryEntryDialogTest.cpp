// "工资录入" and "卡片式录入" driven offscreen on a generated month: which rows a click or a search
// lists, what a typed, cleared or refused cell leaves, and that leaving after a change, by any way
// out, recalculates the month before the window goes.

#include "payroll/PayrollRun.h"
#include "payroll/SalaryCardDialog.h"
#include "payroll/SalaryEntryDialog.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalaryGridViewOptions.h"

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using drive::click;
using payroll::SalaryEntryDialog;
using payroll::slotColumn;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The month generated in SetUp. Every window and every stored() query targets it.
const QDate kMay(2024, 5, 1);
const int kBonus = slotColumn(10);    // 绩效奖金, free entry
const int kOther = slotColumn(13);    // made a calculated item below
const int kGrade = slotColumn(4);     // 薪级档次, text

// Fixture for the entry-window tests. Five 工人 employees (template a02=300) are spread over
// departments 01, 10, 11 and 12, each with a01=1000 and a04 '二档'. Slot 13 becomes a calculated
// item before May is generated. Every a10 is then set to 7, and the log is emptied so each test
// sees only its own entries.
class SalaryEntryWindow : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::DepartmentBuilder()
            .add(u"01"_s, u"办公室"_s)
            .add(u"10"_s, u"一车间"_s)
            .add(u"11"_s, u"二车间"_s)
            .add(u"12"_s, u"三车间"_s)
            .insert();
        exec(u"insert into 工资模板(名称,a02) values('工人',300)"_s);
        const std::pair<QString, QString> staff[] = {
            {u"E1"_s, u"01"_s}, {u"E2"_s, u"01"_s}, {u"E3"_s, u"10"_s}, {u"E4"_s, u"11"_s}, {u"E5"_s, u"12"_s}};
        for (const auto& [number, department] : staff) {
            ASSERT_NE(testsupport::EmployeeBuilder().number(number).name(u"员工"_s + number).status(u"在职"_s)
                          .department(department).set(u"工资类别", u"工人"_s).insert(),
                      0);
            exec(u"insert into 固定工资(员工编号,a01,a04) values('"_s + number + u"',1000,'二档')"_s);
        }
        exec(u"update 工资基础资料 set 类别='工资计算项目' where ID=13"_s);
        ASSERT_EQ(payroll::generatePayroll(kMay, {}).step, payroll::Generation::Step::Generated);
        exec(u"update 员工工资 set a10=7"_s);
        exec(u"delete from 程序日志"_s);

        // The window is built only after the month exists. The spy is attached before show, so any
        // emission is counted.
        window = std::make_unique<SalaryEntryDialog>(kMay);
        calculated = std::make_unique<QSignalSpy>(window.get(), &SalaryEntryDialog::payrollCalculated);
        window->show();
        drive::settle();
        // The grid is fetched only after the window is shown and the event queue has settled.
        grid = window->grid();
    }
    void TearDown() override
    {
        // The spy watches the window, so it is destroyed first. Both go before the base TearDown.
        calculated.reset();
        window.reset();
        ProgramDirFixture::TearDown();
    }

    QTreeWidgetItem* node(const QString& name)
    {
        // A name must match exactly one tree node. value(0) gives null when nothing matched, so a
        // failed lookup still returns.
        const auto found = window->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    // The 编号 of the rows listed, then the 合计 row's caption.
    QStringList listed()
    {
        QStringList numbers;
        for (int row = payroll::kSalaryHeaderRows; row < grid->rowCount(); ++row)
            numbers << (grid->text(row, 1).isEmpty() ? grid->text(row, 2) : grid->text(row, 1));
        return numbers;
    }
    // Returns -1 and records a failure when no listed row carries that number.
    int rowOf(const QString& number)
    {
        for (int row = payroll::kSalaryHeaderRows; row < grid->rowCount(); ++row)
            if (grid->text(row, 1) == number)
                return row;
        ADD_FAILURE() << "no row " << number.toStdString();
        return -1;
    }
    QString stored(const QString& number, const QString& column)
    {
        return scalar(u"select "_s + column + u" from 员工工资 where 编号='"_s + number + u"'"_s);
    }
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
    // Builds the expected Ok-only box, for comparison with what the scripted messages recorded.
    static Messages::Box box(const QString& text, const QString& title, Messages::Icon icon)
    {
        return {text, title, icon, Messages::Buttons::Ok};
    }

    // These record the message boxes and modal dialogs the window opens, so no real modal blocks
    // the test.
    ScriptedMessages messages;
    ScriptedModal modal;
    std::unique_ptr<SalaryEntryDialog> window;
    std::unique_ptr<QSignalSpy> calculated;
    ui::Grid* grid = nullptr;
};

TEST_F(SalaryEntryWindow, TreeAndSearchChooseTheRowsAndOnlyEntrySlotsOpen)
{
    // The grid lists nothing until a tree node or a search chooses the rows.
    EXPECT_TRUE(listed().isEmpty());
    drive::clickItem(window->tree(), node(u"<所有部门>"_s));
    EXPECT_EQ(listed(), (QStringList{u"E1"_s, u"E2"_s, u"E3"_s, u"E4"_s, u"E5"_s, u"合计"_s}));
    // Row 7 is the 合计 row after E1–E5 on rows 2–6. Five rows at 7 each give 35.
    EXPECT_EQ(grid->number(7, kBonus), 35);

    drive::clickItem(window->tree(), node(u"办公室"_s));
    EXPECT_EQ(listed(), (QStringList{u"E1"_s, u"E2"_s, u"合计"_s}));
    // Entry, fixed and template slots take typing on employee rows; calculated slots, the net pay
    // and the 合计 row do not.
    for (int col : {slotColumn(1), slotColumn(2), kGrade, kBonus})
        EXPECT_FALSE(grid->isReadOnly(2, col)) << col;
    for (int col : {1, kOther, slotColumn(14), payroll::kNetPayColumn})
        EXPECT_TRUE(grid->isReadOnly(2, col)) << col;
    // With only E1 and E2 listed (rows 2 and 3), row 4 is the 合计 row, so it stays read-only.
    EXPECT_TRUE(grid->isReadOnly(4, kBonus));

    drive::choose(window.get(), u"条件组合框"_s, u"编号"_s);
    click(window.get(), u"查询按钮"_s);
    // A 编号 search with no value only prompts. The listing from the tree click stays as it was.
    EXPECT_EQ(messages.last(), box(u"请输入或选择查询条件。."_s, u"温馨提示"_s, Messages::Icon::Information));
    EXPECT_EQ(listed(), (QStringList{u"E1"_s, u"E2"_s, u"合计"_s}));

    // A typed department code without ">>" takes the departments below it.
    drive::choose(window.get(), u"条件组合框"_s, u"部门"_s);
    // As left once the completion the box offers is deleted.
    drive::control<QComboBox>(window.get(), u"值组合框"_s)->setEditText(u"1"_s);
    click(window.get(), u"查询按钮"_s);
    // Departments 10, 11 and 12 all start with "1", so E3, E4 and E5 are listed.
    EXPECT_EQ(listed(), (QStringList{u"E3"_s, u"E4"_s, u"E5"_s, u"合计"_s}));
    // Row 2 now holds E3 and takes typing like any other employee row.
    EXPECT_FALSE(grid->isReadOnly(2, kBonus));
}

TEST_F(SalaryEntryWindow, CellShowsWhatIsStoredAndOnlyAStoredCellCountsAsAChange)
{
    drive::clickItem(window->tree(), node(u"办公室"_s));
    const int row = rowOf(u"E1"_s);

    // The refusal condition "1" matches every row, so every update of 员工工资 fails.
    refuse("UPDATE", "员工工资", "1");
    drive::typeIntoCell(grid, row, kBonus, u"99"_s);
    EXPECT_EQ(messages.last(), box(u"更新员工工资失败。"_s, u"失败"_s, Messages::Icon::Error));
    // The cell returns to the stored 7, and the refused write does not count as a change.
    EXPECT_EQ(grid->number(row, kBonus), 7);
    EXPECT_FALSE(window->hasChanges());
    stopRefusing();

    // A cleared cell stores 0; the 合计 row adds the column up again. An empty number cell is
    // handed over when the cursor leaves it (Enter keeps its editor open).
    drive::typeIntoCell(grid, row, kBonus, u""_s);
    grid->setCurrentCell(row + 1, kBonus);
    drive::settle();
    EXPECT_EQ(stored(u"E1"_s, u"a10"_s), u"0"_s);
    EXPECT_EQ(grid->number(row, kBonus), 0);
    // The 合计 row recomputes as 0 for E1 plus 7 for E2.
    EXPECT_EQ(grid->number(4, kBonus), 7);
    EXPECT_TRUE(window->hasChanges());

    drive::typeIntoCell(grid, row, kGrade, u"O'三档"_s);
    EXPECT_EQ(stored(u"E1"_s, u"a04"_s), u"O'三档"_s);
    // Only E1's row was written; E2 still holds its 7.
    EXPECT_EQ(stored(u"E2"_s, u"a10"_s), u"7"_s);
}

TEST_F(SalaryEntryWindow, LeavingAfterAChangeRecalculatesWhicheverWayTheWindowIsClosed)
{
    // Each way out is tried on a fresh window. a10 and the log are reset first, so one pass cannot
    // feed the next.
    const std::pair<const char*, std::function<void(SalaryEntryDialog*)>> ways[] = {
        {"close box", [](SalaryEntryDialog* w) { w->close(); }},
        {"Escape", [](SalaryEntryDialog* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"退出", [](SalaryEntryDialog* w) { click(w, u"退出按钮"_s); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        exec(u"update 员工工资 set a10=7"_s);
        exec(u"delete from 程序日志"_s);
        window = std::make_unique<SalaryEntryDialog>(kMay);
        QSignalSpy spy(window.get(), &SalaryEntryDialog::payrollCalculated);
        window->show();
        drive::settle();
        grid = window->grid();
        messages.clear();
        drive::clickItem(window->tree(), node(u"办公室"_s));
        drive::typeIntoCell(grid, rowOf(u"E2"_s), kBonus, u"100"_s);

        leave(window.get());
        drive::settle();
        // 1000 + 300 + 100: the seed formula adds the slots up again.
        EXPECT_EQ(stored(u"E2"_s, u"实发工资"_s), u"1400"_s);
        // E1 was not typed into: 1000+300+7 gives 1307.
        EXPECT_EQ(stored(u"E1"_s, u"实发工资"_s), u"1307"_s);
        // Exactly one recalculation is signalled per way out, and the dialog ends as Accepted.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(messages.last(), box(u"工资计算成功。"_s, u"成功"_s, Messages::Icon::Information));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(log(), QStringList{u"管理员完成工资录入退出！"_s});
    }
}

TEST_F(SalaryEntryWindow, LeavingWithoutAChangeOnlyCloses)
{
    const QString before = stored(u"E1"_s, u"实发工资"_s);
    // This write goes straight to the database, not through the grid, so the window records no
    // change. The stored pay staying as before shows that no calculation ran.
    exec(u"update 员工工资 set a11=50"_s);
    drive::clickItem(window->tree(), node(u"办公室"_s));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(u"E1"_s, u"实发工资"_s), before);
    EXPECT_EQ(calculated->count(), 0);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(log(), QStringList{u"管理员完成工资录入退出！"_s});
}

// A daily rate over a free-entry item nobody has typed in yet divides by 0 on every row, so each
// calculation of the month fails. 退出 and 工资计算 keep the window open; the close box and Escape
// close it once the failure is shown, with what was typed stored, so the formula can be mended in
// 工资基础维护 behind it.
TEST_F(SalaryEntryWindow, AFailedCalculationKeepsTheWindowOpenOnlyForItsOwnButtons)
{
    // a11 is 0 on every row, so a01/a11 fails and every calculation of May fails.
    exec(u"insert into 项目计算(序号,字段名,表达式) values(200,'a13','a01/a11')"_s);
    const Messages::Box failed = box(u"工资计算失败,请查找原因。"_s, u"失败"_s, Messages::Icon::Error);
    drive::clickItem(window->tree(), node(u"办公室"_s));
    drive::typeIntoCell(grid, rowOf(u"E1"_s), kBonus, u"100"_s);

    // The window stays open with its change still pending, and so does 工资计算 after it. That makes
    // two error boxes and no log entry, because nothing was left.
    click(window.get(), u"退出按钮"_s);
    EXPECT_EQ(messages.last(), failed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->hasChanges());
    click(window.get(), u"工资计算按钮"_s);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(log().isEmpty());

    const std::pair<const char*, std::function<void(SalaryEntryDialog*)>> ways[] = {
        {"close box", [](SalaryEntryDialog* w) { w->close(); }},
        {"Escape", [](SalaryEntryDialog* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // The close box shuts the window in the first pass, so the Escape pass builds a new window
        // and types 200 to have a change again.
        if (!window->isVisible()) {
            window = std::make_unique<SalaryEntryDialog>(kMay);
            window->show();
            drive::settle();
            grid = window->grid();
            drive::clickItem(window->tree(), node(u"办公室"_s));
            drive::typeIntoCell(grid, rowOf(u"E1"_s), kBonus, u"200"_s);
        }
        ASSERT_TRUE(window->hasChanges());
        messages.clear();
        exec(u"delete from 程序日志"_s);

        leave(window.get());
        drive::settle();
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{failed});
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        // The cell's shown text, less its last three characters, must equal what the database
        // holds. That shows the typed amount was stored even though the calculation failed.
        EXPECT_EQ(stored(u"E1"_s, u"a10"_s), grid->text(rowOf(u"E1"_s), kBonus).chopped(3));
        EXPECT_EQ(log(), QStringList{u"管理员完成工资录入退出！"_s});
    }
    // No pass ever signals a finished calculation.
    EXPECT_EQ(calculated->count(), 0);
}

TEST_F(SalaryEntryWindow, CardFollowsTheEntryGridAndItsEditsCountAsChanges)
{
    // No current row is set yet, so the button only prompts and opens nothing.
    click(window.get(), u"卡片式输入按钮"_s);
    EXPECT_EQ(messages.last(), box(u"请选择要录入工资的员工。"_s, u"温馨提示"_s, Messages::Icon::Information));
    EXPECT_EQ(modal.opened(), QStringList{});

    drive::clickItem(window->tree(), node(u"<所有部门>"_s));
    // With the 合计 row current, no card opens.
    grid->setCurrentCell(7, kBonus);   // the 合计 row
    click(window.get(), u"卡片式输入按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{});

    grid->setCurrentCell(2, kBonus);
    // The handler runs while the card is modal and returns its result as the dialog's exit code.
    modal.onDialog([&](QDialog* dialog) {
        auto* card = qobject_cast<payroll::SalaryCardDialog*>(dialog);
        EXPECT_NE(card, nullptr);
        if (!card)
            return int(QDialog::Rejected);
        auto* previous = drive::control<QPushButton>(card, u"上一条按钮"_s);
        auto* next = drive::control<QPushButton>(card, u"下一条按钮"_s);
        EXPECT_EQ(drive::control<QLabel>(card, u"编号标签"_s)->text(), u"编号：E1"_s);
        EXPECT_FALSE(previous->isEnabled());
        EXPECT_TRUE(next->isEnabled());
        // Entry and fixed slots in use, in slot order; the calculated a13 and the unused ones not.
        ui::Grid* earnings = card->earnings();
        QStringList names;
        // Row 0 of the earnings grid is skipped, and the names are read from row 1 on.
        for (int row = 1; row < earnings->rowCount(); ++row)
            names << earnings->text(row, 0);
        EXPECT_EQ(names, (QStringList{u"基本工资"_s, u"岗位工资"_s, u"薪级工资"_s, u"薪级档次"_s, u"工龄工资"_s,
                                      u"职务津贴"_s, u"交通补贴"_s, u"通讯补贴"_s, u"伙食补贴"_s, u"绩效奖金"_s,
                                      u"加班工资"_s, u"全勤奖"_s}));
        // One extra row plus the eight deduction slots in use, 31–38.
        EXPECT_EQ(card->deductions()->rowCount(), 1 + 8);

        click(card, u"下一条按钮"_s);
        // Moving to the next record also moves the entry grid's current row, and keeps the column.
        EXPECT_EQ(grid->currentRow(), 3);
        EXPECT_EQ(grid->currentColumn(), kBonus);
        EXPECT_EQ(drive::control<QLabel>(card, u"编号标签"_s)->text(), u"编号：E2"_s);
        drive::typeIntoCell(earnings, 10, 1, u"55"_s);   // 绩效奖金
        EXPECT_EQ(stored(u"E2"_s, u"a10"_s), u"55"_s);
        EXPECT_EQ(grid->number(3, kBonus), 55);
        // 合计 = E1 7 + E2 55 + 7 for each of E3–E5 = 83.
        EXPECT_EQ(grid->number(7, kBonus), 83);

        click(card, u"下一条按钮"_s);
        click(card, u"下一条按钮"_s);
        click(card, u"下一条按钮"_s);
        // Three more steps reach E5, the last listed row, so 下一条 is disabled there.
        EXPECT_EQ(drive::control<QLabel>(card, u"编号标签"_s)->text(), u"编号：E5"_s);
        EXPECT_TRUE(previous->isEnabled());
        EXPECT_FALSE(next->isEnabled());
        click(card, u"退出按钮"_s);
        return card->result();
    });
    click(window.get(), u"卡片式输入按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{u"卡片式录入"_s});
    EXPECT_TRUE(window->hasChanges());

    click(window.get(), u"退出按钮"_s);
    // E2's pay is recalculated on leaving: 1000+300+55 = 1355.
    EXPECT_EQ(stored(u"E2"_s, u"实发工资"_s), u"1355"_s);
    EXPECT_EQ(calculated->count(), 1);
}

TEST_F(SalaryEntryWindow, ViewOptionsActOnTheColumnsTheyNameAndGoWhenTheGridTakesTheFocus)
{
    drive::clickItem(window->tree(), node(u"办公室"_s));
    click(window.get(), u"表格视图设置按钮"_s);
    payroll::SalaryGridViewOptions* options = window->viewOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());

    drive::control<QCheckBox>(options, u"显示部门"_s)->setChecked(true);
    drive::control<QCheckBox>(options, u"显示帐号"_s)->setChecked(true);
    // Showing the 部门 and 帐号 columns opens columns 4 and 8 at 150. Column 5 stays hidden at width
    // 0.
    EXPECT_EQ(grid->columnWidth(4), 150);
    EXPECT_EQ(grid->columnWidth(8), 150);
    EXPECT_EQ(grid->columnWidth(5), 0);
    drive::choose(options, u"表格列宽"_s, u"80"_s);
    // The chosen width of 80 goes to the listed columns. The hidden slot 14 stays at 0, and column
    // 4 keeps its 150.
    for (int col : {1, 2, slotColumn(1), kBonus, payroll::kNetPayColumn})
        EXPECT_EQ(grid->columnWidth(col), 80) << col;
    EXPECT_EQ(grid->columnWidth(slotColumn(14)), 0);
    EXPECT_EQ(grid->columnWidth(4), 150);
    drive::choose(options, u"表格行高"_s, u"30"_s);
    EXPECT_EQ(grid->rowHeight(), 30);

    // Giving the grid the focus removes the options panel, so the window no longer returns one.
    window->activateWindow();
    grid->view()->setFocus();
    drive::settle();
    EXPECT_EQ(window->viewOptions(), nullptr);
}

}  // namespace
