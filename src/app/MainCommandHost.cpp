/*
 * Adapts MainWindow to the ui::CommandHost interface the subsystems use. Command registration and
 * running go straight to the window. Selection, listing and list refreshes go to an
 * EmployeeListPage built over the window's own list widgets. The host also stores employee page
 * fillers by caption and forwards database loss and replacement to handlers the shell sets.
 * installSubsystemCommands registers every subsystem's commands against one host, and the employee
 * subsystem also receives the list page.
 */
#include "app/MainCommandHost.h"

#include "admin/AdminCommands.h"
#include "app/AppCommands.h"
#include "app/MainWindow.h"
#include "attendance/AttendanceCommands.h"
#include "data/AppSession.h"
#include "employees/EmployeeCommands.h"
#include "employees/EmployeeListPage.h"
#include "organization/BasicSettingsDialog.h"
#include "organization/CustomItemsDialog.h"
#include "organization/DepartmentPicker.h"
#include "organization/OrganizationCommands.h"
#include "payroll/PayrollCommands.h"
#include "queries/QueryCommands.h"
#include "exchange/ExchangeCommands.h"
#include "office/OfficeCommands.h"
#include "ui/GridHelpers.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace app {

MainCommandHost::MainCommandHost(MainWindow& window) : m_window(window)
{
    MainWindow* w = &m_window;
    // The list page gets the window's widgets plus callbacks into the window. With them it can
    // switch pages, update the status-dependent menus, open the operations menu and run 修改员工
    // without knowing MainWindow.
    employees::EmployeeListPage::Widgets parts;
    parts.grid = w->employeeGrid();
    parts.detail = w->detailText();
    parts.detailTabs = w->detailTabs();
    parts.headCount = w->headCountLabel();
    parts.categoryTree = w->categoryTree();
    parts.departmentTree = w->departmentTree();
    parts.statusFilter = w->statusFilter();
    parts.categorySearch = w->searchBox(0);
    parts.categorySearchButton = w->searchButton(0);
    parts.departmentSearch = w->searchBox(1);
    parts.departmentSearchButton = w->searchButton(1);
    parts.showListPage = [w] { w->showListPage(); };
    parts.isListPageShown = [w] { return w->isListPageShown(); };
    parts.updateStatusMenus = [w](const QString& status) { w->updateStatusMenus(status); };
    // Reads the session's rights when the pop-up opens; popUpOperationsMenu applies them again
    // after the menu closes.
    parts.popupMenu = [w](const QPoint& at) { w->popUpOperationsMenu(at, data::appSession().rights); };
    parts.editEmployee = [w] { w->run(u"修改员工"_s); };
    // Filled by the shell at the first login.
    m_list = new employees::EmployeeListPage(parts, w);
}

void MainCommandHost::setHandler(const QString& command, std::function<void()> handler)
{
    m_window.setHandler(command, std::move(handler));
}

bool MainCommandHost::run(const QString& command)
{
    return m_window.run(command);
}

QWidget* MainCommandHost::window() const
{
    return &m_window;
}

QString MainCommandHost::programDirectory() const
{
    return m_window.programDirectory();
}

QTreeWidget* MainCommandHost::departmentTree() const
{
    return m_window.departmentTree();
}

qint64 MainCommandHost::selectedEmployeeId() const
{
    return m_list->currentId();
}

void MainCommandHost::showEmployees(const employees::EmployeeSelection& selection)
{
    m_list->showSelection(selection);
}

void MainCommandHost::showListPage()
{
    m_window.showListPage();
}

employees::EmployeeSelection MainCommandHost::listedEmployees() const
{
    return m_list->selection();
}

void MainCommandHost::refreshLists()
{
    m_list->buildCategoryTree();
    m_list->loadDepartmentTree();
}

// Recolours only while the list page is visible; on the background page nothing happens.
void MainCommandHost::applyListLook()
{
    if (m_window.isListPageShown())
        ui::applyGridColours(*m_window.employeeGrid());
}

void MainCommandHost::setUpListColumns()
{
    // Column setup is skipped while the background page shows, and the colours are applied again
    // after it.
    if (!m_window.isListPageShown())
        return;
    m_list->setUpColumns();
    ui::applyGridColours(*m_window.employeeGrid());
}

void MainCommandHost::reloadAll()
{
    // Rebuilds the trees first, then reloads the employee list with its start-up status filter.
    // The replacement handler runs last, after the lists are rebuilt.
    refreshLists();
    m_list->loadWithStartupStatus();
    // The session's user and rights came from the file that is gone.
    if (m_databaseReplaced)
        m_databaseReplaced();
}

void MainCommandHost::databaseLost()
{
    // Does nothing until the shell has set a handler.
    if (m_databaseLost)
        m_databaseLost();
}

std::optional<ui::DepartmentChoice> MainCommandHost::chooseDepartment(QWidget* over)
{
    // Converts the picker's pair into the interface's DepartmentChoice; a cancelled pick gives
    // nullopt.
    const auto chosen = organization::DepartmentPicker::choose(over);
    if (!chosen)
        return std::nullopt;
    return ui::DepartmentChoice{chosen->first, chosen->second};
}

void MainCommandHost::editBasicSettings(QWidget* over, std::function<void(const QString& category)> changed)
{
    organization::BasicSettingsDialog settings(over);
    // The dialog is the connection's context, so the connection ends with the dialog when this
    // function returns.
    if (changed)
        QObject::connect(&settings, &organization::BasicSettingsDialog::categoryChanged, &settings, changed);
    ui::openModal(&settings);
}

void MainCommandHost::editCustomItems(QWidget* over, const QString& employeeNumber)
{
    organization::CustomItemsDialog items(employeeNumber, over);
    ui::openModal(&items);
}

void MainCommandHost::lendEmployeePage(const QString& caption, ui::EmployeePageFiller filler)
{
    // A second call with the same caption replaces the earlier filler.
    m_employeePages.insert(caption, std::move(filler));
}

ui::EmployeePageFiller MainCommandHost::employeePage(const QString& caption) const
{
    // An unknown caption gives a default-constructed filler.
    return m_employeePages.value(caption);
}

void installSubsystemCommands(MainCommandHost& host)
{
    // Handlers are registered in this order. MainWindow keeps one handler per name, so a later
    // subsystem setting the same command name replaces an earlier one's handler.
    installAppCommands(host);
    organization::installCommands(host);
    employees::installCommands(host, host.listPage());
    payroll::installCommands(host);
    attendance::installCommands(host);
    queries::installCommands(host);
    exchange::installCommands(host);
    officedesk::installCommands(host);
    admin::installCommands(host);
}

}  // namespace app
