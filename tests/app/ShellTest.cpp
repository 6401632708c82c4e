// The shell driven through its real windows, offscreen: start-up, login, rights, locking, exit.

#include "ProgramDirFixture.h"
#include "ShellFixture.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/AppSession.h"
#include "data/Maintenance.h"
#include "data/MainDb.h"
#include "data/Passwords.h"
#include "data/SqlText.h"
#include "platform/office/WorkbookReader.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The two extra users let tests cover a plain stored password and a hashed one with almost no
// rights.
class ShellTest : public testsupport::ShellFixture {
protected:
    void SetUp() override
    {
        // 李四's rights are '1' followed by 52 zeros, the same string as "nothing" in the rights
        // test, so after logging in he can use only help.
        ShellFixture::SetUp();
        // Two more users: one with an old plain password, one with a hash.
        onDatabase({u"insert into 用户管理(编号,名称,密码,权限) values('002','张三','abc','" + QString(53, u'1') + u"')",
                    u"insert into 用户管理(编号,名称,密码,权限) values('003','李四','" + data::hashPassword(u"密码1"_qs).value()
                        + u"','1" + QString(52, u'0') + u"')",
                    u"update 系统设置 set 单位名称='朔岚中学'"_qs});
    }

    // Uses the program's connection while it is open and opens a separate one otherwise, as after
    // a cancelled login, when the shell has already closed its database.
    QStringList rows(const QString& sql)
    {
        data::MainDb separate;
        data::MainDb& db = data::mainDb().isOpen() ? data::mainDb() : separate;
        if (!db.isOpen())
            EXPECT_TRUE(db.open(m_home.databasePath()));
        return testsupport::rowsOf(db, sql);
    }

    // finished is connected before start(), so an exit code is captured even when the shell ends
    // during start-up.
    void start()
    {
        m_shell = std::make_unique<app::Shell>(m_home);
        QObject::connect(m_shell.get(), &app::Shell::finished, [this](int code) { m_exitCode = code; });
        ASSERT_TRUE(m_shell->start());
    }

    // Stays empty for as long as the shell has not emitted finished.
    std::optional<int> m_exitCode;
};

TEST_F(ShellTest, LoginRefusesAWrongPasswordAndOpensTheMainWindowForTheRightOne)
{
    start();
    app::LoginDialog* loginDialog = m_shell->loginDialog();
    ASSERT_TRUE(loginDialog);
    EXPECT_TRUE(loginDialog->isVisible());
    EXPECT_FALSE(main()->isVisible());
    auto* users = loginDialog->findChild<QComboBox*>(u"用户组合框"_qs);
    QStringList listed;
    for (int i = 0; i < users->count(); ++i)
        listed << users->itemText(i);
    EXPECT_EQ(listed, (QStringList{u"管理员"_qs, u"张三"_qs, u"李四"_qs}));
    EXPECT_EQ(users->currentText(), u"管理员");
    EXPECT_FALSE(users->isEditable());
    EXPECT_EQ(loginDialog->findChild<QLineEdit*>(u"密码编辑框"_qs)->echoMode(), QLineEdit::Password);

    logIn(u"张三"_qs, u"ABC"_qs);   // passwords compare case-sensitively
    // A refused password shows exactly one box and leaves the login dialog up.
    ASSERT_EQ(m_messages.shown().size(), 1);
    const Messages::Box box = m_messages.last();
    EXPECT_EQ(box.text, u"你输入的密码不对,请重新输入。");
    EXPECT_EQ(box.title, u"密码提示");
    EXPECT_EQ(box.icon, Messages::Icon::Information);
    EXPECT_EQ(box.buttons, Messages::Buttons::Ok);
    EXPECT_TRUE(loginDialog->isVisible());
    EXPECT_FALSE(main()->isVisible());

    logIn(u"张三"_qs, u"abc"_qs);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(main()->windowTitle(), u"朔岚人事管理系统 - 朔岚中学");
    EXPECT_EQ(main()->statusText(0), u"登录用户：张三");
    EXPECT_EQ(main()->statusText(1), u"使用单位：朔岚中学");
    // Only the date and the start of the weekday part are checked.
    EXPECT_TRUE(main()->statusText(2).startsWith(u"当前日期：" + data::standardDateText(QDate::currentDate()) + u"    星期"));
    // rowsOf joins each row's columns with '|', so this means content 张三登录系统！ with operator 张三.
    EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志"_qs), QStringList{u"张三登录系统！|张三"_qs});
    // The plain password was replaced by its hash, which still admits the same password.
    const QString stored = rows(u"select 密码 from 用户管理 where 名称='张三'"_qs).value(0);
    EXPECT_TRUE(data::isPasswordHash(stored));
    EXPECT_TRUE(data::passwordMatches(stored, u"abc"_qs));
    EXPECT_FALSE(m_exitCode.has_value());
}

