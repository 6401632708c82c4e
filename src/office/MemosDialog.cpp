/*
 * Shows the memos of a date range in a grid and edits them through a form below it. Row 0 of the
 * grid is never a data row, so data rows start at 1 and m_row 0 means nothing is chosen. Choosing
 * a row copies its memo from m_memos into the form and switches the buttons from adding to
 * changing, deleting and cancelling. Each action calls the matching function of Memos.cpp, then
 * updates the grid row and m_memos in place rather than rereading the range. Grid signals are
 * blocked while rows are rebuilt or removed.
 */
#include "office/MemosDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

using ui::Messages;

// The order of the grid's columns; ColumnCount is the number of columns and must stay last.
enum Column { IdColumn, TypeColumn, DateColumn, TitleColumn, ContentColumn, DoneColumn, ColumnCount };

}  // namespace

MemosDialog::MemosDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"MemosWindow"_s);
    setWindowTitle(u"备忘录"_s);
    resize(640, 480);

    const DateRange month = monthToDate();
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(u"日期范围"_s, this));
    // The range boxes start at the month to date, matching the list the dialog opens with.
    m_from = ui::makeDateBox(this, u"起始日期框"_s, month.from);
    m_to = ui::makeDateBox(this, u"终止日期框"_s, month.to);
    auto* query = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    auto* thisMonth = ui::makeButton(this, u"查询当月"_s, u"查询当月按钮"_s);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(u"至"_s, this));
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(query);
    rangeRow->addStretch(1);
    rangeRow->addWidget(thisMonth);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_备忘录"_s);
    m_grid->setRowSelection(true);

    m_type = new QComboBox(this);
    m_type->setObjectName(u"备忘类型组合框"_s);
    // Editable, so that a type stored by another hand shows as it is.
    m_type->setEditable(true);
    m_type->setInsertPolicy(QComboBox::NoInsert);
    m_type->addItems(memoTypes());
    m_date = ui::makeDateBox(this, u"备忘日期框"_s);
    m_title = new QLineEdit(this);
    m_title->setObjectName(u"备忘标题编辑框"_s);
    m_title->setMaxLength(255);
    m_done = new QCheckBox(u"已执行"_s, this);
    m_done->setObjectName(u"已执行复选框"_s);
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(u"详细内容编辑框"_s);
    m_content->setTabChangesFocus(true);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"备忘类型"_s, this), 0, 0);
    form->addWidget(m_type, 0, 1);
    form->addWidget(new QLabel(u"备忘日期"_s, this), 0, 2);
    form->addWidget(m_date, 0, 3);
    form->addWidget(m_done, 0, 4);
    form->addWidget(new QLabel(u"备忘标题"_s, this), 1, 0);
    form->addWidget(m_title, 1, 1, 1, 4);
    form->addWidget(new QLabel(u"详细内容"_s, this), 2, 0, Qt::AlignTop);
    form->addWidget(m_content, 2, 1, 1, 4);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    m_content->setFixedHeight(80);

    m_add = ui::makeButton(this, u"添加(&A)"_s, u"添加按钮"_s);
    m_change = ui::makeButton(this, u"修改(&U)"_s, u"修改按钮"_s);
    m_delete = ui::makeButton(this, u"删除(&D)"_s, u"删除按钮"_s);
    m_cancel = ui::makeButton(this, u"取消(&Q)"_s, u"取消按钮"_s);
    auto* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rangeRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({m_add, m_change, m_delete, m_cancel, exit}));

    connect(query, &QPushButton::clicked, this, &MemosDialog::showChosenRange);
    connect(thisMonth, &QPushButton::clicked, this, &MemosDialog::showMonthToDate);
    connect(m_add, &QPushButton::clicked, this, &MemosDialog::addMemo);
    connect(m_change, &QPushButton::clicked, this, &MemosDialog::changeMemo);
    connect(m_delete, &QPushButton::clicked, this, &MemosDialog::deleteMemo);
    connect(m_cancel, &QPushButton::clicked, this, &MemosDialog::cancel);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the row that is current already chooses it again (after 取消, say).
    connect(m_grid, &ui::Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    // Moving the current cell, by keyboard or by code, also chooses the row; only the row matters,
    // the column is ignored.
    connect(m_grid, &ui::Grid::currentCellChanged, this, [this](int row, int) { rowChosen(row); });

    showMonthToDate();
    addState();
}

void MemosDialog::showMonthToDate()
{
    showRange(monthToDate());
}

void MemosDialog::showChosenRange()
{
    showRange({m_from->date(), m_to->date()});
}

void MemosDialog::showRange(const DateRange& range)
{
    {
        // Blocked so that clearing and refilling the grid does not emit currentCellChanged and run
        // rowChosen on rows whose memo is not yet in m_memos.
        const QSignalBlocker block(m_grid);
        m_grid->setColumnCount(ColumnCount);
        m_grid->setColumnType(DoneColumn, ui::Grid::CellType::CheckBox);
        m_grid->clearRows();
        // m_memos is rebuilt together with the grid, so it holds only the memos listed.
        m_memos.clear();
        // An unreadable list shows empty.
        for (const Memo& memo : readMemos(range).value_or(QList<Memo>{}))
            showRow(m_grid->addRow(), memo);
        // ID and content get width 0, yet their text stays in each row for rowChosen and edited to
        // read back.
        ui::setupGridHeader(*m_grid, {u"ID"_s, u"备忘录类型"_s, u"备忘录日期"_s, u"备忘标题"_s, u"备忘内容"_s, u"执行情况"_s},
                            {0, 100, 100, 300, 0, 100});
    }
    // The chosen row may be gone.
    addState();
}

