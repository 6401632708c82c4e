/*
 * Registers the employee register's commands on the host by name, in four groups: editing, moves,
 * list loads, and prints with exports. Most handlers capture the host and the list page by
 * reference, so both must outlive the handlers. Handlers that act on one employee first ask the
 * list for the current one and stop with a hint when there is none. The editor's borrowed
 * callbacks are built anew each time an editor opens, from whatever the host holds at that moment.
 */
#include "employees/EmployeeCommands.h"

#include "data/DataHelpers.h"
#include "employees/ChangeRegisterDialog.h"
#include "employees/ContractsDialog.h"
#include "employees/DepartureDialog.h"
#include "employees/EmployeeCards.h"
#include "employees/EmployeeDeletion.h"
#include "employees/EmployeeDeletionPrompt.h"
#include "employees/EmployeeEditorDialog.h"
#include "employees/EmployeeListExport.h"
#include "employees/EmployeeListPage.h"
#include "employees/PhotoBrowserWindow.h"
#include "employees/PictureViewerWindow.h"
#include "ui/CommandHost.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// What the editor borrows, asked of the host when it opens: by then every subsystem has lent its part.
EmployeeEditorDialog::Borrowed editorBorrowing(ui::CommandHost& host)
{
    EmployeeEditorDialog::Borrowed borrowed;
    // The lambda keeps a reference to host and is stored in the editor, so the host must outlive
    // every editor it opens.
    borrowed.chooseDepartment = [&host](QWidget* over) { return host.chooseDepartment(over); };
    borrowed.editBasicSettings = [&host](QWidget* over, std::function<void(const QString&)> changed) {
        host.editBasicSettings(over, std::move(changed));
    };
    // Unlike the other entries, this one is taken as a value from the host when the editor opens,
    // not looked up when the salary page is shown.
    borrowed.fillSalaryPage = host.employeePage(u"工资调整"_s);
    borrowed.editCustomItems = [&host](EmployeeEditorDialog& editor) {
        host.editCustomItems(&editor, editor.currentNumber());
    };
    // The program directory is copied when the editor opens. The card is printed for the editor's
    // current ID only, with no status callback, so the progress text appears in the long work
    // itself.
    borrowed.printCard = [root = host.programDirectory()](EmployeeEditorDialog& editor) {
        EmployeeSelection one;
        // A selection holding one ID limits the card query to that employee.
        one.ids = QList<qint64>{editor.currentId()};
        printEmployeeCards(&editor, one, root);
    };
    borrowed.browsePictures = [](EmployeeEditorDialog& editor) { openPictureViewerFromEditor(editor); };
    return borrowed;
}

void installEditing(ui::CommandHost& host, EmployeeListPage& list)
{
    host.setHandler(u"添加员工"_s, [&host] {
        // The editor is created with the main window as parent; unique_ptr deletes it as soon as
        // the modal loop returns.
        std::unique_ptr<EmployeeEditorDialog> editor(EmployeeEditorDialog::forAdding(host.window(), editorBorrowing(host)));
        ui::openModal(editor.get());
    });
    host.setHandler(u"修改员工"_s, [&host, &list] {
        const qint64 id = list.currentId();
        // A non-positive ID means no employee is selected in the list, so the editor is not
        // opened.
        if (id <= 0) {
            ui::Messages::hint(host.window(), u"请选择要进行修改的员工。"_s);
            return;
        }
        std::unique_ptr<EmployeeEditorDialog> editor(
            EmployeeEditorDialog::forEditing(id, list.currentNumber(), host.window(), editorBorrowing(host)));
        ui::openModal(editor.get());
    });
    host.setHandler(u"删除员工"_s, [&host, &list] {
        // employeeForCommand gets the hint to show when nothing is selected; an empty result ends
        // the handler without deleting anything.
        if (const auto employee = list.employeeForCommand(host.window(), u"请选择要删除的员工。"_s))
            confirmAndDeleteEmployee(host.window(), *employee);
    });
}

