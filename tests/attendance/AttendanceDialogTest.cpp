// "考勤管理" and its smaller windows driven offscreen on a small organisation: initialising a month,
// typing day counts, the balance, adding and deleting employees, the item windows, the query, the
// printout and the export.

#include "AttendanceFixture.h"
#include "PrintCapture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "attendance/AddAttendanceEmployeesDialog.h"
#include "attendance/AttendanceDialog.h"
#include "attendance/AttendanceGrid.h"
#include "attendance/AttendanceItemsDialog.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <sqlite3.h>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace attendance;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// Drives the 考勤管理 window and its child dialogs offscreen on May of the AttendanceFixture
// organisation. Message boxes, input boxes, file names and modal dialogs are answered by scripted
// helpers that also record what was asked. Each test checks both the grid and the 考勤记录 rows behind
// it. The helpers read a grid row as a, b, c, d and the two balances, read the same fields from
// the file, and list the names down the grid. Row 0 of every grid is the heading and the last row
// is 合计. Database steps are made to fail with the fixture's refuse. One test uses an SQLite
// authorizer so that rows go in but cannot be read back.
Messages::Box hint(const QString& text)
{
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}
Messages::Box failure(const QString& text)
{
    return {text, u"失败"_s, Messages::Icon::Error, Messages::Buttons::Ok};
}
Messages::Box success(const QString& text)
{
    return {text, u"成功"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

class AttendanceWindow : public attendancetest::AttendanceFixture {
protected:
    void SetUp() override
    {
        AttendanceFixture::SetUp();
        open();
    }
    void TearDown() override
    {
        // The window is destroyed before the fixture's own teardown runs.
        window.reset();
        AttendanceFixture::TearDown();
    }
    // Also called mid-test to rebuild the window, which rereads the item headings.
    void open()
    {
        window = std::make_unique<AttendanceDialog>();
        window->setMonth(may);
        window->show();
        drive::settle();
    }
    // All grid helpers go through the window's current grid, so they follow a window rebuilt by
    // open.
    ui::Grid& grid() { return window->grid(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    void typeIntoCell(int row, int column, const QString& text) { drive::typeIntoCell(&grid(), row, column, text); }

    // 初始本月记录 on a month without rows, with the balance typed.
    void initialise(const QString& balance)
    {
        // The queued text answers the balance input box that the button opens.
        dialogs.setNextInput(balance);
        click(u"初始本月记录按钮"_s);
    }
    int rowOf(const QString& name)
    {
        // Row 0 is the heading row, so the search starts at 1. A missing name fails the test and
        // returns -1.
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().text(row, NameColumn) == name)
                return row;
        ADD_FAILURE() << "no row of " << name.toStdString();
        return -1;
    }
    // A grid row as "a|b|c|d|本月结余|初始结余", numbers as the grid holds them.
    QString shown(int row)
    {
        QStringList cells;
        // Columns 7 to 10 hold a to d, followed by 本月结余 and 初始结余. This is the same order as the
        // select in stored, so the two strings compare directly.
        for (int col : {7, 8, 9, 10, int(BalanceColumn), int(InitialBalanceColumn)})
            cells << QString::number(grid().number(row, col));
        return cells.join(u'|');
    }
    QString stored(const QString& name)
    {
        return rows(u"select a,b,c,d,本月结余,初始结余 from 考勤记录 where 姓名="_s + u'\'' + name + u'\'').value(0);
    }
    QStringList names()
    {
        QStringList out;
        for (int row = 1; row < grid().rowCount(); ++row) {
            const QString name = grid().text(row, NameColumn);
            // The 合计 row has no name and carries its label in NumberColumn, so it appears in the
            // list as 合计.
            out << (name.isEmpty() ? grid().text(row, NumberColumn) : name);
        }
        return out;
    }

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    std::unique_ptr<AttendanceDialog> window;
};

TEST_F(AttendanceWindow, InitialisingAMonthFillsTheRegisterWithItsTotals)
{
    EXPECT_EQ(grid().columnCount(), kRegisterColumns);
    EXPECT_EQ(grid().text(0, 8), u"事假");
    // A zero-wide column is how an item not in use is hidden.
    EXPECT_EQ(grid().columnWidth(20), 0) << "探亲假 is not in use";
    EXPECT_EQ(grid().rowCount(), 1);

    initialise(u"2.5"_s);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].caption, u"公休(结余天数)设置");
    EXPECT_EQ(dialogs.requests()[0].label, u"请输入该月公休(初始结余)天数");
    // The box offers 0 as its default text.
    EXPECT_EQ(dialogs.requests()[0].text, u"0");
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"O'Neil"_s, u"合计"_s}));
    EXPECT_EQ(window->statusText(), u"当前列表共3人");
    // May gives a = 31 for each employee. The typed 2.5 lands in both balances.
    EXPECT_EQ(shown(1), u"31|0|0|0|2.5|2.5");
    const int totals = grid().rowCount() - 1;
    EXPECT_EQ(grid().text(totals, NumberColumn), u"合计");
    // Totals: 3 × 31 = 93 days and 3 × 2.5 = 7.5 balance.
    EXPECT_EQ(grid().number(totals, DaysColumn), 93);
    EXPECT_EQ(grid().number(totals, BalanceColumn), 7.5);
    // Counts and 初始结余 are typed; everything up to a, 本月结余 and the totals are not.
    EXPECT_FALSE(grid().isReadOnly(1, 8));
    EXPECT_FALSE(grid().isReadOnly(1, InitialBalanceColumn));
    EXPECT_TRUE(grid().isReadOnly(1, 7));
    EXPECT_TRUE(grid().isReadOnly(1, BalanceColumn));
    EXPECT_TRUE(grid().isReadOnly(totals, 8));

    // Another month empties the grid.
    window->setMonth(QDate(2024, 6, 1));
    EXPECT_EQ(grid().rowCount(), 1);
}

