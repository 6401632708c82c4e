/*
 * Shows the absence categories in a grid beside a form of code, name, unit and pay boxes, and
 * passes its three commands to the category store. m_row keeps the dialog's state. At 0 the dialog
 * is adding: the next code is proposed and only 添加 is enabled. Any other value is the chosen grid
 * row: its cells fill the form, and 修改, 删除 and 取消 are enabled. Each command reads the store's step
 * and shows the matching message. On success it updates the grid in place rather than reloading
 * the list, then returns to adding.
 */
#include "attendance/AbsenceCategoriesDialog.h"

#include "attendance/AbsenceCategories.h"
#include "ui/Buttons.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Messages;

// Grid columns, in the same order as the header titles and widths that loadList sets.
enum Column { IdColumn, CodeColumn, NameColumn, UnitColumn, PayColumn, ColumnCount };

// The pay column shows these texts, and rowChosen ticks the box only when the cell reads 扣薪.
const QString kDeducts = u"扣薪"_s;
const QString kKeeps = u"不扣薪"_s;
// The longest name the name box accepts.
constexpr int kNameLength = 20;

QString payText(bool deductsPay)
{
    return deductsPay ? kDeducts : kKeeps;
}

void refuseDuplicateName(QWidget* parent)
{
    Messages::hint(parent, u"缺勤类别名称不能重复。"_s);
}

void refuseEmptyName(QWidget* parent)
{
    Messages::warning(parent, u"缺勤类别名称不能为空。"_s, u"提示"_s);
}

void refuseInUse(QWidget* parent, const QString& name)
{
    Messages::warning(parent, name + u"类别已被使用,不能被删除。"_s, u"提示"_s);
}

}  // namespace

// Builds the form, loads the list and starts in the adding state, with the cursor in the name box.
AbsenceCategoriesDialog::AbsenceCategoriesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AbsenceCategoriesWindow"_s);
    setWindowTitle(u"缺勤设置"_s);
    resize(480, 360);

    auto* group = new QGroupBox(u"缺勤类别"_s, this);
    group->setObjectName(u"缺勤类别"_s);
    m_grid = new ui::Grid(group);
    m_grid->setObjectName(u"高级表格_缺勤类别"_s);
    m_grid->setRowSelection(true);

    m_code = ui::makeReadOnlyBox(group, u"编号编辑框"_s);
    m_name = new QLineEdit(group);
    m_name->setObjectName(u"名称编辑框"_s);
    m_name->setMaxLength(kNameLength);
    m_unit = new QComboBox(group);
    m_unit->setObjectName(u"计时单位组合框"_s);
    m_unit->addItems({unitText(AbsenceUnit::Day), unitText(AbsenceUnit::Hour), unitText(AbsenceUnit::Minute)});
    m_deductsPay = new QCheckBox(u"是否扣薪"_s, group);
    m_deductsPay->setObjectName(u"是否扣薪复选框"_s);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"编号"_s, group), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(new QLabel(u"名称"_s, group), 1, 0);
    form->addWidget(m_name, 1, 1);
    form->addWidget(new QLabel(u"计时单位"_s, group), 2, 0);
    form->addWidget(m_unit, 2, 1);
    form->addWidget(m_deductsPay, 3, 1);
    form->setRowStretch(4, 1);
    // The boxes stay narrow so that the list shows its five columns whole.
    for (QWidget* box : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_unit)})
        box->setFixedWidth(100);
    auto* inside = new QHBoxLayout(group);
    inside->addWidget(m_grid, 1);
    inside->addLayout(form);

    m_add = ui::makeButton(this, u"添加(&A)"_s, u"添加按钮"_s);
    m_change = ui::makeButton(this, u"修改(&U)"_s, u"修改按钮"_s);
    m_delete = ui::makeButton(this, u"删除(&D)"_s, u"删除按钮"_s);
    m_cancel = ui::makeButton(this, u"取消(&Q)"_s, u"取消按钮"_s);
    auto* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::buttonRow({m_add, m_change, m_delete, m_cancel, exit}));

    connect(m_add, &QPushButton::clicked, this, &AbsenceCategoriesDialog::addCategory);
    connect(m_change, &QPushButton::clicked, this, &AbsenceCategoriesDialog::changeCategory);
    connect(m_delete, &QPushButton::clicked, this, &AbsenceCategoriesDialog::deleteCategory);
    connect(m_cancel, &QPushButton::clicked, this, &AbsenceCategoriesDialog::cancel);
    // 退出 only closes the dialog, because each command has already written its own change.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the row that is current already chooses it again (after 取消, say).
    connect(m_grid, &ui::Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    // Moving the current cell with the keys chooses its row as well.
    connect(m_grid, &ui::Grid::currentCellChanged, this, [this](int row, int) { rowChosen(row); });

    loadList();
    addState();
    m_name->setFocus();
}

