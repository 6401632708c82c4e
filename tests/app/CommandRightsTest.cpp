// What the user's rights leave him in the main window, clicked as he would click: a toolbar button or
// a pop-up entry that looks enabled opens its window, one that looks disabled opens nothing.

#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "data/AppSession.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/EmployeeListPage.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;
using ui::Messages;

namespace {

// The permission string with the given positions (2 to 53) forbidden and everything else allowed.
QString rightsForbidding(std::initializer_list<int> positions)
{
    // Positions are counted from 1, so p - 1 is the index. For example, {19} sets index 18 to '0'
    // and leaves the other 52 characters '1'.
    QString rights(53, u'1');
    for (int p : positions)
        rights[p - 1] = u'0';
    return rights;
}

QString forbiddingEverything()
{
    // Keeps position 1 and sets positions 2 to 53 to '0', giving 53 characters like
    // rightsForbidding.
    return u"1"_qs + QString(52, u'0');
}

// Each test starts the shell on a database seeded by startAs and logs in the user under test.
// m_modal records the title of every modal window opened, and m_messages scripts the answers to
// message boxes.
class CommandRights : public testsupport::ShellFixture {
protected:
    // Starts the program with one employee in service and one departed, logs in as a user with
    // these rights and shows every employee.
    void startAs(const QString& rights)
    {
        // The rights are inserted through data::sqlQuote because they are spliced into the
        // statement. 王五 gets an empty password so logIn can enter him.
        onDatabase({u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,职务) values('在职','E0001','张三','01','办公室','科员')"_qs,
                    u"insert into 员工列表(状态,编号,姓名,部门编号,部门名称,职务) values('离职','E0002','李四','01','办公室','科员')"_qs,
                    QString(u"insert into 用户管理(编号,名称,密码,权限) values('002','王五',''," + data::sqlQuote(rights) + u")")});
        startShell();
        logIn(u"王五"_qs);
        ASSERT_TRUE(main()->isVisible());
        // loadAll puts the departed employee in the list too, so clickRowOf can find a row of
        // either status.
        m_shell->listPage()->loadAll();
    }

    // The row of the employee with this status, clicked with the mouse.
    int clickRowOf(const QString& status)
    {
        // The search starts at row 1 and reads the status from column 1. It clicks the centre of
        // column 2, and returns -1 with a failure when no row has that status.
        ui::Grid* list = main()->employeeGrid();
        for (int row = 1; row < list->rowCount(); ++row) {
            if (list->text(row, 1) != status)
                continue;
            QTableView* view = list->view();
            const QPoint at = view->visualRect(view->model()->index(row, 2)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return row;
        }
        ADD_FAILURE() << "no row of status " << status.toStdString();
        return -1;
    }

    // Clicks the toolbar button; returns whether it looked enabled.
    bool clickToolbar(const QString& caption)
    {
        // The button's enabled state is read before the click, because the click may open a modal
        // window.
        auto* toolbar = main()->findChild<QToolBar*>(u"工具条1"_qs);
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(main()->toolbarButton(caption)));
        if (!button) {
            ADD_FAILURE() << "no toolbar button " << caption.toStdString();
            return false;
        }
        const bool enabled = button->isEnabled();
        QTest::mouseClick(button, Qt::LeftButton);
        return enabled;
    }

    // Opens the side bar's group that holds the entry and clicks the entry; returns whether it
    // looked enabled.
    bool clickSideBar(const QString& caption)
    {
        // The entry is looked for in every group's list. Its group is made current and the events
        // are settled first, so the item is shown and visualItemRect gives a point that can be
        // clicked.
        QToolBox* rolling = main()->rollingMenu();
        for (int g = 0; g < rolling->count(); ++g) {
            QListWidget* list = main()->rollingGroup(g);
            const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
            if (found.isEmpty())
                continue;
            EXPECT_TRUE(rolling->isItemEnabled(g)) << "the group of " << caption.toStdString() << " is shut";
            rolling->setCurrentIndex(g);
            drive::settle();
            QListWidgetItem* item = found.first();
            // An item looks disabled when its flags lack Qt::ItemIsEnabled.
            const bool enabled = item->flags().testFlag(Qt::ItemIsEnabled);
            const QPoint at = list->visualItemRect(item).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            drive::settle();
            return enabled;
        }
        ADD_FAILURE() << "no side-bar entry " << caption.toStdString();
        return false;
    }

