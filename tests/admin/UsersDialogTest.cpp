// "用户管理" and "更改口令" driven offscreen: through the whole program for the login of a user the
// window made, and on their own over a real database for the rights tree, the refusals and the
// password change after a rename.

#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "ShellFixture.h"
#include "WindowDriver.h"

#include "admin/ChangePasswordDialog.h"
#include "admin/Permissions.h"
#include "admin/Users.h"
#include "admin/UsersDialog.h"
#include "app/SessionStore.h"
#include "data/AppSession.h"
#include "data/Passwords.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <memory>

using namespace Qt::StringLiterals;
using testsupport::ScriptedMessages;
using ui::Messages;

namespace {

using admin::kPermissionNodes;

// Every node checked: the full rights string.
const QString kAll(kPermissionNodes, u'1');

Messages::Box hint(const QString& text)
{
    // The hint box: 温馨提示 title, information icon, an Ok button only.
    return {text, u"温馨提示"_s, Messages::Icon::Information, Messages::Buttons::Ok};
}

int nodeOf(const QString& caption)
{
    const auto& tree = admin::permissionTree();
    for (int k = 0; k < int(tree.size()); ++k)
        if (tree[size_t(k)].caption == caption)
            return k;
    // Unlike the -1 of the permission tests, a missing caption records a failure and gives node 0,
    // so the test goes on without indexing out of range.
    ADD_FAILURE() << "no node " << caption.toStdString();
    return 0;
}

// "1" at the given nodes, "0" elsewhere.
QString onlyNodes(std::initializer_list<int> nodes)
{
    // Indices are 0-based node numbers, unlike the 1-based positions of onlyAt in the permission
    // tests: onlyNodes({0}) marks the root.
    QString rights(kPermissionNodes, u'0');
    for (int k : nodes)
        rights[k] = u'1';
    return rights;
}

QTreeWidgetItem* findNode(QTreeWidget& tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // Each caption must name exactly one tree item; value(0) gives nullptr when none does.
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    return found.value(0);
}

// Clicks the node's check box as the user does.
void clickCheckBox(QTreeWidget& tree, const QString& caption)
{
    QTreeWidgetItem* item = findNode(tree, caption);
    ASSERT_NE(item, nullptr);
    // The item is scrolled into view first, so its rectangle lies inside the viewport.
    tree.scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = tree.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    // The style's own check-indicator rectangle for that item, so the click lands where the box is
    // drawn in any style.
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    ASSERT_TRUE(box.isValid());
    const Qt::CheckState before = item->checkState(0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    // A click that changes nothing failed to hit the box; the check catches it here rather than as
    // a wrong string later.
    ASSERT_NE(item->checkState(0), before) << "the click missed the check box of " << caption.toStdString();
}

// The marks the tree shows, as the permission string.
QString shownMarks(QTreeWidget& tree)
{
    QString marks;
    for (const admin::PermissionNode& node : admin::permissionTree())
        marks += findNode(tree, node.caption)->checkState(0) == Qt::Checked ? u'1' : u'0';
    return marks;
}

int rowOf(ui::Grid& grid, const QString& name)
{
    // Starts at 1, after the header row; 名称 is column 2.
    for (int row = 1; row < grid.rowCount(); ++row)
        if (grid.text(row, 2) == name)
            return row;
    ADD_FAILURE() << "no row of " << name.toStdString();
    return -1;
}

// Clicks a list row on its 名称 cell.
void clickRow(ui::Grid& grid, const QString& name)
{
    const int row = rowOf(grid, name);
    ASSERT_GT(row, 0);
    QTableView* view = grid.view();
    // An invalid rectangle means the row is scrolled out of view.
    const QRect cell = view->visualRect(view->model()->index(row, 2));
    ASSERT_TRUE(cell.isValid()) << "row " << row << " is not shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Every cell of the list, header included, and the titles.
QStringList allCells(ui::Grid& grid)
{
    QStringList cells;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            cells << grid.text(row, column);
    return cells;
}

// Which of 添加, 修改, 删除, 取消 are enabled, as "1000".
QString buttonStates(QWidget* window)
{
    QString states;
    for (const QString& b : {u"添加按钮"_s, u"修改按钮"_s, u"删除按钮"_s, u"取消按钮"_s})
        states += drive::control<QPushButton>(window, b)->isEnabled() ? u'1' : u'0';
    return states;
}

// ---- through the whole program ---------------------------------------------------------------

class UsersThroughTheProgram : public testsupport::ShellFixture {
protected:
    // Logs in again through the lock's login window; true when the program took the password.
    bool relogIn(const QString& user, const QString& password)
    {
        m_modal.onDialog([&](QDialog* dialog) {
            // The lock's login window is filled in by the handler, and 暂时离开 below opens it.
            auto* login = qobject_cast<app::LoginDialog*>(dialog);
            EXPECT_NE(login, nullptr);
            if (login)
                typeLogin(login, user, password);
            return dialog->result();
        });
        m_messages.clear();
        main()->run(u"暂时离开"_s);
        // A refused password shows its box and leaves the login window waiting.
        EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.last().text.toStdString();
        // True only when no box was shown, the main window is back, and the session belongs to the
        // given user.
        return m_messages.shown().isEmpty() && main()->isVisible() && data::appSession().userName == user;
    }
};

TEST_F(UsersThroughTheProgram, AUserAddedWithAQuoteInHisPasswordLogsInAndKeepsItWhenChangedWithEmptyBoxes)
{
    const QString name = u"O'Neil"_s;
    const QString password = u"it's"_s;
    startShell();
    logIn(u"管理员"_s);
    ASSERT_TRUE(main()->isVisible());

    QStringList shownAfterAdding;
    m_messages.clear();
    m_modal.onDialog([&](QDialog* dialog) {
        auto* window = qobject_cast<admin::UsersDialog*>(dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        // 管理员 holds 001, so the next free number, 002, is offered.
        EXPECT_EQ(drive::boxText(window, u"编号编辑框"_s), u"002");
        drive::typeInto(window, u"名称编辑框"_s, name);
        drive::typeInto(window, u"密码编辑框"_s, password);
        drive::typeInto(window, u"密码确认编辑框"_s, password);
        // Clicking the root checks every node, so the new user gets kAll.
        clickCheckBox(window->tree(), u"用户权限"_s);
        drive::click(window, u"添加按钮"_s);
        shownAfterAdding = allCells(window->grid());
        drive::click(window, u"退出按钮"_s);
        return window->result();
    });
    ASSERT_TRUE(main()->run(u"用户管理"_s));
    EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.last().text.toStdString();
    EXPECT_TRUE(shownAfterAdding.contains(name));
    EXPECT_TRUE(shownAfterAdding.contains(kAll));
    // The list shows neither the password, nor the stored hash (whose text would contain "argon"),
    // nor a 密码 column title.
    for (const QString& cell : shownAfterAdding) {
        EXPECT_FALSE(cell.contains(password)) << cell.toStdString();
        EXPECT_FALSE(cell.contains(u"argon"_s, Qt::CaseInsensitive)) << cell.toStdString();
        EXPECT_NE(cell, u"密码");
    }

    // The quotes in the name and in the password survive being stored and checked.
    ASSERT_TRUE(relogIn(name, password));
    EXPECT_EQ(data::appSession().rights, kAll);

    // He takes 发送邮件 from himself, the password boxes left as choosing him leaves them.
    m_modal.onDialog([&](QDialog* dialog) {
        auto* window = qobject_cast<admin::UsersDialog*>(dialog);
        if (!window)
            return int(QDialog::Rejected);
        // Choosing his row fills the name and rights and leaves both password boxes empty. Saving
        // with them empty must keep the old password.
        clickRow(window->grid(), name);
        EXPECT_EQ(drive::boxText(window, u"名称编辑框"_s), name);
        EXPECT_EQ(drive::boxText(window, u"密码编辑框"_s), QString());
        EXPECT_EQ(drive::boxText(window, u"密码确认编辑框"_s), QString());
        EXPECT_EQ(shownMarks(window->tree()), kAll);
        clickCheckBox(window->tree(), u"发送邮件"_s);
        drive::click(window, u"修改按钮"_s);
        drive::click(window, u"退出按钮"_s);
        return window->result();
    });
    m_messages.clear();
    ASSERT_TRUE(main()->run(u"用户管理"_s));
    // Exactly one box: the success of 修改, with no password complaint.
    ASSERT_EQ(m_messages.shown().size(), 1);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"修改用户成功。"_s, u"成功"_s, Messages::Icon::Information}));

    // A lock with the old password lets him in again, with the rights he gave himself.
    ASSERT_TRUE(relogIn(name, password));
    QString fewer = kAll;
    // The node index from nodeOf is also the position in the rights string.
    fewer[nodeOf(u"发送邮件"_s)] = u'0';
    EXPECT_EQ(data::appSession().rights, fewer);
}

// ---- the windows on their own ---------------------------------------------------------------

class UsersWindow : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // Every window test starts as 管理员, whose password is empty.
        logInAs(u"管理员"_s);
    }
    void TearDown() override
    {
        window.reset();
        ProgramDirFixture::TearDown();
    }

    void logInAs(const QString& name, const QString& password = {})
    {
        // checkLogin verifies the name and password. The session is then filled by hand, without
        // the main window.
        const auto user = app::checkLogin(name, password);
        ASSERT_TRUE(user.has_value()) << name.toStdString();
        data::appSession().userName = name;
        data::appSession().userId = user->id;
    }
    void open()
    {
        window = std::make_unique<admin::UsersDialog>();
        window->show();
        drive::settle();
    }
    QTreeWidget& tree() { return window->tree(); }
    void click(const QString& button) { drive::click(window.get(), button); }
    void type(const QString& box, const QString& text) { drive::typeInto(window.get(), box, text); }
    QString box(const QString& name) { return drive::boxText(window.get(), name); }
    QString marks() { return admin::permissionString(window->marks()); }
    QString storedRights(const QString& name)
    {
        // The name is put straight into the SQL; the names used in these tests have no quotes.
        return scalar(u"select 权限 from 用户管理 where 名称='"_s + name + u"'"_s);
    }

    ScriptedMessages messages;
    std::unique_ptr<admin::UsersDialog> window;
};

