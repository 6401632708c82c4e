/*
 * Runs the 工资基础维护 window as four tabs, each built on a Grid: the items, the fixed amounts beside a
 * department tree, the templates and the formula table. Every grid stays read-only until startEdit
 * opens the data cells of the current tab and records it in m_editTab. While editing, itemChanged
 * copies the item grid into m_itemsEdit and amountChanged collects typed amounts in m_fixedEdits
 * or m_templateEdits; formula rows are read from their grid only at save. save hands the held
 * changes to the matching store call and then reloads, cancel reloads without writing, and both
 * end edit mode with setEditing(-1); tabChosen, reject and closeEvent refuse to leave the tab or
 * the window while edit mode lasts.
 */
#include "organization/DepartmentTree.h"
#include "payroll/SalaryBaseDialog.h"

#include "payroll/SalaryGrid.h"

#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using ui::Grid;
using ui::Messages;

namespace payroll {
namespace {

const QColor kAlternateRow(231, 239, 231);

// Column 0 gets the row ID, which amountChanged reads back as the key of a typed amount; the fixed
// texts start at firstFixedColumn (1 for the fixed grid, 10 for templates, whose only text is the
// 名称) and each amount goes to its slot's column.
void fillSalaryRow(Grid& grid, int row, const SalaryRow& values, int firstFixedColumn)
{
    grid.setText(row, 0, QString::number(values.id));
    for (int i = 0; i < values.fixed.size(); ++i)
        grid.setText(row, firstFixedColumn + i, values.fixed[i]);
    for (int slot = 1; slot <= values.amounts.size(); ++slot)
        grid.setText(row, slotColumn(slot), values.amounts[slot - 1]);
    // Shades every second data row: with kSalaryHeaderRows as the first data row, that row stays
    // plain, the next is shaded, and so on.
    if ((row - kSalaryHeaderRows) % 2 == 1)
        grid.setRowBackground(row, kAlternateRow);
}

// Only the given data cells take typing; the whole-grid read-only mark would override them.
void allowEditing(Grid& grid, int top, int left, int bottom, int right)
{
    // The range calls must come after the whole-grid mark is lifted. Every data row is closed
    // first, then only the given rectangle is opened again.
    grid.setAllReadOnly(false);
    if (grid.rowCount() > grid.fixedRows())
        grid.setRangeReadOnly(grid.fixedRows(), 0, grid.rowCount() - 1, grid.columnCount() - 1, true);
    // bottom < top when there is no data row to open, for example a fixed grid that holds only its
    // 合计 row, where rowCount − 2 falls below the first data row; then no cell takes typing.
    if (bottom >= top)
        grid.setRangeReadOnly(top, left, bottom, right, false);
}

}  // namespace

// addTab appends, so the order of the build calls fixes each tab's index, and that order has to
// match the Tab enum (ItemsTab 0 … FormulaTab 3), which startEdit, save and cancel switch on.
SalaryBaseDialog::SalaryBaseDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"工资基础维护"_s);
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    m_edit = ui::makeButton(this, u"编辑(&B)"_s, u"编辑按钮"_s);
    m_save = ui::makeButton(this, u"保存(&S)"_s, u"保存按钮"_s);
    m_cancel = ui::makeButton(this, u"取消(&Q)"_s, u"取消按钮"_s);
    m_up = ui::makeButton(this, u"上移(P)"_s, u"上移按钮"_s);
    m_down = ui::makeButton(this, u"下移(&D)"_s, u"下移按钮"_s);
    m_exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    for (QPushButton* b : {m_edit, m_save, m_cancel, m_up, m_down, m_exit})
        strip->addWidget(b);
    strip->addStretch();
    layout->addLayout(strip);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"选择夹"_s);
    layout->addWidget(m_tabs);

    buildItemsTab();
    buildFixedTab();
    buildTemplateTab();
    buildFormulaTab();

    connect(m_edit, &QPushButton::clicked, this, &SalaryBaseDialog::startEdit);
    connect(m_save, &QPushButton::clicked, this, &SalaryBaseDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &SalaryBaseDialog::cancel);
    connect(m_up, &QPushButton::clicked, this, &SalaryBaseDialog::moveUp);
    connect(m_down, &QPushButton::clicked, this, &SalaryBaseDialog::moveDown);
    connect(m_exit, &QPushButton::clicked, this, &SalaryBaseDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SalaryBaseDialog::tabChosen);

    m_tabs->setCurrentIndex(ItemsTab);
    // setEditing reads m_insertRow, m_formulas, m_items and m_itemsEdit, so it can only run once
    // every tab is built.
    setEditing(-1);
}

