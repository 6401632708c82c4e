// The query windows as the main window opens them: each way to a command (menu, 操作's 万能查询, the
// toolbar's 查询) opens its window, and the custom query first brings the list page forward.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "app/MainCommandHost.h"
#include "app/MainWindow.h"
#include "employees/EmployeeListPage.h"
#include "ui/Grid.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// 万能查询 is shown, and so can be chosen, only while the list's pop-up menu is open.
void chooseFromPopUp(app::MainWindow& window, const QString& command)
{
    auto* menu = window.findChild<QMenu*>(u"操作"_s);
    ASSERT_TRUE(menu);
    QTimer::singleShot(0, menu, [menu, command] {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == command) {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
            }
        }
        menu->close();
    });
    window.popUpOperationsMenu(QPoint(10, 10), QString(100, u'1'));
}

class QueryCommands : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        testsupport::EmployeeBuilder().status(u"在职"_s).number(u"E0001"_s).name(u"张三"_s).insert();
    }
};

TEST_F(QueryCommands, EveryWayToAQueryCommandOpensItsWindow)
{
    app::MainWindow window(home().root());
    app::MainCommandHost host(window);
    app::installSubsystemCommands(host);
    host.listPage().setUp();
    // 万能查询 is in the 操作 menu, which works on a chosen row.
    host.listPage().loadAll();
    window.employeeGrid()->setCurrentCell(1, 1);

    struct Case {
        const char* how;
        std::function<void()> choose;
        QString title;
    };
    const Case cases[] = {
        {"menu 自定义查询", [&] { EXPECT_TRUE(window.run(u"自定义查询"_s)); }, u"自定义查询"_s},
        {"操作 万能查询", [&] { chooseFromPopUp(window, u"万能查询"_s); }, u"自定义查询"_s},
        {"toolbar 查询", [&] { window.toolbarButton(u"查询"_s)->trigger(); }, u"自定义查询"_s},
        {"menu 分类信息", [&] { EXPECT_TRUE(window.run(u"分类信息"_s)); }, u"分类信息查询"_s},
        {"menu 多条件排序", [&] { EXPECT_TRUE(window.run(u"多条件排序"_s)); }, u"多条件排序"_s},
        {"menu 自定义字段", [&] { EXPECT_TRUE(window.run(u"自定义字段"_s)); }, u"自定义字段"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        window.showBackgroundPage();
        testsupport::ScriptedModal modal;
        bool listShown = false;
        modal.onDialog([&](QDialog*) {
            listShown = window.isListPageShown();
            return int(QDialog::Rejected);
        });
        c.choose();
        drive::settle();
        EXPECT_EQ(modal.opened(), QStringList{c.title});
        if (c.title == u"自定义查询"_s) {
            EXPECT_TRUE(listShown);
        }
    }
}

}  // namespace
