/*
 * Builds two settings windows over the fourteen attendance items from one shared grid-and-buttons
 * frame. Each reads the items once when it opens, shows one row per item and starts locked; 修改
 * unlocks rows 2 onward, 保存 writes the rows back through saveItemNames or saveItemFlags and locks
 * again, and 取消 only locks. The items window lists every item and greys unused ones when a use box
 * changes; the formula window lists only items in use and edits their two subtraction flags. Row 1
 * is never unlocked here, and the save helpers skip item 1 as well.
 */
#include "attendance/AttendanceItemsDialog.h"

#include "attendance/OpeningReads.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Grid;
using ui::Messages;

// Grey text for the rows whose 是否使用 box is clear.
const QColor kUnusedText(128, 128, 128);

// The grid and the four buttons along the bottom that both windows have.
struct Frame {
    // The grid is created with the window as its parent, so the window owns it.
    Grid* grid;
    QPushButton* edit;
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* exit;
};

Frame buildFrame(QDialog* window, const QString& gridName)
{
    auto* layout = new QVBoxLayout(window);
    Frame frame{new Grid(window), ui::makeButton(window, u"修改(&U)"_s, u"修改按钮"_s),
                ui::makeButton(window, u"保存(&S)"_s, u"保存按钮"_s), ui::makeButton(window, u"取消(&E)"_s, u"取消按钮"_s),
                ui::makeButton(window, u"退出(&T)"_s, u"退出按钮"_s)};
    frame.grid->setObjectName(gridName);
    frame.grid->setRowSelection(false);
    layout->addWidget(frame.grid, 1);
    layout->addLayout(ui::buttonRow({frame.edit, frame.save, frame.cancel, frame.exit}));
    // 退出 rejects the window directly; each window wires the other three buttons itself.
    QObject::connect(frame.exit, &QPushButton::clicked, window, &QDialog::reject);
    return frame;
}

// Every data row read-only; the windows open up what editing may change.
void lockRows(Grid& grid, int columns)
{
    // With the header only nothing is locked; otherwise columns 0 … columns-1 of every data row.
    grid.setAllReadOnly(false);
    if (grid.rowCount() > 1)
        grid.setRangeReadOnly(1, 0, grid.rowCount() - 1, columns - 1, true);
}

QList<AttendanceItem> shownItems(QWidget* window, bool inUseOnly)
{
    // The formula window then drops the items not in use.
    QList<AttendanceItem> items = itemsOrTell(window);
    if (inUseOnly)
        items.removeIf([](const AttendanceItem& item) { return !item.inUse; });
    return items;
}

}  // namespace

// ---- 考勤基础维护 ----------------------------------------------------------------------------------

namespace {
enum ItemColumn { ItemIdColumn, ItemUseColumn, ItemNameColumn, ItemColumnCount };
}

AttendanceItemsDialog::AttendanceItemsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceItemsWindow"_s);
    setWindowTitle(u"考勤基础维护"_s);
    resize(330, 470);
    const Frame frame = buildFrame(this, u"高级表格_考勤项目"_s);
    m_grid = frame.grid;
    m_edit = frame.edit;
    m_save = frame.save;
    m_cancel = frame.cancel;

    // Every item, used or not, so that unused ones can be switched on.
    const QList<AttendanceItem> items = shownItems(this, false);
    m_grid->setColumnCount(ItemColumnCount);
    // One header row plus one row per item; row i+1 shows items[i].
    m_grid->setRowCount(1 + int(items.size()));
    m_grid->setColumnType(ItemUseColumn, Grid::CellType::CheckBox);
    for (int i = 0; i < items.size(); ++i) {
        m_grid->setText(i + 1, ItemIdColumn, QString::number(items[i].id));
        m_grid->setChecked(i + 1, ItemUseColumn, items[i].inUse);
        m_grid->setText(i + 1, ItemNameColumn, items[i].name);
    }
    // The headings are set after the rows are filled.
    ui::setupGridHeader(*m_grid, {u"ID"_s, u"是否使用"_s, u"名称"_s}, {50, 80, 120});
    // First colouring from the stored use flags.
    for (int row = 1; row < m_grid->rowCount(); ++row)
        colourRow(row);

    connect(m_edit, &QPushButton::clicked, this, &AttendanceItemsDialog::edit);
    connect(m_save, &QPushButton::clicked, this, &AttendanceItemsDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &AttendanceItemsDialog::cancel);
    connect(m_grid, &Grid::cellChanged, this, &AttendanceItemsDialog::cellEdited);
    // Opens locked; 修改 must be pressed before anything can change.
    setEditing(false);
}