SalaryBaseDialog::~SalaryBaseDialog() = default;

void SalaryBaseDialog::buildItemsTab()
{
    m_items = new Grid;
    m_items->setObjectName(u"项目网格"_s);
    m_items->setColumnCount(6);
    m_items->setFixedRows(1);
    const QStringList titles{u"属性"_s, u"顺序"_s, u"项目名称"_s, u"类别"_s, u"是否使用"_s, u"是否打印"_s};
    for (int col = 0; col < titles.size(); ++col) {
        m_items->setText(0, col, titles[col]);
        m_items->setColumnWidth(col, 100);
    }
    // Column 3 offers the categories in itemCategories' order; columns 4 and 5 are 是否使用 and 是否打印.
    m_items->setDropDownItems(3, itemCategories());
    m_items->setColumnType(3, Grid::CellType::DropDown);
    m_items->setColumnType(4, Grid::CellType::CheckBox);
    m_items->setColumnType(5, Grid::CellType::CheckBox);
    m_tabs->addTab(m_items, u"工资项目设置"_s);
    // Connected before loadItems fills the grid; itemChanged ignores changes outside edit mode, so
    // the load's own writes never reach m_itemsEdit.
    connect(m_items, &Grid::cellChanged, this, &SalaryBaseDialog::itemChanged);
    connect(m_items, &Grid::currentCellChanged, this, [this] { updateMoveButtons(); });
    loadItems();
}

void SalaryBaseDialog::loadItems()
{
    // A fresh ItemsEdit replaces the old one, so the moves recorded before (a save or cancel) are
    // dropped together with the edits.
    m_itemsEdit = std::make_unique<ItemsEdit>(readItems());
    m_items->beginUpdate();
    m_items->setRowCount(1 + m_itemsEdit->items().size());
    for (int i = 0; i < m_itemsEdit->items().size(); ++i)
        showItem(i);
    // The group labels are drawn only when at least one row lies past the last earning slot. Rows
    // 1 … kLastEarningSlot are merged under 应发项目, and the remaining rows under 应扣项目.
    if (m_items->rowCount() > kLastEarningSlot + 1) {
        m_items->setText(1, 0, u"应发项目"_s);
        m_items->mergeCells(1, 0, kLastEarningSlot, 1);
        m_items->setText(kLastEarningSlot + 1, 0, u"应扣项目"_s);
        m_items->mergeCells(kLastEarningSlot + 1, 0, m_items->rowCount() - kLastEarningSlot - 1, 1);
        m_items->setCellForeground(1, 0, Qt::red);
        m_items->setCellForeground(kLastEarningSlot + 1, 0, Qt::red);
    }
    m_items->setAllReadOnly(true);
    m_items->endUpdate();
}

void SalaryBaseDialog::showItem(int index)
{
    const SalaryItem& item = m_itemsEdit->items()[index];
    // Item index i lives on grid row i + 1, below the title row.
    const int row = index + 1;
    m_items->setText(row, 1, QString::number(item.slot));
    m_items->setText(row, 2, item.name);
    m_items->setText(row, 3, item.category);
    m_items->setChecked(row, 4, item.inUse);
    m_items->setChecked(row, 5, item.printed);
}

void SalaryBaseDialog::buildFixedTab()
{
    auto* page = new QSplitter(Qt::Horizontal);
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(u"部门树"_s);
    m_tree->setHeaderHidden(true);
    m_fixed = new Grid(page);
    m_fixed->setObjectName(u"固定工资网格"_s);
    page->setStretchFactor(1, 1);
    m_tabs->addTab(page, u"个人固定项目"_s);
    organization::loadDepartmentTree(m_tree);
    layOutSalaryGrid(m_fixed, QStringView(kFixedCategory).toString(), false);
    // The grid is rebuilt only outside edit mode; a reload would throw away what is on screen
    // while m_fixedEdits still holds it.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!isEditing())
            showDepartment(organization::readDepartmentOfItem(item));
    });
    connect(m_fixed, &Grid::cellChanged, this,
            [this](int row, int col) { amountChanged(m_fixed, m_fixedEdits, row, col); });
}