// The first login is cancelled before anyone is known, so the log entry has an empty operator, and
// rows() must open its own connection because the database is closed.
TEST_F(ShellTest, CancellingTheFirstLoginEndsWithCodeZeroAndAnUnnamedLogEntry)
{
    start();
    m_shell->loginDialog()->findChild<QPushButton*>(u"取消按钮"_qs)->click();
    ASSERT_TRUE(m_exitCode.has_value());
    EXPECT_EQ(*m_exitCode, 0);
    EXPECT_FALSE(data::mainDb().isOpen());
    EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志"_qs), QStringList{u"取消登录系统！|"_qs});
}

// 管理员 has an empty stored password: "x" is refused and only an empty entry gets through.
TEST_F(ShellTest, AnEmptyStoredPasswordAdmitsOnlyAnEmptyEntry)
{
    start();
    logIn(u"管理员"_qs, u"x"_qs);
    EXPECT_FALSE(main()->isVisible());
    logIn(u"管理员"_qs, QString());
    EXPECT_TRUE(main()->isVisible());
}

TEST_F(ShellTest, AnOldPasswordThatCannotBeHashedAtLoginStaysAsItWas)
{
    start();
    // This hasher always fails, so the plain password cannot be upgraded at login and must stay
    // stored as it was.
    data::setPasswordHasher([](const QString&) { return std::optional<QString>(); });
    logIn(u"张三"_qs, u"abc"_qs);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(rows(u"select 密码 from 用户管理 where 名称='张三'"_qs), QStringList{u"abc"_qs});

    // Locked and asked again: the empty entry is refused, the old password still admits him.
    bool emptyRefused = false;
    // Handles the login dialog that 暂时离开 opens, trying an empty password first and the right one
    // second.
    m_modal.onDialog([&](QDialog* dialog) {
        auto* loginDialog = qobject_cast<app::LoginDialog*>(dialog);
        EXPECT_TRUE(loginDialog);
        if (!loginDialog)
            return int(QDialog::Rejected);
        m_messages.clear();
        typeLogin(loginDialog, u"张三"_qs, QString());
        emptyRefused = !m_messages.shown().isEmpty() && m_messages.last().text == u"你输入的密码不对,请重新输入。";
        typeLogin(loginDialog, u"张三"_qs, u"abc"_qs);
        return dialog->result();
    });
    EXPECT_TRUE(main()->run(u"暂时离开"_qs));
    EXPECT_TRUE(emptyRefused);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(rows(u"select 密码 from 用户管理 where 名称='张三'"_qs), QStringList{u"abc"_qs});
}

// Each case applies first and then, if it is not empty, second, and lists the menus, side-bar
// groups and toolbar buttons that must end up enabled.
struct RightsCase {
    const char* what;
    QString first;       // applied at login
    QString second;      // applied after it, when not empty
    QStringList enabledMenus;
    QStringList enabledGroups;
    QStringList enabledButtons;
};

// The order matters: the enabled items are collected in this order and compared as lists. The
// side-bar group is called 维护 where the menu is 数据维护.
QStringList allMenus() { return {u"程序"_qs, u"设置"_qs, u"操作"_qs, u"查询"_qs, u"统计"_qs, u"数据维护"_qs, u"工具"_qs, u"帮助"_qs}; }
QStringList allGroups() { return {u"程序"_qs, u"设置"_qs, u"操作"_qs, u"查询"_qs, u"统计"_qs, u"维护"_qs, u"工具"_qs, u"帮助"_qs}; }
QStringList allButtons()
{
    return {u"员工"_qs, u"用户"_qs, u"基础"_qs, u"部门"_qs, u"添加"_qs, u"修改"_qs, u"删除"_qs, u"调职"_qs, u"离职"_qs,
            u"复职"_qs, u"分类"_qs, u"图表"_qs, u"导出"_qs, u"查询"_qs, u"打印"_qs, u"帮助"_qs, u"退出"_qs};
}

