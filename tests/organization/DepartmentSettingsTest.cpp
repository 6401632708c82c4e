// The "部门设置" window driven offscreen: its controls, adding, renaming and deleting, each
// checked in the window, in the main window's department tree and in the database.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/DepartmentSettingsDialog.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

#include <QGroupBox>
#include <QLabel>

using drive::boxText;
using drive::click;
using drive::clickItem;
using drive::typeInto;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The information box with OK, titled 温馨提示, used for refusals and for the rename success.
Messages::Box notice(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

class DepartmentSettings : public orgtest::DepartmentFixture {
protected:
    void SetUp() override
    {
        // The order of these calls sets the IDs. 软件组2 (0102) comes after 0202, so a tree position
        // taken for a table position would point at the wrong row.
        DepartmentFixture::SetUp();
        // 研发部 and 市场部 with sub-departments; 软件组2 was added after 市场部, so ID order is
        // not the order in which the tree shows the departments.
        addDepartment(u"01"_qs, u"研发部"_qs);
        addDepartment(u"0101"_qs, u"软件组"_qs);
        addDepartment(u"02"_qs, u"市场部"_qs);
        addDepartment(u"0201"_qs, u"销售组"_qs);
        addDepartment(u"0202"_qs, u"推广组"_qs);
        addDepartment(u"0102"_qs, u"软件组2"_qs);
        addDepartment(u"03"_qs, u"后勤部"_qs);
        addDepartment(u"0301"_qs, u"食堂"_qs);
        // The name shows up in the SCOPED_TRACE of expectConsistent.
        mainTree.setObjectName(u"主窗口部门树"_qs);
        organization::loadDepartmentTree(&mainTree);
    }

    Pairs table()
    {
        Pairs result;
        for (const orgtest::Row& row : rows())
            result << qMakePair(row.code, row.name);
        return result;
    }
    bool enabled(QWidget* window, const QString& name)
    {
        // A missing button counts as disabled rather than crashing the check.
        QPushButton* button = drive::control<QPushButton>(window, name);
        return button && button->isEnabled();
    }
    // 同级按钮, 下级按钮, 修改按钮, 删除按钮.
    QList<bool> actionButtons(QWidget* window)
    {
        // The order is sibling add, child add, rename, delete. The tests compare against lists in
        // this order.
        return {enabled(window, u"同级按钮"_qs), enabled(window, u"下级按钮"_qs), enabled(window, u"修改按钮"_qs),
                enabled(window, u"删除按钮"_qs)};
    }
    QTreeWidget mainTree;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
};

TEST_F(DepartmentSettings, OpensWithItsControlsAndFollowsTheSelection)
{
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"部门设置");
    EXPECT_EQ(dialog.size(), QSize(560, 420));
    // Focus starts in the name box, where a new department's name is typed.
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>(u"名称编辑框"_qs));

    QTreeWidget* tree = drive::control<QTreeWidget>(&dialog, u"树型框"_qs);
    ASSERT_EQ(tree, dialog.tree());
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    // With nothing selected all four actions are off. Only 返回 works.
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{false, false, false, false}));
    EXPECT_TRUE(enabled(&dialog, u"返回按钮"_qs));
    for (const QString& name : {u"原编号编辑框"_qs, u"原名称编辑框"_qs, u"编号编辑框"_qs, u"编号编辑框1"_qs}) {
        EXPECT_TRUE(drive::control<QLineEdit>(&dialog, name)->isReadOnly()) << name.toStdString();
        EXPECT_EQ(boxText(&dialog, name), u"") << name.toStdString();
    }
    EXPECT_FALSE(drive::control<QLineEdit>(&dialog, u"名称编辑框"_qs)->isReadOnly());
    EXPECT_EQ(drive::control<QLabel>(&dialog, u"说明标签"_qs)->text(),
              u"添加部门：先输入部门名称，然后按“添加同级”或“添加下级”按钮；\n\n修改部门：选中部门，然后点“修改按钮”。");
    EXPECT_EQ(drive::control<QGroupBox>(&dialog, u"选中部门"_qs)->title(), u"选中部门");
    EXPECT_EQ(drive::control<QGroupBox>(&dialog, u"待添加部门"_qs)->title(), u"待添加部门");
    const QStringList buttonTexts = {drive::control<QPushButton>(&dialog, u"同级按钮"_qs)->text(),
                                     drive::control<QPushButton>(&dialog, u"下级按钮"_qs)->text(),
                                     drive::control<QPushButton>(&dialog, u"修改按钮"_qs)->text(),
                                     drive::control<QPushButton>(&dialog, u"删除按钮"_qs)->text(),
                                     drive::control<QPushButton>(&dialog, u"返回按钮"_qs)->text()};
    EXPECT_EQ(buttonTexts, (QStringList{u"添加同级"_qs, u"添加下级"_qs, u"修改"_qs, u"删除"_qs, u"返回"_qs}));

    // The tree shows the table, every parent expanded, icons by depth.
    expectConsistent(table(), {tree});
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), u"<所有部门>");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(root->isHidden());
    // Icons follow depth with a cap, as in expectConsistent: the root gets 0, 研发部 (01) gets 1, and
    // 软件组2 (0102) gets 2.
    EXPECT_EQ(root->data(0, organization::kDepartmentIconRole).toInt(), 0);
    EXPECT_EQ(itemByText(tree, u"研发部"_qs)->data(0, organization::kDepartmentIconRole).toInt(), 1);
    EXPECT_EQ(itemByText(tree, u"软件组2"_qs)->data(0, organization::kDepartmentIconRole).toInt(), 2);

    // The root is selected like any node; only a child can be added to it.
    clickItem(tree, root);
    EXPECT_EQ(boxText(&dialog, u"原编号编辑框"_qs), u"0");
    EXPECT_EQ(boxText(&dialog, u"原名称编辑框"_qs), u"<所有部门>");
    // The root has no siblings, so the sibling code box shows its own code "0". Its next child
    // after 01, 02 and 03 is "04".
    EXPECT_EQ(boxText(&dialog, u"编号编辑框"_qs), u"0");
    EXPECT_EQ(boxText(&dialog, u"编号编辑框1"_qs), u"04");
    // On the root only 添加下级 is enabled: it cannot get a sibling, be renamed or be deleted.
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{false, true, false, false}));

    clickItem(tree, itemByText(tree, u"软件组"_qs));
    EXPECT_EQ(boxText(&dialog, u"原编号编辑框"_qs), u"0101");
    EXPECT_EQ(boxText(&dialog, u"原名称编辑框"_qs), u"软件组");
    // 软件组's siblings are 0101 and 0102, so the next sibling is 0103. It has no children, so its
    // first child is 010101.
    EXPECT_EQ(boxText(&dialog, u"编号编辑框"_qs), u"0103");
    EXPECT_EQ(boxText(&dialog, u"编号编辑框1"_qs), u"010101");
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{true, true, true, true}));

    click(&dialog, u"返回按钮"_qs);
    EXPECT_FALSE(dialog.isVisible());
    // 返回 closes as rejected, with no message.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(DepartmentSettings, AddRefusesAnEmptyOrTakenNameAndReportsAFailedInsert)
{
    struct Case {
        const char* label;
        QString name;
        const char* button;
        Messages::Box box;
    };
    // Each case types a name and presses one add button. Each must show exactly one box and change
    // neither the table nor the item count of either tree.
    const Case cases[] = {
        {"empty", u""_qs, "下级按钮", notice(u"部门名称不能为空。"_qs)},
        {"taken", u"市场部"_qs, "同级按钮", notice(u"部门名称不能重复。"_qs)},
        {"root's name", u"<所有部门>"_qs, "下级按钮", notice(u"部门名称不能重复。"_qs)},
        // The column takes at most 50 characters: the insert fails.
        {"sibling insert fails", QString(51, u'长'), "同级按钮",
         {u"添加同级部门失败,请查找原因。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}},
        {"child insert fails", QString(51, u'长'), "下级按钮",
         {u"添加下级部门失败,请查找原因。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}},
    };
    const Pairs before = table();
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    // One selection serves all cases. setCurrentItem is enough here because the cases only add.
    dialog.tree()->setCurrentItem(itemByText(dialog.tree(), u"研发部"_qs));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        typeInto(&dialog, u"名称编辑框"_qs, c.name);
        click(&dialog, QString::fromUtf8(c.button));
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{c.box});
        EXPECT_EQ(table(), before);
        // Items in index order must match the table row count in both the window's tree and the
        // main tree, so a failed insert leaves no node behind.
        EXPECT_EQ(organization::departmentItemsInIndexOrder(dialog.tree()).size(), before.size());
        EXPECT_EQ(organization::departmentItemsInIndexOrder(&mainTree).size(), before.size());
    }
    expectConsistent(before, {dialog.tree(), &mainTree});
    // No refused or failed add writes a log line.
    EXPECT_TRUE(logContents().isEmpty());
}

TEST_F(DepartmentSettings, RenameCarriesTheNameToTheDepartmentsOwnEmployees)
{
    addEmployee(u"E1"_qs, u"01"_qs, u"研发部"_qs);
    // E2 has left but still belongs to 01, and the rename must reach it too.
    addEmployee(u"E2"_qs, u"01"_qs, u"研发部"_qs, u"离职"_qs);
    addEmployee(u"E3"_qs, u"0101"_qs, u"软件组"_qs);
    addEmployee(u"E4"_qs, u"02"_qs, u"市场部"_qs);
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    clickItem(dialog.tree(), itemByText(dialog.tree(), u"研发部"_qs));

    // The input keeps its quote but comes back trimmed, as the expected name "技术'部" shows.
    dialogs.setNextInput(u"  技术'部 "_qs);
    click(&dialog, u"修改按钮"_qs);

    // One input request, titled 部门修改, names the department in the prompt and offers its current
    // name as the default.
    EXPECT_EQ(dialogs.requests(), (QList<ui::Dialogs::Request>{{ui::Dialogs::Kind::Input, u"部门修改"_qs, {}, {},
                                                                 u"请输入【研发部】的新名称"_qs, u"研发部"_qs}}));
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{notice(u"部门修改成功,员工列表刷新显示时将显示新的部门名称。"_qs)});
    Pairs expected = {{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"技术'部"_qs}, {u"0101"_qs, u"软件组"_qs},
                      {u"02"_qs, u"市场部"_qs}, {u"0201"_qs, u"销售组"_qs}, {u"0202"_qs, u"推广组"_qs},
                      {u"0102"_qs, u"软件组2"_qs}, {u"03"_qs, u"后勤部"_qs}, {u"0301"_qs, u"食堂"_qs}};
    expectConsistent(expected, {dialog.tree(), &mainTree});
    // Employees of 01, whether still working or not, carry the new name. E3 in the child 0101
    // keeps 软件组.
    EXPECT_EQ(departmentOfEmployee(u"E1"_qs), u"技术'部");
    EXPECT_EQ(departmentOfEmployee(u"E2"_qs), u"技术'部");
    EXPECT_EQ(departmentOfEmployee(u"E3"_qs), u"软件组");
    EXPECT_EQ(departmentOfEmployee(u"E4"_qs), u"市场部");
    EXPECT_EQ(logContents(), QStringList{u"管理员修改研发部为技术'部部门成功！"_qs});
    // After the rename the box shows the new name, and rename and delete are off until another
    // selection.
    EXPECT_EQ(boxText(&dialog, u"原名称编辑框"_qs), u"技术'部");
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{true, true, false, false}));

    // Keeping its own name is no duplicate.
    messages.clear();
    // Renaming 市场部 to its own name is accepted: the duplicate check leaves the department itself
    // out. The success box and a log line follow even though nothing changes.
    dialog.tree()->setCurrentItem(itemByText(dialog.tree(), u"市场部"_qs));
    dialogs.setNextInput(u"市场部"_qs);
    click(&dialog, u"修改按钮"_qs);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{notice(u"部门修改成功,员工列表刷新显示时将显示新的部门名称。"_qs)});
    EXPECT_EQ(logContents().last(), u"管理员修改市场部为市场部部门成功！");
    expectConsistent(expected, {dialog.tree(), &mainTree});
}

