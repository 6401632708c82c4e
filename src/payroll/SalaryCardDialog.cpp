/*
 * Shows one employee row of an entry grid owned by the caller as two lists, earnings (slots 1 …
 * kLastEarningSlot) and deductions (the slots after them). Each list holds only the slots whose
 * entry column is visible and writable on that row. fill records in m_earningSlots or
 * m_deductionSlots which slot each list row stands for, and valueEdited uses that to write a typed
 * value through writeSalaryCell at once. It then copies the stored value back into the entry grid
 * and emits valueWritten. previous and next walk the employee rows between m_firstRow and
 * m_lastRow.
 */
#include "payroll/SalaryCardDialog.h"

#include "payroll/SalaryEntry.h"
#include "payroll/SalaryGrid.h"
#include "payroll/SalarySlots.h"
#include "ui/Buttons.h"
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

Grid* makeList(QWidget* parent, const QString& heading, const QString& objectName)
{
    auto* list = new Grid(parent);
    list->setObjectName(objectName);
    list->setColumnCount(2);
    list->setFixedRows(1);
    list->setRowCount(1);
    list->setText(0, 0, heading);
    list->mergeCells(0, 0, 1, 2);
    list->setCellForeground(0, 0, Qt::blue);
    list->setCellAlignment(0, 0, Qt::AlignCenter);
    list->setColumnWidth(0, 110);
    list->setColumnWidth(1, 100);
    // The value column shows numbers with 2 decimals. fill switches the text slot's cell to plain
    // text.
    list->setColumnType(1, Grid::CellType::Number, 2);
    return list;
}

}  // namespace

SalaryCardDialog::SalaryCardDialog(Grid* entry, const QDate& month, int row, int employeeRows, QWidget* parent)
    : QDialog(parent),
      m_entry(entry),
      m_month(month),
      m_firstRow(kSalaryHeaderRows),
      m_lastRow(kSalaryHeaderRows + employeeRows - 1)
{
    setObjectName(u"SalaryCardWindow"_s);
    setWindowTitle(u"卡片式录入"_s);
    resize(500, 460);

    m_number = new QLabel(this);
    m_number->setObjectName(u"编号标签"_s);
    m_name = new QLabel(this);
    m_name->setObjectName(u"姓名标签"_s);
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_number);
    labels->addSpacing(40);
    labels->addWidget(m_name);
    labels->addStretch(1);

    m_earnings = makeList(this, u"应发款项"_s, u"应发网格"_s);
    m_deductions = makeList(this, u"应扣款项"_s, u"应扣网格"_s);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_earnings);
    lists->addWidget(m_deductions);

    m_previous = ui::makeButton(this, u"上一条"_s, u"上一条按钮"_s);
    m_next = ui::makeButton(this, u"下一条"_s, u"下一条按钮"_s);
    auto* exit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addLayout(lists, 1);
    layout->addLayout(ui::buttonRow({m_previous, m_next, exit}));

    connect(m_previous, &QPushButton::clicked, this, &SalaryCardDialog::previous);
    connect(m_next, &QPushButton::clicked, this, &SalaryCardDialog::next);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_earnings, &Grid::cellChanged, this,
            [this](int listRow, int) { valueEdited(m_earnings, m_earningSlots, listRow); });
    connect(m_deductions, &Grid::cellChanged, this,
            [this](int listRow, int) { valueEdited(m_deductions, m_deductionSlots, listRow); });

    showRow(row);
}

void SalaryCardDialog::previous()
{
    if (m_row > m_firstRow)
        showRow(m_row - 1);
}

void SalaryCardDialog::next()
{
    if (m_row < m_lastRow)
        showRow(m_row + 1);
}

void SalaryCardDialog::showRow(int row)
{
    // m_row has to be set first; fill and showEntryValue read it.
    m_row = row;
    // The entry grid's cursor follows the card, in the column it was in.
    const int column = std::max(0, m_entry->currentColumn());
    if (m_entry->currentRow() != row)
        m_entry->setCurrentCell(row, column);
    // Columns 1 and 2 of the entry grid are read as 编号 and 姓名.
    m_number->setText(u"编号："_s + m_entry->text(row, 1));
    m_name->setText(u"姓名："_s + m_entry->text(row, 2));
    fill(m_earnings, m_earningSlots, 1, kLastEarningSlot);
    fill(m_deductions, m_deductionSlots, kLastEarningSlot + 1, kSlotCount);
    m_previous->setEnabled(row > m_firstRow);
    m_next->setEnabled(row < m_lastRow);
}

void SalaryCardDialog::fill(Grid* list, QList<int>& slots, int firstSlot, int lastSlot)
{
    // slots is rebuilt in the same order as the list rows, so list row i + 1 stands for slots[i].
    slots.clear();
    list->beginUpdate();
    list->setAllReadOnly(false);
    list->clearRows();
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const int col = slotColumn(slot);
        // A hidden column (width 0 or less) or a read-only cell on this row gets no list row.
        if (m_entry->columnWidth(col) <= 0 || m_entry->isReadOnly(m_row, col))
            continue;
        const int listRow = list->addRow();
        slots << slot;
        // The label is the text in that column of row 1 of the entry grid.
        list->setText(listRow, 0, m_entry->text(1, col));
        if (isTextSlot(slot))
            list->setCellType(listRow, 1, Grid::CellType::Text);
        showEntryValue(list, listRow, slot);
    }
    // Only the values take typing.
    if (list->rowCount() > 1)
        list->setRangeReadOnly(1, 0, list->rowCount() - 1, 0, true);
    list->endUpdate();
}

void SalaryCardDialog::showEntryValue(Grid* list, int listRow, int slot)
{
    const QString text = m_entry->text(m_row, slotColumn(slot));
    // An empty numeric cell stays empty, not 0.00.
    if (isTextSlot(slot) || text.isEmpty())
        list->setText(listRow, 1, text);
    else
        list->setNumber(listRow, 1, m_entry->number(m_row, slotColumn(slot)), 2);
}

void SalaryCardDialog::valueEdited(Grid* list, const QList<int>& slots, int listRow)
{
    // The heading row, or any row without a recorded slot, is ignored.
    const int index = listRow - list->fixedRows();
    if (index < 0 || index >= slots.size())
        return;
    const int slot = slots[index];
    const int col = slotColumn(slot);
    const SalaryCellResult result =
        writeSalaryCell({m_entry->text(m_row, 0).toLongLong(), m_month, slot, list->text(listRow, 1)});
    // The entry grid shows what is stored now, whether the write worked or not.
    if (result.stored.read) {
        // When the stored value could be read, the entry grid takes it. A stored amount that is
        // absent clears the cell.
        if (isTextSlot(slot))
            m_entry->setText(m_row, col, result.stored.text);
        else if (result.stored.amount)
            m_entry->setNumber(m_row, col, *result.stored.amount, 2);
        else
            m_entry->setText(m_row, col, {});
    }
    // The list is redrawn from the entry grid, so it shows the stored value, not the typed one. If
    // nothing could be read, it shows the cell's earlier value.
    showEntryValue(list, listRow, slot);
    if (!result.ok()) {
        ui::Messages::failed(this, salaryUpdateFailedText());
        return;
    }
    // Emitted only after a successful write, with the entry grid's row and column.
    Q_EMIT valueWritten(m_row, col);
}

}  // namespace payroll
