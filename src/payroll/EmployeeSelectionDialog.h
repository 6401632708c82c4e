#pragma once

#include "payroll/PayrollReports.h"

#include <QDialog>
#include <QList>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DateField;
class Grid;
}  // namespace ui

namespace payroll {

// "工资统计员工选择": the employees of the clicked department (and those below it, whatever their
// status; the root lists everyone) with a box to tick each. The caller says what the choice is for:
// the salary yearly report, which 确定汇总 computes here for the chosen year, or the absence yearly
// report ("考勤年报员工选择", no year), which takes the ticked employees' IDs.
class EmployeeSelectionDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { SalaryYearlyReport, AbsenceYearlyReport };

    EmployeeSelectionDialog(Mode mode, int year, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    ui::Grid* grid() const { return m_grid; }
    // After 确定汇总: the ticked employees' IDs in list order (absence mode), and the computed report
    // (salary mode).
    const QList<qint64>& chosenIds() const { return m_ids; }
    const EmployeeYearlyReport& report() const { return m_report; }
    int year() const;

    // The buttons' actions.
    void showDepartment(QTreeWidgetItem* item);
    void tickAll(bool ticked);
    void confirm();

private:
    QList<ChosenEmployee> ticked() const;

    Mode m_mode;
    int m_givenYear;
    QTreeWidget* m_tree = nullptr;
    ui::Grid* m_grid = nullptr;
    ui::DateField* m_year = nullptr;
    QLabel* m_status = nullptr;
    QList<qint64> m_ids;
    EmployeeYearlyReport m_report;
};

}  // namespace payroll