// A refused balance, or a cancelled box, stops before anything is deleted.
TEST_F(AttendanceWindow, TheBalanceIsAWholeOrHalfDayAndARefusalDeletesNothing)
{
    // A first initialisation, so each click in the loop meets a month that already has rows and is
    // asked first.
    initialise(u"4"_s);
    typeIntoCell(rowOf(u"李四"_s), 8, u"2"_s);
    const QStringList before = monthRows(may);
    messages.clear();

    const struct {
        std::optional<QString> typed;
        bool refused;
    } cases[] = {
        {u"2.3"_s, true}, {u"abc"_s, true}, {u"-1"_s, true}, {u"1 where 1=0"_s, true}, {u"1e1"_s, true},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or(u"(cancelled)"_s).toStdString());
        messages.setNextAnswer(Messages::Answer::Yes);
        dialogs.setNextInput(c.typed);
        click(u"初始本月记录按钮"_s);
        ASSERT_GE(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0], (Messages::Box{u"该月考勤记录已存在，初始化考勤记录将删除该月现有全部考勤记录，是否继续？"_s,
                                                       u"重要提示"_s, Messages::Icon::Question, Messages::Buttons::YesNo}));
        // The question always comes first, then the hint for a refusal. In every case the month's
        // rows stay unchanged.
        if (c.refused)
            EXPECT_EQ(messages.last(), hint(u"公休天数必须全天或半天"_s));
        else
            EXPECT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(monthRows(may), before);
        messages.clear();
    }

    // No to the question asks nothing more.
    messages.setNextAnswer(Messages::Answer::No);
    click(u"初始本月记录按钮"_s);
    // Answering no reaches no input box.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(monthRows(may), before);

    // 公休设置 refuses the same way, and a cancelled box changes nothing.
    messages.clear();
    dialogs.setNextInput(u"0.3"_s);
    click(u"公休设置按钮"_s);
    EXPECT_EQ(messages.last(), hint(u"公休天数必须全天或半天"_s));
    dialogs.setNextInput(std::nullopt);
    click(u"公休设置按钮"_s);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(monthRows(may), before);
}

