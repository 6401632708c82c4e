// The 自定义查询 window, opened by its command over the main list as the frame's host lends it, and
// 导入查询条件 opened from it; driven offscreen as the user drives them.

#include "Application.h"
#include "ListHost.h"
#include "QueryFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListPage.h"
#include "queries/CustomQueryDialog.h"
#include "queries/QueryCommands.h"
#include "queries/SavedConditions.h"
#include "ui/CommandHost.h"
#include "ui/DateField.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Answer = ui::Messages::Answer;
using Box = ui::Messages::Box;
using Icon = ui::Messages::Icon;
using Buttons = ui::Messages::Buttons;

// Clicks the centre of the cell's rectangle in the viewport, so selection goes through the mouse
// as a user's would, not through setCurrentCell.
void clickCell(ui::Grid* grid, int row, int column)
{
    QTableView* view = grid->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
}

// Fixture that installs the query commands into a list host and drives the custom query window
// inside modal handlers. It collects message boxes, input dialogs and the titles of the dialogs
// opened.
class CustomQueryWindow : public testsupport::QueryFixture {
protected:
    void SetUp() override
    {
        // The application is ensured before the base SetUp, and the settings path is pointed at
        // the fixture's home before the host and its commands exist.
        testsupport::ensureApplication();
        QueryFixture::SetUp();
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        m_host = std::make_unique<testsupport::ListHost>();
        queries::installCommands(*m_host);
    }
    void TearDown() override
    {
        // The host is released before the base TearDown runs.
        m_host.reset();
        QueryFixture::TearDown();
    }

    // Opens the window by its command; `drive` works it and says how it closed.
    void openQuery(const std::function<int(QDialog*)>& drive, const QString& command = u"自定义查询"_qs)
    {
        // The count taken before the run lets the checks below look only at dialogs that this call
        // opened.
        const qsizetype opened = m_modal.opened().size();
        m_modal.onDialog(drive);
        ASSERT_TRUE(m_host->run(command));
        ASSERT_GT(m_modal.opened().size(), opened);
        // Both command names open the window titled 自定义查询.
        EXPECT_EQ(m_modal.opened()[opened], u"自定义查询"_qs);
        // Every queued handler, including nested ones for the import dialog, must have been used
        // by the time the run ends.
        EXPECT_EQ(m_modal.pendingHandlers(), 0);
    }

    // Chooses the inputs of a row and presses 新增.
    static void addRow(QDialog* w, const QString& field, const QString& comparison, const QString& value,
                       const QString& connector = {})
    {
        drive::choose(w, u"项目名称"_qs, field);
        drive::choose(w, u"比较符"_qs, comparison);
        // For a date field the window shows this date box instead of the value list, so the value
        // is typed there.
        auto* date = w->findChild<ui::DateField*>(u"比较值日期"_qs);
        if (date->isVisible())
            drive::typeText(date, value);
        else
            drive::choose(w, u"比较值"_qs, value);
        // The connector is chosen only when given; otherwise it stays as the window left it.
        if (!connector.isEmpty())
            drive::choose(w, u"连接符"_qs, connector);
        drive::click(w, u"新增按钮"_qs);
    }
    // Reads the first four columns: field, comparison, value as stored (quoted or #-dated), and
    // connector.
    static QStringList gridRow(QDialog* w, int row)
    {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << grid(w)->text(row, column);
        return cells;
    }
    static ui::Grid* grid(QDialog* w) { return w->findChild<ui::Grid*>(u"条件表格"_qs); }
    // Subtracts the heading row.
    static int gridRows(QDialog* w) { return grid(w)->rowCount() - 1; }
    // The information box with 温馨提示 and OK that the window uses for input errors.
    Box hint(const QString& text) const { return {text, u"温馨提示"_qs, Icon::Information, Buttons::Ok}; }