TEST_F(ShellTest, RightsGovernTheMenusTheRollingMenuAndTheToolbar)
{
    // none starts with '1' but still leaves only 帮助, plus the 员工, 打印, 帮助 and 退出 buttons, enabled.
    const QString none = u"1"_qs + QString(52, u'0');
    const std::vector<RightsCase> cases = {
        {"everything", QString(53, u'1'), {}, allMenus(), allGroups(), allButtons()},
        {"nothing", none, {}, {u"帮助"_qs}, {u"帮助"_qs}, {u"员工"_qs, u"打印"_qs, u"帮助"_qs, u"退出"_qs}},
        // A short string forbids the commands past its end, whatever the string before allowed.
        {"short after nothing", none, u"11"_qs, {u"程序"_qs, u"帮助"_qs}, {u"程序"_qs, u"帮助"_qs},
         {u"员工"_qs, u"打印"_qs, u"帮助"_qs, u"退出"_qs}},
        {"short after everything", QString(53, u'1'), u"111"_qs, {u"程序"_qs, u"帮助"_qs}, {u"程序"_qs, u"帮助"_qs},
         {u"员工"_qs, u"用户"_qs, u"打印"_qs, u"帮助"_qs, u"退出"_qs}},
        {"other characters forbid", QString(53, u'1'), u"11x"_qs + QString(50, u'1'), allMenus(), allGroups(),
         allButtons().mid(0, 1) + allButtons().mid(2)},
    };
    start();
    logIn(u"管理员"_qs, QString());
    app::MainWindow* w = main();
    for (const RightsCase& c : cases) {
        // Full rights are applied first, so every case starts from the same state and nothing
        // carries over from the previous case.
        w->applyRights(QString(53, u'1'));
        w->applyRights(c.first);
        if (!c.second.isEmpty())
            w->applyRights(c.second);
        QStringList menus, groups, buttons;
        for (const QString& m : allMenus())
            if (w->command(m)->isEnabled())
                menus << m;
        // Groups are read in the side bar's own order, by their text.
        for (int g = 0; g < w->rollingMenu()->count(); ++g)
            if (w->rollingMenu()->isItemEnabled(g))
                groups << w->rollingMenu()->itemText(g);
        for (const QString& b : allButtons())
            if (w->toolbarButton(b)->isEnabled())
                buttons << b;
        // Worked example from the cases: "111" enables the 用户 button on top of the buttons "11"
        // enables, and an 'x' in that third place disables 用户 alone, so the third character
        // governs that button.
        EXPECT_EQ(menus, c.enabledMenus) << c.what;
        EXPECT_EQ(groups, c.enabledGroups) << c.what;
        EXPECT_EQ(buttons, c.enabledButtons) << c.what;
    }

    // A forbidden command cannot be run from anywhere; neither can one under a forbidden menu.
    bool ran = false;
    // A stub handler makes it visible whether 用户管理 actually ran from any route.
    w->setHandler(u"用户管理"_qs, [&] { ran = true; });
    w->applyRights(none);
    EXPECT_FALSE(w->run(u"用户管理"_qs));
    // Triggering the disabled toolbar button must not reach the handler either; ran is checked
    // below.
    w->toolbarButton(u"用户"_qs)->trigger();
    QListWidget* programGroup = w->rollingGroup(0);
    // The 程序 group's second item is disabled as well.
    EXPECT_FALSE(programGroup->item(1)->flags() & Qt::ItemIsEnabled);
    // 暂时离开 sits under 程序, which none disables, so running it is refused.
    EXPECT_FALSE(w->run(u"暂时离开"_qs));
    EXPECT_FALSE(ran);
    // With full rights back the same handler runs, which shows it was reachable all along.
    w->applyRights(QString(53, u'1'));
    EXPECT_TRUE(w->run(u"用户管理"_qs));
    EXPECT_TRUE(ran);
}

