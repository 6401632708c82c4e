// Every entry of the main window — menu items, side-bar entries, toolbar buttons and the list's pop-up
// menu — chosen the way a user chooses it, as 管理员 on a small register: each opens its window or
// does its action, and every window opened can be worked from the keyboard.

#include "Builders.h"
#include "ShellFixture.h"
#include "WindowDriver.h"

#include "app/Commands.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "data/Clock.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListPage.h"
#include "platform/desktop/Desktop.h"
#include "platform/print/Preview.h"
#include "ui/Grid.h"
#include "ui/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

enum class Effect {
    Window,       // a window of this title (or, untitled, this control name) opened
    ListPage,     // the list page came forward
    Listed,       // the list shows these employee numbers, comma-separated
    Asked,        // a message box with this text was shown
    FileDialog,   // a file dialog was asked for
    Preview,      // a print preview opened
    OpenedFile,   // the desktop was asked to open a file
    Started,      // the desktop was asked to start a program
};

struct Expected {
    Effect effect;
    const char16_t* what = u"";
    bool departed = false;   // chosen with the departed employee selected
};

// What each command does on the register of the fixture, chosen with 张三 (in service) selected.
const std::map<QString, Expected>& expectations()
{
    static const std::map<QString, Expected> table = {
        {u"员工列表"_s, {Effect::ListPage}},
        {app::kShowListPage, {Effect::ListPage}},
        {u"用户管理"_s, {Effect::Window, u"用户管理"}},
        {u"更改口令"_s, {Effect::Window, u"更改口令"}},
        {u"程序日志"_s, {Effect::Window, u"程序日志"}},
        {u"暂时离开"_s, {Effect::Window, u"朔岚人事管理系统"}},
        {u"退出"_s, {Effect::Asked, u"确认真的退出系统吗？"}},
        {u"基本设置"_s, {Effect::Window, u"基本资料设置"}},
        {u"部门设置"_s, {Effect::Window, u"部门设置"}},
        {u"部门合并"_s, {Effect::Window, u"部门合并"}},
        {u"员工编号设置"_s, {Effect::Window, u"员工编号设置"}},
        {u"系统设置"_s, {Effect::Window, u"系统设置"}},
        {u"自定义字段"_s, {Effect::Window, u"自定义字段"}},
        {u"添加员工"_s, {Effect::Window, u"员工编辑"}},
        {u"修改员工"_s, {Effect::Window, u"员工编辑"}},
        {u"删除员工"_s, {Effect::Asked, u"确认真的删除【张三】员工吗？"}},
        {u"员工调职"_s, {Effect::Window, u"职务变动登记"}},
        {u"员工调岗"_s, {Effect::Window, u"岗位调动登记"}},
        {u"员工离职"_s, {Effect::Window, u"员工离职"}},
        {u"员工复职"_s, {Effect::Window, u"员工复职", true}},
        {u"导入员工资料"_s, {Effect::Window, u"EXCEL导入"}},
        {u"导出员工资料"_s, {Effect::FileDialog}},
        {u"万能查询"_s, {Effect::Window, u"自定义查询"}},
        {u"自定义查询"_s, {Effect::Window, u"自定义查询"}},
        {u"全部员工"_s, {Effect::Listed, u"E1,E2,E3"}},
        {u"在职员工"_s, {Effect::Listed, u"E1,E2"}},
        {u"离职员工"_s, {Effect::Listed, u"E3"}},
        {u"分类信息"_s, {Effect::Window, u"分类信息查询"}},
        {u"证卡图片"_s, {Effect::Window, u"PhotoBrowserWindow"}},
        {u"易表打印"_s, {Effect::Preview}},
        {u"GRID表打印"_s, {Effect::Preview}},
        {u"多条件排序"_s, {Effect::Window, u"多条件排序"}},
        // Back to the last status filter, in ID order: 离职员工 comes just before it in the menus.
        {u"取消排序"_s, {Effect::Listed, u"E3"}},
        {u"按年龄统计"_s, {Effect::Window, u"年龄统计"}},
        {u"按工龄统计"_s, {Effect::Window, u"工龄统计"}},
        {u"试用期职工"_s, {Effect::Listed, u"E1"}},
        {u"本年度加入职工"_s, {Effect::Listed, u"E1,E2"}},
        {u"本月加入职工"_s, {Effect::Listed, u"E1"}},
        {u"图表统计"_s, {Effect::Window, u"图形统计"}},
        {u"备份"_s, {Effect::Window, u"数据备份"}},
        {u"恢复"_s, {Effect::Window, u"数据库恢复"}},
        {u"数据库工具"_s, {Effect::Window, u"数据库工具"}},
        {u"初始化"_s, {Effect::Asked, u"初始化系统将删除现有全部资料，确认真的这样操作吗？"}},
        {u"完整数据导出"_s, {Effect::Window, u"完整数据导出"}},
        {u"完整数据导入"_s, {Effect::Window, u"完整数据导出"}},
        {u"合同管理"_s, {Effect::Window, u"合同管理"}},
        {u"按月登记"_s, {Effect::Window, u"考勤管理"}},
        {u"按日登记"_s, {Effect::Window, u"缺勤管理"}},
        {u"工资管理"_s, {Effect::Window, u"工资管理"}},
        {u"备忘录"_s, {Effect::Window, u"备忘录"}},
        {u"通讯录"_s, {Effect::Window, u"通讯录"}},
        {u"会议记录"_s, {Effect::Window, u"会议记录"}},
        {u"记事本"_s, {Effect::Started}},
        {u"计算器"_s, {Effect::Started}},
        {u"发送邮件"_s, {Effect::Window, u"发送邮件"}},
        {u"使用手册"_s, {Effect::OpenedFile}},
        {u"关于系统"_s, {Effect::Window, u"关于系统"}},
    };
    return table;
}

