// The "部门合并" window driven offscreen: its refusals, moving the employees, and removing the
// merged department from the table and from every tree.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/DepartmentMergeDialog.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

#include <QGroupBox>

using drive::boxText;
using drive::click;
using drive::clickItem;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Title shared by the merge confirmation and the question about removing the source.
const QString kImportant = u"重要提示"_qs;

// The information box with OK, titled 温馨提示, that each refusal shows.
Messages::Box notice(const QString& text)
{
    return {text, u"温馨提示"_qs, Messages::Icon::Information, Messages::Buttons::Ok};
}

// The first box of every merge that passes the checks. Answering Ok goes on; the scripted default
// does not.
Messages::Box confirmation()
{
    return {u"部门合并后将无法恢复原状，确认真的这样操作吗？"_qs, kImportant, Messages::Icon::None,
            Messages::Buttons::OkCancel};
}

// Asked once the employees are moved. `source` is written as code>>name, e.g. "01>>研发部". Yes
// removes the department with its sub-departments, No keeps it.
Messages::Box removeQuestion(const QString& source)
{
    return {u"员工资料中的部门信息已更新，是否删除" + source + u"部门。", kImportant, Messages::Icon::None,
            Messages::Buttons::YesNo};
}

class DepartmentMerge : public orgtest::DepartmentFixture {
protected:
    // The base SetUp comes first. Rows and employees go in before loadDepartmentTree, so mainTree
    // shows them, and the dialog is built only after mainTree is loaded.
    void SetUp() override
    {
        DepartmentFixture::SetUp();
        // 研发部 has the child 软件组 and the grandchild 测试小组, so a merge of 研发部 reaches two levels of
        // sub-departments.
        addDepartment(u"01"_qs, u"研发部"_qs);
        addDepartment(u"0101"_qs, u"软件组"_qs);
        addDepartment(u"02"_qs, u"市场部"_qs);
        addDepartment(u"010101"_qs, u"测试小组"_qs);
        addDepartment(u"03"_qs, u"后勤部"_qs);
        addDepartment(u"0301"_qs, u"食堂"_qs);
        addEmployee(u"E1"_qs, u"01"_qs, u"研发部"_qs);
        // E2 has left, yet the tests expect E2 to move with the rest of its department.
        addEmployee(u"E2"_qs, u"0101"_qs, u"软件组"_qs, u"离职"_qs);
        addEmployee(u"E3"_qs, u"010101"_qs, u"测试小组"_qs);
        addEmployee(u"E4"_qs, u"02"_qs, u"市场部"_qs);
        addEmployee(u"E5"_qs, u"0301"_qs, u"食堂"_qs);
        organization::loadDepartmentTree(&mainTree);
        dialog = std::make_unique<organization::DepartmentMergeDialog>(&mainTree);
        dialog->show();
    }

    // Code and name pairs in ID order, the form that expectConsistent takes.
    Pairs table()
    {
        Pairs result;
        for (const orgtest::Row& row : rows())
            result << qMakePair(row.code, row.name);
        return result;
    }
    // Every employee as number → code>>name.
    QStringList employees()
    {
        QStringList result;
        // Ordering by number keeps the list stable between before-and-after comparisons. Each
        // entry reads like "E1→01>>研发部".
        data::RecordSet rs = db().query(u"select 编号,部门编号,部门名称 from 员工列表 order by 编号"_qs);
        rs.first();
        while (!rs.atEnd()) {
            result << rs.field(1).toText() + u"→" + rs.field(2).toText() + u">>" + rs.field(3).toText();
            rs.next();
        }
        rs.close();
        return result;
    }
    // Chooses on the left and on the right by clicking (an empty name leaves that side alone).
    void choose(const QString& source, const QString& target)
    {
        // A name missing from the tree makes itemByText report a failure and pass nullptr on to
        // clickItem.
        if (!source.isEmpty())
            clickItem(dialog->sourceTree(), itemByText(dialog->sourceTree(), source));
        if (!target.isEmpty())
            clickItem(dialog->targetTree(), itemByText(dialog->targetTree(), target));
    }

    // Declared before `dialog`, so the dialog, which was given &mainTree, is destroyed first.
    QTreeWidget mainTree;
    ScriptedMessages messages;
    std::unique_ptr<organization::DepartmentMergeDialog> dialog;
};

