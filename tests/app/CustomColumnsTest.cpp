// The custom fields and items as the main window lends them: 自定义字段's 应用 sets the list's
// columns up again at once, and the employee editor's 编辑 on 自定义项 opens "自定义项编辑", whose
// changes the page shows when it closes.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "app/MainCommandHost.h"
#include "app/MainWindow.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeListPage.h"
#include "employees/EmployeeListStore.h"
#include "organization/CustomFieldsDialog.h"
#include "organization/CustomItemsDialog.h"
#include "ui/Grid.h"

#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using employees::EmployeeEditorDialog;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;

namespace {

// Each test builds its own main window over the program directory of the fixture, so the one
// employee inserted here, E0001 张三, is row 1 of the list once it is loaded.
class CustomColumns : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::EmployeeBuilder().status(u"在职"_s).number(u"E0001"_s).name(u"张三"_s).insert();
    }
    // The list column (and the row of 自定义字段 in ID order) of a field.
    static int columnOf(const QString& field) { return int(employees::listFieldNames().indexOf(field)) + 1; }
    // Space on the current cell flips the check box there; settle lets the change reach the grid
    // before the next step reads it.
    static void toggle(ui::Grid& grid, int row, int column)
    {
        grid.setCurrentCell(row, column);
        QTest::keyClick(grid.view(), Qt::Key_Space);
        drive::settle();
    }
    ScriptedMessages messages;
    ScriptedModal modal;
};

// Row `name` of the 自定义字段 grid is the 姓名 field, because columnOf gives the same index for the list
// column and the dialog row.
TEST_F(CustomColumns, AppliedHeadingsAndWidthsShowInTheListAtOnceAndAHiddenColumnKeepsItsWidth)
{
    app::MainWindow window(home().root());
    app::MainCommandHost host(window);
    app::installSubsystemCommands(host);
    host.listPage().setUp();
    window.showListPage();
    host.listPage().loadAll();
    ui::Grid& list = *window.employeeGrid();
    const int name = columnOf(u"姓名"_s);
    const int sex = columnOf(u"性别"_s);
    // columnOf returns 0 for an unknown field (indexOf gives -1), so these stop the test before a
    // wrong row is edited.
    ASSERT_GT(name, 0);
    ASSERT_GT(sex, 0);
    // The stored width of 性别 is kept so that hiding the column can be shown to leave it untouched.
    const QString sexWidth = scalar(u"select 列宽 from 自定义字段 where 字段名='性别'"_s);
    ASSERT_GT(list.columnWidth(sex), 0);

    modal.onDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"自定义字段");
        ui::Grid& grid = static_cast<organization::CustomFieldsDialog*>(dialog)->grid();
        // The apostrophe checks that a heading with a quote survives being stored and read back.
        drive::typeIntoCell(&grid, name, 1, u"员工'姓名"_s);
        drive::typeIntoCell(&grid, name, 2, u"150"_s);
        drive::typeIntoCell(&grid, name, 3, u"右对齐"_s);
        toggle(grid, sex, 4);
        EXPECT_NE(list.text(0, name), u"员工'姓名") << "stored, but not shown before 应用";
        drive::click(dialog, u"应用按钮"_s);
        return dialog->result();
    });
    // The list's heading changes only once 应用 is clicked inside the dialog, and it is checked
    // after the window closes.
    ASSERT_TRUE(window.run(u"自定义字段"_s));
    EXPECT_EQ(modal.opened(), QStringList{u"自定义字段"_s});
    EXPECT_EQ(list.text(0, name), u"员工'姓名");
    EXPECT_EQ(list.columnWidth(name), 150);
    EXPECT_EQ(list.text(1, name), u"张三");
    // A hidden column is drawn at width 0 while its 列宽 row keeps the old value.
    EXPECT_EQ(list.columnWidth(sex), 0);
    EXPECT_EQ(scalar(u"select 列宽 from 自定义字段 where 字段名='性别'"_s), sexWidth);
    EXPECT_TRUE(messages.shown().isEmpty());

    // Shown again, the column has its old width back.
    modal.onDialog([&](QDialog* dialog) {
        toggle(static_cast<organization::CustomFieldsDialog*>(dialog)->grid(), sex, 4);
        drive::click(dialog, u"应用按钮"_s);
        return dialog->result();
    });
    ASSERT_TRUE(window.run(u"自定义字段"_s));
    EXPECT_EQ(list.columnWidth(sex), sexWidth.toInt());
}

