#pragma once

#include "employees/EmployeeChoice.h"

#include <QDialog>
#include <QList>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace employees {

// The employee selection window: the employees of the clicked department (and those below it,
// whatever their status; the root lists everyone) with a box to tick each. The caller names it,
// says whether the year box shows and what 确定汇总 does with the ticked employees.
class EmployeeSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit EmployeeSelectionDialog(EmployeeChoice choice, QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    QLabel* statusLabel() const { return m_status; }
    // After 确定汇总: the ticked employees in list order, and the year.
    const ChosenEmployees& chosen() const { return m_chosen; }
    int year() const;

    // The buttons' actions.
    void showDepartment(QTreeWidgetItem* item);
    void tickAll(bool ticked);
    void confirm();

private:
    QList<ChosenEmployee> ticked() const;

    EmployeeChoice m_choice;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    ui::DateField* m_year = nullptr;
    QLabel* m_status = nullptr;
    ChosenEmployees m_chosen;
};

}  // namespace employees
