#pragma once

#include "attendance/AbsenceReports.h"
#include "data/Clock.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>

class QDateEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {
class ReportView;
}
namespace ui {
class SearchPicker;
}

namespace attendance {

// Writes the report's workbook to <program folder>/excel/<title>.xlsx under the long-work block and
// opens it; says "创建EXCEL文件失败。" when it cannot be written. Both absence reports export so.
bool exportAbsenceReport(QWidget* window, report::Report& report, const QString& title);

// "缺勤统计": the month's absence summary as the monthly report "员工考勤月报表", shown inside the
// window beside the department tree. 初始本月记录 summarises the month of the month box; the report
// shows a summarised month only, for everyone, a department with those below it, or one employee.
class AbsenceStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AbsenceStatisticsDialog(const QDate& month = data::today(), QWidget* parent = nullptr);
    ~AbsenceStatisticsDialog() override;

    QDate month() const;   // the first day of the month box's month
    void setMonth(const QDate& month);
    report::Report& monthlyReport() { return m_report; }
    report::ReportView* reportView() const { return m_view; }
    QTreeWidget* tree() const { return m_tree; }
    ui::SearchPicker* picker() const { return m_picker; }

    // The buttons' actions.
    void summarise();        // 初始本月记录
    void refresh();          // 刷新
    void searchEmployee();   // 员工查询
    void showDepartment(QTreeWidgetItem* item);
    bool exportReport();     // 导出EXCEL; true when the workbook was written
    void printReport();      // 打印

private:
    // Shows the month's rows that `filter` selects; false when the month is not summarised or
    // cannot be read (the user was told; `refusal` ends the words for a month never summarised).
    bool showReport(const MonthlyReportFilter& filter, const QString& refusal = QStringLiteral("不能查询。"));
    // Before a print or an export (`action` names it in the refusal): the report shows the month of
    // the month box, with the rows last chosen (everyone when nothing was shown yet). False when
    // that month was never summarised or cannot be read (the user was told).
    bool showMonthOfBox(const QString& action);
    void exportClicked();

    QList<ReportCategory> m_categories;
    // What the report shows: its month (the first day) and rows; nullopt before the first showing.
    std::optional<MonthlyReportFilter> m_shown;
    report::Report m_report;
    report::ReportView* m_view = nullptr;
    QDateEdit* m_month = nullptr;
    QTreeWidget* m_tree = nullptr;
    ui::SearchPicker* m_picker = nullptr;
    QLabel* m_progress = nullptr;
};

}  // namespace attendance
