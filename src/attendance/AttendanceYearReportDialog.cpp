/*
 * A yearly report window. The left grid lists active employees, optionally narrowed by short code
 * or name. Choosing a row fills the right grid with that employee's twelve months of item counts
 * and 本月结余 for the year in 日期框1, plus a 合计 row. emptyYear rebuilds the right grid for the current
 * year. showEmployee fills it and records m_shownRow. The selection handlers reload only when the
 * chosen row differs from m_shownRow, and every rebuild of either grid resets it to -1.
 */
#include "attendance/AttendanceYearReportDialog.h"

#include "attendance/AttendanceSummary.h"
#include "attendance/OpeningReads.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/PrintGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Grid;

// These are the employee grid's columns, and EmployeeColumns is their count. Category and
// department get width 0 but are still filled, because showEmployee copies them into the labels.
enum EmployeeColumn { EmployeeId, EmployeeNumber, EmployeeName, EmployeeCategory, EmployeeDepartment, EmployeeColumns };

// The year grid: 月份, the fourteen items, 本月结余.
constexpr int kMonthColumn = 0;
// Item n sits in column n, so the balance follows at column 15 and the grid has 16 columns. Row 0
// is the heading, rows 1–12 are January to December, and row 13 holds the totals.
constexpr int kYearBalanceColumn = kItemCount + 1;
constexpr int kYearColumns = kItemCount + 2;
constexpr int kTotalsRow = 13;

// The labels over the year grid while no employee is shown.
const QStringList kLabelCaptions{u"员工编号："_s, u"员工姓名："_s, u"员工类型："_s, u"所在部门："_s};

// An item missing from the list counts as unused, so its column gets width 0 both on screen and on
// paper.
bool inUse(const QList<AttendanceItem>& items, int item)
{
    for (const AttendanceItem& i : items)
        if (i.id == item)
            return i.inUse;
    return false;
}

// An item missing from the list gets an empty heading.
QString nameOf(const QList<AttendanceItem>& items, int item)
{
    for (const AttendanceItem& i : items)
        if (i.id == item)
            return i.name;
    return {};
}

}  // namespace