TEST_F(DepartmentMerge, OpensWithBothTreesAndNothingChosen)
{
    // Besides the titles, the test checks that the read-only boxes start empty and that choosing
    // fills 编辑框1 and 编辑框2 with code>>name.
    EXPECT_EQ(dialog->windowTitle(), u"部门合并");
    EXPECT_EQ(dialog->size(), QSize(560, 420));
    EXPECT_EQ(drive::control<QTreeWidget>(dialog.get(), u"树型框1"_qs), dialog->sourceTree());
    EXPECT_EQ(drive::control<QTreeWidget>(dialog.get(), u"树型框2"_qs), dialog->targetTree());
    EXPECT_EQ(drive::control<QGroupBox>(dialog.get(), u"欲合并部门"_qs)->title(), u"欲合并部门");
    EXPECT_EQ(drive::control<QGroupBox>(dialog.get(), u"合并到部门"_qs)->title(), u"合并到部门");
    EXPECT_EQ(drive::control<QPushButton>(dialog.get(), u"确定按钮"_qs)->text(), u"确定(&Y)");
    EXPECT_EQ(drive::control<QPushButton>(dialog.get(), u"取消按钮"_qs)->text(), u"退出(&E)");
    for (const QString& name : {u"编辑框1"_qs, u"编辑框2"_qs}) {
        EXPECT_TRUE(drive::control<QLineEdit>(dialog.get(), name)->isReadOnly());
        EXPECT_EQ(boxText(dialog.get(), name), u"");
    }
    EXPECT_TRUE(dialog->sourceTree()->selectedItems().isEmpty());
    EXPECT_TRUE(dialog->targetTree()->selectedItems().isEmpty());
    expectConsistent(table(), {dialog->sourceTree(), dialog->targetTree()});

    choose(u"软件组"_qs, u"后勤部"_qs);
    EXPECT_EQ(boxText(dialog.get(), u"编辑框1"_qs), u"0101>>软件组");
    EXPECT_EQ(boxText(dialog.get(), u"编辑框2"_qs), u"03>>后勤部");

    // Leaving through 取消按钮 hides the window without any message.
    click(dialog.get(), u"取消按钮"_qs);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The cases fix the order of the checks. Nothing chosen counts as "same", and so does the root on
// both sides, so sameness is checked before the root. The root as target with no source gives the
// root message, so the root check covers either side and comes before the empty check. Merging
// into a child or a deeper descendant is refused last.
TEST_F(DepartmentMerge, RefusesInOrderSameThenRootThenEmptyThenOwnSubDepartment)
{
    struct Case {
        const char* label;
        QString source;
        QString target;
        QString message;
    };
    const QString same = u"欲合并部门和合并到部门不能相同,请重新选择。"_qs;
    const QString root = u"顶层部门不能作为合并对象,请重新选择。"_qs;
    const QString empty = u"合并对象不能为空,请重新选择。"_qs;
    const QString own = u"不能将部门合并到自已的子部门,请重新选择。"_qs;
    const Case cases[] = {
        {"nothing chosen", {}, {}, same},
        {"same department", u"市场部"_qs, u"市场部"_qs, same},
        {"root on both sides", u"<所有部门>"_qs, u"<所有部门>"_qs, same},
        {"root as source", u"<所有部门>"_qs, u"市场部"_qs, root},
        {"root as target, source unchosen", {}, u"<所有部门>"_qs, root},
        {"no target", u"研发部"_qs, {}, empty},
        {"into its child", u"研发部"_qs, u"软件组"_qs, own},
        {"into a deeper sub-department", u"研发部"_qs, u"测试小组"_qs, own},
    };
    const Pairs before = table();
    const QStringList staff = employees();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh window for each case, so that an unchosen side is really empty.
        dialog = std::make_unique<organization::DepartmentMergeDialog>(&mainTree);
        dialog->show();
        messages.clear();
        choose(c.source, c.target);
        click(dialog.get(), u"确定按钮"_qs);
        EXPECT_EQ(messages.shown(), QList<Messages::Box>{notice(c.message)});
        // A refusal leaves the window open for another choice.
        EXPECT_TRUE(dialog->isVisible());
    }
    // No case may have touched the table, the employees or the log.
    EXPECT_EQ(table(), before);
    EXPECT_EQ(employees(), staff);
    EXPECT_TRUE(logContents().isEmpty());
}

TEST_F(DepartmentMerge, CancelChangesNothingAndNoKeepsTheEmptiedDepartment)
{
    const Pairs before = table();
    const QStringList staff = employees();
    choose(u"研发部"_qs, u"市场部"_qs);
    // No answer is queued, so the confirmation is not accepted and no employee moves.
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{confirmation()});
    EXPECT_EQ(employees(), staff);

    messages.clear();
    // Answers are used in the order queued: Ok for the confirmation, then No for the removal
    // question.
    messages.setNextAnswer(Messages::Answer::Ok);
    messages.setNextAnswer(Messages::Answer::No);
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{confirmation(), removeQuestion(u"01>>研发部"_qs)}));
    // The source and all its sub-departments are emptied into the target; others stay.
    EXPECT_EQ(employees(), (QStringList{u"E1→02>>市场部"_qs, u"E2→02>>市场部"_qs, u"E3→02>>市场部"_qs,
                                        u"E4→02>>市场部"_qs, u"E5→0301>>食堂"_qs}));
    // With No the table keeps every row, including the emptied 研发部, and nothing is logged.
    expectConsistent(before, {dialog->sourceTree(), dialog->targetTree(), &mainTree});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(logContents().isEmpty());
}

