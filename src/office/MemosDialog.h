#pragma once

#include "office/Memos.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace officedesk {

// "备忘录": the memos of a date range, the month to date when it opens. The edit panel is in add
// state (添加 enabled) until a memo row is chosen; then 修改, 删除 and 取消 work on that memo, and
// 取消 goes back.
class MemosDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemosDialog(QWidget* parent = nullptr);

    ui::Grid& grid() const { return *m_grid; }

    // The memos from the first of this month to today (查询当月).
    void showMonthToDate();
    // The memos of the range in the two date boxes, in place of the month to date.
    void showChosenRange();

    void addMemo();      // 添加(&A)
    void changeMemo();   // 修改(&U)
    void deleteMemo();   // 删除(&D)
    void cancel();       // 取消(&Q)

private:
    void showRange(const DateRange& range);
    void showRow(int row, const Memo& memo);
    void rowChosen(int row);
    // The memo the edit panel describes, with the ID of the chosen row (0 in add state).
    Memo edited() const;
    // Back to add state: title and content emptied.
    void addState();
    void clearFields();

    ui::Grid* m_grid = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_type = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_done = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
    // The memos listed, by ID.
    QHash<qint64, Memo> m_memos;
    // The data row that 修改 and 删除 work on; 0 in add state.
    int m_row = 0;
};

}  // namespace officedesk