void SalaryBaseDialog::buildTemplateTab()
{
    m_templates = new Grid;
    m_templates->setObjectName(u"模板网格"_s);
    m_tabs->addTab(m_templates, u"工资模板项目"_s);
    // Templates are loaded at once. The fixed grid, by contrast, gets rows only when a department
    // is shown, saved or cancelled.
    loadTemplates();
    connect(m_templates, &Grid::cellChanged, this,
            [this](int row, int col) { amountChanged(m_templates, m_templateEdits, row, col); });
}

void SalaryBaseDialog::buildFormulaTab()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    m_formulas = new Grid(page);
    m_formulas->setObjectName(u"计算网格"_s);
    left->addWidget(m_formulas);
    auto* buttons = new QHBoxLayout;
    m_insertRow = ui::makeButton(page, u"插入行"_s, u"插入行按钮"_s);
    m_deleteRow = ui::makeButton(page, u"删除行"_s, u"删除行按钮"_s);
    buttons->addWidget(m_insertRow);
    buttons->addWidget(m_deleteRow);
    buttons->addStretch();
    left->addLayout(buttons);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"工资计算项目列表"_s, page));
    m_references = new Grid(page);
    m_references->setObjectName(u"参考网格"_s);
    right->addWidget(m_references);
    row->addLayout(right);
    m_tabs->addTab(page, u"工资计算项目"_s);

    m_formulas->setColumnCount(4);
    m_formulas->setFixedRows(1);
    const QStringList titles{u"ID"_s, u"序号"_s, u"字段名"_s, u"表达式"_s};
    // The ID column has width 0, so it stays hidden; loadFormulas leaves it empty.
    const QList<int> widths{0, 60, 60, 500};
    for (int col = 0; col < titles.size(); ++col) {
        m_formulas->setText(0, col, titles[col]);
        m_formulas->setColumnWidth(col, widths[col]);
    }
    m_references->setColumnCount(3);
    m_references->setFixedRows(1);
    const QStringList referenceTitles{u"项目名"_s, u"字段名"_s, u"类别"_s};
    for (int col = 0; col < referenceTitles.size(); ++col) {
        m_references->setText(0, col, referenceTitles[col]);
        m_references->setColumnWidth(col, 80);
    }
    m_references->setAllReadOnly(true);
    connect(m_insertRow, &QPushButton::clicked, this, &SalaryBaseDialog::insertFormulaRow);
    connect(m_deleteRow, &QPushButton::clicked, this, &SalaryBaseDialog::deleteFormulaRow);
    loadFormulas();
}

void SalaryBaseDialog::layOutSalaryGrid(Grid* grid, const QString& category, bool templates)
{
    // Reads the items again, so the columns follow the items as now stored. Only an in-use item of
    // this tab's category gets a visible column (60 wide); every other slot column and 实发工资 get
    // width 0.
    const QList<SalaryItem> items = readItems();
    buildSalaryGridHeader(*grid);
    grid->setAllReadOnly(true);
    for (const SalaryItem& item : items)
        grid->setColumnWidth(slotColumn(item.slot), item.inUse && item.category == category ? 60 : 0);
    grid->setColumnWidth(kNetPayColumn, 0);
    // Templates hide columns 1 and 2 and widen column 10, where fillSalaryRow puts the template's
    // 名称.
    if (templates) {
        grid->setColumnWidth(1, 0);
        grid->setColumnWidth(2, 0);
        grid->setColumnWidth(10, 100);
    }
}

void SalaryBaseDialog::showDepartment(const QString& code)
{
    loadFixedRows(code);
}

