// A window of another subsystem lists the employees it found in the main list, through the host
// the main window gives every subsystem, without knowing the list page.

#include "Application.h"
#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"

#include "app/MainCommandHost.h"
#include "app/MainWindow.h"
#include "data/WorkstationSettings.h"
#include "employees/EmployeeList.h"
#include "employees/EmployeeListPage.h"
#include "employees/EmployeeSelection.h"
#include "ui/CommandHost.h"
#include "ui/Grid.h"

#include <QLabel>

namespace {

class ShowEmployees : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        ProgramDirFixture::SetUp();
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        testsupport::DepartmentBuilder().add(u"01"_qs, u"办公室"_qs).add(u"02"_qs, u"教务处"_qs).insert();
        const char16_t* people[][4] = {
            {u"E1", u"张三", u"01", u"在职"}, {u"E2", u"李四", u"02", u"在职"}, {u"E3", u"王五", u"01", u"离职"},
            {u"E4", u"赵六", u"01", u"在职"}, {u"E5", u"阿七", u"01", u"在职"},
        };
        for (const auto& p : people)
            testsupport::EmployeeBuilder()
                .number(QString::fromUtf16(p[0]))
                .name(QString::fromUtf16(p[1]))
                .department(QString::fromUtf16(p[2]))
                .status(QString::fromUtf16(p[3]))
                .insert();
    }

    static QStringList numbers(const ui::Grid& grid)
    {
        QStringList list;
        for (int row = 1; row < grid.rowCount(); ++row)
            list << grid.text(row, employees::listColumn(u"编号"_qs));
        return list;
    }

    testsupport::ScriptedMessages m_messages;
};

// What a query window of another subsystem does with what it found: it knows only the host.
void installFinder(ui::CommandHost& host, const employees::EmployeeSelection& found)
{
    host.setHandler(u"自定义查询"_qs, [&host, found] { host.showEmployees(found); });
}

TEST_F(ShowEmployees, AWindowOfAnotherSubsystemListsItsEmployeesThroughTheHost)
{
    app::MainWindow window(home().root());
    app::MainCommandHost host(window);
    app::installSubsystemCommands(host);
    host.listPage().setUp();
    window.showBackgroundPage();
    ASSERT_FALSE(window.isListPageShown());

    employees::EmployeeSelection found;
    found.departmentCode = u"01"_qs;
    found.status = u"在职"_qs;
    found.sortBy(u"姓名"_qs, false);   // 赵, 张, 阿
    installFinder(host, found);
    ASSERT_TRUE(window.run(u"自定义查询"_qs));

    EXPECT_TRUE(window.isListPageShown());
    EXPECT_EQ(numbers(*window.employeeGrid()), (QStringList{u"E4"_qs, u"E1"_qs, u"E5"_qs}));
    EXPECT_EQ(window.headCountLabel()->text(), u"当前职员：3人");
    EXPECT_EQ(host.selectedEmployeeId(), scalar(u"select ID from 员工列表 where 编号='E4'"_qs).toLongLong());

    // 取消排序 keeps to the employees shown and drops their order.
    ASSERT_TRUE(window.run(u"取消排序"_qs));
    EXPECT_EQ(numbers(*window.employeeGrid()), (QStringList{u"E1"_qs, u"E4"_qs, u"E5"_qs}));
}

}  // namespace
