/*
 * Runs the monthly attendance register window: a month box, a button strip, a department tree and
 * a grid of register rows. Reads go through load, which fetches the box's month with a filter
 * (load's default one, a department's or a query's) and fills the grid. A change of month only
 * empties the grid, so it never shows another month's rows. Actions that write (initialising,
 * adding, deleting, setting the balance, editing a cell) change the database first and then update
 * the grid, reloading it where the new state cannot be shown piecewise. The item list read at
 * opening shapes the headings and the print widths.
 */
#include "attendance/AttendanceDialog.h"

#include "attendance/AddAttendanceEmployeesDialog.h"
#include "attendance/AttendanceFormulaDialog.h"
#include "attendance/AttendanceGrid.h"
#include "attendance/OpeningReads.h"
#include "attendance/AttendanceItemsDialog.h"
#include "attendance/AttendanceMonth.h"
#include "attendance/AttendanceQueryDialog.h"
#include "attendance/AttendanceSummaryDialog.h"
#include "attendance/AttendanceYearReportDialog.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/PrintGrid.h"
#include "ui/WindowFrame.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Messages;

// Told whenever the month's rows, or their count, cannot be read.
const QString kReadFailed = u"读取考勤记录失败。"_s;

}  // namespace

AttendanceDialog::AttendanceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceWindow"_s);
    setWindowTitle(u"考勤管理"_s);
    resize(1000, 620);

    auto* strip = new QHBoxLayout;
    m_month = ui::makeMonthBox(this);
    strip->addWidget(m_month);
    ui::addStripButtons<AttendanceDialog>(strip, this, {
        {u"初始本月记录", u"初始本月记录按钮", &AttendanceDialog::initialise},
        {u"刷新", u"刷新按钮", &AttendanceDialog::refresh},
        {u"增加员工", u"增加员工按钮", &AttendanceDialog::addEmployees},
        {u"删除员工", u"删除员工按钮", &AttendanceDialog::deleteEmployee},
        {u"考勤汇总", u"考勤汇总按钮", &AttendanceDialog::summary},
        {u"员工年报", u"员工年报按钮", &AttendanceDialog::yearlyReport},
        {u"基础维护", u"基础维护按钮", &AttendanceDialog::openItems},
        {u"公式设置", u"公式设置按钮", &AttendanceDialog::openFormulas},
        {u"公休设置", u"公休设置按钮", &AttendanceDialog::setRestDays},
        {u"员工查询", u"员工查询按钮", &AttendanceDialog::query},
        {u"导出EXCEL", u"导出EXCEL按钮", &AttendanceDialog::exportRegister},
        {u"打印", u"打印按钮", &AttendanceDialog::printRegister},
        {u"退出", u"退出按钮", &QDialog::reject},
    });
    strip->addStretch(1);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_考勤管理"_s);
    // The shared frame puts the tree beside the grid under the strip and hands back the tree and
    // the status line.
    const ui::TreeBesideGrid frame = ui::layOutTreeBesideGrid(this, strip, m_grid);
    m_tree = frame.tree;
    m_status = frame.status;

    // The headings are made once: changed item names show when the window opens again.
    m_items = itemsOrTell(this);
    buildRegisterGridHeader(*m_grid, m_items);
    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);

    // The grid is emptied, not reloaded: nothing is read until the user asks, and the old month's
    // rows never stand under the new month.
    connect(m_month, &QDateEdit::dateChanged, this, [this] { emptyGrid(); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    connect(m_grid, &ui::Grid::cellChanged, this, &AttendanceDialog::cellEdited);
}

QDate AttendanceDialog::month() const
{
    return firstDayOfMonth(m_month->date());
}

void AttendanceDialog::setMonth(const QDate& month)
{
    m_month->setDate(month);
}

QString AttendanceDialog::statusText() const
{
    return m_status->text();
}

void AttendanceDialog::showCount()
{
    // Counts through registerRowCount rather than rowCount, which would include the heading row.
    m_status->setText(u"当前列表共"_s + QString::number(registerRowCount(*m_grid)) + u"人"_s);
}

void AttendanceDialog::emptyGrid()
{
    m_grid->setAllReadOnly(false);
    m_grid->clearRows();
    m_status->clear();
}

void AttendanceDialog::load(const RegisterFilter& filter)
{
    // A failed read empties the grid, so rows of an earlier filter or month never stand as the
    // answer.
    const auto rows = loadRegister(month(), filter);
    if (!rows) {
        emptyGrid();
        Messages::failed(this, kReadFailed);
        return;
    }
    fillRegisterGrid(*m_grid, *rows);
    showCount();
}

void AttendanceDialog::showDepartment(QTreeWidgetItem* item)
{
    const QString code = organization::readDepartmentOfItem(item);
    // A tree item that yields no department code changes nothing.
    if (code.isEmpty())
        return;
    load({code, {}});
}

std::optional<double> AttendanceDialog::askBalance()
{
    // Cancelling gives nullopt quietly; text that parseDayCount refuses gives nullopt after a
    // hint, so every caller simply stops on nullopt.
    const std::optional<QString> typed =
        ui::Dialogs::input(this, u"公休(结余天数)设置"_s, u"请输入该月公休(初始结余)天数"_s, u"0"_s);
    if (!typed)
        return std::nullopt;
    const std::optional<double> balance = parseDayCount(*typed);
    if (!balance)
        Messages::hint(this, u"公休天数必须全天或半天"_s);
    return balance;
}

void AttendanceDialog::initialiseMonth(bool askFirst)
{
    const QDate chosen = month();
    // Only the button asks first; offerInitialisation comes here after finding the month empty, so
    // neither the count nor the overwrite question is needed then.
    if (askFirst) {
        const auto count = monthRowCount(chosen);
        if (!count) {
            Messages::failed(this, kReadFailed);
            return;
        }
        // The initialisation deletes all of the month's rows, so existing rows need the user's
        // consent.
        if (*count > 0
            && !Messages::yesNo(this, u"该月考勤记录已存在，初始化考勤记录将删除该月现有全部考勤记录，是否继续？"_s,
                                u"重要提示"_s, Messages::Icon::Question))
            return;
    }
    // The balance is asked after the consent and before any write; cancelling it leaves the month
    // untouched.
    const std::optional<double> balance = askBalance();
    if (!balance)
        return;
    // Qualified, so the free function runs and not this member of the same name.
    const Initialisation done = attendance::initialiseMonth(chosen, *balance);
    const QString named = u"初始化【"_s + yearMonthText(chosen) + u"】份考勤记录"_s;
    switch (done.step) {
    case Initialisation::Step::Done:
        load();
        return;
    case Initialisation::Step::BeginFailed:
    case Initialisation::Step::DeleteFailed:
        Messages::failed(this, named + u"(删除原有记录)失败。"_s);
        return;
    case Initialisation::Step::InsertFailed:
        Messages::failed(this, named + u"(添加新记录)失败。"_s);
        return;
    }
}

void AttendanceDialog::initialise()
{
    initialiseMonth(true);
}

bool AttendanceDialog::offerInitialisation()
{
    // True only means the user agreed; the initialisation tells its own failures.
    if (!Messages::yesNo(this, u"该月考勤记录不存在，是否初始化该月考勤记录。"_s, u"重要提示"_s,
                         Messages::Icon::Information))
        return false;
    initialiseMonth(false);
    return true;
}

void AttendanceDialog::refresh()
{
    const auto count = monthRowCount(month());
    if (!count) {
        Messages::failed(this, kReadFailed);
        return;
    }
    // An empty month empties the grid and offers initialisation instead of showing nothing.
    if (*count == 0) {
        emptyGrid();
        offerInitialisation();
        return;
    }
    load();
}

void AttendanceDialog::addEmployees()
{
    const auto count = monthRowCount(month());
    if (!count) {
        Messages::failed(this, kReadFailed);
        return;
    }
    // Adding needs a month that has rows, since the added employees take the balance of the
    // month's first row; an empty month is offered initialisation instead.
    if (*count == 0) {
        offerInitialisation();
        return;
    }
    AddAttendanceEmployeesDialog dialog(month(), this);
    if (ui::openModal(&dialog) != QDialog::Accepted)
        return;
    // A grid emptied by a change of month shows the month's rows whole, and so does one whose new
    // rows could not be read back.
    if (m_grid->rowCount() < 2 || !dialog.addedRows()) {
        load();
        return;
    }
    // Otherwise the added rows are put among those already shown, without a reload.
    insertRegisterRows(*m_grid, *dialog.addedRows());
    showCount();
}

void AttendanceDialog::deleteEmployee()
{
    const int row = m_grid->currentRow();
    // A current row that isRegisterRow refuses gets a hint instead.
    if (!isRegisterRow(*m_grid, row)) {
        Messages::hint(this, u"请选择要删除的员工。"_s);
        return;
    }
    const QString name = m_grid->text(row, NameColumn);
    const QString which = name + yearMonthText(month()) + u"的考勤记录"_s;
    if (!Messages::yesNo(this, u"确认真的删除"_s + which + u"吗？"_s, u"重要提示"_s, Messages::Icon::Question))
        return;
    if (!deleteRow(m_grid->text(row, IdColumn).toLongLong())) {
        Messages::failed(this, u"删除"_s + which + u"失败。"_s);
        return;
    }
    // The grid changes only after the database row is gone; totals and count follow the removal.
    m_grid->removeRow(row);
    updateRegisterTotals(*m_grid);
    showCount();
    Messages::succeeded(this, u"删除"_s + which + u"成功。"_s);
}

void AttendanceDialog::summary()
{
    AttendanceSummaryDialog dialog(month(), this);
    ui::openModal(&dialog);
}

void AttendanceDialog::yearlyReport()
{
    AttendanceYearReportDialog dialog(month(), this);
    ui::openModal(&dialog);
}

void AttendanceDialog::openItems()
{
    AttendanceItemsDialog dialog(this);
    ui::openModal(&dialog);
}

void AttendanceDialog::openFormulas()
{
    AttendanceFormulaDialog dialog(this);
    ui::openModal(&dialog);
}

void AttendanceDialog::setRestDays()
{
    // The balance goes to the box's month, and the grid is then reloaded with load's default
    // filter to show it.
    const std::optional<double> balance = askBalance();
    if (!balance)
        return;
    if (!setInitialBalance(month(), *balance)) {
        Messages::failed(this, u"更新公休（初始结余）天数失败。"_s);
        return;
    }
    load();
}

void AttendanceDialog::query()
{
    AttendanceQueryDialog dialog(this);
    if (ui::openModal(&dialog) == QDialog::Accepted)
        load(dialog.filter());
}

void AttendanceDialog::exportRegister()
{
    exportGrid();
}

bool AttendanceDialog::exportGrid()
{
    return ui::exportGridToExcel(this, *m_grid, u"员工考勤"_s);
}

void AttendanceDialog::printRegister()
{
    // Prints columns 0 to kRegisterColumns − 1 in order, with widths from the item list read at
    // opening.
    QList<int> columns;
    for (int col = 0; col < kRegisterColumns; ++col)
        columns << col;
    ui::printGrid(this, *m_grid, u"职工考勤信息列表"_s, {}, columns, registerPrintWidths(m_items));
}

void AttendanceDialog::cellEdited(int row, int column)
{
    // Columns up to itemGridColumn(1), the balance column, and rows that are not register rows are
    // not stored from here.
    if (column <= itemGridColumn(1) || column == BalanceColumn || !isRegisterRow(*m_grid, row))
        return;
    // A refused count becomes 0, and the row is stored with it, so the grid shows what is stored.
    if (!parseDayCount(m_grid->text(row, column))) {
        Messages::hint(this, u"天数必须是全天或半天"_s);
        m_grid->setNumber(row, column, 0, 1);
    }
    // The whole row, corrected cell included, is read back from the grid and stored as one.
    RegisterRow edited = registerRowOf(*m_grid, row);
    if (storeRowEdit(month(), edited).step == RowEdit::Step::Stored) {
        showRegisterRow(*m_grid, row, edited);
    } else {
        Messages::failed(this, u"更新考勤记录失败。"_s);
        // The grid goes back to what the database holds.
        if (const auto stored = loadRow(edited.id))
            showRegisterRow(*m_grid, row, *stored);
    }
    // Totals follow the grid, which keeps the typed values when both the store and the read-back
    // failed.
    updateRegisterTotals(*m_grid);
}

}  // namespace attendance
