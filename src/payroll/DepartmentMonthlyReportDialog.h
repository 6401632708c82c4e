#pragma once

#include <QDate>
#include <QDialog>

class QLabel;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace payroll {

// "部门工资按月统计", the department monthly report: a month's sums of every item in use per stored
// department text, earnings, then deductions, then 实发工资, with a 合计 row. The grid stays empty
// until 工资统计; it is printed with two heading rows and exported with both.
class DepartmentMonthlyReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentMonthlyReportDialog(const QDate& month, QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    QString title() const;

    // The buttons' actions.
    void compute();
    void print();
    bool exportReport();

private:
    QDate month() const;

    ui::DateField* m_month = nullptr;
    QLabel* m_title = nullptr;
    ui::Grid* m_grid = nullptr;
    QDate m_shownMonth;   // the month the grid holds; invalid before 工资统计
};

}  // namespace payroll