TEST_F(UsersWindow, ClicksOnTheTreeMarkTheRelatedNodesAndChoosingAUserShowsHisRights)
{
    const int data = nodeOf(u"数据维护"_s);
    const int fullImport = nodeOf(u"完整数据导入"_s);
    const int emails = nodeOf(u"发送邮件"_s);
    open();
    EXPECT_EQ(marks(), QString(kPermissionNodes, u'0'));

    // An item checks its group and the root; unchecked again, it leaves nothing checked.
    clickCheckBox(tree(), u"完整数据导入"_s);
    // Root, group and item: the item checks its group and the root.
    EXPECT_EQ(marks(), onlyNodes({0, data, fullImport}));
    EXPECT_EQ(shownMarks(tree()), marks());
    clickCheckBox(tree(), u"完整数据导入"_s);
    EXPECT_EQ(marks(), QString(kPermissionNodes, u'0'));

    // A group carries its mark to its items; another group's item keeps the root checked.
    clickCheckBox(tree(), u"数据维护"_s);
    clickCheckBox(tree(), u"发送邮件"_s);
    // 数据维护 is node 38 with six items, 39 to 44; fullImport is data + 6. Checking 发送邮件 adds 工具, and
    // the root was already checked.
    EXPECT_EQ(marks(), onlyNodes({0, data, data + 1, data + 2, data + 3, data + 4, data + 5, fullImport,
                                  nodeOf(u"工具"_s), emails}));
    clickCheckBox(tree(), u"数据维护"_s);
    // Unchecking the group clears its six items. The root stays checked because 工具 and its item
    // remain.
    EXPECT_EQ(marks(), onlyNodes({0, nodeOf(u"工具"_s), emails}));
    EXPECT_EQ(shownMarks(tree()), marks());

    // Choosing a user sets the tree from his 权限; 取消 unchecks everything again.
    clickRow(window->grid(), u"管理员"_s);
    EXPECT_EQ(shownMarks(tree()), storedRights(u"管理员"_s));
    // A user is chosen: 添加 is off, 修改, 删除 and 取消 are on.
    EXPECT_EQ(buttonStates(window.get()), u"0111");
    click(u"取消按钮"_s);
    EXPECT_EQ(shownMarks(tree()), QString(kPermissionNodes, u'0'));
    EXPECT_EQ(buttonStates(window.get()), u"1000");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(UsersWindow, NobodyDeletesHimselfNorLeavesNoUserWhoCanManageUsers)
{
    // 张三 may list employees and nothing more.
    const QString clerk = onlyNodes({0, nodeOf(u"查询"_s), nodeOf(u"全部员工"_s)});
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','','"_s + clerk + u"')"_s);
    const QString adminRights = storedRights(u"管理员"_s);
    open();

    // 管理员 deletes himself: asked, then refused.
    clickRow(window->grid(), u"管理员"_s);
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    // The question comes first and the refusal follows: the current user cannot be deleted.
    EXPECT_EQ(messages.shown(),
              (QList<Messages::Box>{{u"确认真的删除【管理员】用户吗?"_s, u"重要提示"_s, Messages::Icon::None, Messages::Buttons::OkCancel},
                                    hint(u"不能删除当前登录的用户。"_s)}));

    // 管理员 takes 用户管理 from himself, the only one who has it: refused, his typing left as it was.
    messages.clear();
    type(u"名称编辑框"_s, u"老王"_s);
    // Unchecks 用户管理 for 管理员, who is still chosen.
    clickCheckBox(tree(), u"用户管理"_s);
    const QString typed = marks();
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{hint(u"至少要保留一个有用户管理权限的用户。"_s)});
    EXPECT_EQ(box(u"名称编辑框"_s), u"老王");
    EXPECT_EQ(marks(), typed);
    // The refused change keeps the name, the marks and the button states the user had.
    EXPECT_EQ(buttonStates(window.get()), u"0111");

    // 张三 logged in deletes 管理员: refused too.
    logInAs(u"张三"_s);
    messages.clear();
    click(u"取消按钮"_s);
    clickRow(window->grid(), u"管理员"_s);
    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(messages.last(), hint(u"至少要保留一个有用户管理权限的用户。"_s));

    EXPECT_EQ(rows(u"select 编号,名称 from 用户管理 order by ID"_s), (QStringList{u"001|管理员"_s, u"002|张三"_s}));
    EXPECT_EQ(storedRights(u"管理员"_s), adminRights);
    EXPECT_EQ(rowOf(window->grid(), u"管理员"_s), 1);
    // Header row plus the two users.
    EXPECT_EQ(window->grid().rowCount(), 3);
}

