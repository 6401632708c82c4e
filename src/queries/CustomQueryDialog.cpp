/*
 * Puts an employee query together as condition rows made of field, comparison, value and
 * connector. addRow checks the inputs and appends to m_rows, and setRows redraws the grid so that
 * grid row r shows m_rows[r-1] below the header row. Rows can be saved under a name or replaced by
 * an imported set. runQuery turns the rows into an employee selection and hands it to the target
 * list, and the window closes afterwards when the auto-close box is checked.
 */
#include "queries/CustomQueryDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "queries/EmployeeListTarget.h"
#include "queries/ImportConditionsDialog.h"
#include "queries/SavedConditions.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

using ui::Messages;

// ColumnCount comes last, so it equals the number of grid columns, four.
enum Column { FieldColumn, ComparisonColumn, ValueColumn, ConnectorColumn, ColumnCount };

// Editable lists get NoInsert, so typed values are not added as entries.
QComboBox* makeList(QWidget* parent, const QString& name, bool editable = false)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(editable);
    if (editable)
        list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumContentsLength(10);
    return list;
}

}  // namespace

CustomQueryDialog::CustomQueryDialog(EmployeeListTarget& target, QWidget* parent) : QDialog(parent), m_target(target)
{
    setObjectName(u"自定义查询窗口"_s);
    setWindowTitle(u"自定义查询"_s);
    resize(560, 420);

    auto* panel = new QGroupBox(u"条件选择"_s, this);
    panel->setObjectName(u"条件选择"_s);
    m_fields = makeList(panel, u"项目名称"_s);
    m_comparisons = makeList(panel, u"比较符"_s);
    m_values = makeList(panel, u"比较值"_s, true);
    m_date = new ui::DateField(panel);
    m_date->setObjectName(u"比较值日期"_s);
    m_date->hide();
    m_connectors = makeList(panel, u"连接符"_s);
    m_connectors->addItems(connectorWords());
    // 并且 is the connector offered first; clearInputs later leaves it unset.
    m_connectors->setCurrentText(u"并且"_s);

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(u"项目名称"_s, panel), 0, 0);
    inputs->addWidget(m_fields, 0, 1);
    inputs->addWidget(new QLabel(u"比较符"_s, panel), 0, 2);
    inputs->addWidget(m_comparisons, 0, 3);
    inputs->addWidget(new QLabel(u"比较值"_s, panel), 1, 0);
    // The date box takes the value list's place for the date fields.
    auto* value = new QHBoxLayout;
    value->setContentsMargins(0, 0, 0, 0);
    value->addWidget(m_values);
    value->addWidget(m_date);
    inputs->addLayout(value, 1, 1);
    inputs->addWidget(new QLabel(u"连接符"_s, panel), 1, 2);
    inputs->addWidget(m_connectors, 1, 3);
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(3, 1);

    auto* actions = new QGridLayout;
    // Member-function pointers let connect bind each button straight to its slot.
    const std::pair<const char16_t*, void (CustomQueryDialog::*)()> panelButtons[] = {
        {u"新增", &CustomQueryDialog::addRow},
        {u"删除", &CustomQueryDialog::removeRow},
        {u"保存条件", &CustomQueryDialog::saveRows},
        {u"导入条件", &CustomQueryDialog::importRows},
    };
    int at = 0;
    for (const auto& [caption, action] : panelButtons) {
        const QString text = QString::fromUtf16(caption);
        QPushButton* button = ui::makeButton(panel, text, text + u"按钮");
        connect(button, &QPushButton::clicked, this, action);
        // Two buttons per row: at 0 and 1 go on row 0 (新增, 删除), and at 2 and 3 on row 1 (保存条件,
        // 导入条件).
        actions->addWidget(button, at / 2, at % 2);
        ++at;
    }
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(inputs, 1);
    panelLayout->addLayout(actions);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"条件表格"_s);
    m_grid->setColumnCount(ColumnCount);
    // Only the header row exists at first; setRows adds the data rows.
    m_grid->setRowCount(1);
    m_grid->setRowSelection(true);
    ui::setupGridHeader(*m_grid, {u"项目名称"_s, u"比较符"_s, u"比较值"_s, u"连接符"_s}, {135, 135, 135, 135});

    m_autoClose = new QCheckBox(u"查询完毕自动关闭"_s, this);
    m_autoClose->setObjectName(u"查询完毕自动关闭"_s);
    m_autoClose->setChecked(true);
    auto* query = ui::makeButton(this, u"查询(&S)"_s, u"查询按钮"_s);
    auto* all = ui::makeButton(this, u"全部(&A)"_s, u"全部按钮"_s);
    auto* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_autoClose);
    bottom->addStretch(1);
    bottom->addWidget(query);
    bottom->addWidget(all);
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_fields, &QComboBox::activated, this, &CustomQueryDialog::fieldChosen);
    connect(query, &QPushButton::clicked, this, &CustomQueryDialog::runQuery);
    connect(all, &QPushButton::clicked, this, &CustomQueryDialog::listEverybody);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    // fieldChosen is called by hand because setCurrentIndex does not emit activated, and the lists
    // for the first field would otherwise stay empty.
    m_fields->addItems(conditionFields());
    m_fields->setCurrentIndex(0);
    fieldChosen(0);
}

