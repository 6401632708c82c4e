#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace payroll {

// "卡片式录入": one employee row of the entry grid as two lists, 应发款项 and 应扣款项, of the slots
// the entry grid shows and lets the user type into. A changed value is stored at once and written
// into the entry grid's cell too; 上一条 and 下一条 move the entry grid's cursor and follow it.
class SalaryCardDialog : public QDialog {
    Q_OBJECT
public:
    // `row` is a grid row of `entry`; its employee rows are rows 2 … 1 + employeeRows.
    SalaryCardDialog(ui::Grid* entry, const QDate& month, int row, int employeeRows, QWidget* parent = nullptr);

    int row() const { return m_row; }
    ui::Grid* earnings() const { return m_earnings; }
    ui::Grid* deductions() const { return m_deductions; }

    void previous();
    void next();

Q_SIGNALS:
    // A value was stored from the card into this cell of the entry grid.
    void valueWritten(int row, int column);

private:
    void showRow(int row);
    void fill(ui::Grid* list, QList<int>& slots, int firstSlot, int lastSlot);
    void valueEdited(ui::Grid* list, const QList<int>& slots, int listRow);
    void showEntryValue(ui::Grid* list, int listRow, int slot);

    ui::Grid* m_entry;
    QDate m_month;
    int m_row = -1;
    int m_firstRow;
    int m_lastRow;
    ui::Grid* m_earnings;
    ui::Grid* m_deductions;
    QList<int> m_earningSlots;     // the slot of each row of 应发款项
    QList<int> m_deductionSlots;   // of 应扣款项
    QLabel* m_number;
    QLabel* m_name;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace payroll