    // Opens the list's pop-up menu over the row with a right click and clicks the entry, opening its
    // submenu first; returns whether the entry looked enabled.
    bool clickPopUp(int row, const QString& entry)
    {
        // The zero-delay timer is queued before the right click, so it runs while the pop-up menu
        // is open and can read it through activePopupWidget. looked stays empty when no entry of
        // that name is found.
        std::optional<bool> looked;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "the pop-up menu did not open";
                return;
            }
            for (QAction* a : menu->actions()) {
                // An action of the top menu that carries the entry's name is the target itself.
                // Otherwise the action's own submenu, if it has one, is searched for the entry.
                QMenu* holder = a->objectName() == entry ? menu : a->menu();
                QAction* target = holder == menu ? a : nullptr;
                if (holder && holder != menu) {
                    for (QAction* s : holder->actions())
                        if (s->objectName() == entry)
                            target = s;
                    if (target) {
                        // Makes the parent action current and pops its submenu out at the parent's
                        // top-right corner, as hovering would, so the submenu has geometry to
                        // click in.
                        menu->setActiveAction(a);
                        holder->popup(menu->mapToGlobal(menu->actionGeometry(a).topRight()));
                    }
                }
                if (!target)
                    continue;
                // Whether the entry looked enabled is recorded before the click, which may open a
                // window.
                looked = target->isEnabled();
                QTest::mouseClick(holder, Qt::LeftButton, {}, holder->actionGeometry(target).center());
                break;
            }
            // A click on a disabled entry leaves the menus open, as it does for the user.
            while (QWidget* open = QApplication::activePopupWidget())
                open->close();
        });
        QTableView* view = main()->employeeGrid()->view();
        const QPoint at = view->visualRect(view->model()->index(row, 2)).center();
        // A mouse-reason context-menu event at the centre of the row's column 2 stands in for a
        // right click. settle lets the queued timer and anything the click opens run.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        drive::settle();
        EXPECT_TRUE(looked.has_value()) << "no pop-up entry " << entry.toStdString();
        return looked.value_or(false);
    }
};

// The three ways a control can be reached in the main window.
enum class Via { Toolbar, PopUp, SideBar };

// One row of the click table. The main test derives both expectations from opens: the window that
// appears, and whether the control looked enabled.
struct ClickCase {
    // The trace label shown when the case fails.
    const char* what;
    QString rights;
    const char16_t* status;   // of the row chosen first
    Via via;
    const char16_t* control;  // toolbar caption or pop-up entry
    QString opens;            // the window's title; empty: nothing may open, and it must look disabled
};