TEST_F(AttendanceWindow, AnInitialisationTheEngineRefusesKeepsTheMonth)
{
    initialise(u"4"_s);
    typeIntoCell(rowOf(u"张三"_s), 8, u"1.5"_s);
    typeIntoCell(rowOf(u"O'Neil"_s), 9, u"3"_s);
    const QStringList before = monthRows(may);
    ASSERT_EQ(before.size(), 3);

    // The insert is refused after the month's rows would already have been deleted. Unchanged rows
    // show that the deletion was undone too.
    refuse("INSERT", "考勤记录", "1");
    messages.setNextAnswer(Messages::Answer::Yes);
    initialise(u"6"_s);
    // The message names the month and the step that failed.
    EXPECT_EQ(messages.last(), failure(u"初始化【2024年5月】份考勤记录(添加新记录)失败。"_s));
    EXPECT_EQ(monthRows(may), before);
    stopRefusing();

    refuse("DELETE", "考勤记录", "1");
    messages.setNextAnswer(Messages::Answer::Yes);
    initialise(u"6"_s);
    EXPECT_EQ(messages.last(), failure(u"初始化【2024年5月】份考勤记录(删除原有记录)失败。"_s));
    EXPECT_EQ(monthRows(may), before);
}

// b is taken from the days worked only, c from the balance only: 2 in b and 1 in c with a balance
// of 4 in a month of 31 days leave 29 days worked and a balance of 3.
TEST_F(AttendanceWindow, ATypedCountIsStoredWithTheDaysWorkedAndTheBalance)
{
    flagOnlyBAndC();
    initialise(u"4"_s);
    // 李四 balance: 4 − 1 = 3, and a = 31 − 2 = 29. Totals: 29 + 31 + 31 = 91 days worked and 3 + 4
    // + 4 = 11 balance.
    const int row = rowOf(u"李四"_s);
    typeIntoCell(row, 8, u"2"_s);
    typeIntoCell(row, 9, u"1"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(shown(row), u"29|2|1|0|3|4");
    EXPECT_EQ(stored(u"李四"_s), u"29|2|1|0|3|4");
    const int totals = grid().rowCount() - 1;
    EXPECT_EQ(grid().number(totals, 7), 91);
    EXPECT_EQ(grid().number(totals, BalanceColumn), 11);

    // Refused counts: the cell becomes 0 and the row is stored with it, so grid and file agree.
    // (Letters never reach a number cell: its editor takes none.)
    const struct {
        const char16_t* typed;
        bool refused;
    } cells[] = {{u"1.2", true}, {u"2.3", true}, {u"-1", true}, {u"0.5", false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        messages.clear();
        typeIntoCell(row, 8, QString::fromUtf16(c.typed));
        if (c.refused) {
            EXPECT_EQ(messages.shown(), QList<Messages::Box>{hint(u"天数必须是全天或半天"_s)});
            EXPECT_EQ(shown(row), u"31|0|1|0|3|4");
        } else {
            EXPECT_TRUE(messages.shown().isEmpty());
            EXPECT_EQ(shown(row), u"30.5|0.5|1|0|3|4");
        }
        EXPECT_EQ(stored(u"李四"_s), shown(row));
    }

    // A typed 初始结余 moves the balance of its row.
    typeIntoCell(row, InitialBalanceColumn, u"5"_s);
    // The balance becomes 5 − c = 5 − 1 = 4.
    EXPECT_EQ(stored(u"李四"_s), u"30.5|0.5|1|0|4|5");

    // A refused update is told and the row shows what the file holds.
    messages.clear();
    refuse("UPDATE", "考勤记录", "1");
    // The typed 3 is rejected by the refused update and the cell returns to 0.5.
    typeIntoCell(row, 8, u"3"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{failure(u"更新考勤记录失败。"_s)});
    EXPECT_EQ(shown(row), u"30.5|0.5|1|0|4|5");
    EXPECT_EQ(stored(u"李四"_s), shown(row));
    // Totals are recomputed from what is shown: 30.5 + 31 + 31 = 92.5.
    EXPECT_EQ(grid().number(totals, 7), 92.5);
}

TEST_F(AttendanceWindow, ANewRestDayBalanceMovesEveryBalance)
{
    flagOnlyBAndC();
    initialise(u"4"_s);
    // 张三 has c = 1, so after the new balance 6 his balance is 5 while 李四 keeps the full 6.
    typeIntoCell(rowOf(u"张三"_s), 9, u"1"_s);
    dialogs.setNextInput(u"6"_s);
    click(u"公休设置按钮"_s);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(shown(rowOf(u"张三"_s)), u"31|0|1|0|5|6");
    EXPECT_EQ(shown(rowOf(u"李四"_s)), u"31|0|0|0|6|6");
    EXPECT_EQ(stored(u"张三"_s), u"31|0|1|0|5|6");

    refuse("UPDATE", "考勤记录", "1");
    dialogs.setNextInput(u"7"_s);
    click(u"公休设置按钮"_s);
    // The failed update keeps 张三's earlier stored row.
    EXPECT_EQ(messages.last(), failure(u"更新公休（初始结余）天数失败。"_s));
    EXPECT_EQ(stored(u"张三"_s), u"31|0|1|0|5|6");
}

TEST_F(AttendanceWindow, RefreshOffersToInitialiseAMonthWithoutRows)
{
    const Messages::Box offer{u"该月考勤记录不存在，是否初始化该月考勤记录。"_s, u"重要提示"_s, Messages::Icon::Information,
                              Messages::Buttons::YesNo};
    messages.setNextAnswer(Messages::Answer::No);
    click(u"刷新按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{offer});
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_TRUE(monthRows(may).isEmpty());

    // Yes initialises without asking about rows to replace.
    messages.clear();
    messages.setNextAnswer(Messages::Answer::Yes);
    dialogs.setNextInput(u"1"_s);
    // With Yes, 增加员工 initialises the month using the typed balance instead of opening the add
    // dialog.
    click(u"增加员工按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{offer});
    EXPECT_TRUE(modal.opened().isEmpty());
    EXPECT_EQ(window->statusText(), u"当前列表共3人");

    // A department of the tree shows its rows and those below it; the root shows all.
    auto* tree = drive::control<QTreeWidget>(window.get(), u"部门树"_s);
    // Choosing the department narrows both the rows and the status count. Choosing <所有部门> restores
    // all three.
    drive::clickItem(tree, tree->findItems(u"办公室"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"合计"_s}));
    EXPECT_EQ(window->statusText(), u"当前列表共2人");
    drive::clickItem(tree, tree->findItems(u"<所有部门>"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"O'Neil"_s, u"合计"_s}));
}

TEST_F(AttendanceWindow, EmployeesAreDeletedAndAddedWithTheFirstRowsBalance)
{
    initialise(u"4"_s);
    // Only 张三, in the first row, gets a different balance. The row added later must copy it.
    exec(u"update 考勤记录 set 初始结余=2.5,本月结余=2.5 where 姓名='张三'"_s);
    click(u"刷新按钮"_s);

    // The 合计 row is no employee.
    grid().setCurrentCell(grid().rowCount() - 1, 3);
    click(u"删除员工按钮"_s);
    EXPECT_EQ(messages.last(), hint(u"请选择要删除的员工。"_s));
    EXPECT_EQ(monthRows(may).size(), 3);

    grid().setCurrentCell(rowOf(u"李四"_s), 3);
    messages.clear();
    messages.setNextAnswer(Messages::Answer::Yes);
    click(u"删除员工按钮"_s);
    EXPECT_EQ(messages.shown(),
              (QList<Messages::Box>{{u"确认真的删除李四2024年5月的考勤记录吗？"_s, u"重要提示"_s, Messages::Icon::Question,
                                     Messages::Buttons::YesNo},
                                    success(u"删除李四2024年5月的考勤记录成功。"_s)}));
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"O'Neil"_s, u"合计"_s}));
    EXPECT_EQ(window->statusText(), u"当前列表共2人");
    // Two employees remain, giving 2 × 31 = 62 days.
    EXPECT_EQ(grid().number(grid().rowCount() - 1, DaysColumn), 62);

    messages.clear();
    modal.onDialog([&](QDialog* dialog) {
        // If the dialog is of another type, the handler rejects it so the test goes on.
        auto* add = qobject_cast<AddAttendanceEmployeesDialog*>(dialog);
        EXPECT_NE(add, nullptr);
        if (!add)
            return int(QDialog::Rejected);
        ui::Grid& choices = add->grid();
        const auto tick = [&](int row) {
            choices.setCurrentCell(row, 1);
            QTest::keyClick(choices.view(), Qt::Key_Space);
            drive::settle();
        };
        // Four rows: the heading and the three employees.
        EXPECT_EQ(choices.rowCount(), 4);
        // Nobody ticked: told, nothing run.
        drive::click(dialog, u"确认按钮"_s);
        EXPECT_EQ(messages.last(), failure(u"添加考勤员工失败。"_s));
        // 张三 has his row already.
        tick(1);
        EXPECT_EQ(messages.last(), hint(u"张三该月考勤记录已经存在,不能再添加。"_s));
        // The tick on an employee who already has a row is undone.
        EXPECT_FALSE(choices.isChecked(1, 1));
        // The search narrows by short code or name.
        drive::typeInto(dialog, u"查询编辑框"_s, u"l"_s);
        drive::click(dialog, u"查询按钮"_s);
        // The search on "l" leaves the heading and 李四.
        EXPECT_EQ(choices.rowCount(), 2);
        EXPECT_EQ(choices.text(1, 3), u"李四");
        tick(1);
        EXPECT_TRUE(choices.isChecked(1, 1));
        drive::click(dialog, u"确认按钮"_s);
        EXPECT_EQ(messages.last(), success(u"添加考勤员工成功。"_s));
        return dialog->result();
    });
    click(u"增加员工按钮"_s);
    EXPECT_EQ(modal.opened(), QStringList{u"增加考勤员工"_s});
    // The added row comes last, with balance 2.5 copied from 张三's row rather than the 4 given at
    // initialisation.
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"O'Neil"_s, u"李四"_s, u"合计"_s}));
    EXPECT_EQ(window->statusText(), u"当前列表共3人");
    EXPECT_EQ(shown(rowOf(u"李四"_s)), u"31|0|0|0|2.5|2.5");
    EXPECT_EQ(stored(u"李四"_s), u"31|0|0|0|2.5|2.5");
    EXPECT_EQ(grid().number(grid().rowCount() - 1, DaysColumn), 93);
    EXPECT_FALSE(grid().isReadOnly(rowOf(u"李四"_s), 8));
}