TEST_F(DepartmentSettings, RenameRefusalsChangeNothing)
{
    addEmployee(u"E1"_qs, u"01"_qs, u"研发部"_qs);
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    const Pairs before = table();
    struct Case {
        const char* label;
        QString node;
        // A queued nullopt stands for the user cancelling the input box.
        std::optional<QString> input;   // nullopt: the input box is cancelled
        QList<Messages::Box> boxes;
    };
    const Case cases[] = {
        {"cancelled", u"研发部"_qs, std::nullopt, {}},
        {"blank", u"研发部"_qs, u"   "_qs, {notice(u"部门名称不能为空。"_qs)}},
        {"taken", u"研发部"_qs, u"销售组"_qs, {notice(u"部门名称不能重复。"_qs)}},
        // 名称 takes at most 50 characters.
        {"update of the department fails", u"研发部"_qs, QString(51, u'长'),
         {{u"修改部门失败,请查找原因."_qs, u"失败"_qs, Messages::Icon::Information, Messages::Buttons::Ok}}},
        {"update of employees fails", u"研发部"_qs, u"失败部"_qs,
         {{u"修改员工列表部门名称失败,请查找原因."_qs, u"失败"_qs, Messages::Icon::Information, Messages::Buttons::Ok}}},
    };
    // Any update of 员工列表 that sets 部门名称 to '失败部' is refused. The 部门 row must then keep its old
    // name as well, as the table check below requires.
    refuse("UPDATE", "员工列表", "NEW.部门名称='失败部'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        dialog.tree()->setCurrentItem(itemByText(dialog.tree(), c.node));
        dialogs.setNextInput(c.input);
        click(&dialog, u"修改按钮"_qs);
        EXPECT_EQ(messages.shown(), c.boxes);
        // Each case uses its queued input, so no answer is left over for the next case.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_EQ(table(), before);
        EXPECT_EQ(departmentOfEmployee(u"E1"_qs), u"研发部");
        // The main tree keeps the old text after every refusal.
        EXPECT_EQ(itemByText(&mainTree, c.node)->text(0), c.node);
    }

    // The root: its button is disabled, and the action itself refuses before asking.
    messages.clear();
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0));
    EXPECT_FALSE(enabled(&dialog, u"修改按钮"_qs));
    // Called directly because the button is disabled. The refusal comes before any input box, so
    // the request count stays at one per case.
    dialog.renameSelected();
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{notice(u"<所有部门>属系统自置名称,不能修改."_qs)});
    EXPECT_EQ(dialogs.requests().size(), qsizetype(std::size(cases)));
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(logContents().isEmpty());
}

