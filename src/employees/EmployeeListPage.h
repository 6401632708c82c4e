#pragma once

#include "employees/EmployeeSelection.h"
#include "employees/ListedEmployee.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPoint;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace employees {

// The main window's list page: the employee list, its filters (trees, status, menu lists, quick
// search), the detail text and the sub-record tabs of the selected employee.
class EmployeeListPage : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        ui::Grid* grid = nullptr;
        QTextEdit* detail = nullptr;
        QTabWidget* detailTabs = nullptr;
        QLabel* headCount = nullptr;
        QTreeWidget* categoryTree = nullptr;
        QTreeWidget* departmentTree = nullptr;
        QComboBox* statusFilter = nullptr;
        QLineEdit* categorySearch = nullptr;
        QToolButton* categorySearchButton = nullptr;
        QLineEdit* departmentSearch = nullptr;
        QToolButton* departmentSearchButton = nullptr;
        std::function<void()> showListPage;                      // bring the list forward, clear 显示背景
        std::function<bool()> isListPageShown;
        std::function<void(const QString& status)> updateStatusMenus;
        std::function<void(const QPoint& globalPos)> popupMenu;  // the 操作 menu; rights applied after
        std::function<void()> editEmployee;                      // double-click
    };

    EmployeeListPage(const Widgets& widgets, QObject* parent = nullptr);

    // Builds both trees and the list columns, then loads the list with the start-up status.
    void setUp();
    void buildCategoryTree();
    void loadDepartmentTree();
    void setUpColumns();

    // Loads of the menus and filters.
    void loadWithStartupStatus();
    void loadAll();                       // 全部员工
    void loadStatus(const QString& status);   // the drop-down, 在职员工, 离职员工
    void loadProbation();                 // 试用期职工
    void loadJoinedThisYear();            // 本年度加入职工
    void loadJoinedThisMonth();           // 本月加入职工
    void cancelSort();                    // 取消排序: back to the last filter in ID order
    void search(const QString& text);
    // Brings the list page forward and lists the selection; 取消排序 comes back to it.
    void showSelection(const EmployeeSelection& selection);

    // The employees the list shows, in the order shown (a heading sort included).
    const EmployeeSelection& selection() const { return m_selection; }

    int currentRow() const;
    QString currentNumber() const;
    // ID of the selected employee (column 0); 0 when no employee is selected.
    qint64 currentId() const;
    void showDetail();

    // The selected employee as his row shows him, with the ways to change that row later (found
    // again by its ID); number and name empty when no employee is selected.
    ListedEmployee currentEmployee();
    // The employee a command of the list works on: the list page comes forward with its first row
    // selected; nullopt, after telling the user `noneText`, when the list is empty.
    // Brings the list page forward; true when it was hidden.
    bool showListPageIfHidden();
    ui::Grid& grid() const { return *m_w.grid; }
    std::optional<ListedEmployee> employeeForCommand(QWidget* parent, const QString& noneText);
    // A field's column (the list's field names: 职务, 部门编号, …) of the row with this ID.
    void setField(const QString& id, const QString& field, const QString& text);
    // Takes the row with this ID out of the list; the head count and the detail box follow.
    void removeRow(const QString& id);
    void loadSubRecordTab(int tab);

    // The status the tree filters combine with: the drop-down's entry for the department tree
    // when one is chosen, else the workstation's 显示类别.
    QString treeStatus(bool departmentTree) const;

private:
    // Lists a selection; listFilter also keeps it as the filter 取消排序 returns to (the menu's
    // lists of everybody, of probation and of new employees are not kept).
    int list(const EmployeeSelection& selection);
    int listFilter(const EmployeeSelection& filter);
    void departmentClicked(QTreeWidgetItem* item);
    void categoryClicked(QTreeWidgetItem* item);
    void afterLoad(int count);
    void showHeadCount(int count);
    // Takes a row out of the list and keeps the head count and the detail in step.
    void removeListRow(int row);
    QString selectedDepartmentCode() const;
    int rowOfId(const QString& id) const;

    Widgets m_w;
    EmployeeSelection m_selection;
    EmployeeSelection m_filter;
};

}  // namespace employees