// Once armed, the engine refuses to read 考勤记录 in any statement prepared after an insert into it:
// the rows go in, but reading them back fails, as on a file that breaks meanwhile.
class UnreadableAfterInsert {
public:
    // SQLite calls the authorizer while preparing each statement. The object must outlive every
    // statement prepared while it is installed, and the destructor removes it.
    explicit UnreadableAfterInsert(sqlite3* db) : m_db(db) { sqlite3_set_authorizer(db, &UnreadableAfterInsert::check, this); }
    ~UnreadableAfterInsert() { sqlite3_set_authorizer(m_db, nullptr, nullptr); }
    void arm(bool on)
    {
        // Disarming also clears the insert mark, so reads are allowed again once the add is done.
        m_armed = on;
        m_inserted = false;
    }

private:
    static int check(void* self, int action, const char* table, const char*, const char*, const char*)
    {
        auto* me = static_cast<UnreadableAfterInsert*>(self);
        // Only the table argument is used. The column and trigger arguments are ignored.
        const bool ours = table && std::string_view(table) == "考勤记录";
        if (me->m_armed && ours && action == SQLITE_INSERT)
            me->m_inserted = true;
        else if (me->m_inserted && ours && action == SQLITE_READ)
            return SQLITE_DENY;
        return SQLITE_OK;
    }

