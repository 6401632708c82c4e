/*
 * A dialog that sums the register over a chosen range of months per employee and shows the result
 * in a read-only grid laid out like the monthly register. 统计 sums every row. 查询 narrows the sum by
 * a name prefix or by a department taken from 值组合框. Both go through showSummary, which records the
 * counted range in m_counted. Export and print then title and log that recorded range rather than
 * the current date boxes, so their text matches the grid even after the boxes have changed.
 */
#include "attendance/AttendanceSummaryDialog.h"

#include "attendance/AttendanceGrid.h"
#include "attendance/OpeningReads.h"
#include "attendance/AttendanceMonth.h"
#include "attendance/AttendanceSummary.h"
#include "data/DataHelpers.h"
#include "data/SqlText.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/WindowFrame.h"
#include "ui/PrintGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

// These are the texts of 条件组合框. search() and conditionChosen() compare the current choice against
// them to tell which filter is wanted.
const QString kByName = u"按姓名"_s;
const QString kByDepartment = u"按部门"_s;

QDateEdit* monthBox(QWidget* parent, const QString& name, const QDate& month)
{
    QDateEdit* box = ui::makeMonthBox(parent, month);
    box->setObjectName(name);
    return box;
}

}  // namespace

AttendanceSummaryDialog::AttendanceSummaryDialog(const QDate& month, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceSummaryWindow"_s);
    setWindowTitle(u"考勤汇总"_s);
    resize(1200, 560);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"日期"_s, this));
    // The range opens on January of the given month's year, so a month of May 2025 gives January
    // to May 2025.
    m_from = monthBox(this, u"日期框1"_s, QDate(month.year(), 1, 1));
    m_to = monthBox(this, u"日期框2"_s, firstDayOfMonth(month));
    strip->addWidget(m_from);
    strip->addWidget(new QLabel(u"至"_s, this));
    strip->addWidget(m_to);
    QPushButton* count = ui::makeButton(this, u"统计"_s, u"统计按钮"_s);
    QPushButton* exportButton = ui::makeButton(this, u"导出EXCEL"_s, u"导出EXCEL按钮"_s);
    QPushButton* print = ui::makeButton(this, u"打印"_s, u"打印按钮"_s);
    QPushButton* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    for (QPushButton* button : {count, exportButton, print, exit})
        strip->addWidget(button);
    strip->addSpacing(16);
    m_condition = new QComboBox(this);
    m_condition->setObjectName(u"条件组合框"_s);
    m_condition->addItems({kByName, kByDepartment});
    m_value = new QComboBox(this);
    m_value->setObjectName(u"值组合框"_s);
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumWidth(160);
    QPushButton* find = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    strip->addWidget(m_condition);
    strip->addWidget(m_value);
    strip->addWidget(find);
    strip->addStretch(1);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_考勤汇总"_s);
    // m_items is kept for printSummary, which builds its headings and paper widths from it.
    m_items = itemsOrTell(this);
    buildRegisterGridHeader(*m_grid, m_items);
    // 本月天数 is summed but not shown; the balance of a range is the sum of its months'.
    m_grid->setColumnWidth(DaysColumn, 0);
    m_grid->setText(0, BalanceColumn, u"结余合计"_s);
    m_grid->setAllReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addWidget(m_grid, 1);

    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. So
    // conditionChosen is called directly to fill the department list for the opening 按部门 choice.
    m_condition->setCurrentIndex(1);
    conditionChosen(1);
    connect(m_condition, &QComboBox::activated, this, &AttendanceSummaryDialog::conditionChosen);
    connect(count, &QPushButton::clicked, this, &AttendanceSummaryDialog::summarise);
    connect(find, &QPushButton::clicked, this, &AttendanceSummaryDialog::search);
    connect(exportButton, &QPushButton::clicked, this, &AttendanceSummaryDialog::exportSummary);
    connect(print, &QPushButton::clicked, this, &AttendanceSummaryDialog::printSummary);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QDate AttendanceSummaryDialog::from() const
{
    return firstDayOfMonth(m_from->date());
}

QDate AttendanceSummaryDialog::to() const
{
    return firstDayOfMonth(m_to->date());
}

void AttendanceSummaryDialog::setRange(const QDate& from, const QDate& to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

void AttendanceSummaryDialog::showSummary(const RegisterFilter& filter)
{
    const auto rows = summariseMonths(from(), to(), filter);
    // On a failed read, the grid and m_counted keep the previous count, so export and print still
    // name what is on screen.
    if (!rows) {
        ui::Messages::failed(this, u"读取考勤记录失败。"_s);
        return;
    }
    // The range is stored only after a successful read. Until then m_counted.first is invalid,
    // which is what makes shownRange fall back to the boxes.
    m_counted = {from(), to()};
    m_grid->beginUpdate();
    fillRegisterGrid(*m_grid, *rows);
    // A summed row stands for several register rows; its first column names no record.
    for (int row = 1; row < m_grid->rowCount() - 1; ++row)
        m_grid->setText(row, IdColumn, u"ID"_s);
    // Sums are for reading: nothing typed here could be stored.
    m_grid->setAllReadOnly(true);
    m_grid->endUpdate();
}

std::pair<QDate, QDate> AttendanceSummaryDialog::shownRange() const
{
    // The title and the log name the months the grid adds up, even when the boxes have moved on
    // since; before the first count, the boxes.
    return m_counted.first.isValid() ? m_counted : std::pair{from(), to()};
}

void AttendanceSummaryDialog::summarise()
{
    showSummary({});
}

void AttendanceSummaryDialog::search()
{
    const QString value = m_value->currentText();
    if (value.isEmpty()) {
        ui::Messages::hint(this, u"请填写完整查询条件。"_s);
        return;
    }
    // A department choice reads "code>>name", and section keeps the part before ">>", so
    // "0102>>财务部" filters by "0102". Typed text without ">>" is used whole as a code.
    if (m_condition->currentText() == kByName)
        showSummary({{}, value});
    else
        showSummary({value.section(u">>"_s, 0, 0), {}});
}

void AttendanceSummaryDialog::conditionChosen(int index)
{
    // Clearing first means that switching to 按姓名 leaves an empty editable box for a typed prefix.
    // 按部门 refills the box with the departments.
    m_value->clear();
    m_value->setEditText({});
    if (m_condition->itemText(index) == kByDepartment)
        organization::fillDepartmentCombo(m_value);
}

bool AttendanceSummaryDialog::exportSummary()
{
    // A failed or cancelled export returns false before the log entry is written, so only written
    // workbooks are logged.
    if (!ui::exportGridToExcel(this, *m_grid, u"员工考勤汇总"_s))
        return false;
    const auto [first, last] = shownRange();
    data::logAction(u"导出"_s + data::standardDateText(first) + u"到"_s + data::standardDateText(last)
                    + u"员工考勤汇总到EXCEL成功！"_s);
    return true;
}

void AttendanceSummaryDialog::printSummary()
{
    QList<int> columns;
    // Every register column is passed. Their paper widths come from registerPrintWidths, built
    // from the item definitions.
    for (int col = 0; col < kRegisterColumns; ++col)
        columns << col;
    const auto [first, last] = shownRange();
    const QString title = yearMonthText(first) + u'至' + yearMonthText(last) + u"职工考勤汇总"_s;
    ui::printGrid(this, *m_grid, title, registerHeadings(m_items), columns, registerPrintWidths(m_items));
}

}  // namespace attendance