TEST_F(CommandRights, AControlThatLooksEnabledOpensItsWindowAndOneTheUserMayNotUseLooksDisabled)
{
    const QString all = rightsForbidding({});
    // Some cases grant the right but pick a row of the wrong status, such as 复职 for an employee in
    // service. Those controls must also look disabled and open nothing.
    const ClickCase cases[] = {
        {"departure forbidden, toolbar", rightsForbidding({19}), u"在职", Via::Toolbar, u"离职", {}},
        {"departure forbidden, pop-up", rightsForbidding({19}), u"在职", Via::PopUp, u"员工离职", {}},
        {"departure allowed, pop-up", all, u"在职", Via::PopUp, u"员工离职", u"员工离职"_qs},
        {"job change forbidden, toolbar", rightsForbidding({17}), u"在职", Via::Toolbar, u"调职", {}},
        {"job change forbidden, pop-up", rightsForbidding({17}), u"在职", Via::PopUp, u"员工调职", {}},
        {"job change allowed, toolbar", all, u"在职", Via::Toolbar, u"调职", u"职务变动登记"_qs},
        {"post transfer forbidden, pop-up", rightsForbidding({18}), u"在职", Via::PopUp, u"员工调岗", {}},
        {"post transfer allowed, pop-up", all, u"在职", Via::PopUp, u"员工调岗", u"岗位调动登记"_qs},
        {"reinstatement forbidden, toolbar", rightsForbidding({20}), u"离职", Via::Toolbar, u"复职", {}},
        {"reinstatement forbidden, pop-up", rightsForbidding({20}), u"离职", Via::PopUp, u"员工复职", {}},
        {"reinstatement allowed, toolbar", all, u"离职", Via::Toolbar, u"复职", u"员工复职"_qs},
        {"reinstatement allowed, but not for one in service", all, u"在职", Via::Toolbar, u"复职", {}},
        {"departure allowed, but not for one departed", all, u"离职", Via::PopUp, u"员工离职", {}},
        // The menu bar keeps a forbidden menu shut; its allowed entries still work elsewhere.
        {"operations menu forbidden, toolbar", rightsForbidding({13}), u"在职", Via::Toolbar, u"添加",
         u"员工编辑 >>新增"_qs},
        {"operations menu forbidden, pop-up", rightsForbidding({13}), u"在职", Via::PopUp, u"添加员工",
         u"员工编辑 >>新增"_qs},
        {"everything forbidden, pop-up", forbiddingEverything(), u"在职", Via::PopUp, u"添加员工", {}},
        {"any query needs the custom query's right, pop-up", rightsForbidding({24}), u"在职", Via::PopUp, u"万能查询", {}},
        {"basic settings forbidden, side bar", rightsForbidding({7}), u"在职", Via::SideBar, u"基本设置", {}},
        {"basic settings allowed, side bar", all, u"在职", Via::SideBar, u"基本设置", u"基本资料设置"_qs},
        {"user management forbidden, side bar", rightsForbidding({3}), u"在职", Via::SideBar, u"用户管理", {}},
        {"editing forbidden, side bar", rightsForbidding({15}), u"在职", Via::SideBar, u"修改员工", {}},
        {"editing allowed, side bar", all, u"在职", Via::SideBar, u"修改员工", u"员工编辑  >>张三【E0001】"_qs},
        // A string that ends early forbids everything past its end.
        {"short string, toolbar", u"1111111"_qs, u"在职", Via::Toolbar, u"添加", {}},
        {"short string, side bar", u"1111111"_qs, u"在职", Via::SideBar, u"部门设置", {}},
        {"short string, what it holds, side bar", u"1111111"_qs, u"在职", Via::SideBar, u"基本设置", u"基本资料设置"_qs},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The shell is dropped and the program directory is removed and recreated, so every case
        // starts from a fresh database holding only the rows startAs inserts.
        m_shell.reset();
        ASSERT_TRUE(m_dir.remove());
        ASSERT_TRUE(QDir().mkpath(m_dir.path()));
        startAs(c.rights);
        const int row = clickRowOf(QString::fromUtf16(c.status));
        ASSERT_GE(row, 1);
        const QString control = QString::fromUtf16(c.control);
        // Only the titles recorded after this point belong to the click under test.
        const QStringList before = m_modal.opened();
        const bool lookedEnabled = c.via == Via::Toolbar ? clickToolbar(control)
                                   : c.via == Via::PopUp ? clickPopUp(row, control)
                                                         : clickSideBar(control);
        const QStringList opened = m_modal.opened().mid(before.size());
        // A control must open its window exactly when it looked enabled, and open nothing
        // otherwise.
        EXPECT_EQ(opened, c.opens.isEmpty() ? QStringList() : QStringList{c.opens});
        EXPECT_EQ(lookedEnabled, !c.opens.isEmpty());
    }
}