// One way to a command: where it sits, and how the user chooses it.
struct Entry {
    QString where;     // for the failure message: "菜单 统计 › 按年龄统计"
    QString command;
    std::function<void()> choose;
};

class CommandWalk : public testsupport::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        data::setToday(QDate(2026, 6, 15));
        startShell();
        testsupport::DepartmentBuilder().add(u"01"_s, u"办公室"_s).add(u"02"_s, u"教务处"_s).insert();
        // 张三 joined this month and is on probation, 李四 joined this year, 王五 has left.
        struct Person {
            const char16_t* number;
            const char16_t* name;
            const char16_t* department;
            const char16_t* status;
            const char16_t* joined;
            const char16_t* probationEnds;
        };
        const Person people[] = {
            {u"E1", u"张三", u"01", u"在职", u"2026-06-03", u"2026-09-01"},
            {u"E2", u"李四", u"02", u"在职", u"2026-02-10", u"2026-05-10"},
            {u"E3", u"王五", u"01", u"离职", u"2010-05-01", u"2010-08-01"},
        };
        for (const Person& p : people)
            testsupport::EmployeeBuilder()
                .number(QString::fromUtf16(p.number))
                .name(QString::fromUtf16(p.name))
                .department(QString::fromUtf16(p.department))
                .status(QString::fromUtf16(p.status))
                .set(u"入本单位时间", QString::fromUtf16(p.joined))
                .set(u"试用起始日", QString::fromUtf16(p.joined))
                .probation(true)
                .set(u"试用终止日", QString::fromUtf16(p.probationEnds))
                .insert();

        desktop::setLauncher([this](const desktop::Launch& request) {
            m_launches << request;
            return true;
        });
        print::setPreviewHandler([this](print::Printable&, const QString& title) { m_previews << title; });
        m_modal.setDefault([this](QDialog* dialog) { return workWindow(dialog); });
        logIn(u"管理员"_s);
        ASSERT_TRUE(main()->isVisible());
    }

    // Every window the walk opens: its buttons' accelerators are checked, then it is closed; the login
    // window of 暂时离开 is logged into again.
    int workWindow(QDialog* dialog)
    {
        checkAccelerators(dialog);
        if (auto* login = qobject_cast<app::LoginDialog*>(dialog)) {
            typeLogin(login, u"管理员"_s);
            return login->result();
        }
        return QDialog::Rejected;
    }

    void checkAccelerators(QDialog* dialog)
    {
        const QString window = dialog->windowTitle().isEmpty() ? dialog->objectName() : dialog->windowTitle();
        std::map<QChar, QString> seen;
        for (QAbstractButton* button : ui::acceleratedButtons(dialog)) {
            if (!button->isVisible())
                continue;
            const QChar letter = ui::acceleratorOf(button->text());
            EXPECT_FALSE(letter.isNull()) << window.toStdString() << ": " << button->text().toStdString()
                                          << " has no accelerator";
            if (letter.isNull())
                continue;
            const auto [at, added] = seen.emplace(letter, button->text());
            EXPECT_TRUE(added) << window.toStdString() << ": " << button->text().toStdString() << " and "
                               << at->second.toStdString() << " share Alt+" << QString(letter).toStdString();
        }
    }

    employees::EmployeeListPage& list() { return *m_shell->listPage(); }

    QStringList listedNumbers()
    {
        ui::Grid* grid = main()->employeeGrid();
        QStringList numbers;
        for (int row = 1; row < grid->rowCount(); ++row)
            numbers << grid->text(row, employees::listColumn(u"编号"_s));
        return numbers;
    }

    // The frame as every entry finds it: the whole register listed with the wanted employee chosen,
    // the list page in front (the background page where the entry is to bring the list forward),
    // nothing recorded yet.
    void prepare(const Expected& expected)
    {
        list().loadAll();
        ui::Grid* grid = main()->employeeGrid();
        const int row = int(listedNumbers().indexOf(expected.departed ? u"E3"_s : u"E1"_s)) + 1;
        ASSERT_GT(row, 0);
        grid->setCurrentCell(row, 1);
        main()->updateStatusMenus(expected.departed ? u"离职"_s : u"在职"_s);
        if (expected.effect == Effect::ListPage)
            main()->showBackgroundPage();
        else
            main()->showListPage();
        if (expected.effect == Effect::Listed)
            grid->setRowCount(1);   // so that only a load fills it again
        if (expected.effect == Effect::FileDialog)
            m_dialogs.setNextCancel();
        m_modal.forget();
        m_messages.clear();
        m_launches.clear();
        m_previews.clear();
        m_fileDialogsBefore = m_dialogs.requests().size();
    }

    void check(const Entry& entry, const Expected& expected)
    {
        SCOPED_TRACE(entry.where.toStdString());
        const QString what = QString::fromUtf16(expected.what);
        QStringList texts;
        for (const ui::Messages::Box& box : m_messages.shown())
            texts << box.text;
        SCOPED_TRACE("messages shown: " + texts.join(u" | "_s).toStdString());
        switch (expected.effect) {
        case Effect::Window:
            ASSERT_FALSE(m_modal.opened().isEmpty()) << "no window opened";
            EXPECT_TRUE(m_modal.opened().front() == what || m_modal.openedNames().front() == what)
                << "opened " << m_modal.opened().front().toStdString();
            break;
        case Effect::ListPage:
            EXPECT_TRUE(main()->isListPageShown());
            break;
        case Effect::Listed:
            EXPECT_EQ(listedNumbers().join(u','), what);
            break;
        case Effect::Asked:
            EXPECT_TRUE(texts.contains(what));
            break;
        case Effect::FileDialog:
            EXPECT_GT(m_dialogs.requests().size(), m_fileDialogsBefore);
            EXPECT_EQ(m_dialogs.pendingAnswers(), 0);
            break;
        case Effect::Preview:
            EXPECT_EQ(m_previews.size(), 1);
            break;
        case Effect::OpenedFile:
            ASSERT_EQ(m_launches.size(), 1);
            EXPECT_FALSE(m_launches.front().file.isEmpty());
            break;
        case Effect::Started:
            ASSERT_EQ(m_launches.size(), 1);
            EXPECT_FALSE(m_launches.front().programs.isEmpty());
            break;
        }
    }

    // Chooses every entry and checks what it did; an entry the table does not know fails by name.
    void walk(const QList<Entry>& entries)
    {
        for (const Entry& entry : entries) {
            const auto found = expectations().find(entry.command);
            if (found == expectations().end()) {
                ADD_FAILURE() << entry.where.toStdString() << " runs " << entry.command.toStdString()
                              << ", which nothing answers";
                continue;
            }
            prepare(found->second);
            entry.choose();
            drive::settle();
            check(entry, found->second);
            m_walked.insert(entry.command);
        }
    }

    // Menu items the user can reach: every visible item that does not just open a sub-menu.
    QList<Entry> menuEntries()
    {
        QList<Entry> entries;
        std::function<void(QMenu*, const QString&)> visit = [&](QMenu* menu, const QString& path) {
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const QString where = path + u" › "_s + action->text();
                if (action->menu()) {
                    visit(action->menu(), where);
                    continue;
                }
                entries.push_back({where, action->objectName(), [action, where] {
                                       ASSERT_TRUE(action->isEnabled()) << where.toStdString() << " is disabled";
                                       action->trigger();
                                   }});
            }
        };
        for (QAction* top : main()->menuBar()->actions())
            visit(top->menu(), u"菜单 "_s + top->text());
        return entries;
    }

    QList<Entry> sideBarEntries()
    {
        QList<Entry> entries;
        QToolBox* groups = main()->rollingMenu();
        for (int g = 0; g < groups->count(); ++g) {
            QListWidget* list = main()->rollingGroup(g);
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                const QString where = u"侧栏 "_s + groups->itemText(g) + u" › "_s + item->text();
                entries.push_back({where, item->data(Qt::UserRole).toString(), [groups, g, list, item] {
                                       groups->setCurrentIndex(g);
                                       list->scrollToItem(item);
                                       QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                         list->visualItemRect(item).center());
                                   }});
            }
        }
        return entries;
    }

    QList<Entry> toolbarEntries()
    {
        QList<Entry> entries;
        auto* toolbar = main()->findChild<QToolBar*>(u"工具条1"_s);
        for (const app::ToolbarEntry& definition : app::toolbarDefinitions()) {
            if (definition.caption.isEmpty())
                continue;
            QAction* action = main()->toolbarButton(definition.caption);
            auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            entries.push_back({u"工具条 "_s + definition.caption, definition.command, [button] {
                                   ASSERT_NE(button, nullptr);
                                   QTest::mouseClick(button, Qt::LeftButton);
                               }});
        }
        return entries;
    }

    // Right-clicks the chosen employee's row; `inMenu` runs while the pop-up is open.
    void popUp(const std::function<void(QMenu*)>& inMenu)
    {
        ui::Grid* grid = main()->employeeGrid();
        QTableView* view = grid->view();
        const QRect cell = view->visualRect(view->model()->index(grid->currentRow(), 2));
        bool ran = false;
        // Owned here, so it cannot fire later should no pop-up have opened.
        QTimer inPopUp;
        inPopUp.setSingleShot(true);
        QObject::connect(&inPopUp, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no pop-up menu";
            ran = true;
            inMenu(menu);
        });
        inPopUp.start(0);
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view->viewport(), &click);
        EXPECT_TRUE(ran);
    }

    QList<Entry> popUpEntries()
    {
        QList<Entry> entries;
        prepare({Effect::ListPage});
        QList<QAction*> offered;
        popUp([&](QMenu* menu) {
            std::function<void(QMenu*)> visit = [&](QMenu* m) {
                for (QAction* action : m->actions()) {
                    if (action->isSeparator() || !action->isVisible())
                        continue;
                    if (action->menu())
                        visit(action->menu());
                    else
                        offered << action;
                }
            };
            visit(menu);
            menu->close();
        });
        for (QAction* action : offered) {
            // As a click on the entry: the pop-up closes, then the entry runs.
            entries.push_back({u"右键菜单 "_s + action->text(), action->objectName(), [this, action] {
                                   popUp([action](QMenu* menu) {
                                       menu->close();
                                       ASSERT_TRUE(action->isEnabled()) << action->text().toStdString() << " is disabled";
                                       action->trigger();
                                   });
                               }});
        }
        return entries;
    }

    testsupport::ScriptedDialogs m_dialogs;
    QList<desktop::Launch> m_launches;
    QStringList m_previews;
    qsizetype m_fileDialogsBefore = 0;
    std::set<QString> m_walked;
};

