#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace ui {
class Grid;
}

namespace attendance {

// "员工考勤年报": the active employees on the left; the chosen one's twelve register months of the
// year in 日期框1 on the right, a month without a row left empty, and a 合计 row. It only reads.
class AttendanceYearReportDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the year of `month`, no employee chosen.
    explicit AttendanceYearReportDialog(const QDate& month, QWidget* parent = nullptr);

    int year() const;
    void setYear(int year);
    ui::Grid& employeeGrid() const { return *m_employees; }
    ui::Grid& yearGrid() const { return *m_year; }
    // 员工编号：…, 员工姓名：…, 员工类型：…, then the department's label.
    QStringList labelTexts() const;

    void search();            // the search button beside 姓名编辑框
    void showEmployee(int row);   // the employee grid's row becomes the one shown
    bool exportReport();      // 导出EXCEL; true when the workbook was written
    void printReport();       // 打印

private:
    void showEmployees(const QString& search);
    // The twelve months of the year, empty, and the 合计 row.
    void emptyYear();
    void updateTotals();

    QDateEdit* m_date = nullptr;
    QLineEdit* m_search = nullptr;
    ui::Grid* m_employees = nullptr;
    ui::Grid* m_year = nullptr;
    QList<QLabel*> m_labels;
    QList<AttendanceItem> m_items;
    int m_shownRow = -1;   // the employee row whose months the year grid shows
};

}  // namespace attendance