    std::unique_ptr<testsupport::ListHost> m_host;
    testsupport::ScriptedMessages m_messages;
    testsupport::ScriptedDialogs m_dialogs;
    testsupport::ScriptedModal m_modal;
};

TEST_F(CustomQueryWindow, AddingRowsChecksEachAsTheUserGoes)
{
    openQuery([this](QDialog* w) {
        // The window opens at 560 by 420.
        EXPECT_EQ(w->size(), QSize(560, 420));
        // Opened on the first field with its first comparison.
        EXPECT_EQ(drive::control<QComboBox>(w, u"项目名称"_qs)->currentText(), u"状态"_qs);
        EXPECT_EQ(drive::control<QComboBox>(w, u"比较符"_qs)->currentText(), u"等于"_qs);
        EXPECT_EQ(drive::control<QComboBox>(w, u"连接符"_qs)->currentText(), u"并且"_qs);

        // Querying or deleting with no rows each gives its own hint and changes nothing.
        drive::click(w, u"查询按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"请添加查询条件，再查询。"_qs));
        drive::click(w, u"删除按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"请选择要删除的条件。"_qs));

        addRow(w, u"性别"_qs, u"等于"_qs, u"女"_qs);
        // A text value is stored between single quotes.
        EXPECT_EQ(gridRow(w, 1), (QStringList{u"性别"_qs, u"等于"_qs, u"'女'"_qs, u"并且"_qs}));
        // The inputs are cleared: a row needs its field and comparison chosen again.
        drive::click(w, u"新增按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"请选择完整的查询条件。"_qs));

        // A date field offers the date box in the value list's place; a bad date is refused.
        drive::choose(w, u"项目名称"_qs, u"出生年月"_qs);
        EXPECT_TRUE(w->findChild<ui::DateField*>(u"比较值日期"_qs)->isVisible());
        EXPECT_FALSE(drive::control<QComboBox>(w, u"比较值"_qs)->isVisible());
        // A date field offers six comparisons.
        EXPECT_EQ(drive::control<QComboBox>(w, u"比较符"_qs)->count(), 6);
        addRow(w, u"出生年月"_qs, u"小于"_qs, u"1980-13-1"_qs);
        // The message counts the row that would be added, here the second.
        EXPECT_EQ(m_messages.last(), hint(u"第2行条件：比较值“1980-13-1”不是日期。"_qs));
        EXPECT_EQ(gridRows(w), 1);
        addRow(w, u"出生月"_qs, u"等于"_qs, u"13"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"第2行条件：比较值“13”不是1到12的月份。"_qs));

        addRow(w, u"出生年月"_qs, u"小于"_qs, u"1986-1-1"_qs);   // the connector was cleared: none
        // The date is stored normalised to yyyy-MM-dd between # signs.
        EXPECT_EQ(gridRow(w, 2), (QStringList{u"出生年月"_qs, u"小于"_qs, u"#1986-01-01#"_qs, {}}));
        addRow(w, u"姓名"_qs, u"近似于"_qs, u"张"_qs);
        // Row 2 has no connector, so a third row is refused and the count stays at 2.
        EXPECT_EQ(m_messages.last(), hint(u"多条件查询必须要有连接符。"_qs));
        EXPECT_EQ(gridRows(w), 2);

        // Departments are offered as code>>name; 删除 takes the chosen row out.
        drive::choose(w, u"项目名称"_qs, u"部门编号"_qs);
        EXPECT_GE(drive::control<QComboBox>(w, u"比较值"_qs)->findText(u"0101>>文书科"_qs), 0);
        // Row 2 is selected, so 删除 removes it and leaves one row.
        grid(w)->setCurrentCell(2, 0);
        drive::click(w, u"删除按钮"_qs);
        EXPECT_EQ(gridRows(w), 1);
        return int(QDialog::Rejected);
    });
}

TEST_F(CustomQueryWindow, QueryListsTheConditionOnTheMainListAndKeepsItAsTheFilter)
{
    // Reset so the handler can see that the command itself brought the list page forward.
    m_host->listPageShown = false;
    openQuery([this](QDialog* w) {
        // The list page came forward before the window opened.
        EXPECT_TRUE(m_host->listPageShown);
        addRow(w, u"性别"_qs, u"等于"_qs, u"男"_qs, u"并且"_qs);
        addRow(w, u"部门编号"_qs, u"等于"_qs, u"01>>办公室"_qs);
        drive::click(w, u"查询按钮"_qs);
        return w->result();
    }, u"万能查询"_qs);
    // The main list shows only the employees that match both rows.
    EXPECT_EQ(m_host->numbers(), (QStringList{u"E1"_qs, u"E4"_qs}));
    // 取消排序 comes back to the condition.
    m_host->page().loadAll();
    m_host->page().cancelSort();
    EXPECT_EQ(m_host->numbers(), (QStringList{u"E1"_qs, u"E4"_qs}));

    // A hostile value finds nobody and changes nothing; the window stays open when asked to.
    const QString before = scalar(u"select count(*) from 员工列表"_qs);
    openQuery([this](QDialog* w) {
        // With auto close off, the window stays open after 查询.
        drive::control<QCheckBox>(w, u"查询完毕自动关闭"_qs)->setChecked(false);
        // The quote and the or-clause are part of the name value, so nobody matches.
        addRow(w, u"姓名"_qs, u"等于"_qs, u"x') or (1=1"_qs);
        drive::click(w, u"查询按钮"_qs);
        EXPECT_TRUE(m_host->numbers().isEmpty());
        EXPECT_TRUE(w->isVisible());
        drive::click(w, u"全部按钮"_qs);
        // 全部 lists all seven employees even though the window stays open.
        EXPECT_EQ(m_host->numbers().size(), 7);
        drive::click(w, u"退出按钮"_qs);
        return w->result();
    });
    EXPECT_EQ(scalar(u"select count(*) from 员工列表"_qs), before);

    // 全部 leaves no filter behind.
    openQuery([](QDialog* w) {
        drive::click(w, u"全部按钮"_qs);
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
        return w->result();
    });
    m_host->page().cancelSort();
    EXPECT_EQ(m_host->numbers(), (QStringList{u"E1"_qs, u"E2"_qs, u"E3"_qs, u"E4"_qs, u"E5"_qs, u"E6"_qs, u"E7"_qs}));
}

TEST_F(CustomQueryWindow, ConditionsAreSavedUnderANameAndImportedAgain)
{
    // A saved query with one row, whose name is reused below.
    ASSERT_TRUE(queries::saveQuery(u"旧查询"_qs, {{u"性别"_qs, u"等于"_qs, u"女"_qs, {}}}, QDateTime::currentDateTime()).ok());
    openQuery([this](QDialog* w) {
        auto* dialog = static_cast<queries::CustomQueryDialog*>(w);
        drive::click(w, u"保存条件按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"当前没有可保存的条件。"_qs));

        // A | would come back from 查询条件 as a quote: such a value is not saved, no name is asked.
        addRow(w, u"籍贯"_qs, u"等于"_qs, u"a|b"_qs);
        drive::click(w, u"保存条件按钮"_qs);
        // The | is refused before any name is asked for.
        EXPECT_EQ(m_messages.last(), hint(u"第1行条件的比较值含有“|”，不能保存。"_qs));
        EXPECT_TRUE(m_dialogs.requests().isEmpty());
        grid(w)->setCurrentCell(1, 0);
        drive::click(w, u"删除按钮"_qs);

        addRow(w, u"姓名"_qs, u"等于"_qs, u"O'Brien"_qs, u"或者"_qs);
        addRow(w, u"出生月"_qs, u"等于"_qs, u"11"_qs);
        // A name of only spaces counts as empty.
        m_dialogs.setNextInput(u"  "_qs);
        drive::click(w, u"保存条件按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"要保存的查询名称不能为空，请重新输入。"_qs));
        EXPECT_EQ(m_dialogs.requests().last().caption, u"查询名称"_qs);
        EXPECT_EQ(m_dialogs.requests().last().label, u"请输入查询名称"_qs);

        // An existing name: No keeps the old query, Yes replaces it.
        m_dialogs.setNextInput(u"旧查询"_qs);
        m_messages.setNextAnswer(Answer::No);
        drive::click(w, u"保存条件按钮"_qs);
        EXPECT_EQ(m_messages.last().text, u"该查询名称已被使用，是否覆盖该查询条件。"_qs);
        EXPECT_EQ(queries::loadQuery(u"旧查询"_qs).rows.size(), 1);
        m_dialogs.setNextInput(u"旧查询"_qs);
        m_messages.setNextAnswer(Answer::Yes);
        drive::click(w, u"保存条件按钮"_qs);
        EXPECT_EQ(m_messages.last(), (Box{u"【旧查询】查询保存成功。"_qs, u"成功"_qs, Icon::Information, Buttons::Ok}));
        // After Yes, the saved rows equal the window's two rows.
        const QList<queries::ConditionRow> saved = dialog->rows();
        EXPECT_EQ(queries::loadQuery(u"旧查询"_qs).rows, saved);

        // 导入查询条件: 确认 with nothing chosen changes nothing; a chosen query replaces the rows.
        grid(w)->setCurrentCell(1, 0);
        drive::click(w, u"删除按钮"_qs);
        // The handler for the import dialog is queued before 导入条件 is clicked, and it runs nested
        // inside the outer handler.
        m_modal.onDialog([this](QDialog* import) {
            EXPECT_EQ(import->windowTitle(), u"导入查询条件"_qs);
            auto* list = import->findChild<ui::Grid*>(u"查询列表"_qs);
            // Heading row plus the one saved query.
            EXPECT_EQ(list->rowCount(), 2);
            EXPECT_EQ(list->text(1, 0), u"旧查询"_qs);
            drive::click(import, u"确认按钮"_qs);
            EXPECT_EQ(m_messages.last(), hint(u"请先选择要导入的查询。"_qs));
            EXPECT_TRUE(import->isVisible());
            // Clicking the row fills the name and creation time boxes from the list.
            clickCell(list, 1, 0);
            EXPECT_EQ(drive::boxText(import, u"查询名称"_qs), u"旧查询"_qs);
            EXPECT_EQ(drive::boxText(import, u"创建时间"_qs), list->text(1, 1));
            drive::click(import, u"确认按钮"_qs);
            return import->result();
        });
        EXPECT_EQ(dialog->rows().size(), 1);
        drive::click(w, u"导入条件按钮"_qs);
        EXPECT_EQ(dialog->rows(), saved);
        EXPECT_EQ(gridRow(w, 1), (QStringList{u"姓名"_qs, u"等于"_qs, u"'O'Brien'"_qs, u"或者"_qs}));
        // 出生月 comes back as month(出生年月), and the month value comes back quoted.
        EXPECT_EQ(gridRow(w, 2), (QStringList{u"month(出生年月)"_qs, u"等于"_qs, u"'11'"_qs, {}}));
        drive::click(w, u"查询按钮"_qs);
        return w->result();
    });
    // Querying with the imported rows filters the main list.
    EXPECT_EQ(m_host->numbers(), (QStringList{u"E5"_qs, u"E6"_qs}));
}

TEST_F(CustomQueryWindow, ImportWithNothingSavedSaysSoAndOpensNothing)
{
    openQuery([this](QDialog* w) {
        // With nothing saved, a hint is shown and no import dialog opens.
        drive::click(w, u"导入条件按钮"_qs);
        EXPECT_EQ(m_messages.last(), hint(u"当前没有可导入的查询。"_qs));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(m_modal.opened(), QStringList{u"自定义查询"_qs});
}

}  // namespace