void AbsenceCategoriesDialog::loadList()
{
    // Blocks the grid's signals while the rows are rebuilt, so filling the grid does not call
    // rowChosen and leave the adding state.
    const QSignalBlocker block(m_grid);
    m_grid->setColumnCount(ColumnCount);
    m_grid->clearRows();
    // An unreadable list shows empty; the code box tells of the failure.
    for (const AbsenceCategory& category : readCategories().value_or(QList<AbsenceCategory>{}))
        showRow(m_grid->addRow(), category);
    ui::setupGridHeader(*m_grid, {u"ID"_s, u"编号"_s, u"名称"_s, u"计时单位"_s, u"是否扣薪"_s}, {26, 54, 62, 56, 56});
}

void AbsenceCategoriesDialog::showRow(int row, const AbsenceCategory& category)
{
    m_grid->setText(row, IdColumn, QString::number(category.id));
    m_grid->setText(row, CodeColumn, category.code);
    m_grid->setText(row, NameColumn, category.name);
    m_grid->setText(row, UnitColumn, category.unitName);
    m_grid->setText(row, PayColumn, payText(category.deductsPay));
}

void AbsenceCategoriesDialog::proposeCode()
{
    const NextCode next = nextCategoryCode();
    // Kept so that addCategory sends an empty code and can tell exhaustion apart from other bad
    // codes.
    m_codesExhausted = next.step == NextCode::Step::Exhausted;
    switch (next.step) {
    case NextCode::Step::Made:
        m_code->setText(next.code);
        break;
    case NextCode::Step::Exhausted:
        m_code->clear();
        break;
    case NextCode::Step::ReadFailed:
        // This text fails the code form, so an add attempt comes back as BadCode and shows the
        // general failure message.
        m_code->setText(u"编号错误"_s);
        Messages::hint(this, u"读取[缺勤类别]编号失败。"_s);
        break;
    }
}

// Returns to adding: no row chosen, a fresh code proposed and the name cleared. The unit and pay
// boxes keep whatever they last showed.
void AbsenceCategoriesDialog::addState()
{
    m_row = 0;
    m_add->setEnabled(true);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
    proposeCode();
    m_name->clear();
}

void AbsenceCategoriesDialog::rowChosen(int row)
{
    // Rows below 1 are never chosen, which keeps m_row 0 free to mean adding. Rows past the end
    // change nothing.
    if (row < 1 || row >= m_grid->rowCount())
        return;
    m_row = row;
    m_code->setText(m_grid->text(row, CodeColumn));
    m_name->setText(m_grid->text(row, NameColumn));
    // A unit the list does not offer leaves the box empty rather than showing another one.
    m_unit->setCurrentIndex(m_unit->findText(m_grid->text(row, UnitColumn)));
    m_deductsPay->setChecked(m_grid->text(row, PayColumn) == kDeducts);
    m_add->setEnabled(false);
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
}

void AbsenceCategoriesDialog::addCategory()
{
    // Runs only in the adding state; the button is disabled otherwise.
    if (m_row != 0)
        return;
    const QString name = m_name->text();
    // An empty unit box, left by a row whose unit is not offered and then 取消, adds the category
    // with 天.
    const AbsenceUnit unit = unitFromText(m_unit->currentText()).value_or(AbsenceUnit::Day);
    const bool deductsPay = m_deductsPay->isChecked();
    // With no code left the box is empty: the store still checks the name first, then refuses the code.
    const QString code = m_codesExhausted ? QString() : m_code->text();
    const CategoryAddition added = attendance::addCategory({code, name, unit, deductsPay});
    switch (added.step) {
    case CategoryAddition::Step::Added:
        break;
    case CategoryAddition::Step::NameTaken:
        refuseDuplicateName(this);
        return;
    case CategoryAddition::Step::NameEmpty:
        refuseEmptyName(this);
        return;
    case CategoryAddition::Step::BadCode:
        // With no code left, BadCode means exhaustion, so the user is told why instead of seeing
        // the general failure. Otherwise it falls through to that failure.
        if (m_codesExhausted) {
            Messages::hint(this, u"缺勤类别编号已用到KQ_999，不能再添加新的缺勤类别。"_s);
            return;
        }
        [[fallthrough]];
    case CategoryAddition::Step::ReadFailed:
    case CategoryAddition::Step::InsertFailed:
    case CategoryAddition::Step::LogFailed:
        Messages::failed(this, u"添加缺勤类别失败。"_s);
        // Someone else may have taken the code meanwhile.
        proposeCode();
        return;
    case CategoryAddition::Step::AmountColumnFailed:
        // The column is named from the code that was sent, because that is the column the store
        // tried to add.
        Messages::failed(this, u"添加["_s + code + u"]字段到考勤汇总表失败。"_s);
        return;
    case CategoryAddition::Step::CountColumnFailed:
        Messages::failed(this, u"添加["_s + countColumn(code) + u"]字段到考勤汇总表失败。"_s);
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // The new row is drawn from the values sent and the ID the store returned, without reading
        // the list again.
        showRow(m_grid->addRow(), {added.id, code, name, unitText(unit), deductsPay});
        ui::setupGridHeader(*m_grid, {}, {});
    }
    addState();
    m_name->setFocus();
}

