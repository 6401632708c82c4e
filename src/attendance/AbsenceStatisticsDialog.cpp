/*
 * The window for the monthly absence summary: a month box, buttons, an employee picker and a
 * department tree choose what the report view shows. Every display goes through showReport, which
 * first checks that the month has been summarised, then sets the report's title and query, records
 * the filter in m_shown and refreshes the view. summarise runs summariseAbsenceMonth for the box's
 * month, asking before it overwrites, and then shows that whole month. Export and print first
 * bring the report to the box's month with showMonthOfBox, keeping the department or employee
 * filter already shown. exportAbsenceReport is a free function that writes any report to a
 * workbook and opens it.
 */
#include "attendance/AbsenceStatisticsDialog.h"

#include "attendance/AbsenceSummary.h"
#include "attendance/OpeningReads.h"
#include "data/Clock.h"
#include "data/SqlText.h"
#include "employees/EmployeePicker.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "platform/report/ReportView.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/SearchPicker.h"
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {

AbsenceStatisticsDialog::AbsenceStatisticsDialog(const QDate& month, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AbsenceStatisticsWindow"_s);
    setWindowTitle(u"缺勤统计"_s);
    resize(800, 600);

    auto* strip = new QHBoxLayout;
    // An invalid month opens the window on today's month.
    m_month = ui::makeMonthBox(this, month.isValid() ? month : data::today());
    strip->addWidget(m_month);
    ui::addStripButtons<AbsenceStatisticsDialog>(strip, this,
                                                 {{u"初始本月记录", u"初始本月记录按钮", &AbsenceStatisticsDialog::summarise},
                                                  {u"刷新", u"刷新按钮", &AbsenceStatisticsDialog::refresh}});
    m_picker = employees::makeEmployeePicker({.matchNumber = true, .showNameAndNumber = true}, this);
    m_picker->setObjectName(u"员工查询框"_s);
    m_picker->setFixedWidth(120);
    strip->addWidget(m_picker);
    ui::addStripButtons<AbsenceStatisticsDialog>(strip, this,
                                                 {{u"员工查询", u"员工查询按钮", &AbsenceStatisticsDialog::searchEmployee},
                                                  {u"导出EXCEL", u"导出EXCEL按钮", &AbsenceStatisticsDialog::exportClicked},
                                                  {u"打印", u"打印按钮", &AbsenceStatisticsDialog::printReport},
                                                  {u"退出", u"退出按钮", &AbsenceStatisticsDialog::reject}});
    strip->addStretch(1);

    // The progress label sits over the report and shows only while a summary runs.
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QLabel(right);
    m_progress->setObjectName(u"进度标签"_s);
    m_progress->hide();
    m_view = new report::ReportView(right);
    m_view->setObjectName(u"报表显示"_s);
    rightLayout->addWidget(m_progress);
    rightLayout->addWidget(m_view, 1);
    m_tree = ui::layOutTreeBesideGrid(this, strip, right).tree;

    // Categories that cannot be read leave the report with its fixed columns, after a word.
    m_categories = reportCategoriesOrTell(this);
    layOutMonthlyReport(m_report, m_categories);
    // The view keeps a pointer to m_report, which must outlive it.
    m_view->setReport(&m_report);
    organization::loadDepartmentTree(m_tree);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
}

// Members such as m_report are destroyed before the QWidget base deletes child widgets, so the
// view is deleted here to keep it from outliving the report it points at.
AbsenceStatisticsDialog::~AbsenceStatisticsDialog()
{
    // The view paints the report until it is gone.
    delete m_view;
}

QDate AbsenceStatisticsDialog::month() const
{
    const QDate date = m_month->date();
    // Any day in the box stands for its month, given as the first day.
    return QDate(date.year(), date.month(), 1);
}

void AbsenceStatisticsDialog::setMonth(const QDate& month)
{
    m_month->setDate(month);
}

void AbsenceStatisticsDialog::summarise()
{
    const QDate first = month();
    AbsenceSummaryRun run;
    {
        // The braces end the LongWork before any message box appears below.
        ui::LongWork work(this, u"正在汇总"_s + data::sqlDateText(first) + u"的缺勤登记……"_s, m_progress);
        // The tree is no button, yet a click on it would show another report in the middle of the run.
        const bool treeEnabled = m_tree->isEnabled();
        m_tree->setEnabled(false);
        m_progress->show();
        // The callback lets the run ask, with a yes/no question, before it overwrites an existing
        // summary.
        run = summariseAbsenceMonth(first, [this] {
            return ui::Messages::yesNo(this, absenceOverwriteQuestion(), u"温馨提示"_s, ui::Messages::Icon::Question);
        });
        if (run.step == AbsenceSummaryRun::Step::Summarised)
            work.setText(u"正在读出汇总数据…………"_s);
        m_progress->hide();
        m_tree->setEnabled(treeEnabled);
    }
    // A declined overwrite ends quietly, with no message.
    if (run.step == AbsenceSummaryRun::Step::Declined)
        return;
    if (run.step != AbsenceSummaryRun::Step::Summarised) {
        ui::Messages::failed(this, absenceSummaryMessage(run, first));
        return;
    }
    // A fresh summary shows the whole month, for every department and employee.
    showReport({first, {}, std::nullopt});
}

void AbsenceStatisticsDialog::refresh()
{
    // Refreshing drops any department or employee filter and shows the whole month.
    showReport({month(), {}, std::nullopt});
}

void AbsenceStatisticsDialog::searchEmployee()
{
    MonthlyReportFilter filter{month(), {}, std::nullopt};
    // An empty box, or a text typed since the last pick, stands for everyone.
    if (!m_picker->text().isEmpty() && m_picker->picked())
        filter.employeeId = m_picker->picked()->id;
    showReport(filter);
}

void AbsenceStatisticsDialog::showDepartment(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString code = organization::readDepartmentOfItem(item);
    showReport({month(), code, std::nullopt});
}

bool AbsenceStatisticsDialog::showReport(const MonthlyReportFilter& filter, const QString& refusal)
{
    const QDate first(filter.month.year(), filter.month.month(), 1);
    // nullopt means the check could not be read; false means the month has no summary yet.
    const auto summarised = isAbsenceMonthSummarised(first);
    if (!summarised) {
        ui::Messages::failed(this, u"读取缺勤汇总月份失败。"_s);
        return false;
    }
    if (!*summarised) {
        ui::Messages::hint(this, data::sqlDateText(first) + u"的考勤没有汇总,"_s + refusal);
        return false;
    }
    MonthlyReportFilter shown = filter;
    shown.month = first;
    m_report.setTitle(monthlyReportTitle(first));
    m_report.setQuery(monthlyReportQuery(m_categories, shown));
    // Whatever the view shows now is this month's, even when its rows cannot be read.
    m_shown = shown;
    if (!m_view->refresh()) {
        ui::Messages::failed(this, u"读取缺勤汇总数据失败。"_s);
        return false;
    }
    return true;
}

bool AbsenceStatisticsDialog::showMonthOfBox(const QString& action)
{
    const QDate first = month();
    // Nothing is run again when the shown report already covers the box's month.
    if (m_shown && m_shown->month == first)
        return true;
    // The same rows for the month of the box; an earlier month's report stays on screen when this
    // one cannot be had.
    MonthlyReportFilter filter = m_shown.value_or(MonthlyReportFilter{});
    filter.month = first;
    return showReport(filter, u"不能"_s + action + u'。');
}

bool exportAbsenceReport(QWidget* window, report::Report& report, const QString& title)
{
    const QString path = reportWorkbookPath(title);
    bool written = false;
    {
        ui::LongWork work(window);
        // The LongWork lasts only while the workbook is written.
        written = report.exportWorkbook(path);
    }
    if (!written) {
        ui::Messages::failed(window, u"创建EXCEL文件失败。"_s);
        return false;
    }
    // The workbook is opened only after it was written.
    ui::exporting::openWorkbook(path);
    return true;
}

bool AbsenceStatisticsDialog::exportReport()
{
    // The file keeps its one name; the month is named by the sheet, after the report's title.
    return showMonthOfBox(u"导出"_s) && exportAbsenceReport(this, m_report, QString::fromUtf16(kMonthlyReportTitle));
}

void AbsenceStatisticsDialog::exportClicked()
{
    // The button ignores the result; any failure has already been shown.
    exportReport();
}

void AbsenceStatisticsDialog::printReport()
{
    if (!showMonthOfBox(u"打印"_s))
        return;
    // The preview runs only once the report shows the box's month; a false result gets the
    // read-failure message.
    if (!m_report.preview(this))
        ui::Messages::failed(this, u"读取缺勤汇总数据失败。"_s);
}

}  // namespace attendance
