#pragma once

#include "queries/QueryConditions.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace queries {

class EmployeeListTarget;

// 自定义查询: a condition on the employee fields put together row by row, applied to the list
// that opened the window; conditions saved under a name and imported again.
class CustomQueryDialog : public QDialog {
    Q_OBJECT
public:
    CustomQueryDialog(EmployeeListTarget& target, QWidget* parent = nullptr);

    // The condition rows, as the grid shows them.
    const QList<ConditionRow>& rows() const { return m_rows; }
    void setRows(const QList<ConditionRow>& rows);

private:
    void fieldChosen(int index);
    void addRow();        // 新增
    void removeRow();     // 删除
    void saveRows();      // 保存条件
    void importRows();    // 导入条件
    void runQuery();      // 查询(&S)
    void listEverybody(); // 全部(&A)
    void closeIfAsked();
    void clearInputs();

    EmployeeListTarget& m_target;
    QList<ConditionRow> m_rows;
    QComboBox* m_fields = nullptr;
    QComboBox* m_comparisons = nullptr;
    QComboBox* m_values = nullptr;
    ui::DateField* m_date = nullptr;
    QComboBox* m_connectors = nullptr;
    ui::Grid* m_grid = nullptr;
    QCheckBox* m_autoClose = nullptr;
};

}  // namespace queries