void AttendanceItemsDialog::setEditing(bool editing)
{
    lockRows(*m_grid, ItemColumnCount);
    // Rows from 2 on only, so item 1 (the days worked) stays read-only, and the ID column is never
    // unlocked; with fewer than two item rows nothing opens.
    if (editing && m_grid->rowCount() > 2)
        m_grid->setRangeReadOnly(2, ItemUseColumn, m_grid->rowCount() - 1, ItemNameColumn, false);
    m_edit->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void AttendanceItemsDialog::colourRow(int row)
{
    const QColor colour = m_grid->isChecked(row, ItemUseColumn) ? QColor(Qt::black) : kUnusedText;
    for (int col = 0; col < ItemColumnCount; ++col)
        m_grid->setCellForeground(row, col, colour);
}

void AttendanceItemsDialog::cellEdited(int row, int column)
{
    // Only a 是否使用 box on a data row matters here; name edits are ignored.
    if (column != ItemUseColumn || row < 1)
        return;
    // The row is recoloured only when ui::checkUseOrder accepts the grid with kItemCount items.
    if (ui::checkUseOrder(*m_grid, kItemCount))
        colourRow(row);
}

void AttendanceItemsDialog::edit()
{
    setEditing(true);
}

void AttendanceItemsDialog::save()
{
    QList<AttendanceItem> items;
    // Row 1 is sent too, but saveEachItem skips ids of 1 or less; the two false flags are not
    // written by saveItemNames.
    for (int row = 1; row < m_grid->rowCount(); ++row)
        items << AttendanceItem{m_grid->text(row, ItemIdColumn).toInt(), m_grid->text(row, ItemNameColumn),
                                m_grid->isChecked(row, ItemUseColumn), false, false};
    // On failure the window stays in edit mode, so the user can save again or cancel.
    if (!saveItemNames(items)) {
        Messages::failed(this, u"更新考勤基础资料失败。"_s);
        return;
    }
    setEditing(false);
    Messages::succeeded(this, u"更新考勤基础资料成功。"_s);
}

void AttendanceItemsDialog::cancel()
{
    // Only locks again; the grid is not reloaded, so values typed since 修改 stay shown although
    // they were not stored.
    setEditing(false);
}

// ---- 自动计算公式设置 -------------------------------------------------------------------------------

namespace {
enum FormulaColumn { FormulaIdColumn, FormulaNameColumn, WorkedColumn, BalanceFlagColumn, FormulaColumnCount };
}

AttendanceFormulaDialog::AttendanceFormulaDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceFormulaWindow"_s);
    setWindowTitle(u"自动计算公式设置"_s);
    resize(360, 470);
    const Frame frame = buildFrame(this, u"高级表格_计算公式"_s);
    m_grid = frame.grid;
    m_edit = frame.edit;
    m_save = frame.save;
    m_cancel = frame.cancel;

    // Only items in use are offered, so a grid row no longer matches an id and the ID column
    // carries the id to save.
    const QList<AttendanceItem> items = shownItems(this, true);
    m_grid->setColumnCount(FormulaColumnCount);
    m_grid->setRowCount(1 + int(items.size()));
    m_grid->setColumnType(WorkedColumn, Grid::CellType::CheckBox);
    m_grid->setColumnType(BalanceFlagColumn, Grid::CellType::CheckBox);
    for (int i = 0; i < items.size(); ++i) {
        m_grid->setText(i + 1, FormulaIdColumn, QString::number(items[i].id));
        m_grid->setText(i + 1, FormulaNameColumn, items[i].name);
        m_grid->setChecked(i + 1, WorkedColumn, items[i].fromWorked);
        m_grid->setChecked(i + 1, BalanceFlagColumn, items[i].fromBalance);
    }
    ui::setupGridHeader(*m_grid, {u"ID"_s, u"项目名称"_s, u"出勤是否减"_s, u"结余是否减"_s}, {50, 80, 80, 80});

    connect(m_edit, &QPushButton::clicked, this, &AttendanceFormulaDialog::edit);
    connect(m_save, &QPushButton::clicked, this, &AttendanceFormulaDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &AttendanceFormulaDialog::cancel);
    setEditing(false);
}

void AttendanceFormulaDialog::setEditing(bool editing)
{
    lockRows(*m_grid, FormulaColumnCount);
    // As in the items window, row 1 stays locked; only the two flag columns open.
    if (editing && m_grid->rowCount() > 2)
        m_grid->setRangeReadOnly(2, WorkedColumn, m_grid->rowCount() - 1, BalanceFlagColumn, false);
    m_edit->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void AttendanceFormulaDialog::edit()
{
    setEditing(true);
}

void AttendanceFormulaDialog::save()
{
    QList<AttendanceItem> items;
    for (int row = 1; row < m_grid->rowCount(); ++row)
        items << AttendanceItem{m_grid->text(row, FormulaIdColumn).toInt(), m_grid->text(row, FormulaNameColumn), true,
                                m_grid->isChecked(row, WorkedColumn), m_grid->isChecked(row, BalanceFlagColumn)};
    if (!saveItemFlags(items)) {
        Messages::failed(this, u"更新自定义公式失败。"_s);
        return;
    }
    setEditing(false);
    Messages::succeeded(this, u"更新自定义公式成功。"_s);
}

void AttendanceFormulaDialog::cancel()
{
    setEditing(false);
}

}  // namespace attendance