TEST_F(UsersWindow, CancellingTheQuestionKeepsTheUserAndDeletingTakesHisRowOut)
{
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','','"_s + kAll + u"')"_s);
    exec(u"delete from 程序日志"_s);
    open();
    clickRow(window->grid(), u"张三"_s);
    // Cancel: both rows stay and the form keeps 张三.
    messages.setNextAnswer(Messages::Answer::Cancel);
    click(u"删除按钮"_s);
    EXPECT_EQ(scalar(u"select count(*) from 用户管理"_s), u"2");
    EXPECT_EQ(box(u"名称编辑框"_s), u"张三");

    messages.setNextAnswer(Messages::Answer::Ok);
    click(u"删除按钮"_s);
    EXPECT_EQ(rows(u"select 名称 from 用户管理"_s), QStringList{u"管理员"_s});
    EXPECT_EQ(window->grid().rowCount(), 2);
    // The form is reset as for a new user; 002 is free again after the delete.
    EXPECT_EQ(box(u"编号编辑框"_s), u"002");
    EXPECT_EQ(box(u"名称编辑框"_s), QString());
    EXPECT_EQ(buttonStates(window.get()), u"1000");
    EXPECT_EQ(rows(u"select 内容 from 程序日志"_s), QStringList{u"管理员删除张三用户成功！"_s});
}

