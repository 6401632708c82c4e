#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace attendance {

struct AbsenceCategory;

// "缺勤设置": the absence categories. The window is in add state (添加 enabled, a new code proposed)
// until a list row is chosen; then 修改, 删除 and 取消 work on that row, and 取消 goes back. The
// store adds and drops each category's two 考勤汇总 columns with its row.
class AbsenceCategoriesDialog : public QDialog {
    Q_OBJECT
public:
    explicit AbsenceCategoriesDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }

    void addCategory();      // 添加(&A)
    void changeCategory();   // 修改(&U)
    void deleteCategory();   // 删除(&D)
    void cancel();           // 取消(&Q)

private:
    void loadList();
    void showRow(int row, const AbsenceCategory& category);
    void rowChosen(int row);
    // Back to add state with a new code and an empty name.
    void addState();
    void proposeCode();

    ui::Grid* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_unit = nullptr;
    QCheckBox* m_deductsPay = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
    // The data row that 修改 and 删除 work on; 0 in add state.
    int m_row = 0;
    // KQ_999 is taken: 添加 is refused.
    bool m_codesExhausted = false;
};

}  // namespace attendance