TEST_F(ShellTest, StatusMenusFollowTheSelectedEmployee)
{
    start();
    logIn(u"管理员"_qs, QString());
    app::MainWindow* w = main();
    struct Case {
        const char* status;
        bool reinstate;
        bool depart;
    };
    // Only 离职 enables reinstatement; any other status, even the unknown 其他, enables departure and
    // the transfers.
    for (const Case& c : {Case{"离职", true, false}, Case{"在职", false, true}, Case{"其他", false, true}}) {
        w->updateStatusMenus(QString::fromUtf8(c.status));
        EXPECT_EQ(w->command(u"员工复职"_qs)->isEnabled(), c.reinstate) << c.status;
        EXPECT_EQ(w->toolbarButton(u"复职"_qs)->isEnabled(), c.reinstate) << c.status;
        for (const char16_t* name : {u"员工离职", u"员工调职", u"员工调岗"})
            EXPECT_EQ(w->command(QString::fromUtf16(name))->isEnabled(), c.depart) << c.status;
        EXPECT_EQ(w->toolbarButton(u"离职"_qs)->isEnabled(), c.depart) << c.status;
        EXPECT_EQ(w->toolbarButton(u"调职"_qs)->isEnabled(), c.depart) << c.status;
    }
}

TEST_F(ShellTest, TheEditorOpensForANewOrTheSelectedEmployee)
{
    start();
    logIn(u"管理员"_qs, QString());
    app::MainWindow* w = main();
    // No employees have been inserted yet, so no row can be selected.
    w->run(u"修改员工"_qs);   // an empty register: nobody is selected
    EXPECT_EQ(m_messages.last(), (ui::Messages::Box{u"请选择要进行修改的员工。"_qs, u"温馨提示"_qs,
                                                    ui::Messages::Icon::Information, ui::Messages::Buttons::Ok}));
    EXPECT_TRUE(m_modal.opened().isEmpty());

    for (const QString& sql : {u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_qs,
                               u"insert into 员工列表(状态,编号,姓名) values('在职','E0002','李四')"_qs})
        ASSERT_TRUE(data::mainDb().execute(sql));
    w->run(u"全部员工"_qs);
    ui::Grid* list = w->employeeGrid();
    // Two employees give three grid rows, so they sit in rows 1 and 2.
    ASSERT_EQ(list->rowCount(), 3);
    // The row order is not assumed: whichever row has E0002 in column 2 is chosen.
    const int row = list->text(1, 2) == u"E0002" ? 1 : 2;
    list->setCurrentCell(row, 1);
    // The command, a double-click and 添加员工 each open an editor; the first two name the selected
    // employee.
    w->run(u"修改员工"_qs);
    list->cellDoubleClicked(row, 1);
    w->run(u"添加员工"_qs);
    EXPECT_EQ(m_modal.opened(), (QStringList{u"员工编辑  >>李四【E0002】"_qs, u"员工编辑  >>李四【E0002】"_qs,
                                             u"员工编辑 >>新增"_qs}));
}