TEST_F(DepartmentMerge, FailedEmployeeUpdateIsReportedAndKeepsEverything)
{
    // Any update of 员工列表 that sets 部门编号 to '02' is refused, so moving 软件组's employees fails after
    // the confirmation.
    refuse("UPDATE", "员工列表", "NEW.部门编号='02'");
    const Pairs before = table();
    const QStringList staff = employees();
    choose(u"软件组"_qs, u"市场部"_qs);
    messages.setNextAnswer(Messages::Answer::Ok);
    click(dialog.get(), u"确定按钮"_qs);
    EXPECT_EQ(messages.shown(), (QList<Messages::Box>{confirmation(), {u"从0101>>软件组合并到02>>市场部失败。"_qs,
                                                                         u"失败"_qs, Messages::Icon::Error,
                                                                         Messages::Buttons::Ok}}));
    // 软件组 and 测试小组 both have employees to move. Neither moves, so the move is all or nothing.
    EXPECT_EQ(employees(), staff);
    expectConsistent(before, {dialog->sourceTree(), dialog->targetTree(), &mainTree});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DepartmentMerge, YesRemovesTheSourceWithItsSubDepartmentsEverywhere)
{
    // The highest ID before the merge. Every ID afterwards must lie above it.
    const qint64 highestBefore = rows().last().id;
    choose(u"研发部"_qs, u"后勤部"_qs);
    messages.setNextAnswer(Messages::Answer::Ok);
    messages.setNextAnswer(Messages::Answer::Yes);
    click(dialog.get(), u"确定按钮"_qs);

    EXPECT_EQ(messages.shown(),
              (QList<Messages::Box>{confirmation(), removeQuestion(u"01>>研发部"_qs),
                                    {u"合并部门成功。"_qs, u"成功"_qs, Messages::Icon::Information, Messages::Buttons::Ok}}));
    // E1, E2 and E3 now belong to 03. E4 and E5 are outside the merged subtree and keep their
    // departments.
    EXPECT_EQ(employees(), (QStringList{u"E1→03>>后勤部"_qs, u"E2→03>>后勤部"_qs, u"E3→03>>后勤部"_qs,
                                        u"E4→02>>市场部"_qs, u"E5→0301>>食堂"_qs}));
    // 01, 0101 and 010101 are gone. The remaining codes keep their values and their ID order.
    const Pairs expected = {{u"0"_qs, u"<所有部门>"_qs}, {u"02"_qs, u"市场部"_qs}, {u"03"_qs, u"后勤部"_qs},
                            {u"0301"_qs, u"食堂"_qs}};
    expectConsistent(expected, {dialog->sourceTree(), dialog->targetTree(), &mainTree});
    // Even the lowest remaining ID is above the old highest, so every remaining row was written
    // with a new ID.
    EXPECT_GT(rows().first().id, highestBefore);
    EXPECT_EQ(logContents(), QStringList{u"管理员将01>>研发部合并到03>>后勤部成功！"_qs});
    // Success closes the window as accepted, unlike a refusal or No.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DepartmentMerge, SubDepartmentMergesIntoItsParent)
{
    // Merging into its own parent is allowed. 软件组 goes together with its child 测试小组, and their
    // employees E2 and E3 end up in 01.
    choose(u"软件组"_qs, u"研发部"_qs);
    messages.setNextAnswer(Messages::Answer::Ok);
    messages.setNextAnswer(Messages::Answer::Yes);
    click(dialog.get(), u"确定按钮"_qs);

    EXPECT_EQ(messages.last(), (Messages::Box{u"合并部门成功。"_qs, u"成功"_qs, Messages::Icon::Information,
                                              Messages::Buttons::Ok}));
    EXPECT_EQ(employees(), (QStringList{u"E1→01>>研发部"_qs, u"E2→01>>研发部"_qs, u"E3→01>>研发部"_qs,
                                        u"E4→02>>市场部"_qs, u"E5→0301>>食堂"_qs}));
    const Pairs expected = {{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"研发部"_qs}, {u"02"_qs, u"市场部"_qs},
                            {u"03"_qs, u"后勤部"_qs}, {u"0301"_qs, u"食堂"_qs}};
    expectConsistent(expected, {dialog->sourceTree(), dialog->targetTree(), &mainTree});
    EXPECT_EQ(logContents(), QStringList{u"管理员将0101>>软件组合并到01>>研发部成功！"_qs});
}

}  // namespace