TEST_F(DepartmentSettings, DeleteRefusesInUseThenRootThenParentsThenAsks)
{
    // E1 makes 研发部 both in use and a parent. The in-use refusal comes first.
    addEmployee(u"E1"_qs, u"01"_qs, u"研发部"_qs);          // in use and a parent
    // A departed employee still counts as using 软件组2.
    addEmployee(u"E2"_qs, u"0102"_qs, u"软件组2"_qs, u"离职"_qs);   // departed only
    // The in-use check comes before the root check, so the root with an employee gets the in-use
    // message.
    addEmployee(u"E3"_qs, u"0"_qs, u"<所有部门>"_qs);        // even the root counts as in use
    const Pairs before = table();
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();

    const QString important = u"重要提示"_qs;
    struct Case {
        const char* label;
        QString node;
        QList<Messages::Box> boxes;
    };
    const QList<Case> cases = {
        {"in use, before having children", u"研发部"_qs,
         {{u"01【研发部】部门被使用,不能被删除。"_qs, important, Messages::Icon::Information, Messages::Buttons::Ok}}},
        {"used by a departed employee", u"软件组2"_qs,
         {{u"0102【软件组2】部门被使用,不能被删除。"_qs, important, Messages::Icon::Information, Messages::Buttons::Ok}}},
        {"root in use", u"<所有部门>"_qs,
         {{u"0【<所有部门>】部门被使用,不能被删除。"_qs, important, Messages::Icon::Information, Messages::Buttons::Ok}}},
        {"has children", u"市场部"_qs, {notice(u"【市场部】下面有子部门,不能删除。"_qs)}},
        {"confirmation cancelled", u"推广组"_qs,
         {{u"确认真的删除【推广组】部门吗？"_qs, u"温馨提示"_qs, Messages::Icon::None, Messages::Buttons::OkCancel}}},
    };
    // Each run must show exactly the listed boxes and leave the table unchanged.
    auto run = [&](const Case& c) {
        SCOPED_TRACE(c.label);
        messages.clear();
        dialog.tree()->setCurrentItem(itemByText(dialog.tree(), c.node));
        dialog.deleteSelected();
        EXPECT_EQ(messages.shown(), c.boxes);
        EXPECT_EQ(table(), before);
    };
    for (const Case& c : cases)
        run(c);
    // Without employees the root is refused as the root, before its children are looked at.
    exec(u"delete from 员工列表 where 编号='E3'"_qs);
    run({"root", u"<所有部门>"_qs, {notice(u"<所有部门>属系统自置名称,不能删除。"_qs)}});

    // After all refusals both trees still match the table, and nothing was logged.
    expectConsistent(before, {dialog.tree(), &mainTree});
    EXPECT_TRUE(logContents().isEmpty());
}