TEST_F(ShellTest, DeletingAnEmployeeAsksLogsAndTakesHisRowOut)
{
    // A family row for E0002 lets the test check that deleting him also takes out his family rows.
    onDatabase({u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_qs,
                u"insert into 员工列表(状态,编号,姓名) values('在职','E0002','李四')"_qs,
                u"insert into 家庭成员(员工编号,姓名) values('E0002','李父')"_qs});
    start();
    logIn(u"管理员"_qs, QString());
    app::MainWindow* w = main();
    ui::Grid* list = w->employeeGrid();
    ASSERT_EQ(list->rowCount(), 3);
    const int row = list->text(1, 2) == u"E0002" ? 1 : 2;
    list->setCurrentCell(row, 1);
    const ui::Messages::Box question{u"确认真的删除【李四】员工吗？"_qs, u"重要提示"_qs, ui::Messages::Icon::None,
                                     ui::Messages::Buttons::OkCancel};

    // Cancelling the question must leave all three rows in place.
    m_messages.setNextAnswer(ui::Messages::Answer::Cancel);
    w->run(u"删除员工"_qs);
    EXPECT_EQ(m_messages.last(), question);
    EXPECT_EQ(list->rowCount(), 3);

    m_messages.setNextAnswer(ui::Messages::Answer::Ok);
    w->run(u"删除员工"_qs);
    EXPECT_EQ(m_messages.last(), question);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->text(1, 2), u"E0001");
    // The head count drops along with the row.
    EXPECT_EQ(w->headCountLabel()->text(), u"当前职员：1人");
    EXPECT_EQ(rows(u"select count(*) from 员工列表 where 编号='E0002'"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(rows(u"select count(*) from 家庭成员"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID desc"_qs).value(0), u"管理员成功删除员工李四！");
}

TEST_F(ShellTest, LockingAndLoggingInAsAnotherUserChangesTheSession)
{
    start();
    logIn(u"管理员"_qs, QString());
    EXPECT_EQ(main()->statusText(0), u"登录用户：管理员");
    // The unit name is changed after the first login; the title after the second login shows the
    // new name, so it is read again at each login.
    data::mainDb().execute(u"update 系统设置 set 单位名称='朔岚第二中学'"_qs);
    bool lockedWhileAsked = false;
    // The wrong password shows the refusal box but leaves the dialog up, so the second typeLogin
    // in the same handler gets in.
    m_modal.onDialog([&](QDialog* dialog) {
        lockedWhileAsked = !main()->isVisible();
        auto* loginDialog = qobject_cast<app::LoginDialog*>(dialog);
        EXPECT_TRUE(loginDialog);
        typeLogin(loginDialog, u"李四"_qs, u"错的"_qs);
        typeLogin(loginDialog, u"李四"_qs, u"密码1"_qs);
        return dialog->result();
    });
    EXPECT_TRUE(main()->run(u"暂时离开"_qs));
    EXPECT_TRUE(lockedWhileAsked);
    EXPECT_EQ(m_messages.last().text, u"你输入的密码不对,请重新输入。");
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(main()->statusText(0), u"登录用户：李四");
    EXPECT_EQ(main()->windowTitle(), u"朔岚人事管理系统 - 朔岚第二中学");
    // The session keeps the row, not only the name: 更改口令 finds him by it after a rename.
    EXPECT_EQ(QString::number(data::appSession().userId), rows(u"select ID from 用户管理 where 名称='李四'"_qs).value(0));
    // 李四 may use nothing but help.
    EXPECT_FALSE(main()->command(u"程序"_qs)->isEnabled());
    EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志 order by ID"_qs),
              (QStringList{u"管理员登录系统！|管理员"_qs, u"李四登录系统！|李四"_qs}));
}

TEST_F(ShellTest, CancellingALockedSessionEndsTheProgramUnderTheLockingUser)
{
    start();
    logIn(u"管理员"_qs, QString());
    // Cancelling the lock's login ends the program, and unlike a cancelled first login the log
    // entry names the user who locked it.
    m_modal.onDialog([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(u"取消按钮"_qs)->click();
        return int(QDialog::Rejected);
    });
    main()->run(u"暂时离开"_qs);
    ASSERT_TRUE(m_exitCode.has_value());
    EXPECT_EQ(rows(u"select 内容,操作员 from 程序日志 order by ID"_qs),
              (QStringList{u"管理员登录系统！|管理员"_qs, u"管理员取消登录系统！|管理员"_qs}));
}

// One exit run per case, with the maintenance settings the case stores before start-up.
struct ExitCase {
    const char* what;
    bool compact;
    bool backup;
    const char* folder;   // relative to the program directory; an absolute path is used as it is
    QString message;      // empty: no message after the question
    QString logText;      // the maintenance entry, empty: none
    bool storedRelative = false;   // 默认备份路径 holds the folder as given, not made absolute
};

TEST_F(ShellTest, ExitRunsTheAutomaticMaintenanceAndReportsWhatSucceeded)
{
    // The folder under /proc cannot be written, so the backup fails without a message, without a
    // log entry and without a new file.
    const ExitCase cases[] = {
        {"both off", false, false, "databak", {}, {}},
        {"compaction", true, false, "databak", u"数据库自动压缩成功。"_qs, u"管理员退出系统时，数据库自动压缩成功！"_qs},
        {"backup", false, true, "备份", u"数据库自动备份成功。"_qs, u"管理员退出系统时，数据库自动备份成功！"_qs},
        {"both", true, true, "databak", u"数据库自动压缩备份成功。"_qs, u"管理员退出系统时，数据库自动压缩备份成功！"_qs},
        {"unreachable folder", false, true, "/proc/没有这个文件夹", {}, {}},
        // Taken in the program directory, not in the folder the program was started from.
        {"relative folder", false, true, "相对备份", u"数据库自动备份成功。"_qs, u"管理员退出系统时，数据库自动备份成功！"_qs,
         true},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        QDir home(m_home.root());
        // A relative folder is checked inside the program directory; an absolute one is used as it
        // is.
        const QString folder = QDir::isAbsolutePath(QString::fromUtf8(c.folder)) ? QString::fromUtf8(c.folder)
                                                                                  : home.filePath(QString::fromUtf8(c.folder));
        home.mkpath(u"备份"_qs);
        home.mkpath(u"相对备份"_qs);   // a folder of its own: two copies in one second would share a name
        // The log is cleared so only this run's entries are compared; when storedRelative is set
        // the setting keeps the relative text as given.
        onDatabase({u"delete from 程序日志"_qs,
                    QStringLiteral("update 系统设置 set 是否自动压缩=%1,是否自动备份=%2,默认备份路径=%3")
                        .arg(data::sqlBool(c.compact), data::sqlBool(c.backup),
                             data::sqlQuote(c.storedRelative ? QString::fromUtf8(c.folder) : folder))});
        // Several cases share databak, so the backups already in the folder are counted and one
        // more is expected.
        const int backupsBefore = QDir(folder).entryList({u"*.mdb"_qs}, QDir::Files).size();
        // The fixture is reused across cases, so the exit code and the messages from the previous
        // run are cleared first.
        m_exitCode.reset();
        m_messages.clear();
        start();
        logIn(u"管理员"_qs, QString());
        m_messages.setNextAnswer(Messages::Answer::Ok);
        main()->run(u"退出"_qs);
        ASSERT_TRUE(m_exitCode.has_value());
        EXPECT_EQ(*m_exitCode, 0);
        ASSERT_GE(m_messages.shown().size(), 1);
        EXPECT_EQ(m_messages.shown()[0].text, u"确认真的退出系统吗？");
        EXPECT_EQ(m_messages.shown()[0].title, u"退出系统");
        EXPECT_EQ(m_messages.shown()[0].icon, Messages::Icon::Question);
        EXPECT_EQ(m_messages.shown()[0].buttons, Messages::Buttons::OkCancel);
        if (c.message.isEmpty()) {
            EXPECT_EQ(m_messages.shown().size(), 1);
        } else {
            ASSERT_EQ(m_messages.shown().size(), 2);
            EXPECT_EQ(m_messages.shown()[1].text, c.message);
            EXPECT_EQ(m_messages.shown()[1].title, u"成功");
            EXPECT_EQ(m_messages.shown()[1].icon, Messages::Icon::Information);
        }
        QStringList expectedLog{u"管理员登录系统！"_qs, u"管理员退出系统！"_qs};
        if (!c.logText.isEmpty())
            expectedLog << c.logText;
        EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_qs), expectedLog);
        const QStringList backups = QDir(folder).entryList({u"*.mdb"_qs}, QDir::Files);
        // A new copy is only expected when a backup was asked for and reported; the copy must pass
        // the soundness check and open.
        if (c.backup && !c.message.isEmpty()) {
            ASSERT_EQ(backups.size(), backupsBefore + 1);
            const QString copy = QDir(folder).filePath(backups.last());
            EXPECT_TRUE(copy.endsWith(u".mdb"));
            EXPECT_TRUE(data::isSoundDatabase(copy));
            data::MainDb opened;
            EXPECT_TRUE(opened.open(copy));
        } else {
            EXPECT_EQ(backups.size(), backupsBefore);
        }
        // Ends this run's shell before the next case starts its own.
        m_shell.reset();
    }
}