struct FailedStatement {
    const char* what;
    const char* event;
    const char* button;
    Messages::Box box;
};

TEST_F(UsersWindow, AFailedStatementSaysSoAndLeavesTheListAsItWas)
{
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','','"_s + kAll + u"')"_s);
    // 修改 reports its failure with an error icon, while 添加 and 删除 use the information icon.
    const FailedStatement cases[] = {
        {"add", "INSERT", "添加按钮", {u"添加用户失败,请查找原因。"_s, u"失败"_s, Messages::Icon::Information}},
        {"change", "UPDATE", "修改按钮", {u"修改用户失败,请查找原因。"_s, u"失败"_s, Messages::Icon::Error}},
        {"delete", "DELETE", "删除按钮", {u"删除用户失败,请查找原因。"_s, u"失败"_s, Messages::Icon::Information}},
    };
    for (const FailedStatement& c : cases) {
        SCOPED_TRACE(c.what);
        // The refusal is set before the window opens, so each pass starts from the stored users.
        refuse(c.event, "用户管理", "1");
        open();
        const QStringList before = allCells(window->grid());
        // Adding needs a new name and at least the root checked; the other two cases choose 张三.
        if (QString::fromUtf8(c.event) == u"INSERT") {
            type(u"名称编辑框"_s, u"李四"_s);
            clickCheckBox(tree(), u"用户权限"_s);
        } else {
            clickRow(window->grid(), u"张三"_s);
        }
        messages.clear();
        // Only the delete asks its question, so this answer is used in that case alone.
        messages.setNextAnswer(Messages::Answer::Ok);   // the delete's question
        click(QString::fromUtf8(c.button));
        EXPECT_EQ(messages.last(), c.box);
        // The list must look exactly as before the failed statement.
        EXPECT_EQ(allCells(window->grid()), before);
        stopRefusing();
    }
    EXPECT_EQ(rows(u"select 编号,名称 from 用户管理 order by ID"_s), (QStringList{u"001|管理员"_s, u"002|张三"_s}));
}