// forbiddingEverything disables the 程序 command, yet the toolbar's 员工 and 退出 stay enabled and still
// work.
TEST_F(CommandRights, WithTheProgramMenuForbiddenTheToolbarStillShowsTheListAndLeaves)
{
    startAs(forbiddingEverything());
    EXPECT_FALSE(main()->command(u"程序"_qs)->isEnabled());

    // Showing the background page first means it is the 员工 click that brings the list back.
    main()->showBackgroundPage();
    EXPECT_TRUE(clickToolbar(u"员工"_qs));
    EXPECT_TRUE(main()->isListPageShown());

    bool ended = false;
    QObject::connect(m_shell.get(), &app::Shell::finished, [&] { ended = true; });
    // The scripted Ok answers the confirmation box. The box's text, title, icon and buttons are
    // then checked, and the shell's finished signal shows that the program ended.
    m_messages.setNextAnswer(Messages::Answer::Ok);
    EXPECT_TRUE(clickToolbar(u"退出"_qs));
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"确认真的退出系统吗？"_qs, u"退出系统"_qs, Messages::Icon::Question,
                                                Messages::Buttons::OkCancel}));
    EXPECT_TRUE(ended);
}

// Clicks the button whether or not it looks enabled, as a user may try; returns whether it did.
bool tryButton(QWidget* window, const QString& name)
{
    // The enabled state is read before the click and settle runs after it, so anything the click
    // opens has been handled by the time this returns.
    auto* button = window->findChild<QPushButton*>(name);
    if (!button) {
        ADD_FAILURE() << "no button " << name.toStdString();
        return false;
    }
    const bool enabled = button->isEnabled();
    QTest::mouseClick(button, Qt::LeftButton);
    drive::settle();
    return enabled;
}

// The fields are read as 1, 2 and 3 for the three selected columns and joined with '|'. An empty
// column still leaves its separator, as in "编号|赵七|".
QStringList employeeRows(const QString& sql = u"select 编号,姓名,职务 from 员工列表 order by ID"_qs)
{
    QStringList out;
    data::RecordSet rs = data::mainDb().query(sql);
    for (rs.first(); !rs.atEnd(); rs.next())
        out << rs.field(1).toText() + u'|' + rs.field(2).toText() + u'|' + rs.field(3).toText();
    rs.close();
    return out;
}