TEST_F(DepartmentSettings, DeleteInTheMiddleRenumbersAndKeepsEveryDepartment)
{
    // The highest ID before the delete. Every ID afterwards must lie above it.
    const qint64 highestBefore = rows().last().id;
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    clickItem(dialog.tree(), itemByText(dialog.tree(), u"销售组"_qs));
    messages.setNextAnswer(Messages::Answer::Ok);
    click(&dialog, u"删除按钮"_qs);

    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{{u"确认真的删除【销售组】部门吗？"_qs, u"温馨提示"_qs,
                                                        Messages::Icon::None, Messages::Buttons::OkCancel}}));
    EXPECT_EQ(logContents(), QStringList{u"管理员删除销售组部门成功！"_qs});
    // 推广组 keeps its code 0202. Codes are not closed up; only IDs and positions change.
    Pairs expected = {{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"研发部"_qs}, {u"0101"_qs, u"软件组"_qs},
                      {u"02"_qs, u"市场部"_qs}, {u"0202"_qs, u"推广组"_qs}, {u"0102"_qs, u"软件组2"_qs},
                      {u"03"_qs, u"后勤部"_qs}, {u"0301"_qs, u"食堂"_qs}};
    expectConsistent(expected, {dialog.tree(), &mainTree});
    // Even the lowest ID is above the old highest, so the whole table was rewritten.
    EXPECT_GT(rows().first().id, highestBefore) << "every row was written anew";
    EXPECT_TRUE(mainTree.findItems(u"销售组"_qs, Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    // The parent takes the selection; adding is possible at once, renaming and deleting wait for a click.
    EXPECT_EQ(boxText(&dialog, u"原名称编辑框"_qs), u"市场部");
    // 市场部 is now selected. Its next sibling after 01, 02 and 03 is "04", and its only child left
    // is 0202, so the next child is "0203".
    EXPECT_EQ(boxText(&dialog, u"编号编辑框"_qs), u"04");
    EXPECT_EQ(boxText(&dialog, u"编号编辑框1"_qs), u"0203");
    // The name box is cleared for the next entry.
    EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"");
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{true, true, false, false}));

    // The new positions hold: a child added now lands under the right parent in the table.
    typeInto(&dialog, u"名称编辑框"_qs, u"客服组"_qs);
    click(&dialog, u"下级按钮"_qs);
    // The new row goes last in ID order. expectConsistent then checks that its 父索引 points at 市场部's
    // new position.
    expected << qMakePair(u"0203"_qs, u"客服组"_qs);
    expectConsistent(expected, {dialog.tree(), &mainTree});
    // Adding also leaves rename and delete off until the parent is clicked again.
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{true, true, false, false}));
    clickItem(dialog.tree(), itemByText(dialog.tree(), u"市场部"_qs));
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{true, true, true, true}));
    QTreeWidget fresh;
    organization::loadDepartmentTree(&fresh);
    // A tree loaded afresh from the table agrees with the one kept up to date by the window.
    expectConsistent(expected, {&fresh});
}

