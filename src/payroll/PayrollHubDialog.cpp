/*
 * Runs the payroll hub window: a month box and a strip of buttons above a read-only salary grid.
 * Each button calls one member, and most of them open a modal window and return when it closes.
 * generate, refresh and query all fill the grid through load. load copies the date box into
 * m_loadedMonth before filling, so the pay sheet is titled with the month of the rows shown even
 * after the box has changed. printSlips and exportGrid read the grid as it stands.
 */
#include "payroll/PayrollHubDialog.h"

#include "payroll/DepartmentMonthlyReportDialog.h"
#include "payroll/DepartmentYearlyReportDialog.h"
#include "payroll/EmployeeYearlyReportDialog.h"
#include "payroll/PaySheet.h"
#include "payroll/PaySheetSettingsDialog.h"
#include "payroll/PayrollRun.h"
#include "payroll/SalaryBaseDialog.h"
#include "payroll/SalaryEntryDialog.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalaryQueryDialog.h"
#include "payroll/TaxCalculatorDialog.h"

#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ui::Messages;

namespace payroll {

PayrollHubDialog::PayrollHubDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"工资管理"_s);
    resize(1000, 620);
    auto* layout = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    m_month = ui::makeMonthBox(this);
    strip->addWidget(m_month);
    // Each entry gives a caption, an object name and the member a click calls; 退出 closes the
    // window through reject.
    ui::addStripButtons<PayrollHubDialog>(strip, this, {
        {u"工资生成", u"工资生成按钮", &PayrollHubDialog::generate},
        {u"工资录入", u"工资录入按钮", &PayrollHubDialog::openEntry},
        {u"工资基础维护", u"工资基础维护按钮", &PayrollHubDialog::openBase},
        {u"工资单打印设置", u"工资单打印设置按钮", &PayrollHubDialog::openPrintSettings},
        {u"员工查询", u"员工查询按钮", &PayrollHubDialog::query},
        {u"部门月报", u"部门月报按钮", &PayrollHubDialog::monthlyReport},
        {u"部门年报", u"部门年报按钮", &PayrollHubDialog::yearlyReport},
        {u"员工工资汇总", u"员工工资汇总按钮", &PayrollHubDialog::employeeReport},
        {u"打印工资单", u"打印工资单按钮", &PayrollHubDialog::printSheet},
        {u"打印工资条", u"打印工资条按钮", &PayrollHubDialog::printSlips},
        {u"导出EXCEL", u"导出EXCEL按钮", &PayrollHubDialog::exportGrid},
        {u"个税计算器", u"个税计算器按钮", &PayrollHubDialog::openTaxCalculator},
        {u"刷新显示", u"刷新显示按钮", &PayrollHubDialog::refresh},
        {u"退出", u"退出按钮", &QDialog::reject},
    });
    strip->addStretch();
    layout->addLayout(strip);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"工资网格"_s);
    layout->addWidget(m_grid, 1);
    // The header is built once here, and later loads fill rows under it. setAllReadOnly stops the
    // cells from being edited in place.
    buildSalaryGridHeader(*m_grid);
    m_grid->setAllReadOnly(true);
}

QDate PayrollHubDialog::month() const
{
    return m_month->date();
}

void PayrollHubDialog::setMonth(const QDate& month)
{
    m_month->setDate(month);
}

void PayrollHubDialog::load(const SalaryFilter& filter)
{
    // Set at every load, refresh and query included, from the date box as it is at that moment.
    m_loadedMonth = month();
    loadMonthlySalaryGrid(*m_grid, m_loadedMonth, filter);
}

void PayrollHubDialog::refresh()
{
    // An empty filter loads every row of the month in the date box.
    load({});
}

void PayrollHubDialog::generate()
{
    // Taken once, so the question, the generation and the messages all name the same month.
    const QDate chosen = month();
    // Asked before the work starts: while it runs the window takes no input.
    bool overwrite = false;
    // When the existence check cannot answer, value_or(false) skips the question and overwrite
    // stays false.
    if (payrollMonthExists(chosen).value_or(false)) {
        if (!Messages::yesNo(this, overwriteQuestionText(chosen), u"重要提示"_s, Messages::Icon::Question))
            return;
        overwrite = true;
    }
    // The inner block ends the LongWork before any message box is shown.
    Generation generation;
    {
        ui::LongWork work(this, u"正在生成工资……"_s);
        // The callback only replays the answer given above, so nothing asks during the work.
        generation = generatePayroll(chosen, [overwrite](const QDate&) { return overwrite; });
    }
    // Declined, the failures and NobodySelected return without reloading the grid.
    switch (generation.step) {
    case Generation::Step::Declined:
        return;
    case Generation::Step::DeleteFailed:
        Messages::failed(this, overwriteFailedText());
        return;
    case Generation::Step::BeginFailed:
    case Generation::Step::InsertFailed:
        Messages::failed(this, generationFailedText(chosen));
        return;
    case Generation::Step::NobodySelected:
        Messages::hint(this, nobodySelectedText(generation));
        return;
    case Generation::Step::CalculationFailed:
        // The new rows are committed; the grid shows them as generated.
        Messages::failed(this, calculationFailedText());
        break;
    case Generation::Step::Generated:
        break;
    }
    // Reached only for Generated and CalculationFailed. The reload comes first, and the left-out
    // notice after it, over the fresh rows.
    refresh();
    if (const QString notice = leftOutNoticeText(generation); !notice.isEmpty())
        Messages::hint(this, notice);
}

void PayrollHubDialog::openEntry()
{
    SalaryEntryDialog dialog(month(), this);
    // A calculation there shows its month here, as every calculation does.
    connect(&dialog, &SalaryEntryDialog::payrollCalculated, this, &PayrollHubDialog::refresh);
    ui::openModal(&dialog);
}

void PayrollHubDialog::openBase()
{
    SalaryBaseDialog dialog(this);
    ui::openModal(&dialog);
}

void PayrollHubDialog::openPrintSettings()
{
    PaySheetSettingsDialog dialog(this);
    ui::openModal(&dialog);
}

void PayrollHubDialog::query()
{
    SalaryQueryDialog dialog(this);
    // Only an accepted query replaces the rows: its filter is applied to the month in the date
    // box.
    if (ui::openModal(&dialog) == QDialog::Accepted)
        load(dialog.filter());
}

void PayrollHubDialog::monthlyReport()
{
    DepartmentMonthlyReportDialog dialog(month(), this);
    ui::openModal(&dialog);
}

void PayrollHubDialog::yearlyReport()
{
    // The yearly reports take only the year of the chosen month.
    DepartmentYearlyReportDialog dialog(month().year(), this);
    ui::openModal(&dialog);
}

void PayrollHubDialog::employeeReport()
{
    openEmployeeYearlyReport(this, month().year());
}

void PayrollHubDialog::printSheet()
{
    // The title names the month of the rows printed, whatever the date box shows now.
    printPaySheet(this, *m_grid, m_loadedMonth);
}

void PayrollHubDialog::printSlips()
{
    // The slips need no month; they print the grid's rows, including its 合计 row.
    printPaySlips(this, *m_grid);
}

void PayrollHubDialog::exportGrid()
{
    ui::exportSalaryGridByAutomation(this, *m_grid);
}

void PayrollHubDialog::openTaxCalculator()
{
    TaxCalculatorDialog dialog(this);
    ui::openModal(&dialog);
}

}  // namespace payroll
