/*
 * Runs the 工资录入 window: a button strip, the department tree beside the grid, a status line and a
 * floating calculation panel. Rows arrive through load, which fills the grid, opens only the
 * editable slot columns of employee rows and updates the count. Each edit of an employee row's
 * slot cell is written to the database at once, then the cell shows the stored value and the
 * column total is summed again. m_changed records successful writes, and leaving through 退出, the
 * close box or Escape with it set runs calculate first. done closes the view options and logs
 * once.
 */
#include "organization/DepartmentTree.h"
#include "payroll/SalaryEntryDialog.h"

#include "data/DataHelpers.h"
#include "organization/Departments.h"
#include "payroll/PayrollRun.h"
#include "payroll/SalaryCardDialog.h"
#include "payroll/SalaryEntry.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalaryGridViewOptions.h"
#include "payroll/SalarySearch.h"
#include "payroll/SalarySlots.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/WindowFrame.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace payroll {
namespace {

using ui::Grid;
using ui::Messages;

// Shown both in the panel label and by the long-work guard.
const QString kCalculating = u"正在进行工资计算……"_s;

}  // namespace

SalaryEntryDialog::SalaryEntryDialog(const QDate& month, QWidget* parent) : QDialog(parent), m_month(month)
{
    setObjectName(u"SalaryEntryWindow"_s);
    setWindowTitle(u"工资录入"_s);
    resize(900, 600);

    auto* strip = new QHBoxLayout;
    auto* options = ui::makeButton(this, u"表格视图设置"_s, u"表格视图设置按钮"_s);
    m_fields = new QComboBox(this);
    m_fields->setObjectName(u"条件组合框"_s);
    m_values = new QComboBox(this);
    m_values->setObjectName(u"值组合框"_s);
    m_values->setInsertPolicy(QComboBox::NoInsert);
    m_values->setMinimumContentsLength(12);
    auto* find = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    auto* card = ui::makeButton(this, u"卡片式输入"_s, u"卡片式输入按钮"_s);
    auto* calculateButton = ui::makeButton(this, u"工资计算"_s, u"工资计算按钮"_s);
    auto* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);
    strip->addWidget(options);
    strip->addWidget(new QLabel(u"查询"_s, this));
    for (QWidget* w : std::initializer_list<QWidget*>{m_fields, m_values, find, card, calculateButton, exit})
        strip->addWidget(w);
    strip->addStretch(1);

    m_grid = new Grid(this);
    m_grid->setObjectName(u"工资录入网格"_s);
    const ui::TreeBesideGrid frame = ui::layOutTreeBesideGrid(this, strip, m_grid);
    m_tree = frame.tree;
    m_status = frame.status;

    // Over the grid while the month is calculated; not part of the layout.
    m_panel = new QFrame(this);
    m_panel->setObjectName(u"计算面板"_s);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_panelLabel = new QLabel(kCalculating, m_panel);
    m_panelLabel->setAlignment(Qt::AlignCenter);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_panelLabel);
    m_panel->resize(260, 60);
    m_panel->hide();

    // The grid gets its columns and headings before any rows are loaded.
    buildSalaryGridHeader(*m_grid);
    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);
    setUpSearchBoxes(m_fields, m_values);
    // m_rows is still 0 here, so the status reads 0 people until a department or search is chosen.
    showCount();

    // The options window goes as soon as the grid takes the focus.
    for (QWidget* view : {static_cast<QWidget*>(m_grid->view()), static_cast<QWidget*>(m_grid->frozenView()),
                          static_cast<QWidget*>(m_grid->headerView()), static_cast<QWidget*>(m_grid->cornerView())})
        view->installEventFilter(this);

    connect(options, &QPushButton::clicked, this, &SalaryEntryDialog::showViewOptions);
    connect(find, &QPushButton::clicked, this, &SalaryEntryDialog::search);
    connect(card, &QPushButton::clicked, this, &SalaryEntryDialog::openCard);
    connect(calculateButton, &QPushButton::clicked, this, &SalaryEntryDialog::calculate);
    connect(exit, &QPushButton::clicked, this, &SalaryEntryDialog::leave);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    connect(m_grid, &Grid::cellChanged, this, &SalaryEntryDialog::cellEdited);
}

