/*
 * Builds the monthly and yearly absence reports over the summary table: the layouts, the select
 * statements and the path of the exported workbook. Both layouts and both queries take their
 * category columns from the same ReportCategory list in the same order, each category giving an
 * amount column and then a count column, so fields and selected columns line up. reportCategories
 * keeps only categories whose code is among the summary codes. Callers lay a report out first and
 * then set the query built here.
 */
#include "attendance/AbsenceReports.h"

#include "attendance/AbsenceCategories.h"
#include "attendance/AttendanceMonth.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "organization/Departments.h"
#include "platform/report/Report.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using report::FieldType;

// Centimetres as the report engine's lengths (0.1 mm).
constexpr double cm(double value)
{
    // For example, cm(2.0) is 200 units of 0.1 mm.
    return value * 100;
}

// The summary columns of every category, amount then count, in category order.
QStringList categoryColumns(const QList<ReportCategory>& categories)
{
    QStringList columns;
    for (const ReportCategory& category : categories)
        columns << category.code << countColumn(category.code);
    return columns;
}

// Each category's amount and count fields with `format`, and their two columns under the
// category's name: the unit, then "次数 ".
void addCategoryColumns(report::Report& report, const QList<ReportCategory>& categories, const QString& format,
                        double width)
{
    for (const ReportCategory& category : categories) {
        report.addField(category.code, FieldType::Number, format);
        report.addField(countColumn(category.code), FieldType::Number, format);
        // addColumn returns the new column's index, so the title group spans this category's
        // amount column and the count column added next.
        const int first = report.addColumn(category.unit, category.code, width);
        report.addColumn(u"次数 "_s, countColumn(category.code), width);
        report.addColumnTitleGroup(category.name, first, first + 1);
    }
}

// ", KQ_001,KQ_001cs, …" after the fixed columns of a select list; nothing without categories.
QString selectedCategoryColumns(const QList<ReportCategory>& categories)
{
    const QStringList columns = categoryColumns(categories);
    // The leading comma lets the result follow the fixed select list directly; no categories add
    // nothing.
    return columns.isEmpty() ? QString() : u","_s + columns.join(u',');
}

}  // namespace

std::optional<QList<ReportCategory>> reportCategories()
{
    const auto categories = readCategories();
    const auto codes = summaryCodes();
    // If either read fails, the whole list is nullopt instead of a partial list.
    if (!categories || !codes)
        return std::nullopt;
    QList<ReportCategory> out;
    for (const AbsenceCategory& category : *categories)
        if (codes->contains(category.code))
            out << ReportCategory{category.code, category.name, category.unitName};
    return out;
}

QString monthlyReportTitle(const QDate& month)
{
    return yearMonthText(month) + QString::fromUtf16(kMonthlyReportTitle);
}

void layOutMonthlyReport(report::Report& report, const QList<ReportCategory>& categories)
{
    // Cleared first, so laying out again does not add a second set of fields and columns.
    report.clear();
    report.setTitle(QString::fromUtf16(kMonthlyReportTitle));
    report.addField(u"员工ID"_s, FieldType::Integer);
    for (const QString& field : {u"编号"_s, u"姓名"_s, u"部门名称"_s, u"职务"_s})
        report.addField(field, FieldType::Text);
    for (const QString& field : {u"当月天数"_s, u"出勤天数"_s})
        report.addField(field, FieldType::Number, u"0.0"_s);
    // 员工ID and 职务 columns get width 0, while the shown columns get widths in cm.
    report.addColumn(u"员工ID"_s, u"员工ID"_s, 0);
    report.addColumn(u"编号"_s, u"编号"_s, cm(2.0));
    report.addColumn(u"姓名"_s, u"姓名"_s, cm(2.0));
    report.addColumn(u"部门名称"_s, u"部门名称"_s, cm(3.2));
    report.addColumn(u"职务"_s, u"职务"_s, 0);
    report.addColumn(u"当月天数"_s, u"当月天数"_s, cm(1.7));
    report.addColumn(u"出勤天数"_s, u"出勤天数"_s, cm(1.7));
    addCategoryColumns(report, categories, u"0.0"_s, cm(1.6));
    // Rows are grouped by employee ID, matching the query's order by employee within each
    // department.
    report.setGroup(u"员工ID"_s, u"员工分组"_s);
    report.setSummary(u"合  计"_s);
}