TEST_F(UsersWindow, ARenamedUserChangesHisPasswordInTheMaskedBoxes)
{
    open();
    clickRow(window->grid(), u"管理员"_s);
    type(u"名称编辑框"_s, u"老王"_s);
    click(u"修改按钮"_s);
    ASSERT_EQ(messages.last().text, u"修改用户成功。");
    // The rename shows in row 1 at once.
    EXPECT_EQ(window->grid().text(1, 2), u"老王");
    window.reset();

    admin::ChangePasswordDialog change;
    change.show();
    drive::settle();
    // All three password boxes mask what is typed.
    for (const QString& name : {u"原密码编辑框"_s, u"新密码编辑框"_s, u"密码确认编辑框"_s})
        EXPECT_EQ(drive::control<QLineEdit>(&change, name)->echoMode(), QLineEdit::Password) << name.toStdString();

    const Messages::Box wrongOld{u"原密码验证错误。"_s, u"验证错误"_s, Messages::Icon::Error};
    drive::typeInto(&change, u"原密码编辑框"_s, u"x"_s);
    drive::typeInto(&change, u"新密码编辑框"_s, u"n'1"_s);
    drive::typeInto(&change, u"密码确认编辑框"_s, u"n'1"_s);
    drive::click(&change, u"确认按钮"_s);
    EXPECT_EQ(messages.last(), wrongOld);
    // 管理员's old password is empty, so the empty box passes the old check. The mismatched
    // confirmation is refused next, and the window stays open.
    drive::typeInto(&change, u"原密码编辑框"_s, QString());
    drive::typeInto(&change, u"密码确认编辑框"_s, u"n'2"_s);
    drive::click(&change, u"确认按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"两次输入密码不一致，请重新输入。"_s, u"验证错误"_s, Messages::Icon::Error}));
    EXPECT_TRUE(change.isVisible());

    drive::typeInto(&change, u"密码确认编辑框"_s, u"n'1"_s);
    drive::click(&change, u"确认按钮"_s);
    EXPECT_EQ(messages.last(), (Messages::Box{u"修改密码成功。"_s, u"成功"_s, Messages::Icon::Information}));
    EXPECT_EQ(change.result(), QDialog::Accepted);
    EXPECT_FALSE(change.isVisible());
    // The new password opens the renamed account, and the old empty one no longer does.
    EXPECT_TRUE(app::checkLogin(u"老王"_s, u"n'1"_s).has_value());
    EXPECT_FALSE(app::checkLogin(u"老王"_s, QString()).has_value());
}

TEST_F(UsersWindow, APasswordThatCannotBeHashedChangesNothingAndIsReported)
{
    // 张三's hash is made with the real hasher, before it is replaced below.
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','"_s + data::hashPassword(u"旧口令"_s).value()
         + u"','"_s + kAll + u"')"_s);
    const QStringList before = rows(u"select 编号,名称,密码,权限 from 用户管理 order by ID"_s);
    const Messages::Box reported{QString::fromUtf16(admin::kHashFailedText), u"失败"_s, Messages::Icon::Error};
    // From here on every hashing attempt returns nothing, so any save that needs a new password
    // fails.
    data::setPasswordHasher([](const QString&) { return std::optional<QString>(); });

    // 用户管理: a new user with a password, and a new password for 张三.
    open();
    type(u"名称编辑框"_s, u"李四"_s);
    type(u"密码编辑框"_s, u"p1"_s);
    type(u"密码确认编辑框"_s, u"p1"_s);
    clickCheckBox(tree(), u"用户权限"_s);
    click(u"添加按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{reported});
    EXPECT_EQ(box(u"名称编辑框"_s), u"李四") << "the typing stays to try again";

    messages.clear();
    clickRow(window->grid(), u"张三"_s);
    type(u"名称编辑框"_s, u"张三丰"_s);
    type(u"密码编辑框"_s, u"新口令"_s);
    type(u"密码确认编辑框"_s, u"新口令"_s);
    click(u"修改按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{reported});
    // Neither the rename nor the new password was applied: the row still reads 张三.
    EXPECT_EQ(window->grid().text(rowOf(window->grid(), u"张三"_s), 2), u"张三");
    window.reset();

    // 更改口令 by 张三 himself.
    logInAs(u"张三"_s, u"旧口令"_s);
    messages.clear();
    admin::ChangePasswordDialog change;
    change.show();
    drive::typeInto(&change, u"原密码编辑框"_s, u"旧口令"_s);
    drive::typeInto(&change, u"新密码编辑框"_s, u"新口令"_s);
    drive::typeInto(&change, u"密码确认编辑框"_s, u"新口令"_s);
    drive::click(&change, u"确认按钮"_s);
    EXPECT_EQ(messages.shown(), QList<Messages::Box>{reported});
    EXPECT_TRUE(change.isVisible());

    // Nothing reached the table or the log, and only the old password still logs 张三 in.
    EXPECT_EQ(rows(u"select 编号,名称,密码,权限 from 用户管理 order by ID"_s), before);
    EXPECT_EQ(scalar(u"select count(*) from 程序日志 where 内容 like '%用户成功！' or 内容 like '%口令成功！'"_s), u"0");
    EXPECT_TRUE(app::checkLogin(u"张三"_s, u"旧口令"_s).has_value());
    for (const QString& refused : {QString(), u"新口令"_s, u"p1"_s})
        EXPECT_FALSE(app::checkLogin(u"张三"_s, refused).has_value()) << refused.toStdString();
    EXPECT_FALSE(app::checkLogin(u"李四"_s, QString()).has_value());
}

TEST_F(UsersWindow, ChoosingAUserWithAShortStringLeavesNothingOfTheUserChosenBefore)
{
    // 张三's string stops after 用户管理: everything beyond is forbidden to him.
    exec(u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','','111')"_s);
    open();
    clickRow(window->grid(), u"管理员"_s);
    ASSERT_EQ(shownMarks(tree()), kAll);
    clickRow(window->grid(), u"张三"_s);
    const QString onlyUserManagement = onlyNodes({0, nodeOf(u"程序"_s), nodeOf(u"用户管理"_s)});
    // No mark is left over from 管理员's full rights.
    EXPECT_EQ(shownMarks(tree()), onlyUserManagement);
    click(u"修改按钮"_s);
    ASSERT_EQ(messages.last().text, u"修改用户成功。");
    // Saving stores the marks as a full-length string, not the short one.
    EXPECT_EQ(storedRights(u"张三"_s), onlyUserManagement);
}

}  // namespace