SalaryEntryDialog::~SalaryEntryDialog() = default;

void SalaryEntryDialog::showDepartment(QTreeWidgetItem* item)
{
    const QString code = organization::readDepartmentOfItem(item);
    // An item without a department code leaves the grid as it is.
    if (code.isEmpty())
        return;
    // The root stands for every department; its code is no prefix of theirs.
    SalaryFilter filter;
    if (code != QStringView(organization::kRootDepartmentCode))
        filter.departmentCode = code;
    load(filter);
}

void SalaryEntryDialog::search()
{
    const QString value = m_values->currentText();
    if (value.isEmpty()) {
        // An empty value only gives a hint; the grid keeps its rows.
        Messages::hint(this, QString::fromUtf16(kSearchValueMissing));
        return;
    }
    load(searchFilter(fieldOf(m_fields), value));
}

void SalaryEntryDialog::load(const SalaryFilter& filter)
{
    // The loader's -1 for unreadable rows is clamped to 0, so isEmployeeRow, updateTotal and
    // openCard treat the grid as empty.
    m_rows = std::max(0, loadMonthlySalaryGrid(*m_grid, m_month, filter));
    openEditableColumns();
    showCount();
}

void SalaryEntryDialog::openEditableColumns()
{
    // Items may have changed since the last load.
    m_editableSlots = editableSlots().value_or(QList<int>{});
    // With no rows the grid stays wholly read-only, as the loader leaves it.
    if (m_rows == 0)
        return;
    m_grid->beginUpdate();
    // Cell marks only: the whole-grid mark would override them.
    m_grid->setAllReadOnly(false);
    const int first = kSalaryHeaderRows;
    const int last = first + m_rows - 1;
    // Every cell from the first employee row down, totals row included, is closed, then only the
    // editable slot columns of the employee rows reopen. With 3 employees, rows 2 … 4 open and the
    // totals row 5 stays closed.
    m_grid->setRangeReadOnly(first, 0, m_grid->rowCount() - 1, kSalaryGridColumns - 1, true);
    for (int slot : m_editableSlots)
        m_grid->setRangeReadOnly(first, slotColumn(slot), last, slotColumn(slot), false);
    m_grid->endUpdate();
}

bool SalaryEntryDialog::isEmployeeRow(int row) const
{
    // Rows 2 … 1 + m_rows; the totals row at 2 + m_rows is excluded.
    return row >= kSalaryHeaderRows && row < kSalaryHeaderRows + m_rows;
}

void SalaryEntryDialog::cellEdited(int row, int col)
{
    const int slot = col - slotColumn(0);
    // Heading rows, the totals row and any column whose offset from slotColumn(0) is not 1 …
    // kSlotCount are ignored.
    if (!isEmployeeRow(row) || slot < 1 || slot > kSlotCount)
        return;
    // Column 0 supplies the row's 员工工资.ID; the cell's text as typed is what gets written.
    const SalaryCellResult result = writeSalaryCell({m_grid->text(row, 0).toLongLong(), m_month, slot, m_grid->text(row, col)});
    // On failure m_changed is left as it was, but the cell is still refreshed so it shows the
    // value kept in the table.
    if (!result.ok())
        Messages::failed(this, salaryUpdateFailedText());
    else
        m_changed = true;
    showStored(row, col);
}

void SalaryEntryDialog::showStored(int row, int col)
{
    const int slot = col - slotColumn(0);
    const StoredSlot stored = readSalarySlot(m_grid->text(row, 0).toLongLong(), slot);
    // If the row cannot be read, the cell keeps what was typed and the total is not redone.
    if (!stored.read)
        return;
    // Cell by cell: this runs while the cell's editor hands its text over.
    if (isTextSlot(slot))
        m_grid->setText(row, col, stored.text);
    else if (stored.amount)
        m_grid->setNumber(row, col, *stored.amount, 2);
    else
        m_grid->setText(row, col, {});
    updateTotal(col);
}