void layOutYearlyReport(report::Report& report, const QList<ReportCategory>& categories)
{
    report.clear();
    report.setTitle(QString::fromUtf16(kYearlyReportTitle));
    report.addField(u"员工ID"_s, FieldType::Integer);
    for (const QString& field : {u"编号"_s, u"姓名"_s, u"部门名称"_s, u"职务"_s, u"考勤年月"_s})
        report.addField(field, FieldType::Text);
    // The employee is named in the group's header, so only the month starts the line.
    report.addColumn(u"考勤年月"_s, u"考勤年月"_s, cm(2.5));
    addCategoryColumns(report, categories, u"0.00"_s, cm(1.5));
    // Each employee group opens with a line naming the person, the number, the department and the
    // post.
    report::Group& group = report.setGroup(u"员工ID"_s, u"员工分组"_s);
    group.header.addText(u"姓名："_s)
        .addField(u"姓名"_s)
        .addText(u"编号："_s)
        .addField(u"编号"_s)
        .addText(u"部门："_s)
        .addField(u"部门名称"_s)
        .addText(u"职务："_s)
        .addField(u"职务"_s);
    // The group footer sums the category columns for the employee's year.
    group.footer.addText(u"合计"_s).addSums();
}

QString monthlyReportQuery(const QList<ReportCategory>& categories, const MonthlyReportFilter& filter)
{
    // Any day of the month becomes its first day, the value the summary's 考勤月 column is compared
    // with.
    const QDate first(filter.month.year(), filter.month.month(), 1);
    QString sql = u"select 员工ID,编号,姓名,部门名称,职务,当月天数,出勤天数"_s + selectedCategoryColumns(categories)
                  + u" from 考勤汇总 k,员工列表 y where (y.ID=k.员工ID) and (考勤月="_s + data::sqlDateLiteral(first)
                  + u')';
    const QString department = organization::departmentCondition(filter.departmentCode, u"y.部门编号"_s);
    // An empty condition from departmentCondition adds no filter, so every department is included.
    if (!department.isEmpty())
        sql += u" and "_s + department;
    if (filter.employeeId)
        sql += u" and y.ID="_s + QString::number(*filter.employeeId);
    return sql + u" order by y.部门编号,k.员工ID"_s;
}

QString yearlyReportQuery(const QList<ReportCategory>& categories, int year, const QList<qint64>& ids)
{
    QStringList idTexts;
    for (qint64 id : ids)
        idTexts << QString::number(id);
    // "1=0" keeps the statement valid when there are no IDs and makes it return no rows.
    const QString chosen = idTexts.isEmpty() ? u"1=0"_s : u"员工ID in ("_s + idTexts.join(u',') + u')';
    // The year-month label is built in SQL from 考勤月 for each row.
    return u"select 员工ID,编号,姓名,部门名称,职务,str(Year(考勤月))+'年'+str(month(考勤月))+'月' AS 考勤年月"_s
           + selectedCategoryColumns(categories)
           + u" from 考勤汇总 k,员工列表 y where y.ID=k.员工ID and year(考勤月)="_s + QString::number(year) + u" and "_s
           + chosen + u" order by 员工ID,考勤月"_s;
}

QString reportWorkbookPath(const QString& title)
{
    const QString home = data::programDirectory();
    // Without a program directory there is no path, and the caller gets an empty string.
    return home.isEmpty() ? QString() : QDir(home).filePath(u"excel/"_s + title + u".xlsx"_s);
}

}  // namespace attendance