void MemosDialog::showRow(int row, const Memo& memo)
{
    // insert replaces an entry with the same ID, so showRow serves a new row as well as a changed
    // one.
    m_memos.insert(memo.id, memo);
    m_grid->setText(row, IdColumn, QString::number(memo.id));
    m_grid->setText(row, TypeColumn, memo.type);
    // An invalid date shows as an empty cell.
    m_grid->setText(row, DateColumn, memo.date.isValid() ? data::standardDateText(memo.date) : QString());
    m_grid->setText(row, TitleColumn, memo.title);
    m_grid->setText(row, ContentColumn, memo.content);
    m_grid->setChecked(row, DoneColumn, memo.done);
}

Memo MemosDialog::edited() const
{
    // The ID comes from the ID cell of the chosen row; in add state it is 0, which addMemo does
    // not use.
    const qint64 id = m_row ? m_grid->text(m_row, IdColumn).toLongLong() : 0;
    return {id, m_type->currentText(), m_date->date(), m_title->text(), m_done->isChecked(), m_content->toPlainText()};
}

void MemosDialog::clearFields()
{
    // Type and date stay as they are, so several memos of one type and day can be entered one
    // after another.
    m_title->clear();
    m_content->clear();
    m_done->setChecked(false);
}

void MemosDialog::addState()
{
    // Unlike clearFields, this leaves the done box as it is.
    m_row = 0;
    m_title->clear();
    m_content->clear();
    m_add->setEnabled(true);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
}

void MemosDialog::rowChosen(int row)
{
    // Row 0, the -1 of a grid with no current cell, and rows past the end are ignored.
    if (row < 1 || row >= m_grid->rowCount())
        return;
    const auto memo = m_memos.constFind(m_grid->text(row, IdColumn).toLongLong());
    if (memo == m_memos.cend())
        return;
    m_row = row;
    // findText gives -1 for a type not in the list, which clears the selection; setEditText then
    // shows the stored text anyway.
    m_type->setCurrentIndex(m_type->findText(memo->type));
    m_type->setEditText(memo->type);
    m_date->setDate(memo->date);
    m_title->setText(memo->title);
    m_content->setPlainText(memo->content);
    m_done->setChecked(memo->done);
    m_add->setEnabled(false);
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
}

void MemosDialog::addMemo()
{
    // Guards a direct call from adding while a memo is chosen and the form shows that memo.
    if (m_row != 0)
        return;
    Memo memo = edited();
    const MemoAddition added = officedesk::addMemo(memo);
    switch (added.step) {
    case MemoAddition::Step::Added:
        break;
    case MemoAddition::Step::Incomplete:
        Messages::hint(this, u"备忘录类型和标题均不能为空。"_s);
        return;
    case MemoAddition::Step::InsertFailed:
        Messages::failed(this, u"添加备忘录失败。"_s);
        return;
    }
    // The new ID goes into the row's ID cell and into the m_memos key, so the new row can be
    // chosen and changed without rereading the list.
    memo.id = added.id;
    {
        const QSignalBlocker block(m_grid);
        showRow(m_grid->addRow(), memo);
        ui::setupGridHeader(*m_grid, {}, {});
    }
    clearFields();
    Messages::succeeded(this, u"添加备忘录成功。"_s);
}

void MemosDialog::changeMemo()
{
    if (m_row == 0)
        return;
    const Memo memo = edited();
    // All three failures give the same message, and the form keeps its values.
    switch (officedesk::changeMemo(memo).step) {
    case MemoChange::Step::Changed:
        break;
    case MemoChange::Step::Missing:
    case MemoChange::Step::UpdateFailed:
    case MemoChange::Step::LogFailed:
        Messages::failed(this, u"修改备忘录失败。"_s);
        return;
    }
    // The row and m_memos take the edited values, since the database now holds them.
    showRow(m_row, memo);
    clearFields();
    Messages::succeeded(this, u"修改备忘录成功。"_s);
    addState();
    // The date box then shows today, ready for a new memo.
    m_date->setDate(data::today());
}

void MemosDialog::deleteMemo()
{
    if (m_row == 0)
        return;
    // The ID is read before the confirmation, while m_row still points at the row.
    const qint64 id = m_grid->text(m_row, IdColumn).toLongLong();
    if (!Messages::okCancel(this, u"确认真的删除["_s + m_grid->text(m_row, TitleColumn) + u"]备忘录吗？"_s,
                            u"删除提示"_s))
        return;
    switch (officedesk::deleteMemo(id).step) {
    case RowDeletion::Step::Deleted:
        break;
    case RowDeletion::Step::Missing:
    case RowDeletion::Step::DeleteFailed:
    case RowDeletion::Step::LogFailed:
        Messages::failed(this, u"删除备忘录失败。"_s);
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // Signals stay blocked so that removing the row does not make the next row current and
        // choose it.
        m_memos.remove(id);
        m_grid->removeRow(m_row);
        ui::setupGridHeader(*m_grid, {}, {});
    }
    // addState drops m_row, which no longer names the removed row.
    addState();
    clearFields();
    Messages::succeeded(this, u"删除备忘录成功。"_s);
}

void MemosDialog::cancel()
{
    addState();
}

}  // namespace officedesk