    sqlite3* m_db;
    bool m_armed = false;
    bool m_inserted = false;
};

TEST_F(AttendanceWindow, EmployeesAddedButNotReadBackAreShownFromTheRegister)
{
    initialise(u"4"_s);
    // 李四 loses his row, so he can be added again.
    exec(u"delete from 考勤记录 where 姓名='李四'"_s);
    click(u"刷新按钮"_s);
    ASSERT_EQ(names(), (QStringList{u"张三"_s, u"O'Neil"_s, u"合计"_s}));

    UnreadableAfterInsert unreadable(db().handle());
    messages.clear();
    modal.onDialog([&](QDialog* dialog) {
        auto* add = static_cast<AddAttendanceEmployeesDialog*>(dialog);
        // Row 2 of the add dialog is 李四, the second of the three employees.
        add->grid().setChecked(2, 1, true);   // 李四
        unreadable.arm(true);
        drive::click(dialog, u"确认按钮"_s);
        unreadable.arm(false);
        return dialog->result();
    });
    click(u"增加员工按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{success(u"添加考勤员工成功。"_s)});
    // The insert itself succeeded: there are three stored rows again.
    EXPECT_EQ(monthRows(may).size(), 3);
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"O'Neil"_s, u"合计"_s}));
    // 李四 is built from the register with the balance 4 already in use, since his row cannot be
    // read back.
    EXPECT_EQ(shown(rowOf(u"李四"_s)), u"31|0|0|0|4|4");
    EXPECT_EQ(grid().number(grid().rowCount() - 1, DaysColumn), 93);
    EXPECT_EQ(window->statusText(), u"当前列表共3人");
}