// A second connection blocks compaction on exit. The program must refuse it, still exit with code
// 0, and lose neither of that connection's rows.
TEST_F(ShellTest, ExitCompactionWithAnotherConnectionOpenIsRefusedAndThatConnectionsRowsStay)
{
    onDatabase({u"delete from 程序日志"_qs, u"update 系统设置 set 是否自动压缩=true,是否自动备份=false"_qs});
    start();
    logIn(u"管理员"_qs, QString());
    sqlite3* other = nullptr;
    // A raw SQLite connection to the same file, kept open outside MainDb.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(m_home.databasePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "insert into 备忘录(标题) values('退出前')", nullptr, nullptr, nullptr), SQLITE_OK);
    m_messages.clear();
    m_messages.setNextAnswer(Messages::Answer::Ok);
    main()->run(u"退出"_qs);
    ASSERT_EQ(m_exitCode, 0);
    ASSERT_EQ(m_messages.shown().size(), 2);
    EXPECT_EQ(m_messages.shown()[1], (Messages::Box{u"数据库正被其他程序使用，请关闭后再试。"_qs, u"温馨提示"_qs,
                                                    Messages::Icon::Information}));
    // The other connection can still write after the program has exited.
    EXPECT_EQ(sqlite3_exec(other, "insert into 备忘录(标题) values('退出后')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    m_shell.reset();
    // The shell is gone by now, so rows() opens its own connection.
    EXPECT_EQ(rows(u"select 标题 from 备忘录 order by ID"_qs), (QStringList{u"退出前"_qs, u"退出后"_qs}));
    // The refused compaction adds no maintenance entry to the log.
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_qs), (QStringList{u"管理员登录系统！"_qs, u"管理员退出系统！"_qs}));
}