TEST_F(CommandWalk, EveryEntryOfTheMainWindowOpensItsWindowOrDoesItsAction)
{
    walk(menuEntries());
    walk(sideBarEntries());
    walk(toolbarEntries());
    const QList<Entry> popUp = popUpEntries();
    QStringList popUpCommands;
    for (const Entry& entry : popUp)
        popUpCommands << entry.command;
    EXPECT_TRUE(popUpCommands.contains(u"万能查询"_s)) << "the pop-up menu offers " << popUpCommands.join(u' ').toStdString();
    walk(popUp);

    // Every command the table knows was reached some way.
    for (const auto& [command, expected] : expectations())
        EXPECT_TRUE(m_walked.contains(command)) << command.toStdString() << " is reached from nowhere";
}

// The keys on real windows: in 更改口令 Tab goes down the form, Enter presses 确认 and Escape closes
// it with nothing changed; in 部门合并 Alt and the letter of 退出 closes it.
TEST_F(CommandWalk, RealWindowsAnswerTabEnterEscapeAndAlt)
{
    auto storedPassword = [] {
        data::RecordSet rs = data::mainDb().query(u"select 密码 from 用户管理 where 名称='管理员'"_s);
        rs.first();
        return rs.field(1).toText();
    };
    const QString passwordBefore = storedPassword();
    auto activate = [](QDialog* dialog) {
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog);
    };
    QStringList chain;
    bool closedByEscape = false;
    m_modal.onDialog([&](QDialog* dialog) {
        EXPECT_TRUE(activate(dialog));
        drive::control<QLineEdit>(dialog, u"原密码编辑框"_s)->setFocus();
        for (int i = 0; i < 4 && QApplication::focusWidget(); ++i) {
            chain << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        drive::typeInto(dialog, u"原密码编辑框"_s, u"wrong"_s);
        drive::typeInto(dialog, u"新密码编辑框"_s, u"abc"_s);
        drive::typeInto(dialog, u"密码确认编辑框"_s, u"abc"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closedByEscape = !dialog->isVisible();
        return dialog->result();
    });
    ASSERT_TRUE(main()->run(u"更改口令"_s));
    EXPECT_EQ(chain, (QStringList{u"原密码编辑框"_s, u"新密码编辑框"_s, u"密码确认编辑框"_s, u"确认按钮"_s}));
    ASSERT_FALSE(m_messages.shown().isEmpty());
    EXPECT_EQ(m_messages.last().text, u"原密码验证错误。");
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(storedPassword(), passwordBefore);

    bool closedByAlt = false;
    m_modal.onDialog([&](QDialog* dialog) {
        EXPECT_TRUE(activate(dialog));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
        closedByAlt = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000);
        return dialog->result();
    });
    ASSERT_TRUE(main()->run(u"部门合并"_s));
    EXPECT_TRUE(closedByAlt);
}

}  // namespace
