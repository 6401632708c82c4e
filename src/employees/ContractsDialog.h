#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace employees {

struct ContractRow;

// "合同管理": the employed staff with their contract and probation data, changed right in the list;
// every changed cell is written to 员工列表 at once. The list is narrowed by department or by a
// one-field query, printed and exported. Nothing is listed until the user asks.
class ContractsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContractsDialog(QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    QString statusText() const;

    // Every employed employee.
    void showAll();
    // The employed staff of a department and its sub-departments.
    void showDepartment(QTreeWidgetItem* item);
    // The query of the field, operator and value lists.
    void runQuery();
    void printList();
    bool exportList();

private:
    void setUpGrid();
    void fieldChosen(int index);
    void setOperators(bool forDates);
    // Fills the grid with the rows, every earlier row gone.
    void showRows(const QList<ContractRow>& rows);
    void rowChosen(int row);
    void cellEdited(int row, int column);
    bool writeRow(int row);
    void showCount();

    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    QComboBox* m_fields = nullptr;
    QComboBox* m_operators = nullptr;
    QComboBox* m_values = nullptr;
    ui::DateField* m_date = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace employees