AttendanceYearReportDialog::AttendanceYearReportDialog(const QDate& month, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceYearReportWindow"_s);
    setWindowTitle(u"员工考勤年报"_s);
    resize(1200, 520);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"年份"_s, this));
    m_date = new QDateEdit(month, this);
    m_date->setObjectName(u"日期框1"_s);
    m_date->setDisplayFormat(u"yyyy年"_s);
    m_date->setCalendarPopup(true);
    strip->addWidget(m_date);
    strip->addSpacing(12);
    strip->addWidget(new QLabel(u"首拼或姓名"_s, this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"姓名编辑框"_s);
    m_search->setMaximumWidth(120);
    strip->addWidget(m_search);
    QPushButton* find = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    QPushButton* exportButton = ui::makeButton(this, u"导出EXCEL"_s, u"导出EXCEL按钮"_s);
    QPushButton* print = ui::makeButton(this, u"打印"_s, u"打印按钮"_s);
    QPushButton* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    for (QPushButton* button : {find, exportButton, print, exit})
        strip->addWidget(button);
    strip->addStretch(1);

    m_employees = new Grid(this);
    m_employees->setObjectName(u"高级表格1"_s);
    m_employees->setColumnCount(EmployeeColumns);
    m_employees->setRowCount(1);
    m_employees->setRowSelection(true);
    ui::setupGridHeader(*m_employees, {u"ID"_s, u"编号"_s, u"姓名"_s, u"员工类别"_s, u"部门名称"_s}, {50, 60, 60, 0, 0});
    m_employees->setFixedWidth(200);

    m_items = itemsOrTell(this);
    m_year = new Grid(this);
    m_year->setObjectName(u"高级表格2"_s);
    m_year->setColumnCount(kYearColumns);
    m_year->setRowCount(1);
    m_year->setRowSelection(false);
    QStringList headings{u"月份"_s};
    // Wide enough for "2026年12月" in the window's font.
    QList<int> widths{84};
    // Unused items keep their column at width 0, so column n stays item n for showEmployee,
    // updateTotals and printReport.
    for (int item = 1; item <= kItemCount; ++item) {
        headings << nameOf(m_items, item);
        widths << (inUse(m_items, item) ? 60 : 0);
    }
    headings << u"本月结余"_s;
    widths << 60;
    ui::setupGridHeader(*m_year, headings, widths);
    m_year->setColumnType(kMonthColumn, Grid::CellType::Text);
    // Every number column shows one decimal, the same precision that showEmployee and updateTotals
    // write.
    for (int col = 1; col < kYearColumns; ++col)
        m_year->setColumnType(col, Grid::CellType::Number, 1);

    auto* labels = new QHBoxLayout;
    const QStringList names{u"员工编号标签"_s, u"员工姓名标签"_s, u"员工类型标签"_s, u"所在部门标签"_s};
    for (int i = 0; i < kLabelCaptions.size(); ++i) {
        auto* label = new QLabel(kLabelCaptions[i], this);
        label->setObjectName(names[i]);
        label->setMinimumWidth(140);
        labels->addWidget(label);
        m_labels << label;
    }
    labels->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(labels);
    right->addWidget(m_year, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_employees);
    middle->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addLayout(middle, 1);

    // emptyYear needs m_date, m_year and m_labels already built. showEmployees({}) lists every
    // active employee; this is the only place an empty search runs, because search() refuses one.
    emptyYear();
    showEmployees({});

    connect(find, &QPushButton::clicked, this, &AttendanceYearReportDialog::search);
    ui::onEnter(m_search, [this] { search(); });
    connect(exportButton, &QPushButton::clicked, this, &AttendanceYearReportDialog::exportReport);
    connect(print, &QPushButton::clicked, this, &AttendanceYearReportDialog::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // Row 1 still names the year last built, so only a change of year rebuilds the grid.
        // Moving from March 2025 to July 2025 keeps the shown employee, while moving from July
        // 2025 to January 2026 empties the grid.
        if (m_year->text(1, kMonthColumn) != QString::number(date.year()) + u"年1月"_s)
            emptyYear();
    });
    // Entering a row shows its employee; a click on the row shown again after a change of year
    // shows it for the new year.
    connect(m_employees, &Grid::currentCellChanged, this, [this](int row, int) {
        if (row != m_shownRow)
            showEmployee(row);
    });
    connect(m_employees, &Grid::cellClicked, this, [this](int row, int) {
        if (row != m_shownRow)
            showEmployee(row);
    });
}

int AttendanceYearReportDialog::year() const
{
    return m_date->date().year();
}

void AttendanceYearReportDialog::setYear(int year)
{
    const QDate now = m_date->date();
    // Keeps the current month and sets day 1. The dateChanged handler then empties the year grid
    // only if the year differs.
    m_date->setDate(QDate(year, now.month(), 1));
}

QStringList AttendanceYearReportDialog::labelTexts() const
{
    QStringList texts;
    for (const QLabel* label : m_labels)
        texts << label->text();
    return texts;
}

void AttendanceYearReportDialog::showEmployees(const QString& search)
{
    const auto employees = reportEmployees(search);
    // A failed read still clears the list, since value_or gives an empty list, and the message
    // follows. No stale employees stay selectable.
    m_employees->beginUpdate();
    // Read-only is lifted while the rows are rewritten and set again afterwards, so the list
    // cannot be edited by the user.
    m_employees->setAllReadOnly(false);
    m_employees->clearRows();
    for (const ReportEmployee& e : employees.value_or(QList<ReportEmployee>{})) {
        const int row = m_employees->addRow();
        m_employees->setText(row, EmployeeId, QString::number(e.id));
        m_employees->setText(row, EmployeeNumber, e.number);
        m_employees->setText(row, EmployeeName, e.name);
        m_employees->setText(row, EmployeeCategory, e.category);
        m_employees->setText(row, EmployeeDepartment, e.department);
    }
    m_employees->setAllReadOnly(true);
    m_employees->endUpdate();
    // The rows were renumbered, so no row counts as already shown and the next selection loads its
    // employee.
    m_shownRow = -1;
    if (!employees)
        ui::Messages::failed(this, u"读取员工列表失败。"_s);
}

void AttendanceYearReportDialog::search()
{
    const QString text = m_search->text();
    // An empty search is refused with a hint; the full list is only shown on opening.
    if (text.isEmpty()) {
        ui::Messages::hint(this, u"请输入查询条件。"_s);
        return;
    }
    showEmployees(text);
}

