// An action of the organisation windows and its entry in the program log land together: when the
// log refuses the entry, the action is undone and the window says it failed.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/BasicSettingsDialog.h"
#include "organization/DepartmentSettingsDialog.h"
#include "organization/DepartmentTree.h"

#include <QListWidget>
#include <functional>

using drive::click;
using drive::clickItem;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

// Three departments, one employee in 01, and a salary category 临时工 with a salary template of the
// same name. The main tree is loaded so the department window has a second tree to keep in step.
class RefusedLog : public orgtest::DepartmentFixture {
protected:
    void SetUp() override
    {
        DepartmentFixture::SetUp();
        addDepartment(u"01"_qs, u"研发部"_qs);
        addDepartment(u"0101"_qs, u"软件组"_qs);
        addDepartment(u"02"_qs, u"市场部"_qs);
        addEmployee(u"E1"_qs, u"01"_qs, u"研发部"_qs);
        exec(u"insert into 基本设置(类别,名称) values('工资类别','临时工')"_qs);
        exec(u"insert into 工资模板(名称) values('临时工')"_qs);
        organization::loadDepartmentTree(&mainTree);
    }
    // The rows of a statement, not the fixture's department rows.
    using testsupport::ProgramDirFixture::rows;

    // Everything the actions below could change.
    QStringList state()
    {
        // The rows of four tables joined into one list. IDs are included, so a row deleted and put
        // back would still show as a change.
        return rows(u"select ID,编号,名称,父索引,图片索引 from 部门 order by ID"_qs)
            + rows(u"select 编号,部门编号,部门名称 from 员工列表 order by 编号"_qs)
            + rows(u"select 类别,名称 from 基本设置 order by ID"_qs) + rows(u"select 名称 from 工资模板 order by ID"_qs);
    }
    // Passed to the department window as the main window's tree, which that window refreshes along
    // with its own.
    QTreeWidget mainTree;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
};

TEST_F(RefusedLog, LeavesTheActionUndoneAndTheWindowReportsIt)
{
    struct Case {
        const char* label;
        // Each action builds its own dialog inside the lambda, so the dialog is gone before the
        // tables are compared.
        std::function<void()> act;
        Messages::Box expected;
    };
    const Case cases[] = {
        {"rename a department",
         [this] {
             organization::DepartmentSettingsDialog dialog(&mainTree);
             dialog.show();
             clickItem(dialog.tree(), itemByText(dialog.tree(), u"研发部"_qs));
             // The scripted input answers the rename prompt that the 修改 button raises.
             dialogs.setNextInput(u"技术部"_qs);
             click(&dialog, u"修改按钮"_qs);
             // A failed rename leaves the old name on the node.
             EXPECT_EQ(dialog.tree()->findItems(u"研发部"_qs, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
         },
         {u"修改部门失败,请查找原因."_qs, u"失败"_qs, Messages::Icon::Information, Messages::Buttons::Ok}},
        {"delete a department",
         [this] {
             organization::DepartmentSettingsDialog dialog(&mainTree);
             dialog.show();
             clickItem(dialog.tree(), itemByText(dialog.tree(), u"市场部"_qs));
             // Ok answers the confirmation that the delete button raises.
             messages.setNextAnswer(Messages::Answer::Ok);
             click(&dialog, u"删除按钮"_qs);
             // Both trees show the table again, the department still in it.
             expectConsistent({{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"研发部"_qs}, {u"0101"_qs, u"软件组"_qs},
                                 {u"02"_qs, u"市场部"_qs}},
                                {dialog.tree(), &mainTree});
         },
         {u"部门删除失败。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}},
        {"delete a basic setting with its salary template",
         [this] {
             organization::BasicSettingsDialog dialog;
             dialog.show();
             auto* category = drive::control<QComboBox>(&dialog, u"组合框"_qs);
             // The list shows the names of the category chosen in the combo, so 工资类别 is chosen
             // first.
             category->setCurrentIndex(category->findText(u"工资类别"_qs));
             auto* list = drive::control<QListWidget>(&dialog, u"列表框"_qs);
             const QList<QListWidgetItem*> found = list->findItems(u"临时工"_qs, Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             list->setCurrentItem(found.first());
             messages.setNextAnswer(Messages::Answer::Ok);
             click(&dialog, u"删除按钮"_qs);
             // The entry is still listed after the failed delete.
             EXPECT_EQ(list->findItems(u"临时工"_qs, Qt::MatchExactly).size(), 1);
         },
         {u"删除失败。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}},
    };
    const QStringList before = state();
    // Every insert into the program log is refused. This is set once and holds for all three
    // cases.
    refuse("INSERT", "程序日志", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared so that last() is this case's message.
        messages.clear();
        c.act();
        EXPECT_EQ(messages.last(), c.expected);
        EXPECT_EQ(state(), before);
        // The refused insert leaves no log row behind.
        EXPECT_TRUE(rows(u"select ID from 程序日志"_qs).isEmpty());
        // Each failed action has ended its transaction.
        EXPECT_FALSE(db().inTransaction());
    }
}

}  // namespace