TEST_F(DepartmentSettings, FailedRewriteRollsBackAndReloadsBothTrees)
{
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();
    // The fourth row written anew, 市场部, fails: its old row is still there while the new ones go in.
    refuse("INSERT", "部门", "NEW.名称='市场部' AND (SELECT count(*) FROM 部门 WHERE 名称='市场部')>0");
    const Pairs before = table();
    dialog.tree()->setCurrentItem(itemByText(dialog.tree(), u"销售组"_qs));
    messages.setNextAnswer(Messages::Answer::Ok);
    dialog.deleteSelected();

    // The two boxes are the delete confirmation and then the error.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last(),
              (Messages::Box{u"更新第4个部门时失败。"_qs, u"失败"_qs, Messages::Icon::Error, Messages::Buttons::Ok}));
    // The rows already written are rolled back, and the table, 销售组 included, is as before.
    EXPECT_EQ(table(), before);
    // Both trees show the table again, the department that was to go included.
    expectConsistent(before, {dialog.tree(), &mainTree});
    EXPECT_TRUE(dialog.tree()->selectedItems().isEmpty());
    // Both trees are reloaded with nothing selected, so every action is off.
    EXPECT_EQ(actionButtons(&dialog), (QList<bool>{false, false, false, false}));
}

}  // namespace
