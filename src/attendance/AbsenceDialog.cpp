/*
 * Runs the absence list window: a month box and a button strip sit above a department tree beside
 * a read-only grid, and a status line counts the rows. Every way of filling the list goes through
 * showList, which asks AbsenceList for the rows of a filter and rewrites the grid. The month
 * button, a tree click and the query window differ only in the filter they pass. Changing and
 * deleting read the registration's ID from the hidden ID column of the selected row. Saves made in
 * the registration window come back through its added and changed signals into appendRow and
 * updateRow.
 */
#include "attendance/AbsenceDialog.h"

#include "attendance/AbsenceCategoriesDialog.h"
#include "attendance/AbsenceQueryDialog.h"
#include "attendance/AbsenceRegistrationDialog.h"
#include "attendance/AbsenceRegistrations.h"
#include "attendance/AbsenceStatisticsDialog.h"
#include "attendance/AbsenceYearReportDialog.h"
#include "data/Clock.h"
#include "data/SqlText.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/PrintGrid.h"
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Messages;

const QString kTitle = u"员工缺勤登记表"_s;

// The program's date text, as every window shows a date: 2024年4月8日.
QString shownDate(const QDate& date)
{
    // An invalid date, such as a registration read with no 终止时间, leaves the cell empty instead of
    // showing date text.
    return date.isValid() ? data::standardDateText(date) : QString();
}

}  // namespace

AbsenceDialog::AbsenceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AbsenceWindow"_s);
    setWindowTitle(u"缺勤管理"_s);
    resize(800, 600);

    auto* strip = new QHBoxLayout;
    m_month = ui::makeMonthBox(this);
    strip->addWidget(m_month);
    ui::addStripButtons<AbsenceDialog>(strip, this, {
        {u"显示该月记录", u"显示该月记录按钮", &AbsenceDialog::showMonth},
        {u"缺勤登记", u"缺勤登记按钮", &AbsenceDialog::registerAbsence},
        {u"缺勤修改", u"缺勤修改按钮", &AbsenceDialog::changeSelected},
        {u"缺勤删除", u"缺勤删除按钮", &AbsenceDialog::deleteSelected},
        {u"缺勤设置", u"缺勤设置按钮", &AbsenceDialog::openCategories},
        {u"缺勤查询", u"缺勤查询按钮", &AbsenceDialog::openQuery},
        {u"缺勤统计", u"缺勤统计按钮", &AbsenceDialog::openStatistics},
        {u"员工考勤年报", u"员工考勤年报按钮", &AbsenceDialog::openYearReport},
        {u"导出EXCEL", u"导出EXCEL按钮", &AbsenceDialog::exportClicked},
        {u"打印", u"打印按钮", &AbsenceDialog::printList},
        {u"退出", u"退出按钮", &QDialog::reject},
    });
    strip->addStretch(1);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_缺勤管理"_s);
    const ui::TreeBesideGrid frame = ui::layOutTreeBesideGrid(this, strip, m_grid);
    m_tree = frame.tree;
    m_status = frame.status;

    setUpGrid();
    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);
    // The window opens on the date box's month, as if 显示该月记录 had been pressed.
    showMonth();

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int row, int column) {
        // Header rows are ignored. Making the clicked cell current lets changeSelected find that
        // row through selectedRow, just as a button press would.
        if (row < m_grid->fixedRows())
            return;
        m_grid->setCurrentCell(row, column);
        changeSelected();
    });
}

void AbsenceDialog::setUpGrid()
{
    m_grid->setColumnCount(ColumnCount);
    m_grid->setRowCount(1);
    m_grid->setRowSelection(true);
    // The widths of 0 keep ID and 员工ID out of view, while their text stays readable for updateRow,
    // changeSelected and deleteSelected.
    ui::setupGridHeader(*m_grid,
                        {u"ID"_s, u"员工ID"_s, u"编号"_s, u"姓名"_s, u"缺勤类别"_s, u"缺勤时间"_s, u"登记时间"_s,
                         u"终止时间"_s, u"备注"_s},
                        {0, 0, 80, 80, 80, 80, 110, 110, 300});
    ui::applyGridColours(*m_grid);
    m_grid->setAllReadOnly(true);
}

QDate AbsenceDialog::month() const
{
    return m_month->date();
}

void AbsenceDialog::setMonth(const QDate& month)
{
    m_month->setDate(month);
}

QString AbsenceDialog::statusText() const
{
    return m_status->text();
}

void AbsenceDialog::showCount()
{
    // Header rows are left out of the count: a grid of 6 rows with 1 fixed row reads 当前列表共5条缺勤记录.
    m_status->setText(u"当前列表共"_s + QString::number(m_grid->rowCount() - m_grid->fixedRows()) + u"条缺勤记录"_s);
}

void AbsenceDialog::showList(const AbsenceListFilter& filter)
{
    const auto rows = loadAbsenceList(filter);
    m_grid->beginUpdate();
    // The old rows are cleared even when reading fails. A failed read therefore shows an empty
    // list with a count of 0 behind the failure message.
    m_grid->clearRows();
    if (rows)
        for (const AbsenceListRow& row : *rows)
            showRow(m_grid->addRow(), row);
    m_grid->endUpdate();
    showCount();
    if (!rows)
        Messages::failed(this, u"读取缺勤记录失败。"_s);
}

void AbsenceDialog::showMonth()
{
    showList({.startMonth = month()});
}