TEST_F(CommandRights, InTheEditorAUserWhoMayOnlyAddAddsAndChangesNobodyElse)
{
    // 基本设置, 修改员工 and 员工卡 forbidden.
    startAs(rightsForbidding({7, 15, 30}));
    // A snapshot of the rows; afterwards only the new employee may have been added.
    const QStringList before = employeeRows();
    QString added;
    // The callback runs when the editor opens as a modal dialog and returns the dialog's result.
    m_modal.onDialog([&](QDialog* editor) {
        // 设置按钮 stays disabled because position 7, 基本设置, is forbidden.
        EXPECT_FALSE(tryButton(editor, u"设置按钮"_qs));
        // The name, pay category and department are filled in before saving.
        drive::typeInto(editor, u"姓名"_qs, u"赵七"_qs);
        editor->findChild<QComboBox*>(u"工资类别"_qs)->setCurrentText(u"管理人员"_qs);
        editor->findChild<QLineEdit*>(u"部门"_qs)->setText(u"01>>办公室"_qs);
        EXPECT_TRUE(tryButton(editor, u"保存按钮"_qs));
        // The number the editor assigned to the new employee, needed to predict the new row.
        added = drive::boxText(editor, u"编号"_qs);
        // His own new employee he may complete.
        EXPECT_TRUE(editor->findChild<QPushButton*>(u"修改按钮"_qs)->isEnabled());
        // Position 30, 员工卡, is forbidden.
        EXPECT_FALSE(tryButton(editor, u"员工卡按钮"_qs));

        // The one before him is another's: 修改 and the records' 编辑 do nothing.
        EXPECT_TRUE(tryButton(editor, u"上一条按钮"_qs));
        EXPECT_EQ(drive::boxText(editor, u"姓名"_qs), u"李四");
        // Position 15 is forbidden and 李四 is not his own new record, so 修改 does nothing.
        EXPECT_FALSE(tryButton(editor, u"修改按钮"_qs));
        EXPECT_FALSE(editor->findChild<QLineEdit*>(u"姓名"_qs)->isEnabled()) << "the fields stay read-only";
        EXPECT_FALSE(tryButton(editor, u"保存按钮"_qs));
        // Tab 1 holds the 家庭成员 records, whose 编辑 shares the 修改按钮 name.
        editor->findChild<QTabWidget*>(u"选项卡"_qs)->setCurrentIndex(1);
        drive::settle();
        EXPECT_FALSE(tryButton(editor, u"修改按钮"_qs)) << "编辑 of 家庭成员";
        editor->findChild<QTabWidget*>(u"选项卡"_qs)->setCurrentIndex(0);
        drive::settle();
        EXPECT_FALSE(tryButton(editor, u"设置按钮"_qs));
        editor->reject();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(clickToolbar(u"添加"_qs));
    // Only the editor opened; none of the disabled buttons opened a window inside it.
    EXPECT_EQ(m_modal.opened(), QStringList{u"员工编辑 >>新增"_qs}) << "nothing opened inside";
    ASSERT_FALSE(added.isEmpty());
    // The new row has an empty 职务, and every row that existed before is unchanged.
    EXPECT_EQ(employeeRows(), before + QStringList{added + u"|赵七|"_qs});
}

TEST_F(CommandRights, InTheEditorAUserWhoMayOnlyChangeAddsNobody)
{
    // Position 14 is forbidden, so the user may change employees but not add them.
    startAs(rightsForbidding({14}));
    const QStringList before = employeeRows();
    // Selecting 张三 makes 修改 open the editor on him.
    clickRowOf(u"在职"_qs);
    QString title;
    m_modal.onDialog([&](QDialog* editor) {
        EXPECT_FALSE(tryButton(editor, u"新增按钮"_qs));
        title = editor->windowTitle();
        // With adding forbidden, 保存 stays disabled until an edit begins.
        EXPECT_FALSE(editor->findChild<QPushButton*>(u"保存按钮"_qs)->isEnabled());
        // Changing the one shown stays his to do.
        EXPECT_TRUE(editor->findChild<QPushButton*>(u"修改按钮"_qs)->isEnabled());
        editor->reject();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(clickToolbar(u"修改"_qs));
    EXPECT_EQ(title, u"员工编辑  >>张三【E0001】");
    EXPECT_EQ(m_modal.opened(), QStringList{title});
    // Only the editor was opened and cancelled, so the table is unchanged.
    EXPECT_EQ(employeeRows(), before);
}

TEST_F(CommandRights, AfterALockTheNextUsersShortStringForbidsWhatTheUserBeforeMightDo)
{
    // 王五 may manage users and nothing more; his string ends there.
    onDatabase({u"insert into 用户管理(编号,名称,密码,权限) values('002','王五','','111')"_qs});
    // Starts under 管理员, who has every right, so 基础 is enabled before the lock.
    startShell();
    logIn(u"管理员"_qs);
    ASSERT_TRUE(main()->isVisible());
    EXPECT_TRUE(main()->toolbarButton(u"基础"_qs)->isEnabled());
    // 暂时离开 shows the login dialog again; the handler logs 王五 in there.
    m_modal.onDialog([this](QDialog* login) {
        typeLogin(qobject_cast<app::LoginDialog*>(login), u"王五"_qs);
        return login->result();
    });
    ASSERT_TRUE(main()->run(u"暂时离开"_qs));
    // The session now belongs to 王五, so the controls must follow his rights.
    ASSERT_EQ(data::appSession().userName, u"王五");

    const qsizetype openedBefore = m_modal.opened().size();
    // 基础, 添加 and 查询 depend on positions past the end of his three-character string, so they look
    // disabled and open nothing.
    EXPECT_FALSE(clickToolbar(u"基础"_qs));
    EXPECT_FALSE(clickToolbar(u"添加"_qs));
    EXPECT_FALSE(clickToolbar(u"查询"_qs));
    // Position 3, 用户管理, is within his string and allowed, so its window is the only one that
    // opens.
    EXPECT_TRUE(clickSideBar(u"用户管理"_qs));
    EXPECT_EQ(m_modal.opened().mid(openedBefore), QStringList{u"用户管理"_qs});
}

}  // namespace
