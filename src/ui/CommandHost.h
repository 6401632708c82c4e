#pragma once

#include <QString>
#include <functional>
#include <optional>

class QTreeWidget;
class QWidget;

namespace employees {
class EmployeeSelection;
}

namespace ui {

class Grid;

// A department as a chooser hands it back.
struct DepartmentChoice {
    QString code;
    QString name;
};

// The department picker as a window borrows it; nullopt when the user cancelled.
using DepartmentChooser = std::function<std::optional<DepartmentChoice>(QWidget* over)>;

// Fills a page of the employee editor for the employee with this number.
using EmployeePageFiller = std::function<void(Grid& grid, const QString& employeeNumber)>;

// Where a subsystem puts the handlers of its commands, and what those handlers may use of the frame
// they run in. Commands are named by their menu captions; the main window implements this, and each
// subsystem installs its own handlers from one file of its own, so the frame never needs to know a
// subsystem's windows.
class CommandHost {
public:
    // A handler set for a name runs whichever way the command is chosen (menu, side bar, toolbar,
    // pop-up menu), and only while the command is enabled.
    virtual void setHandler(const QString& command, std::function<void()> handler) = 0;
    // Runs a command as if chosen from the menu; false when it did not run.
    virtual bool run(const QString& command) = 0;

    // The window that new windows open over.
    virtual QWidget* window() const = 0;
    virtual QString programDirectory() const = 0;
    // The department tree of the frame, kept in step by the windows that change departments.
    virtual QTreeWidget* departmentTree() const = 0;
    // The employee chosen in the list; 0 when there is none.
    virtual qint64 selectedEmployeeId() const = 0;
    // Brings the employee list forward listing these employees in the selection's order, as a window
    // of any subsystem shows the employees it found; 取消排序 keeps to them.
    virtual void showEmployees(const employees::EmployeeSelection& selection) = 0;
    // Brings the employee list page forward as it is, for a window that then acts on the list.
    virtual void showListPage() = 0;
    // The employees the list shows now, in its order (a heading sort included).
    virtual employees::EmployeeSelection listedEmployees() const = 0;
    // The trees and the list read the database again, after a window changed what they show.
    virtual void refreshLists() = 0;
    // The workstation's list look was changed: the employee grid takes it if the list page is shown.
    virtual void applyListLook() = 0;
    // The list's column settings (自定义字段) were changed: the employee grid sets its columns up
    // again from them if the list page is shown.
    virtual void setUpListColumns() = 0;
    // The database file was replaced (restore, initialisation): the trees and the list read it anew.
    virtual void reloadAll() = 0;
    // The database could not be opened again: the program tells the user and ends, as at start-up.
    virtual void databaseLost() = 0;

    // Windows and pages one subsystem lends another, so that none opens another's windows itself.
    // The department chooser over `over`; nullopt when it was cancelled.
    virtual std::optional<DepartmentChoice> chooseDepartment(QWidget* over) = 0;
    // 基本资料设置 over `over`; `changed` hears each category whose entries it changed, at once.
    virtual void editBasicSettings(QWidget* over, std::function<void(const QString& category)> changed) = 0;
    // "自定义项编辑" over `over` for the employee with this number; returns when it is closed, with
    // everything changed in it stored.
    virtual void editCustomItems(QWidget* over, const QString& employeeNumber) = 0;
    // A subsystem fills the employee editor's page of this caption (工资调整 by payroll). Looked up
    // when an editor opens, so the order in which the subsystems install does not matter.
    virtual void lendEmployeePage(const QString& caption, EmployeePageFiller filler) = 0;
    // The filler lent for the page of this caption; none when no subsystem fills it.
    virtual EmployeePageFiller employeePage(const QString& caption) const = 0;

protected:
    ~CommandHost() = default;
};

}  // namespace ui
