#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace report {
class Report;
}

namespace attendance {

// The two reports of the monthly absence summary 考勤汇总: "员工考勤月报表" (one month, a row per
// employee) and "员工考勤年报表" (chosen employees, a row per summarised month of one year). Both
// are laid out in code from the absence categories and run their own queries.

inline constexpr char16_t kMonthlyReportTitle[] = u"员工考勤月报表";
inline constexpr char16_t kYearlyReportTitle[] = u"员工考勤年报表";
// The monthly report's title once it shows a month: "2024年6月员工考勤月报表". The printout, the
// preview and the workbook's sheet carry it, so none of them leaves its month in doubt.
QString monthlyReportTitle(const QDate& month);

// A category as the reports show it: its code names the two summary columns.
struct ReportCategory {
    QString code;
    QString name;
    QString unit;   // 计时单位 as stored: 天, 小时 or 分钟
};

// The categories in ID order, only those whose code was checked to name both summary columns;
// nullopt when they cannot be read.
std::optional<QList<ReportCategory>> reportCategories();

// Lays out the report afresh (the query is left to the caller). Widths are the engine's 0.1 mm.
void layOutMonthlyReport(report::Report& report, const QList<ReportCategory>& categories);
void layOutYearlyReport(report::Report& report, const QList<ReportCategory>& categories);

struct MonthlyReportFilter {
    QDate month;                         // any day of the month
    QString departmentCode;              // with the departments below it; empty or the root: all
    std::optional<qint64> employeeId;    // one employee; nullopt: all
};
// The monthly report's rows: the month's summary joined with the employees, in department code and
// employee order.
QString monthlyReportQuery(const QList<ReportCategory>& categories, const MonthlyReportFilter& filter);
// The yearly report's rows: the summarised months of `year` of the employees `ids`, by employee and
// month. No IDs give no rows.
QString yearlyReportQuery(const QList<ReportCategory>& categories, int year, const QList<qint64>& ids);

// Where a report's workbook is written: <program directory>/excel/<title>.xlsx; empty without a
// program directory.
QString reportWorkbookPath(const QString& title);

}  // namespace attendance