// Cancelling the close box keeps the window; OK ends the program, yet only the login entry is
// logged, with no 退出系统 entry.
TEST_F(ShellTest, TheCloseBoxAsksAndEndsWithoutTheExitLogEntry)
{
    start();
    logIn(u"管理员"_qs, QString());
    m_messages.setNextAnswer(Messages::Answer::Cancel);
    main()->close();
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(m_exitCode.has_value());
    m_messages.setNextAnswer(Messages::Answer::Ok);
    main()->close();
    EXPECT_FALSE(main()->isVisible());
    ASSERT_TRUE(m_exitCode.has_value());
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_qs), QStringList{u"管理员登录系统！"_qs});
}

TEST_F(ShellTest, ExportingTheEmployeeListShowsTheListWithTheStartStatusAndLogsIt)
{
    start();
    logIn(u"管理员"_qs, QString());
    for (const QString& sql : {u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_qs,
                               u"insert into 员工列表(状态,编号,姓名) values('离职','E0002','李四')"_qs})
        ASSERT_TRUE(data::mainDb().execute(sql));
    app::MainWindow* w = main();
    w->run(u"全部员工"_qs);
    // Starting from the background page lets the test see the export bring the list page forward.
    w->showBackgroundPage();
    testsupport::ScriptedDialogs dialogs;
    QStringList opened;
    // The opener is replaced so the path is recorded instead of a workbook being opened, and it is
    // reset right after the export.
    ui::exporting::setWorkbookOpener([&](const QString& path) { opened << path; });
    const QString file = m_home.path(u"execl/名单.xlsx"_qs);
    dialogs.setNextFileName(file);
    w->run(u"导出员工资料"_qs);
    ui::exporting::setWorkbookOpener({});
    EXPECT_TRUE(w->isListPageShown());
    EXPECT_EQ(w->employeeGrid()->rowCount(), 2) << "reloaded with the start-up status 在职";
    EXPECT_EQ(opened, QStringList{file});
    office::WorkbookReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{u"职员列表"_qs});
    EXPECT_EQ(reader.rows(u"职员列表"_qs).size(), 2u);
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_qs),
              (QStringList{u"管理员登录系统！"_qs, u"管理员成功导出员工列表到EXCEL！"_qs}));

    w->run(u"合同管理"_qs);
    EXPECT_EQ(m_modal.opened(), QStringList{u"合同管理"_qs});

    // 工资管理 opens the payroll hub from the menu and from the side bar's 工具 group.
    w->run(u"工资管理"_qs);
    // The 工具 group is found by its text, not by its position.
    QListWidget* tools = nullptr;
    for (int g = 0; g < w->rollingMenu()->count(); ++g)
        if (w->rollingMenu()->itemText(g) == u"工具")
            tools = w->rollingGroup(g);
    ASSERT_NE(tools, nullptr);
    const QList<QListWidgetItem*> payroll = tools->findItems(u"工资管理"_qs, Qt::MatchExactly);
    ASSERT_EQ(payroll.size(), 1);
    // The group is made current and the item scrolled into view so the click lands on it; the
    // opened list then holds 工资管理 twice, once from the menu and once from the side bar.
    w->rollingMenu()->setCurrentWidget(tools);
    tools->scrollToItem(payroll.front());
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, tools->visualItemRect(payroll.front()).center());
    EXPECT_EQ(m_modal.opened(), (QStringList{u"合同管理"_qs, u"工资管理"_qs, u"工资管理"_qs}));
}

