#pragma once

#include "payroll/SalaryGridViewOptions.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace payroll {

struct SalaryFilter;

// "工资录入": a month's rows of 员工工资 by department or by search, typed into cell by cell; every
// cell is stored at once. Leaving after a change, whichever way (退出, the close box, Escape),
// recalculates the month first. A failed calculation keeps the window open after 退出; the close
// box and Escape close it once the failure is shown.
class SalaryEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit SalaryEntryDialog(const QDate& month, QWidget* parent = nullptr);
    ~SalaryEntryDialog() override;

    ui::Grid* grid() const { return m_grid; }
    QTreeWidget* tree() const { return m_tree; }
    QDate month() const { return m_month; }
    // Cells were written since the window opened or the month was last calculated.
    bool hasChanges() const { return m_changed; }
    SalaryGridViewOptions* viewOptions() const { return m_options; }

    // The rows of the department of this node and those below it; the root lists every row.
    void showDepartment(QTreeWidgetItem* item);
    // The search of 条件组合框 and 值组合框.
    void search();
    // "卡片式输入" for the row of the grid's cursor.
    void openCard();
    // "工资计算": calculates the month and, when that worked, closes the window.
    bool calculate();
    // "表格视图设置".
    void showViewOptions();

    // Escape and the close box arrive here too.
    void reject() override;
    void done(int result) override;

Q_SIGNALS:
    // The month was calculated from here; sent before the window closes.
    void payrollCalculated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const SalaryFilter& filter);
    void openEditableColumns();
    void cellEdited(int row, int col);
    // Shows what the slot holds now and adds its column up again.
    void showStored(int row, int col);
    void updateTotal(int col);
    void showCount();
    bool isEmployeeRow(int row) const;
    void leave();

    QDate m_month;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    QComboBox* m_fields = nullptr;
    QComboBox* m_values = nullptr;
    QLabel* m_status = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_panelLabel = nullptr;
    QPointer<SalaryGridViewOptions> m_options;
    QList<int> m_editableSlots;
    int m_rows = 0;   // employee rows shown
    bool m_changed = false;
    bool m_closed = false;
};

}  // namespace payroll