TEST_F(AttendanceWindow, TheQueryShowsRowsByNameOrDepartment)
{
    initialise(u"0"_s);
    modal.onDialog([&](QDialog* dialog) {
        // The query dialog opens set to search by department.
        EXPECT_EQ(drive::control<QComboBox>(dialog, u"条件组合框"_s)->currentText(), u"按部门");
        drive::choose(dialog, u"条件组合框"_s, u"按姓名"_s);
        drive::click(dialog, u"查询按钮"_s);
        // By name with no value, the query is refused with a hint.
        EXPECT_EQ(messages.last(), hint(u"请填写完整查询条件。"_s));
        // A value containing a quote still matches only O'Neil.
        drive::choose(dialog, u"值组合框"_s, u"O'"_s);
        drive::click(dialog, u"查询按钮"_s);
        return dialog->result();
    });
    click(u"员工查询按钮"_s);
    EXPECT_EQ(names(), (QStringList{u"O'Neil"_s, u"合计"_s}));

    modal.onDialog([&](QDialog* dialog) {
        drive::choose(dialog, u"值组合框"_s, u"01>>办公室"_s);
        drive::click(dialog, u"查询按钮"_s);
        return dialog->result();
    });
    click(u"员工查询按钮"_s);
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"合计"_s}));
    EXPECT_EQ(window->statusText(), u"当前列表共2人");
}

TEST_F(AttendanceWindow, TheRegisterIsPrintedAndExported)
{
    initialise(u"4"_s);
    QString title;
    // printedPages returns the text of each printed page and passes the title out.
    const QStringList pages = testsupport::printedPages([&] { click(u"打印按钮"_s); }, &title);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(u"职工考勤信息列表"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"O'Neil"_s));
    EXPECT_TRUE(pages[0].contains(u"事假"_s));
    EXPECT_FALSE(pages[0].contains(u"探亲假"_s)) << "an item not in use prints 0 wide";
    // One width per column. Position 20, the unused item, is 0 wide, as are the first two columns.
    EXPECT_EQ(registerPrintWidths(window->items()),
              (QList<int>{0, 0, 250, 200, 400, 200, 200, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 0,
                          200, 200}));

    QStringList opened;
    // The opener receives the exported path instead of opening a workbook, and it is cleared right
    // after.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString file = home().path(u"execl/考勤.xlsx"_s);
    dialogs.setNextFileName(file);
    click(u"导出EXCEL按钮"_s);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"员工考勤"_s});
    const auto rows = reader.rows(u"员工考勤"_s);
    // Five rows: the heading, three employees and 合计. rows[1][7] is 张三's 31 days.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][3].text, u"姓名");
    EXPECT_EQ(rows[3][3].text, u"O'Neil");
    EXPECT_EQ(rows[4][2].text, u"合计");
    EXPECT_EQ(rows[1][7].number, 31);
}