void AttendanceYearReportDialog::emptyYear()
{
    m_year->beginUpdate();
    m_year->setAllReadOnly(false);
    m_year->clearRows();
    for (int month = 1; month <= 12; ++month) {
        const int row = m_year->addRow();
        // Labels are built from the year now in 日期框1. The dateChanged handler reads row 1's text
        // back to spot a change of year.
        m_year->setText(row, kMonthColumn, QString::number(year()) + u'年' + QString::number(month) + u'月');
    }
    const int totals = m_year->addRow();
    m_year->setText(totals, kMonthColumn, u"合计"_s);
    // Colouring starts at column 0, so the 合计 label is marked along with the sums.
    for (int col = 0; col < kYearColumns; ++col) {
        m_year->setCellForeground(totals, col, Qt::red);
        m_year->setCellBackground(totals, col, Qt::yellow);
    }
    // The totals are rewritten from the freshly emptied month rows, so no earlier employee's sums
    // remain.
    updateTotals();
    m_year->setAllReadOnly(true);
    m_year->endUpdate();
    // The months shown are no one's until an employee is chosen again, and the labels say so: a
    // printout of the empty year names nobody.
    m_shownRow = -1;
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(kLabelCaptions[i]);
}

void AttendanceYearReportDialog::updateTotals()
{
    // Summing starts at column 1, so the month text is never summed, and covers rows 1–12, the
    // months. The balance column is summed as well, giving the year's total of 本月结余 in row 13.
    for (int col = 1; col < kYearColumns; ++col) {
        double sum = 0;
        for (int row = 1; row < kTotalsRow; ++row)
            sum += m_year->number(row, col);
        m_year->setNumber(kTotalsRow, col, sum, 1);
    }
}

void AttendanceYearReportDialog::showEmployee(int row)
{
    // Row 0 is the heading, and -1 can arrive when the current cell is cleared; both are ignored.
    if (row < 1 || row >= m_employees->rowCount())
        return;
    const auto months = employeeYear(m_employees->text(row, EmployeeId).toLongLong(), year());
    // On failure the grid and m_shownRow are left as they were, so a click on the same row tries
    // again.
    if (!months) {
        ui::Messages::failed(this, u"读取考勤记录失败。"_s);
        return;
    }
    m_shownRow = row;
    m_year->beginUpdate();
    for (int month = 1; month <= 12; ++month) {
        const auto& counts = (*months)[size_t(month - 1)];
        for (int item = 1; item <= kItemCount; ++item) {
            // A month without a register row is blanked, so numbers from an earlier employee do
            // not stay in it.
            if (counts)
                m_year->setNumber(month, item, counts->items[size_t(item - 1)], 1);
            else
                m_year->setText(month, item, {});
        }
        if (counts)
            m_year->setNumber(month, kYearBalanceColumn, counts->balance, 1);
        else
            m_year->setText(month, kYearBalanceColumn, {});
    }
    updateTotals();
    m_year->endUpdate();
    m_labels[0]->setText(u"员工编号："_s + m_employees->text(row, EmployeeNumber));
    m_labels[1]->setText(u"员工姓名："_s + m_employees->text(row, EmployeeName));
    m_labels[2]->setText(u"员工类型："_s + m_employees->text(row, EmployeeCategory));
    m_labels[3]->setText(u"工作部门："_s + m_employees->text(row, EmployeeDepartment));
}

bool AttendanceYearReportDialog::exportReport()
{
    // Only the year grid is exported, and no program log entry is written here.
    return ui::exportGridToExcel(this, *m_year, u"员工考勤年报"_s);
}

void AttendanceYearReportDialog::printReport()
{
    QList<int> columns;
    QList<int> widths;
    for (int col = 0; col < kYearColumns; ++col) {
        columns << col;
        // Paper widths: the month column gets 250 and the balance 200. Item columns pass their
        // column index to inUse as the item ID, which holds because item n sits in column n;
        // unused items print at width 0.
        if (col == kMonthColumn)
            widths << 250;
        else if (col == kYearBalanceColumn)
            widths << 200;
        else
            widths << (inUse(m_items, col) ? 150 : 0);
    }
    // The four label texts, joined by four spaces, go to printGrid with the title, so the printout
    // carries the shown employee's number, name, type and department.
    ui::printGrid(this, *m_year, u"职工考勤年报"_s, {}, columns, widths, labelTexts().join(u"    "_s));
}

}  // namespace attendance