void SalaryBaseDialog::loadFixedRows(const QString& code)
{
    // save reloads this same department after a successful fixed-amount save.
    m_fixedDepartment = code;
    layOutSalaryGrid(m_fixed, QStringView(kFixedCategory).toString(), false);
    const QList<SalaryRow> rows = readFixedSalaries(code);
    m_fixed->beginUpdate();
    QList<double> sums(kSlotCount, 0.0);
    for (const SalaryRow& values : rows) {
        const int row = m_fixed->addRow();
        fillSalaryRow(*m_fixed, row, values, 1);
        for (int slot = 1; slot <= kSlotCount; ++slot)
            if (slot != kTextSlot)
                sums[slot - 1] += values.amounts.value(slot - 1).toDouble();
    }
    // The 合计 row is always the grid's last row; startEdit relies on that when it stops one row
    // short, and amountChanged skips it because its column 0 holds no ID.
    const int totals = m_fixed->addRow();
    m_fixed->setText(totals, 2, u"合计"_s);
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (slot != kTextSlot)
            m_fixed->setNumber(totals, slotColumn(slot), sums[slot - 1]);
    fitAmountColumns(*m_fixed);
    m_fixed->setAllReadOnly(true);
    m_fixed->endUpdate();
}

void SalaryBaseDialog::loadTemplates()
{
    layOutSalaryGrid(m_templates, QStringView(kTemplateCategory).toString(), true);
    m_templates->beginUpdate();
    for (const SalaryRow& values : readTemplates())
        fillSalaryRow(*m_templates, m_templates->addRow(), values, 10);
    fitAmountColumns(*m_templates);
    m_templates->setAllReadOnly(true);
    m_templates->endUpdate();
}

void SalaryBaseDialog::loadFormulas()
{
    m_formulas->clearRows();
    for (const FormulaRow& formula : readFormulas()) {
        const int row = m_formulas->addRow();
        m_formulas->setText(row, 2, formula.field);
        m_formulas->setText(row, 3, formula.expression);
    }
    // The 序号 column is filled by renumbering instead of being read from the store.
    renumberFormulas();
    m_formulas->setAllReadOnly(true);
}

void SalaryBaseDialog::loadReferences()
{
    m_references->clearRows();
    for (const QStringList& reference : formulaReferences()) {
        const int row = m_references->addRow();
        for (int col = 0; col < reference.size(); ++col)
            m_references->setText(row, col, reference[col]);
    }
    m_references->setAllReadOnly(true);
}

void SalaryBaseDialog::renumberFormulas()
{
    // Row r shows r × 100, the same 100, 200, … that saveFormulas stores. Example: inserting under
    // row 2 of three rows gives four rows, numbered 100 to 400.
    for (int row = 1; row < m_formulas->rowCount(); ++row)
        m_formulas->setText(row, 1, QString::number(row * 100));
}

void SalaryBaseDialog::setEditing(int tab)
{
    m_editTab = tab;
    // −1 leaves edit mode; any tab index enters it. 删除行 is enabled only when the formula grid has
    // at least one data row.
    const bool editing = tab >= 0;
    m_edit->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_insertRow->setEnabled(tab == FormulaTab);
    m_deleteRow->setEnabled(tab == FormulaTab && m_formulas->rowCount() > 1);
    // updateMoveButtons reads m_editTab, so it has to follow the assignment above.
    updateMoveButtons();
}

void SalaryBaseDialog::updateMoveButtons()
{
    // On the title row, or with no current cell, the index is −1 or less; it is passed to
    // canMoveUp and canMoveDown as it is.
    const int index = m_items->currentRow() - 1;
    const bool items = m_editTab == ItemsTab;
    m_up->setEnabled(items && canMoveUp(m_itemsEdit->items(), index));
    m_down->setEnabled(items && canMoveDown(m_itemsEdit->items(), index));
}

void SalaryBaseDialog::startEdit()
{
    if (isEditing())
        return;
    const int tab = m_tabs->currentIndex();
    switch (tab) {
    case ItemsTab:
        // Only 项目名称, 类别, 是否使用 and 是否打印 (columns 2–5) take typing; 属性 and 顺序 stay fixed.
        allowEditing(*m_items, 1, 2, m_items->rowCount() - 1, 5);
        break;
    case FixedTab:
        // The 合计 row stays read-only.
        allowEditing(*m_fixed, kSalaryHeaderRows, slotColumn(1), m_fixed->rowCount() - 2, kNetPayColumn - 1);
        break;
    case TemplateTab:
        // Templates have no 合计 row, so the range reaches the last row. Hidden slot columns (width
        // 0) lie inside the range too.
        allowEditing(*m_templates, kSalaryHeaderRows, slotColumn(1), m_templates->rowCount() - 1, kNetPayColumn - 1);
        break;
    case FormulaTab:
        allowEditing(*m_formulas, 1, 2, m_formulas->rowCount() - 1, 3);
        break;
    }
    setEditing(tab);
}

