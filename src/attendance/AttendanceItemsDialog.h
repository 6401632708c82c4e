#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class Grid;
}

namespace attendance {

// "考勤基础维护": the names and the use of the fourteen register items. 修改 lets items 2 … 14 be
// changed (item 1, the days worked, stays as it is); 保存 stores them in one transaction and 取消
// stores nothing. The items in use must run from the first row without a gap.
class AttendanceItemsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceItemsDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }

    void edit();     // 修改(&U)
    void save();     // 保存(&S)
    void cancel();   // 取消(&E)

private:
    void setEditing(bool editing);
    void cellEdited(int row, int column);
    void colourRow(int row);

    ui::Grid* m_grid = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

// "自动计算公式设置": which items in use are taken from the days worked (出勤是否减) and which from
// the rest-day balance (结余是否减). The first row, the days worked, stays as it is; 保存 stores the
// flags in one transaction. Stored rows keep their values until they are edited again.
class AttendanceFormulaDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceFormulaDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }

    void edit();     // 修改(&U)
    void save();     // 保存(&S)
    void cancel();   // 取消(&E)

private:
    void setEditing(bool editing);

    ui::Grid* m_grid = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace attendance