// The editor's own handler runs first; the second handler answers 自定义项编辑, which 修改按钮 opens while
// the editor is still up, as the order in modal.opened() confirms.
TEST_F(CustomColumns, TheEditorsCustomItemsPageShowsWhatCustomItemEditingChanged)
{
    app::MainWindow window(home().root());
    app::MainCommandHost host(window);
    app::installSubsystemCommands(host);
    host.listPage().setUp();
    host.listPage().loadAll();
    window.employeeGrid()->setCurrentCell(1, 1);

    QString label;
    bool labelShown = false;
    int width = 0;
    QString value;
    QString text;
    modal.onDialog([&](QDialog* editor) {
        drive::control<QTabWidget>(editor, u"选项卡"_s)->setCurrentIndex(EmployeeEditorDialog::CustomItemsPage);
        // Before 修改按钮 the first custom label is hidden, which shows that the page is set up again
        // afterwards.
        EXPECT_FALSE(drive::control<QLabel>(editor, u"自定义标签1"_s)->isVisible());
        drive::click(editor, u"修改按钮"_s);
        label = drive::control<QLabel>(editor, u"自定义标签1"_s)->text();
        labelShown = drive::control<QLabel>(editor, u"自定义标签1"_s)->isVisible();
        width = drive::control<QLineEdit>(editor, u"自定义值1"_s)->width();
        value = drive::control<QLineEdit>(editor, u"自定义值1"_s)->text();
        text = drive::control<QLineEdit>(editor, u"自定义值2"_s)->text();
        editor->reject();
        return editor->result();
    });
    modal.onDialog([&](QDialog* dialog) {
        auto* items = static_cast<organization::CustomItemsDialog*>(dialog);
        items->tabs()->setCurrentIndex(organization::CustomItemsDialog::SettingsPage);
        ui::Grid& grid = items->grid();
        // Row 1 is switched on and typed as 数值型 with width 95, and row 2 is switched on as well,
        // so that both values can be entered on the input page.
        toggle(grid, 1, 1);
        drive::typeIntoCell(&grid, 1, 2, u"体'重"_s);
        drive::typeIntoCell(&grid, 1, 3, u"数值型"_s);
        drive::typeIntoCell(&grid, 1, 5, u"1"_s);
        drive::typeIntoCell(&grid, 1, 4, u"95"_s);
        toggle(grid, 2, 1);
        items->tabs()->setCurrentIndex(organization::CustomItemsDialog::InputPage);
        drive::typeText(items->valueBox(2), u"O'Neil \"x\""_s);
        // The typed value -61.25 comes back as -61.3 both in the editor and in the table, and the
        // text with quotes passes through unchanged.
        drive::typeText(items->valueBox(1), u"-61.25"_s);
        // Closed from its box with the value still in hand: it is rounded and stored.
        dialog->reject();
        return dialog->result();
    });
    ASSERT_TRUE(window.run(u"修改员工"_s));
    EXPECT_EQ(modal.opened(), (QStringList{u"员工编辑  >>张三【E0001】"_s, u"自定义项编辑"_s}));
    EXPECT_EQ(label, u"体'重");
    EXPECT_TRUE(labelShown);
    EXPECT_EQ(width, 95);
    EXPECT_EQ(value, u"-61.3");
    EXPECT_EQ(text, u"O'Neil \"x\"");
    // The columns a and b hold the first and second custom items, joined with | so that a single
    // scalar query checks both.
    EXPECT_EQ(scalar(u"select a & '|' & b from 自定义数据 where 员工编号='E0001'"_s), u"-61.3|O'Neil \"x\"");
    EXPECT_TRUE(messages.shown().isEmpty());
}

}  // namespace