void SalaryEntryDialog::updateTotal(int col)
{
    // A text slot has no total, and with no employee rows there is no totals row to write.
    if (isTextSlot(col - slotColumn(0)) || m_rows == 0)
        return;
    double sum = 0;
    for (int row = kSalaryHeaderRows; row < kSalaryHeaderRows + m_rows; ++row)
        sum += m_grid->number(row, col);
    // The totals row is the one right after the last employee row; the sum is rounded to cents.
    m_grid->setNumber(kSalaryHeaderRows + m_rows, col, roundToCents(sum), 2);
    // Only this column is widened, if its new total needs it.
    fitAmountColumns(*m_grid, col);
}

void SalaryEntryDialog::showCount()
{
    m_status->setText(QString::number(m_month.year()) + u"年"_s + QString::number(m_month.month())
                      + u"月工资    当前列表共"_s + QString::number(m_rows) + u"人"_s);
}

void SalaryEntryDialog::openCard()
{
    const int row = m_grid->currentRow();
    if (!isEmployeeRow(row)) {
        Messages::hint(this, u"请选择要录入工资的员工。"_s);
        return;
    }
    // The card works on this same grid and row range; openModal keeps this window waiting until it
    // closes.
    SalaryCardDialog card(m_grid, m_month, row, m_rows, this);
    // What the card stores counts as typed here: leaving recalculates it.
    connect(&card, &SalaryCardDialog::valueWritten, this, [this](int, int col) {
        m_changed = true;
        updateTotal(col);
    });
    ui::openModal(&card);
}

bool SalaryEntryDialog::calculate()
{
    Calculation calculation;
    // Centres the panel in the window before the calculation blocks.
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
    m_panel->show();
    m_panel->raise();
    {
        // The guard's scope ends before the panel is hidden.
        ui::LongWork work(this, kCalculating, m_panelLabel);
        calculation = calculatePayroll(m_month);
    }
    m_panel->hide();
    // On failure the window stays open and m_changed stays true, so leaving again retries the
    // calculation.
    if (!calculation.ok()) {
        Messages::failed(this, calculationFailedText());
        return false;
    }
    m_changed = false;
    // The window is hidden before the success message, which goes to the parent; payrollCalculated
    // is sent before done closes the window with Accepted.
    hide();
    Messages::succeeded(parentWidget(), u"工资计算成功。"_s);
    Q_EMIT payrollCalculated();
    done(QDialog::Accepted);
    return true;
}

void SalaryEntryDialog::leave()
{
    // A failed calculation returns without done, so 退出 then leaves the window open.
    if (m_changed)
        calculate();
    else
        done(QDialog::Rejected);
}

void SalaryEntryDialog::reject()
{
    // The close box and Escape always close: the entries are stored, and a formula that fails can
    // only be mended in 工资基础维护, behind this window. 退出 and 工资计算 keep the window open.
    if (!m_changed || !calculate())
        done(QDialog::Rejected);
}

void SalaryEntryDialog::done(int result)
{
    // m_closed makes closing the options and logging happen once, even if done runs again.
    if (!m_closed) {
        m_closed = true;
        // The QPointer is null once the options window has been closed and deleted.
        if (m_options)
            m_options->close();
        data::logAction(u"完成工资录入退出！"_s);
    }
    QDialog::done(result);
}

void SalaryEntryDialog::showViewOptions()
{
    // One options window is reused while it lives; WA_DeleteOnClose deletes it on close, and the
    // next click builds a new one that reads the column widths afresh.
    if (!m_options) {
        m_options = new SalaryGridViewOptions(m_grid, this);
        m_options->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Placed just above the tree's top-left corner, in screen coordinates.
    m_options->move(m_tree->mapToGlobal(QPoint(4, -6)));
    m_options->show();
    m_options->raise();
}

bool SalaryEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering any of the grid's four views closes the options; the event is still passed
    // on.
    if (event->type() == QEvent::FocusIn && m_options)
        m_options->close();
    return QDialog::eventFilter(watched, event);
}

}  // namespace payroll