void installMoves(ui::CommandHost& host, EmployeeListPage& list)
{
    // change and move are copied into each handler below; they hold references to host and list,
    // not copies.
    auto change = [&host, &list](PositionChangeKind kind, const QString& noneText) {
        if (auto employee = list.employeeForCommand(host.window(), noneText)) {
            ChangeRegisterDialog dialog(kind, *employee, host.window());
            ui::openModal(&dialog);
        }
    };
    auto move = [&host, &list](DepartureDialog::Action action, const QString& noneText) {
        auto employee = list.employeeForCommand(host.window(), noneText);
        if (!employee)
            return;
        // A reinstatement is refused before the dialog opens when the employee is already 在职; a
        // departure gets no matching status check here.
        if (action == DepartureDialog::Action::Reinstatement && employee->status == u"在职") {
            ui::Messages::hint(host.window(), u"该员工状态为在职，不需要进行复职操作。"_s);
            return;
        }
        // The departure dialog alone also receives the program directory.
        DepartureDialog dialog(action, *employee, host.programDirectory(), host.window());
        ui::openModal(&dialog);
    };
    host.setHandler(u"员工调职"_s, [change] { change(PositionChangeKind::Job, u"请选择要调整职务的员工。"_s); });
    host.setHandler(u"员工调岗"_s, [change] { change(PositionChangeKind::Post, u"请选择要调整岗位的员工。"_s); });
    host.setHandler(u"员工离职"_s,
                    [move] { move(DepartureDialog::Action::Departure, u"请选择要离职的员工。"_s); });
    host.setHandler(u"员工复职"_s,
                    [move] { move(DepartureDialog::Action::Reinstatement, u"请选择要复职的员工。"_s); });
}

void installLoads(ui::CommandHost& host, EmployeeListPage& list)
{
    // Each load only delegates to the list page, which decides what to query and show.
    host.setHandler(u"全部员工"_s, [&list] { list.loadAll(); });
    host.setHandler(u"在职员工"_s, [&list] { list.loadStatus(u"在职"_s); });
    host.setHandler(u"离职员工"_s, [&list] { list.loadStatus(u"离职"_s); });
    host.setHandler(u"试用期职工"_s, [&list] { list.loadProbation(); });
    host.setHandler(u"本年度加入职工"_s, [&list] { list.loadJoinedThisYear(); });
    host.setHandler(u"本月加入职工"_s, [&list] { list.loadJoinedThisMonth(); });
    host.setHandler(u"取消排序"_s, [&list] { list.cancelSort(); });
}

void installPrintsAndExports(ui::CommandHost& host, EmployeeListPage& list)
{
    // The directory is read once, at installation; the print handlers keep this copy and do not
    // ask the host again.
    const QString root = host.programDirectory();
    // The cards and the export take the list's employees in the list's order.
    host.setHandler(u"易表打印"_s,
                    [&host, &list, root] { printEmployeeCards(host.window(), list.selection(), root); });
    host.setHandler(u"GRID表打印"_s,
                    [&host, &list, root] { printEmployeeReport(host.window(), list.selection(), root); });
    host.setHandler(u"导出员工资料"_s, [&host, &list] {
        // When showListPageIfHidden reports true, the list is loaded with the startup status
        // first, so the export reads a filled grid.
        if (list.showListPageIfHidden())
            list.loadWithStartupStatus();
        // The log entry is written only when the export reports success.
        if (exportEmployeeList(host.window(), list.grid(), list.selection(), u"职员列表"_s))
            data::logAction(u"成功导出员工列表到EXCEL！"_s);
    });
    host.setHandler(u"证卡图片"_s, [&host, root] { openPhotoBrowser(host.window(), root); });
    // The contracts window lives on the stack and is destroyed when its modal loop ends.
    host.setHandler(u"合同管理"_s, [&host] {
        ContractsDialog contracts(host.window());
        ui::openModal(&contracts);
    });
}

}  // namespace

void installCommands(ui::CommandHost& host, EmployeeListPage& list)
{
    // Each group sets handlers under its own names; none of the four uses a name that another also
    // sets.
    installEditing(host, list);
    installMoves(host, list);
    installLoads(host, list);
    installPrintsAndExports(host, list);
}

}  // namespace employees