// 按月登记 (工具 → 考勤管理) and the side bar's 考勤管理 open the attendance register.
TEST_F(ShellTest, TheAttendanceRegisterOpensFromTheMenuAndTheSideBar)
{
    start();
    logIn(u"管理员"_qs, QString());
    app::MainWindow* w = main();
    EXPECT_TRUE(w->run(u"按月登记"_qs));
    QListWidget* tools = nullptr;
    for (int g = 0; g < w->rollingMenu()->count(); ++g)
        if (w->rollingMenu()->itemText(g) == u"工具")
            tools = w->rollingGroup(g);
    ASSERT_NE(tools, nullptr);
    const QList<QListWidgetItem*> attendance = tools->findItems(u"考勤管理"_qs, Qt::MatchExactly);
    ASSERT_EQ(attendance.size(), 1);
    // Same steps as for 工资管理: the group is made current and the item scrolled into view before it
    // is clicked.
    w->rollingMenu()->setCurrentWidget(tools);
    tools->scrollToItem(attendance.front());
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, tools->visualItemRect(attendance.front()).center());
    EXPECT_EQ(m_modal.opened(), (QStringList{u"考勤管理"_qs, u"考勤管理"_qs}));
}

// 按日登记 (工具 → 考勤管理) opens the absence list.
TEST_F(ShellTest, TheAbsenceListOpensFromTheMenu)
{
    start();
    logIn(u"管理员"_qs, QString());
    EXPECT_TRUE(main()->run(u"按日登记"_qs));
    EXPECT_EQ(m_modal.opened(), QStringList{u"缺勤管理"_qs});
}

TEST_F(ShellTest, TheMenusHoldEveryItemInOrder)
{
    start();
    QStringList seen;
    // Each menu is written out as its text, with "-" for a separator and "name>children" joined by
    // commas for a submenu, so one comparison checks both the items and their order.
    for (QAction* top : main()->menuBar()->actions()) {
        QStringList items;
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator())
                items << u"-"_qs;
            else if (a->menu()) {
                QStringList sub;
                for (QAction* s : a->menu()->actions())
                    sub << s->text();
                items << a->text() + u'>' + sub.join(u',');
            } else {
                items << a->text();
            }
        }
        seen << top->text() + u": "_qs + items.join(u' ');
    }
    EXPECT_EQ(seen, (QStringList{
                        u"程序: 员工列表 - 用户管理 更改口令 - 程序日志 - 暂时离开 退出"_qs,
                        u"设置: 基本设置 - 部门设置 部门合并 - 员工编号设置 系统设置 - 自定义字段"_qs,
                        u"操作: 员工操作>添加员工,修改员工,删除员工 员工变动>员工调职,员工调岗,员工离职,员工复职 - 导入员工资料 导出员工资料 万能查询"_qs,
                        u"查询: 自定义查询 - 全部员工 在职员工 离职员工 - 分类信息 证卡图片 - 员工卡>易表打印,GRID表打印 - 排序>多条件排序,取消排序"_qs,
                        u"统计: 按年龄统计 按工龄统计 - 试用期职工 本年度加入职工 本月加入职工 - 图表统计"_qs,
                        u"数据维护: 备份 恢复 - 数据库工具 初始化 - 完整数据导出 完整数据导入"_qs,
                        u"工具: 合同管理 考勤管理>按月登记,按日登记 工资管理 - 备忘录 通讯录 会议记录 - 记事本 计算器 - 发送邮件"_qs,
                        u"帮助: 使用手册 关于系统"_qs,
                    }));
    // 万能查询 is in the 操作 menu but hidden outside the list's pop-up menu.
    EXPECT_FALSE(main()->command(u"万能查询"_qs)->isVisible());
    // The toolbar's 打印 only brings the list page forward.
    main()->showBackgroundPage();
    EXPECT_FALSE(main()->isListPageShown());
    main()->toolbarButton(u"打印"_qs)->trigger();
    EXPECT_TRUE(main()->isListPageShown());
}

}  // namespace
