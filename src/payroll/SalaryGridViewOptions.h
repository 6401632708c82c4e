#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace ui {
class Grid;
}

namespace payroll {

// "表格视图设置": row height, column width, font size and two optional columns of a salary grid,
// applied as soon as they are chosen. Nothing is stored; a new grid starts from its own layout.
class SalaryGridViewOptions : public QDialog {
    Q_OBJECT
public:
    SalaryGridViewOptions(ui::Grid* grid, QWidget* parent);

    // The columns the check boxes show and hide, as their captions name them.
    static constexpr int kDepartmentColumn = 4;   // 部门
    static constexpr int kAccountColumn = 8;      // 银行帐号
    static constexpr int kShownWidth = 150;

    void setRowHeight(int height);
    // On 编号, 姓名, the slot columns shown and 实发合计; hidden slots stay hidden.
    void setColumnWidth(int width);
    void setFontSize(int points);
    void showColumn(int column, bool shown);

private:
    ui::Grid* m_grid;
    QComboBox* m_height;
    QComboBox* m_width;
    QComboBox* m_font;
    QCheckBox* m_department;
    QCheckBox* m_account;
};

}  // namespace payroll
