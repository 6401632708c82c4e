// What one subsystem lends another through the main window's host: the employee editor opened by
// 修改员工 fills its 工资调整 page from payroll and opens organization's department chooser and
// 基本资料设置, whichever order the subsystems installed their commands in.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "app/MainCommandHost.h"
#include "app/MainWindow.h"
#include "employees/EmployeeCommands.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeListPage.h"
#include "organization/OrganizationCommands.h"
#include "payroll/PayrollCommands.h"
#include "payroll/SalaryGrid.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using employees::EmployeeEditorDialog;
using testsupport::ScriptedMessages;
using testsupport::ScriptedModal;

namespace {

// Adds two departments (01 办公室 and 02 教务处) and one employee, E0001, in 01. It also adds two months
// of his pay: 900 for 2024-05 and 1000 for 2024-06.
class LentWindows : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before any insert, because the builders and exec below
        // write into what it prepares.
        ProgramDirFixture::SetUp();
        testsupport::DepartmentBuilder().add(u"01"_s, u"办公室"_s).add(u"02"_s, u"教务处"_s).insert();
        testsupport::EmployeeBuilder()
            .status(u"在职"_s)
            .number(u"E0001"_s)
            .name(u"张三"_s)
            .department(u"01"_s)
            .set(u"工资类别", u"行政"_s)
            .insert();
        // Two months are stored so that the salary page must pick the later one. The expectation
        // of 1000.00 on its first data row fails if the May row comes first.
        exec(u"insert into 员工工资(月份,编号,姓名,部门,a01,实发工资) values('2024-05-01','E0001','张三','01>>办公室',900,900)"_s);
        exec(u"insert into 员工工资(月份,编号,姓名,部门,a01,实发工资) values('2024-06-01','E0001','张三','01>>办公室',1000,1000)"_s);
    }
};

TEST_F(LentWindows, TheEditorGetsItsSalaryPageChooserAndSettingsWhateverTheInstallOrder)
{
    using Install = std::function<void(app::MainCommandHost&)>;
    // Each subsystem's installer is wrapped in one signature so that the orders below can list
    // them. The employees installer also takes the host's list page.
    const Install payroll = [](app::MainCommandHost& host) { payroll::installCommands(host); };
    const Install employees = [](app::MainCommandHost& host) { employees::installCommands(host, host.listPage()); };
    const Install organization = [](app::MainCommandHost& host) { organization::installCommands(host); };
    // Payroll comes before employees in one order and after them in the other, with organization
    // between them both times. The editor must get payroll's page and organization's chooser
    // either way.
    const std::pair<const char*, std::vector<Install>> orders[] = {
        {"payroll first", {payroll, organization, employees}},
        {"employees first", {employees, organization, payroll}},
    };
    for (const auto& [name, order] : orders) {
        SCOPED_TRACE(name);
        // The employee goes back to 01 on each pass, because the previous pass saved 02.
        exec(u"update 员工列表 set 部门编号='01',部门名称='办公室'"_s);
        // A new window and host on each pass, so no command installed in the previous order stays
        // behind.
        app::MainWindow window(home().root());
        app::MainCommandHost host(window);
        for (const Install& install : order)
            install(host);
        host.listPage().setUp();
        host.listPage().loadAll();
        window.employeeGrid()->setCurrentCell(1, 1);
        // The host must map the selected grid row to the only employee's ID before the command
        // runs.
        ASSERT_EQ(host.selectedEmployeeId(), scalar(u"select ID from 员工列表"_s).toLongLong());

        ScriptedMessages messages;
        ScriptedModal modal;
        QString salaryNumber;
        QString salaryPay;
        // The first handler answers the editor itself. The two dialogs opened by clicks inside it
        // take the next two handlers, in the order they open.
        modal.onDialog([&](QDialog* dialog) {
            auto* tabs = drive::control<QTabWidget>(dialog, u"选项卡"_s);
            tabs->setCurrentIndex(EmployeeEditorDialog::SalaryPage);
            ui::Grid* page = static_cast<EmployeeEditorDialog*>(dialog)->pageGrid(EmployeeEditorDialog::SalaryPage);
            // If payroll gave the page no data rows, both strings stay empty and the expectations
            // below fail, instead of the test reading outside the grid.
            if (page->rowCount() > payroll::kSalaryHeaderRows) {
                salaryNumber = page->text(payroll::kSalaryHeaderRows, 1);
                // slotColumn(1) is the column of the first pay slot, a01. The June amount of 1000
                // is expected as the text 1000.00.
                salaryPay = page->text(payroll::kSalaryHeaderRows, payroll::slotColumn(1));
            }
            tabs->setCurrentIndex(EmployeeEditorDialog::BasicPage);
            drive::click(dialog, u"修改按钮"_s);
            drive::control<QToolButton>(dialog, u"选择部门按钮"_s)->click();
            drive::click(dialog, u"设置按钮"_s);
            drive::click(dialog, u"保存按钮"_s);
            // After the save, rejecting closes the editor; the handler hands its result back as
            // the modal's answer.
            dialog->reject();
            return dialog->result();
        });
        modal.onDialog([](QDialog* picker) {
            auto* tree = picker->findChild<QTreeWidget*>();
            // An exact recursive match finds the department at any depth of the tree, and it must
            // be there exactly once.
            const auto found = tree->findItems(u"教务处"_s, Qt::MatchExactly | Qt::MatchRecursive);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty())
                tree->setCurrentItem(found.first());
            picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return picker->result();
        });
        // The third dialog, 基本资料设置, is only checked for opening and is rejected unchanged.
        modal.onDialog([](QDialog*) { return int(QDialog::Rejected); });
        EXPECT_TRUE(window.run(u"修改员工"_s));

        // No handler left over means all three dialogs opened, in the order the handlers expect.
        EXPECT_EQ(modal.pendingHandlers(), 0);
        ASSERT_EQ(modal.opened().size(), 3);
        EXPECT_EQ(modal.opened()[2], u"基本资料设置");
        // The latest month of his pay, and the department chosen in organization's tree, saved.
        EXPECT_EQ(salaryNumber, u"E0001");
        EXPECT_EQ(salaryPay, u"1000.00");
        // Joins number and name with >> in the query so that one comparison checks both saved
        // fields.
        EXPECT_EQ(scalar(u"select 部门编号 & '>>' & 部门名称 from 员工列表"_s), u"02>>教务处");
    }
}

}  // namespace
