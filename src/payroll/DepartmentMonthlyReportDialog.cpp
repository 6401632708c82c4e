/*
 * Shows a department payroll report for one month. The user picks a month, and 工资统计 asks
 * departmentMonthlyReport for it, titles the report with the unit name and the month, and lays it
 * out as two heading rows, one row per department and a 合计 row. m_shownMonth marks that the grid
 * holds a report. Print and export refuse until it is set. Print builds a sheet from the grid
 * through departmentMonthlySheet and previews it, and export copies the grid cell by cell.
 */
#include "payroll/DepartmentMonthlyReportDialog.h"

#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "payroll/PayrollReports.h"
#include "payroll/ReportSheets.h"
#include "platform/print/Preview.h"
#include "platform/print/Sheet.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

using ui::Grid;

// The first heading row holds the group names 应发项目 and 应扣项目, and the second holds the item names
// beneath them.
constexpr int kHeaderRows = 2;

// The grid of a computed report: 部门名称, the earnings under 应发项目, the deductions under 应扣项目,
// 实发工资, the item names in the second heading row, then one row per department and 合计.
void showReport(Grid& grid, const DepartmentMonthlyReport& report)
{
    const int earnings = int(report.earnings.size());
    const int deductions = int(report.deductions.size());
    // One column for 部门名称 plus one for 实发工资 around the items. For example, 5 earnings and 3
    // deductions give 10 columns, with 实发工资 at column 9.
    const int columns = earnings + deductions + 2;
    grid.beginUpdate();
    // The grid stays writable while it is filled and is made read-only again at the end.
    grid.setAllReadOnly(false);
    grid.setColumnCount(columns);
    grid.setFixedRows(kHeaderRows);
    // Cutting the grid back to the heading rows drops the rows of any earlier report before the
    // new rows are added.
    grid.setRowCount(kHeaderRows);
    grid.setFrozenColumns(1);
    // Earlier heading texts are blanked so that no text from a previous report stays in the cells
    // that are reused.
    for (int row = 0; row < kHeaderRows; ++row)
        for (int c = 0; c < columns; ++c)
            grid.setText(row, c, {});
    grid.setText(0, 0, u"部门名称"_s);
    // 部门名称 spans both heading rows, as 实发工资 does at the last column.
    grid.mergeCells(0, 0, 2, 1);
    grid.setColumnType(0, Grid::CellType::Text);
    grid.setColumnWidth(0, 120);
    // A group heading is written only when the group has items, so no merge over zero columns
    // happens.
    if (earnings > 0) {
        grid.setText(0, 1, u"应发项目"_s);
        grid.mergeCells(0, 1, 1, earnings);
    }
    if (deductions > 0) {
        // Deductions start right after the last earning. With 5 earnings, they start at column 6.
        grid.setText(0, earnings + 1, u"应扣项目"_s);
        grid.mergeCells(0, earnings + 1, 1, deductions);
    }
    int c = 1;
    // The item names fill the second heading row from column 1, earnings first and then
    // deductions, which matches the order of each row's amounts.
    for (const QList<ReportItem>* items : {&report.earnings, &report.deductions})
        for (const ReportItem& item : *items)
            grid.setText(1, c++, item.name);
    grid.setText(0, columns - 1, u"实发工资"_s);
    grid.mergeCells(0, columns - 1, 2, 1);
    for (c = 1; c < columns; ++c) {
        grid.setColumnType(c, Grid::CellType::Number, 2);
        grid.setColumnWidth(c, 80);
    }

    for (const DepartmentMonthlyReport::Row& r : report.rows) {
        const int row = grid.addRow();
        grid.setText(row, 0, r.department);
        // Amount i goes to column i+1. A row with fewer amounts than item columns leaves the
        // remaining cells blank, and any amounts beyond the last column are dropped.
        for (c = 1; c < columns && c - 1 < r.amounts.size(); ++c)
            grid.setNumber(row, c, r.amounts[c - 1], 2);
    }
    const int totals = grid.addRow();
    grid.setText(totals, 0, u"合计"_s);
    // The totals follow the same column mapping and the same bounds as the department rows.
    for (c = 1; c < columns && c - 1 < report.totals.size(); ++c)
        grid.setNumber(totals, c, report.totals[c - 1], 2);

    for (c = 0; c < columns; ++c) {
        grid.setCellForeground(0, c, Qt::red);
        grid.setCellForeground(1, c, Qt::blue);
    }
    // The first column is shown in blue from the first data row down, including 合计.
    for (int row = kHeaderRows; row < grid.rowCount(); ++row)
        grid.setCellForeground(row, 0, Qt::blue);
    grid.setAllReadOnly(true);
    grid.endUpdate();
}

}  // namespace

