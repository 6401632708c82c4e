#pragma once

#include "attendance/AbsenceReports.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QList>

class QSpinBox;

namespace employees {
struct EmployeeChoice;
}
namespace report {
class ReportView;
}

namespace attendance {

// "员工考勤年报" of the absence summary: the yearly report "员工考勤年报表" of the employees chosen
// in the selection window, month by month, over the year the year box held when they were chosen.
// (The monthly register has a window of the same caption; this one reads 考勤汇总 only.)
class AbsenceYearReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit AbsenceYearReportDialog(int year, QWidget* parent = nullptr);
    ~AbsenceYearReportDialog() override;

    int year() const;   // the year box
    void setYear(int year);
    // The year and the employees the report shows.
    int shownYear() const { return m_shownYear; }
    const QList<qint64>& shownIds() const { return m_ids; }
    report::Report& yearlyReport() { return m_report; }
    report::ReportView* reportView() const { return m_view; }

    // The buttons' actions.
    void chooseEmployees();   // 员工选择
    // The report of these employees over the year box's year.
    void showEmployees(const QList<qint64>& ids);
    void previewReport();     // 打印预览
    bool exportReport();      // 导出EXCEL; true when the workbook was written

private:
    void exportClicked();

    QList<ReportCategory> m_categories;
    report::Report m_report;
    report::ReportView* m_view = nullptr;
    QSpinBox* m_year = nullptr;
    int m_shownYear = 0;
    QList<qint64> m_ids;
};

// "考勤年报员工选择": the employee selection without a year box, handing back the ticked employees.
employees::EmployeeChoice absenceYearChoice(int year);

}  // namespace attendance