void SalaryBaseDialog::itemChanged(int row, int col)
{
    if (m_editTab != ItemsTab || row < 1)
        return;
    const int index = row - 1;
    // Takes the whole row over, not only the changed cell, before the check runs on it.
    SalaryItem& item = m_itemsEdit->items()[index];
    item.name = m_items->text(row, 2);
    item.category = m_items->text(row, 3);
    item.inUse = m_items->isChecked(row, 4);
    item.printed = m_items->isChecked(row, 5);
    switch (checkItemChange(m_itemsEdit->items(), index)) {
    case ItemProblem::None:
        break;
    case ItemProblem::UseOrder:
        Messages::hint(this, u"使用顺序必须从首行开始,且中间不能有间隔。"_s);
        // checkItemChange has already reset inUse in the list, so the box is set to match it.
        // Category problems only warn: the typed category stays in m_itemsEdit and saveItems
        // receives it as it is.
        m_items->setChecked(row, 4, item.inUse);
        break;
    case ItemProblem::EmptyCategory:
        Messages::plain(this, u"项目类别不能为空,请在下拉列表框中选择。"_s, u"温馨提示"_s);
        break;
    case ItemProblem::UnknownCategory:
        Messages::plain(this, u"项目类别属非法录入,系统将不能正确识别，请在下拉列表框中选择。"_s, u"温馨提示"_s);
        break;
    }
    Q_UNUSED(col);
    updateMoveButtons();
}

void SalaryBaseDialog::amountChanged(Grid* grid, AmountEdits& edits, int row, int col)
{
    // Only data cells of amount columns count, and only in edit mode. Writes made by a load are
    // therefore never recorded.
    if (!isEditing() || row < kSalaryHeaderRows || col < slotColumn(1) || col >= kNetPayColumn)
        return;
    const qint64 id = grid->text(row, 0).toLongLong();
    // Rows without an ID, such as the 合计 row, are skipped.
    if (id == 0)
        return;
    // Keyed by the row ID and col − slotColumn(0). Typing twice into the same cell keeps only the
    // last text.
    edits.insert({id, col - slotColumn(0)}, grid->text(row, col));
}

void SalaryBaseDialog::move(bool up)
{
    const int index = m_items->currentRow() - 1;
    // When the move is refused nothing changes. Otherwise both rows are redrawn from m_itemsEdit,
    // and the cursor follows the item. Example: on grid row 5 (index 4), 上移 exchanges indexes 4
    // and 3, and the cursor lands on row 4.
    if (m_editTab != ItemsTab || !(up ? m_itemsEdit->moveUp(index) : m_itemsEdit->moveDown(index)))
        return;
    const int other = up ? index - 1 : index + 1;
    showItem(index);
    showItem(other);
    m_items->setCurrentCell(other + 1, 4);
    updateMoveButtons();
}

void SalaryBaseDialog::moveUp()
{
    move(true);
}

void SalaryBaseDialog::moveDown()
{
    move(false);
}

void SalaryBaseDialog::insertFormulaRow()
{
    if (m_editTab != FormulaTab)
        return;
    const int current = m_formulas->currentRow();
    // The new row goes under the current data row, or at the end when the cursor is on the title
    // row or nowhere. Example: current row 2 gives a new row 3.
    const int row = current >= 1 && current < m_formulas->rowCount() ? current + 1 : m_formulas->rowCount();
    m_formulas->insertRow(row);
    // The editable range was set for the old row count, so it is set again to include the new row.
    allowEditing(*m_formulas, 1, 2, m_formulas->rowCount() - 1, 3);
    renumberFormulas();
    m_deleteRow->setEnabled(true);
}

void SalaryBaseDialog::deleteFormulaRow()
{
    const int current = m_formulas->currentRow();
    if (m_editTab != FormulaTab || current < 1 || current >= m_formulas->rowCount())
        return;
    m_formulas->removeRow(current);
    allowEditing(*m_formulas, 1, 2, m_formulas->rowCount() - 1, 3);
    renumberFormulas();
    // With the last data row gone, 删除行 is disabled, as setEditing would do.
    m_deleteRow->setEnabled(m_formulas->rowCount() > 1);
}

