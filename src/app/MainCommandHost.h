#pragma once

#include "ui/CommandHost.h"

#include <QHash>

namespace employees {
class EmployeeListPage;
}

namespace app {

class MainWindow;

// The main window as the subsystems see it: its command table, and the employee list page for the
// selection and the refreshes.
class MainCommandHost final : public ui::CommandHost {
public:
    // Builds the list page over the window's list widgets; both live as long as the window.
    explicit MainCommandHost(MainWindow& window);

    employees::EmployeeListPage& listPage() const { return *m_list; }

    void setHandler(const QString& command, std::function<void()> handler) override;
    bool run(const QString& command) override;
    QWidget* window() const override;
    QString programDirectory() const override;
    QTreeWidget* departmentTree() const override;
    qint64 selectedEmployeeId() const override;
    void showEmployees(const employees::EmployeeSelection& selection) override;
    employees::EmployeeSelection listedEmployees() const override;
    void showListPage() override;
    void refreshLists() override;
    void applyListLook() override;
    void setUpListColumns() override;
    void reloadAll() override;
    void databaseLost() override;
    std::optional<ui::DepartmentChoice> chooseDepartment(QWidget* over) override;
    void editBasicSettings(QWidget* over, std::function<void(const QString& category)> changed) override;
    void editCustomItems(QWidget* over, const QString& employeeNumber) override;
    void lendEmployeePage(const QString& caption, ui::EmployeePageFiller filler) override;
    ui::EmployeePageFiller employeePage(const QString& caption) const override;

    // What databaseLost() does; the shell ends the program with it.
    void setDatabaseLostHandler(std::function<void()> handler) { m_databaseLost = std::move(handler); }
    // Told after reloadAll() has read a replaced file; the shell finds the logged-in user again.
    void setDatabaseReplacedHandler(std::function<void()> handler) { m_databaseReplaced = std::move(handler); }

private:
    MainWindow& m_window;
    employees::EmployeeListPage* m_list = nullptr;
    std::function<void()> m_databaseLost;
    std::function<void()> m_databaseReplaced;
    QHash<QString, ui::EmployeePageFiller> m_employeePages;
};

// Every subsystem installs its commands; the shell keeps only start-up, login, exit and the session.
void installSubsystemCommands(MainCommandHost& host);

}  // namespace app