void CustomQueryDialog::fieldChosen(int index)
{
    const QString field = m_fields->itemText(index);
    const std::optional<FieldKind> kind = fieldKind(field);
    m_comparisons->clear();
    m_values->clear();
    // Without a known field kind, both the comparison and value lists stay empty.
    if (!kind)
        return;
    m_comparisons->addItems(comparisonWords(*kind));
    m_comparisons->setCurrentIndex(0);
    const ValueChoices choices = valueChoices(field);
    switch (choices.source) {
    case ValueChoices::Source::Fixed:
        m_values->addItems(choices.values);
        break;
    case ValueChoices::Source::Category:
        organization::FillCategoryCombo(m_values, choices.category);
        break;
    case ValueChoices::Source::Departments:
        organization::fillDepartmentCombo(m_values);
        break;
    case ValueChoices::Source::Typed:
        break;
    }
    m_values->setCurrentIndex(-1);
    m_values->setEditText({});
    // Date fields swap the value list for the cleared date box, so a date left over from an
    // earlier field is never reused.
    const bool date = *kind == FieldKind::Date;
    m_values->setVisible(!date);
    m_date->setVisible(date);
    m_date->clear();
}

void CustomQueryDialog::addRow()
{
    // After clearInputs both indexes are -1, so each new row needs a fresh field and comparison.
    if (m_fields->currentIndex() < 0 || m_comparisons->currentIndex() < 0) {
        Messages::hint(this, u"请选择完整的查询条件。"_s);
        return;
    }
    // Rows chain through their connectors, so a row added with none must be the last one; another
    // row needs the one before it to have a connector.
    if (!m_rows.isEmpty() && m_rows.last().connector.isEmpty()) {
        Messages::hint(this, u"多条件查询必须要有连接符。"_s);
        return;
    }
    ConditionRow row{m_fields->currentText(), m_comparisons->currentText(), m_values->currentText(),
                     m_connectors->currentText()};
    if (fieldKind(row.field) == FieldKind::Date)
        row.value = m_date->date().isValid() ? data::sqlDateText(m_date->date()) : m_date->text();
    // The position passed is the one the row will take, for example 3 when two rows are already
    // listed.
    if (const auto problem = rowProblem(row, int(m_rows.size()) + 1, true)) {
        Messages::hint(this, *problem);
        return;
    }
    // Going through setRows keeps m_rows and the grid changing together.
    QList<ConditionRow> rows = m_rows;
    rows << row;
    setRows(rows);
    clearInputs();
}

void CustomQueryDialog::clearInputs()
{
    m_fields->setCurrentIndex(-1);
    m_comparisons->setCurrentIndex(-1);
    m_values->setCurrentIndex(-1);
    m_values->setEditText({});
    m_date->clear();
    m_connectors->setCurrentIndex(-1);
    m_values->show();
    m_date->hide();
}

void CustomQueryDialog::setRows(const QList<ConditionRow>& rows)
{
    m_rows = rows;
    m_grid->beginUpdate();
    m_grid->clearRows();
    for (const ConditionRow& r : m_rows) {
        const int row = m_grid->addRow();
        // The grid shows the field's heading and a display form of the value, while m_rows keeps
        // the values as entered.
        m_grid->setText(row, FieldColumn, fieldHeading(r.field));
        m_grid->setText(row, ComparisonColumn, r.comparison);
        m_grid->setText(row, ValueColumn, valueCell(r));
        m_grid->setText(row, ConnectorColumn, r.connector);
    }
    m_grid->setAllReadOnly(true);
    m_grid->endUpdate();
}

void CustomQueryDialog::removeRow()
{
    const int row = m_grid->currentRow();
    // Grid row 0 is the header, so row 1 is m_rows[0]; choosing grid row 3 removes m_rows[2], and
    // -1 (no current row) is refused.
    if (row < 1 || row > m_rows.size()) {
        Messages::hint(this, u"请选择要删除的条件。"_s);
        return;
    }
    QList<ConditionRow> rows = m_rows;
    rows.removeAt(row - 1);
    setRows(rows);
}

void CustomQueryDialog::saveRows()
{
    if (m_rows.isEmpty()) {
        Messages::hint(this, u"当前没有可保存的条件。"_s);
        return;
    }
    // Rows that cannot be saved are rejected before the user is asked for a name.
    if (const auto problem = unsavableRow(m_rows)) {
        Messages::hint(this, *problem);
        return;
    }
    const std::optional<QString> typed = ui::Dialogs::input(this, u"查询名称"_s, u"请输入查询名称"_s);
    if (!typed)
        return;
    // A name of spaces alone trims to empty and is refused.
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
        Messages::hint(this, u"要保存的查询名称不能为空，请重新输入。"_s);
        return;
    }
    // An existing name is overwritten only when the user answers yes.
    if (isQueryNameUsed(name)
        && !Messages::yesNo(this, u"该查询名称已被使用，是否覆盖该查询条件。"_s, u"重要提示"_s, Messages::Icon::Question))
        return;
    const SaveResult saved = saveQuery(name, m_rows, data::now());
    if (!saved.ok()) {
        Messages::failed(this, saved.message());
        return;
    }
    Messages::succeeded(this, savedMessage(name));
}

void CustomQueryDialog::importRows()
{
    // An import replaces every current row; it does not add to them.
    if (const auto rows = ImportConditionsDialog::choose(this))
        setRows(*rows);
}

void CustomQueryDialog::runQuery()
{
    if (m_rows.isEmpty()) {
        Messages::hint(this, u"请添加查询条件，再查询。"_s);
        return;
    }
    QString error;
    // On failure conditionSelection leaves the reason in error, and that reason is shown.
    const std::optional<employees::EmployeeSelection> selection = conditionSelection(m_rows, &error);
    if (!selection) {
        Messages::hint(this, error);
        return;
    }
    // The target keeps the selection as its filter.
    m_target.list(*selection);
    closeIfAsked();
}

void CustomQueryDialog::listEverybody()
{
    // The condition rows are ignored here; the list simply shows everybody.
    m_target.listEverybody();
    closeIfAsked();
}

void CustomQueryDialog::closeIfAsked()
{
    if (m_autoClose->isChecked())
        accept();
}

}  // namespace queries