void SalaryBaseDialog::save()
{
    switch (m_editTab) {
    case ItemsTab:
        // Each failure path returns before setEditing(-1), so edit mode and the unsaved values
        // stay on screen.
        if (!saveItems(*m_itemsEdit)) {
            Messages::failed(this, u"更新工资基础资料失败。"_s);
            return;
        }
        Messages::succeeded(this, u"更新工资基础资料成功。"_s);
        // The amount grids show the slots of the items as now stored.
        loadItems();
        loadFixedRows(organization::readDepartmentOfNode(m_tree));
        loadTemplates();
        break;
    case FixedTab:
    case TemplateTab: {
        const bool fixed = m_editTab == FixedTab;
        AmountEdits& edits = fixed ? m_fixedEdits : m_templateEdits;
        if (!saveAmounts(fixed ? AmountTable::FixedSalary : AmountTable::Template, edits).ok) {
            // The typed values stay in the grid and in edit mode, to be corrected or cancelled.
            Messages::failed(this, fixed ? u"更新个人固定工资失败。"_s : u"更新工资模板失败。"_s);
            return;
        }
        // Cleared only after success, so a failed save keeps the held values for a retry.
        edits.clear();
        // The grid shows what was stored (a cleared cell as 0) and the 合计 row adds it up again.
        if (fixed)
            loadFixedRows(m_fixedDepartment);
        else
            loadTemplates();
        break;
    }
    case FormulaTab: {
        QList<FormulaRow> rows;
        for (int row = 1; row < m_formulas->rowCount(); ++row)
            rows.append({m_formulas->text(row, 2), m_formulas->text(row, 3)});
        const FormulaSave saved = saveFormulas(rows);
        switch (saved.step) {
        case FormulaSave::Step::Done:
            break;
        case FormulaSave::Step::BadRow:
            Messages::information(this, formulaRefusedText(saved.check), u"失败"_s);
            return;
        case FormulaSave::Step::ClearFailed:
            Messages::information(this, u"清除原项目计算失败。"_s, u"失败"_s);
            return;
        case FormulaSave::Step::InsertFailed:
            Messages::information(this, u"更新项目计算失败。"_s, u"失败"_s);
            return;
        }
        // The grid is not reloaded; it keeps the rows as they were typed and is only closed for
        // typing.
        m_formulas->setAllReadOnly(true);
        Messages::succeeded(this, u"项目自定义计算更新成功。"_s);
        break;
    }
    default:
        return;
    }
    setEditing(-1);
}

void SalaryBaseDialog::cancel()
{
    switch (m_editTab) {
    case ItemsTab:
        loadItems();
        break;
    case FixedTab:
        m_fixedEdits.clear();
        // An empty code shows all departments, not the one shown before editing.
        loadFixedRows({});
        break;
    case TemplateTab:
        m_templateEdits.clear();
        loadTemplates();
        break;
    case FormulaTab:
        loadFormulas();
        break;
    default:
        return;
    }
    setEditing(-1);
}

void SalaryBaseDialog::tabChosen(int index)
{
    if (isEditing() && index != m_editTab) {
        // The blocker keeps setCurrentIndex from emitting currentChanged, which would call
        // tabChosen again.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_editTab);
        Messages::hint(this, u"当前内容未保存或取消，不能切换选择夹。"_s);
        return;
    }
    if (index == FormulaTab)
        loadReferences();
}

bool SalaryBaseDialog::refuseWhileEditing(const QString& text)
{
    if (!isEditing())
        return false;
    Messages::hint(this, text);
    return true;
}

void SalaryBaseDialog::reject()
{
    // QDialog::reject runs for 退出 and for the Escape key. closeEvent below covers the window's
    // close button.
    if (refuseWhileEditing(u"当前内容未保存或取消，不能退出。"_s))
        return;
    QDialog::reject();
}

void SalaryBaseDialog::closeEvent(QCloseEvent* event)
{
    if (refuseWhileEditing(u"当前内容未保存或取消，不能退出。"_s)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace payroll