DepartmentMonthlyReportDialog::DepartmentMonthlyReportDialog(const QDate& month, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"DepartmentMonthlyReport"_s);
    setWindowTitle(u"部门工资按月统计"_s);
    resize(900, 560);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"月份"_s, this));
    m_month = new ui::DateField(this);
    m_month->setObjectName(u"日期框"_s);
    m_month->setFixedWidth(140);
    // An invalid starting month falls back to today's date.
    m_month->pickDate(month.isValid() ? month : data::today());
    auto* compute = ui::makeButton(this, u"工资统计"_s, u"工资统计按钮"_s);
    auto* print = ui::makeButton(this, u"打印"_s, u"打印按钮"_s);
    auto* exportButton = ui::makeButton(this, u"导出EXCEL"_s, u"导出EXCEL按钮"_s);
    auto* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{m_month, compute, print, exportButton, exit})
        strip->addWidget(w);
    strip->addStretch(1);

    m_title = new QLabel(this);
    m_title->setObjectName(u"标题标签"_s);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSize(14);
    font.setBold(true);
    m_title->setFont(font);

    m_grid = new Grid(this);
    m_grid->setObjectName(u"报表网格"_s);
    m_grid->setRowSelection(false);
    m_grid->setAllReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);

    connect(compute, &QPushButton::clicked, this, &DepartmentMonthlyReportDialog::compute);
    connect(print, &QPushButton::clicked, this, &DepartmentMonthlyReportDialog::print);
    connect(exportButton, &QPushButton::clicked, this, &DepartmentMonthlyReportDialog::exportReport);
    // 退出 closes the window with accept.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

QString DepartmentMonthlyReportDialog::title() const
{
    return m_title->text();
}

QDate DepartmentMonthlyReportDialog::month() const
{
    const QDate date = m_month->date();
    // Any day maps to the first of its month; for example, day 17 gives day 1 of the same month.
    // An empty field gives an invalid date.
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}

void DepartmentMonthlyReportDialog::compute()
{
    const QDate chosen = month();
    if (!chosen.isValid()) {
        ui::Messages::hint(this, u"请选择统计月份。"_s);
        return;
    }
    const DepartmentMonthlyReport report = departmentMonthlyReport(chosen);
    // On failure, the grid, the title and m_shownMonth keep whatever report was shown before.
    if (!report.ok) {
        ui::Messages::failed(this, u"读取部门工资数据失败。"_s);
        return;
    }
    // The title reads as the unit name, the year, 年, the month number, and then 份部门工资月报表.
    m_title->setText(data::appSession().unitName + QString::number(chosen.year()) + u"年"_s
                     + QString::number(chosen.month()) + u"份部门工资月报表"_s);
    showReport(*m_grid, report);
    // This is set only after the grid is filled, so print and export act only on a shown report.
    m_shownMonth = chosen;
}

void DepartmentMonthlyReportDialog::print()
{
    if (!m_shownMonth.isValid()) {
        ui::Messages::plain(this, u"当前没有可打印的内容"_s, u"温馨提示"_s);
        return;
    }
    // The sheet is built from the grid's current cells and the shown title.
    const std::unique_ptr<print::Sheet> sheet = departmentMonthlySheet(*m_grid, title());
    if (!sheet) {
        ui::Messages::failed(this, u"读取表格模板失败。"_s);
        return;
    }
    print::showPreview(*sheet, this, sheet->documentTitle());
    // The print is logged once the preview has returned.
    data::logAction(u"打印"_s + title() + u"成功！"_s);
}

bool DepartmentMonthlyReportDialog::exportReport()
{
    // Export is refused before the first 工资统计 and returns false.
    if (!m_shownMonth.isValid()) {
        ui::Messages::plain(this, u"当前列表没有可导出的数据。"_s, u"温馨提示"_s);
        return false;
    }
    // Cell by cell, so that both heading rows reach the workbook.
    return ui::exportGridByAutomation(this, *m_grid);
}

}  // namespace payroll
