#include "attendance/AbsenceYearReportDialog.h"

#include "attendance/AbsenceStatisticsDialog.h"
#include "attendance/OpeningReads.h"
#include "employees/EmployeeChoice.h"
#include "platform/report/ReportView.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {

AbsenceYearReportDialog::AbsenceYearReportDialog(int year, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AbsenceYearReportWindow"_s);
    setWindowTitle(u"员工考勤年报"_s);
    resize(800, 600);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"统计年份"_s, this));
    m_year = new QSpinBox(this);
    m_year->setObjectName(u"年份框"_s);
    m_year->setRange(1900, 9999);
    m_year->setValue(year);
    strip->addWidget(m_year);
    ui::addStripButtons<AbsenceYearReportDialog>(strip, this,
                                                {{u"员工选择", u"员工选择按钮", &AbsenceYearReportDialog::chooseEmployees},
                                                 {u"打印预览", u"打印预览按钮", &AbsenceYearReportDialog::previewReport},
                                                 {u"导出EXCEL", u"导出EXCEL按钮", &AbsenceYearReportDialog::exportClicked},
                                                 {u"退出", u"退出按钮", &AbsenceYearReportDialog::reject}});
    strip->addStretch(1);

    m_view = new report::ReportView(this);
    m_view->setObjectName(u"报表显示"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addWidget(m_view, 1);

    // Categories that cannot be read leave the report with its month column only, after a word.
    m_categories = reportCategoriesOrTell(this);
    layOutYearlyReport(m_report, m_categories);
    // Nobody chosen yet: the report has its titles and no rows.
    m_shownYear = year;
    m_report.setQuery(yearlyReportQuery(m_categories, m_shownYear, m_ids));
    m_view->setReport(&m_report);
}

AbsenceYearReportDialog::~AbsenceYearReportDialog()
{
    // The view paints the report until it is gone.
    delete m_view;
}

int AbsenceYearReportDialog::year() const
{
    return m_year->value();
}

void AbsenceYearReportDialog::setYear(int year)
{
    m_year->setValue(year);
}

employees::EmployeeChoice absenceYearChoice(int year)
{
    // The report's own year box counts, so the selection shows none.
    return {u"考勤年报员工选择"_s, false, year, {}};
}

void AbsenceYearReportDialog::chooseEmployees()
{
    if (const auto chosen = employees::chooseEmployees(this, absenceYearChoice(year())))
        showEmployees(chosen->ids());
}

void AbsenceYearReportDialog::showEmployees(const QList<qint64>& ids)
{
    // The year counts as it was when the employees were chosen; a new year needs a new choice.
    m_shownYear = year();
    m_ids = ids;
    if (m_ids.isEmpty())
        ui::Messages::hint(this, u"没有选择要统计的员工，将没有数据显示。"_s);
    m_report.setQuery(yearlyReportQuery(m_categories, m_shownYear, m_ids));
    if (!m_view->refresh())
        ui::Messages::failed(this, u"读取缺勤汇总数据失败。"_s);
}

void AbsenceYearReportDialog::previewReport()
{
    if (!m_report.preview(this))
        ui::Messages::failed(this, u"读取缺勤汇总数据失败。"_s);
}

bool AbsenceYearReportDialog::exportReport()
{
    return exportAbsenceReport(this, m_report, QString::fromUtf16(kYearlyReportTitle));
}

void AbsenceYearReportDialog::exportClicked()
{
    exportReport();
}

}  // namespace attendance
