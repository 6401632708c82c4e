#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <utility>
#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;

namespace ui {
class Grid;
}

namespace attendance {

// "考勤汇总": the register's rows of a range of months added up per employee (one row for each
// department and category he had in the range) with a 合计 row, optionally narrowed by a name
// prefix or a department. It only reads: the grid is read-only as a whole.
class AttendanceSummaryDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the range January to `month` of its year; the grid is empty until 统计.
    explicit AttendanceSummaryDialog(const QDate& month, QWidget* parent = nullptr);

    QDate from() const;   // first day of the month in 日期框1
    QDate to() const;     // first day of the month in 日期框2
    void setRange(const QDate& from, const QDate& to);
    ui::Grid& grid() const { return *m_grid; }

    void summarise();     // 统计
    void search();        // the search button beside 值组合框
    bool exportSummary(); // 导出EXCEL; true when the workbook was written
    void printSummary();  // 打印

private:
    void showSummary(const RegisterFilter& filter);
    void conditionChosen(int index);

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_condition = nullptr;
    QComboBox* m_value = nullptr;
    ui::Grid* m_grid = nullptr;
    QList<AttendanceItem> m_items;
    std::pair<QDate, QDate> m_counted;   // the range of the last count

    std::pair<QDate, QDate> shownRange() const;
};

}  // namespace attendance
