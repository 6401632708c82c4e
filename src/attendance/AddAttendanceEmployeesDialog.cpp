/*
 * Lists the active employees matching a search, each with a tick box, and adds the ticked ones to
 * the month's register. A search rebuilds the grid from activeEmployees, leaving only the tick
 * column editable. Each new tick is checked at once with hasMonthRow and undone when the employee
 * already has a row for the month or the check fails. Confirming hands every ticked ID to
 * addEmployees and closes on success, keeping the added rows for the caller. Row 0 is the heading
 * row, so every loop and check starts at row 1.
 */
#include "attendance/AddAttendanceEmployeesDialog.h"

#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Grid;
using ui::Messages;

enum Column { IdColumn, TickColumn, NumberColumn, NameColumn, ColumnCount };

// Told both for a failed month check while ticking and for every failed addition.
const QString kAddFailed = u"添加考勤员工失败。"_s;

}  // namespace

AddAttendanceEmployeesDialog::AddAttendanceEmployeesDialog(const QDate& month, QWidget* parent)
    : QDialog(parent), m_month(month)
{
    setObjectName(u"AddAttendanceEmployeesWindow"_s);
    setWindowTitle(u"增加考勤员工"_s);
    resize(320, 460);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"首拼或姓名查询"_s, this));
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"查询编辑框"_s);
    auto* searchButton = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(searchButton);
    layout->addLayout(searchRow);

    m_grid = new Grid(this);
    m_grid->setObjectName(u"高级表格_员工选择"_s);
    m_grid->setColumnCount(ColumnCount);
    // Row 0 holds the headings; candidate rows are added after it.
    m_grid->setRowCount(1);
    m_grid->setRowSelection(false);
    ui::setupGridHeader(*m_grid, {u"ID"_s, u"选择"_s, u"编号"_s, u"名称"_s}, {50, 50, 60, 60});
    m_grid->setColumnType(TickColumn, Grid::CellType::CheckBox);
    layout->addWidget(m_grid, 1);

    auto* ok = ui::makeButton(this, u"确认(&Y)"_s, u"确认按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    connect(searchButton, &QPushButton::clicked, this, &AddAttendanceEmployeesDialog::search);
    ui::onEnter(m_search, [this] { search(); });
    connect(ok, &QPushButton::clicked, this, &AddAttendanceEmployeesDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::cellChanged, this, &AddAttendanceEmployeesDialog::cellEdited);
    // The window opens with the candidates of an empty search.
    showCandidates({});
}

void AddAttendanceEmployeesDialog::showCandidates(const QString& search)
{
    const auto read = activeEmployees(search);
    // A failed read is told and leaves the grid with its headings only.
    if (!read)
        Messages::failed(this, u"读取员工列表失败。"_s);
    const QList<Candidate> candidates = read.value_or(QList<Candidate>{});
    m_grid->beginUpdate();
    // Cells are made writable before clearing and rebuilding, and the new rows' ID, number and
    // name cells are locked again afterwards. Any ticks made before a search are dropped with the
    // old rows.
    m_grid->setAllReadOnly(false);
    m_grid->clearRows();
    for (const Candidate& c : candidates) {
        const int row = m_grid->addRow();
        m_grid->setText(row, IdColumn, QString::number(c.id));
        m_grid->setChecked(row, TickColumn, false);
        m_grid->setText(row, NumberColumn, c.number);
        m_grid->setText(row, NameColumn, c.name);
    }
    // Only the box is the user's.
    const int last = m_grid->rowCount() - 1;
    // With no candidates only the heading row is left (last is 0), and nothing is locked.
    if (last >= 1) {
        m_grid->setRangeReadOnly(1, IdColumn, last, IdColumn, true);
        m_grid->setRangeReadOnly(1, NumberColumn, last, NameColumn, true);
    }
    m_grid->endUpdate();
}

void AddAttendanceEmployeesDialog::search()
{
    showCandidates(m_search->text());
}

void AddAttendanceEmployeesDialog::cellEdited(int row, int column)
{
    // Only a box just ticked on a candidate row is checked; any untick, including the one at the
    // end, returns here.
    if (column != TickColumn || row < 1 || !m_grid->isChecked(row, TickColumn))
        return;
    const std::optional<bool> there = hasMonthRow(m_month, m_grid->text(row, IdColumn).toLongLong());
    // false (no row for the month) keeps the tick; true, or a read that failed (nullopt), removes
    // it after telling why.
    if (there && !*there)
        return;
    if (there)
        Messages::hint(this, m_grid->text(row, NameColumn) + u"该月考勤记录已经存在,不能再添加。"_s);
    else
        Messages::failed(this, kAddFailed);
    m_grid->setChecked(row, TickColumn, false);
}

void AddAttendanceEmployeesDialog::confirm()
{
    QList<qint64> ticked;
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        if (m_grid->isChecked(row, TickColumn))
            ticked << m_grid->text(row, IdColumn).toLongLong();
    }
    // On a failure the window stays open with its ticks, so the user can confirm again.
    const Addition added = addEmployees(m_month, ticked);
    switch (added.step) {
    case Addition::Step::Added:
    case Addition::Step::ReadFailed:
        // The rows are in the register either way; unread, they are the register window's to fetch.
        m_added = added.step == Addition::Step::Added ? std::optional(added.rows) : std::nullopt;
        Messages::succeeded(this, u"添加考勤员工成功。"_s);
        accept();
        return;
    case Addition::Step::NobodyTicked:
    case Addition::Step::BalanceFailed:
    case Addition::Step::InsertFailed:
        Messages::failed(this, kAddFailed);
        return;
    }
}

}  // namespace attendance
