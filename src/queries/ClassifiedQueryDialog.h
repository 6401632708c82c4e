#pragma once

#include "queries/ClassifiedQuery.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace queries {

// "分类信息查询": one kind of the employees' records at a time, all of them or those of the
// employees found by name, short code, department or status, the dated kinds within a time range;
// printed and exported as listed.
class ClassifiedQueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassifiedQueryDialog(QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    const ClassifiedKind& kind() const;

    void kindChosen(int index);       // 项目组合框
    void conditionChosen(int index);  // 条件组合框
    void showAll();                   // 全部
    void search();                    // 查询
    void printList();                 // 打印
    bool exportList();                // the export button

private:
    void setUpGrid();
    void showRows(const ClassifiedRows& rows);

    QComboBox* m_kinds = nullptr;
    QComboBox* m_conditions = nullptr;
    QComboBox* m_values = nullptr;
    ui::DateField* m_from = nullptr;
    ui::DateField* m_to = nullptr;
    ui::Grid* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QList<ClassifiedColumn> m_columns;   // what the grid lists after the employee's columns
};

}  // namespace queries