TEST_F(AttendanceWindow, TheItemWindowsSaveWholeAndLog)
{
    modal.onDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"考勤基础维护");
        ui::Grid& items = static_cast<AttendanceItemsDialog*>(dialog)->grid();
        // Names stay read-only until 修改 is clicked.
        EXPECT_TRUE(items.isReadOnly(2, 2));
        drive::click(dialog, u"修改按钮"_s);
        EXPECT_TRUE(items.isReadOnly(1, 1)) << "the days worked stay as they are";
        EXPECT_TRUE(items.isReadOnly(1, 2));
        // A gap in the items in use is refused and the tick set back.
        items.setCurrentCell(3, 1);
        QTest::keyClick(items.view(), Qt::Key_Space);
        drive::settle();
        EXPECT_EQ(messages.last(), hint(u"使用顺序必须从首行开始,且中间不能有间隔。"_s));
        EXPECT_TRUE(items.isChecked(3, 1));
        // The last item in use may go.
        items.setCurrentCell(13, 1);
        QTest::keyClick(items.view(), Qt::Key_Space);
        drive::settle();
        EXPECT_FALSE(items.isChecked(13, 1));
        drive::typeIntoCell(&items, 2, 2, u"私事假"_s);
        messages.clear();
        // The update of ID 13 is refused. The rename of ID 2 must then not be stored either, so
        // the whole save is one unit.
        refuse("UPDATE", "考勤基础资料", "NEW.ID=13");
        drive::click(dialog, u"保存按钮"_s);
        EXPECT_EQ(messages.last(), failure(u"更新考勤基础资料失败。"_s));
        EXPECT_EQ(scalar(u"select 名称 from 考勤基础资料 where ID=2"_s), u"事假");
        stopRefusing();
        drive::click(dialog, u"保存按钮"_s);
        EXPECT_EQ(messages.last(), success(u"更新考勤基础资料成功。"_s));
        EXPECT_TRUE(items.isReadOnly(2, 2));
        return int(QDialog::Rejected);
    });
    click(u"基础维护按钮"_s);
    // After the successful save, ID 2 is renamed and ID 13 is out of use. One log line is written
    // for that save.
    EXPECT_EQ(rows(u"select 名称,是否使用 from 考勤基础资料 where ID in (2,13) order by ID"_s),
              (QStringList{u"私事假|真"_s, u"早退|假"_s}));
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容='管理员更新考勤基础资料成功！'"_s), u"1");
    // The headings change when the window opens again.
    EXPECT_EQ(grid().text(0, 8), u"事假");
    open();
    EXPECT_EQ(grid().text(0, 8), u"私事假");
    EXPECT_EQ(grid().columnWidth(19), 0);

    messages.clear();
    modal.onDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"自动计算公式设置");
        ui::Grid& flags = static_cast<AttendanceFormulaDialog*>(dialog)->grid();
        // Thirteen rows: the heading and the twelve items still in use after item 13 was taken
        // out.
        EXPECT_EQ(flags.rowCount(), 13) << "the twelve items in use";
        drive::click(dialog, u"修改按钮"_s);
        EXPECT_TRUE(flags.isReadOnly(1, 2));
        // Ticking column 3 of 事假's row sets 是否减一, which is checked in the file afterwards.
        flags.setCurrentCell(2, 3);   // 事假 taken from the balance too
        QTest::keyClick(flags.view(), Qt::Key_Space);
        drive::settle();
        drive::click(dialog, u"保存按钮"_s);
        EXPECT_EQ(messages.last(), success(u"更新自定义公式成功。"_s));
        return int(QDialog::Rejected);
    });
    click(u"公式设置按钮"_s);
    EXPECT_EQ(scalar(u"select 是否减一 from 考勤基础资料 where ID=2"_s), u"真");
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容='管理员更新自定义公式成功！'"_s), u"1");
}

}  // namespace