void AbsenceDialog::showDepartment(QTreeWidgetItem* item)
{
    const QString code = organization::readDepartmentOfItem(item);
    if (code.isEmpty())
        return;
    showList({.startMonth = month(), .departmentCode = code});
}

void AbsenceDialog::showRow(int row, const AbsenceListRow& data)
{
    m_grid->setText(row, IdColumn, QString::number(data.id));
    m_grid->setText(row, EmployeeIdColumn, QString::number(data.employeeId));
    m_grid->setText(row, NumberColumn, data.number);
    m_grid->setText(row, NameColumn, data.name);
    m_grid->setText(row, CategoryColumn, data.categoryName);
    m_grid->setText(row, AmountColumn, amountText(data.amount, data.unitName));
    m_grid->setText(row, StartColumn, shownDate(data.start));
    m_grid->setText(row, EndColumn, shownDate(data.end));
    m_grid->setText(row, NoteColumn, data.note);
}

void AbsenceDialog::appendRow(const AbsenceListRow& row)
{
    // Nothing here checks the current filter, so a registration outside the listed month still
    // appears until the list is filled again.
    const int added = m_grid->addRow();
    showRow(added, row);
    m_grid->setCurrentCell(added, NumberColumn);
    showCount();
}

void AbsenceDialog::updateRow(const AbsenceListRow& row)
{
    // Every row holding the registration's ID is rewritten. When no row holds it, for example
    // because the list shows another month, the grid stays as it was.
    for (int r = m_grid->fixedRows(); r < m_grid->rowCount(); ++r)
        if (m_grid->text(r, IdColumn).toLongLong() == row.id)
            showRow(r, row);
}

int AbsenceDialog::selectedRow() const
{
    const int row = m_grid->currentRow();
    // -1 means there is no usable selection: either no current row, or the current row is a header
    // row.
    return row >= m_grid->fixedRows() && row < m_grid->rowCount() ? row : -1;
}

void AbsenceDialog::registerAbsence()
{
    AbsenceRegistrationDialog dialog(this);
    // Each registration saved while the window stays open is appended through appendRow.
    connect(&dialog, &AbsenceRegistrationDialog::added, this, &AbsenceDialog::appendRow);
    ui::openModal(&dialog);
}

void AbsenceDialog::changeSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        Messages::information(this, u"请选择要进行修改的缺勤记录。"_s, u"提示"_s);
        return;
    }
    // What is changed is the registration as stored, not what the cells read.
    const auto registration = loadAbsenceRow(m_grid->text(row, IdColumn).toLongLong());
    // A registration deleted in the meantime, or one whose read fails, ends here with the failure
    // message and no window.
    if (!registration) {
        Messages::failed(this, u"读取缺勤记录失败。"_s);
        return;
    }
    AbsenceRegistrationDialog dialog(*registration, this);
    connect(&dialog, &AbsenceRegistrationDialog::changed, this, &AbsenceDialog::updateRow);
    ui::openModal(&dialog);
}

void AbsenceDialog::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        Messages::information(this, u"请选择要删除的缺勤记录。"_s, u"提示"_s);
        return;
    }
    const QString name = m_grid->text(row, NameColumn);
    if (!Messages::okCancel(this, u"确认真的删除"_s + name + u"的缺勤记录吗?"_s, u"删除提示"_s, Messages::Icon::Question))
        return;
    // The grid row is removed only after the store reports the deletion, so a failed delete leaves
    // the list unchanged.
    if (!deleteRegistration(m_grid->text(row, IdColumn).toLongLong())) {
        Messages::failed(this, u"删除缺勤记录失败。"_s);
        return;
    }
    m_grid->removeRow(row);
    showCount();
}

void AbsenceDialog::printList()
{
    // Seven of the nine columns are printed, leaving out the two IDs. Captions, columns and widths
    // are matched by position.
    ui::printGrid(this, *m_grid, kTitle,
                  {u"编号"_s, u"姓名"_s, u"缺勤类别"_s, u"缺勤时间"_s, u"登记时间"_s, u"终止时间"_s, u"备注"_s},
                  {NumberColumn, NameColumn, CategoryColumn, AmountColumn, StartColumn, EndColumn, NoteColumn},
                  {200, 200, 200, 200, 300, 300, 500});
}

bool AbsenceDialog::exportList()
{
    return ui::exportGridToExcel(this, *m_grid, kTitle);
}

void AbsenceDialog::exportClicked()
{
    // Wraps exportList for the strip button, which has no use for its result.
    exportList();
}

void AbsenceDialog::openCategories()
{
    AbsenceCategoriesDialog dialog(this);
    ui::openModal(&dialog);
}

void AbsenceDialog::openQuery()
{
    // The query fills this window's list and stays open for the next one.
    AbsenceQueryDialog dialog([this](const AbsenceListFilter& filter) { showList(filter); }, this);
    ui::openModal(&dialog);
}

void AbsenceDialog::openStatistics()
{
    // Statistics start from the month in the date box, not from whatever filter filled the list.
    AbsenceStatisticsDialog dialog(month(), this);
    ui::openModal(&dialog);
}

void AbsenceDialog::openYearReport()
{
    // The year report opens on the current year from data::today, whatever month the box shows.
    AbsenceYearReportDialog dialog(data::today().year(), this);
    ui::openModal(&dialog);
}

}  // namespace attendance