void AbsenceCategoriesDialog::changeCategory()
{
    if (m_row == 0)
        return;
    // The ID and the old name come from the grid row, not from the boxes, which the user may have
    // edited.
    const qint64 id = m_grid->text(m_row, IdColumn).toLongLong();
    const QString oldName = m_grid->text(m_row, NameColumn);
    const QString name = m_name->text();
    const std::optional<AbsenceUnit> unit = unitFromText(m_unit->currentText());
    const bool deductsPay = m_deductsPay->isChecked();
    const CategoryChange changed =
        unit ? attendance::changeCategory(id, name, *unit, deductsPay) : CategoryChange{CategoryChange::Step::ReadFailed};
    switch (changed.step) {
    case CategoryChange::Step::Changed:
        break;
    case CategoryChange::Step::NameTaken:
        refuseDuplicateName(this);
        return;
    case CategoryChange::Step::NameEmpty:
        refuseEmptyName(this);
        return;
    case CategoryChange::Step::UnitInUse:
        // The registrations' amounts are counted in the stored unit.
        Messages::warning(this, oldName + u"类别已被使用,不能修改计时单位。"_s, u"提示"_s);
        return;
    case CategoryChange::Step::ReadFailed:
    case CategoryChange::Step::UpdateFailed:
    case CategoryChange::Step::LogFailed:
        Messages::failed(this, u"修改缺勤类别失败。"_s);
        return;
    }
    // Only the edited cells change; the ID and code cells stay as they were.
    m_grid->setText(m_row, NameColumn, name);
    m_grid->setText(m_row, UnitColumn, unitText(*unit));
    m_grid->setText(m_row, PayColumn, payText(deductsPay));
    addState();
    Messages::succeeded(this, u"修改成功。"_s);
}

void AbsenceCategoriesDialog::deleteCategory()
{
    if (m_row == 0)
        return;
    const qint64 id = m_grid->text(m_row, IdColumn).toLongLong();
    const QString code = m_grid->text(m_row, CodeColumn);
    const QString name = m_grid->text(m_row, NameColumn);
    // Asked before the question, so a category in use is refused without asking first; the store
    // checks again after confirmation.
    const std::optional<bool> inUse = categoryInUse(code);
    if (!inUse) {
        Messages::failed(this, u"删除改缺勤类别失败。"_s);
        return;
    }
    if (*inUse) {
        refuseInUse(this, name);
        return;
    }
    if (!Messages::okCancel(this, u"确认真的删除["_s + code + u"]类别吗？"_s, u"温馨提示"_s, Messages::Icon::Question))
        return;
    const CategoryDeletion deleted = attendance::deleteCategory(id);
    switch (deleted.step) {
    case CategoryDeletion::Step::Deleted:
        break;
    case CategoryDeletion::Step::InUse:
        // A registration came in since the question.
        refuseInUse(this, name);
        return;
    case CategoryDeletion::Step::ReadFailed:
    case CategoryDeletion::Step::DeleteFailed:
    case CategoryDeletion::Step::LogFailed:
        Messages::failed(this, u"删除改缺勤类别失败。"_s);
        return;
    case CategoryDeletion::Step::AmountColumnFailed:
        // The column names in these messages are built from the grid row's code.
        Messages::failed(this, u"删除考勤汇总表中的["_s + code + u"]字段失败。"_s);
        return;
    case CategoryDeletion::Step::CountColumnFailed:
        Messages::failed(this, u"删除考勤汇总表中的["_s + countColumn(code) + u"]字段失败。"_s);
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // Removes the chosen row; addState then sets m_row back to 0, so the removed row number is
        // not kept.
        m_grid->removeRow(m_row);
        ui::setupGridHeader(*m_grid, {}, {});
    }
    addState();
}

void AbsenceCategoriesDialog::cancel()
{
    // Drops the chosen row and any edits in the boxes, and returns to adding.
    addState();
    m_name->setFocus();
}

}  // namespace attendance
