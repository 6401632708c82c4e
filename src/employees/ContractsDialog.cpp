/*
 * Shows the contract window: a query strip, a department tree and a grid. Row 0 of the grid is the
 * header, and each following row holds one employee. The strip, the tree and 显示全部 each fetch a
 * list from the contract functions and hand it to showRows, which refills the grid and the count
 * in the status bar. Editing a cell triggers cellEdited, which tidies the edited row and writes
 * all of its contract values back through writeRow. A failed write is reported, but the cell keeps
 * its text. Printing and Excel export work on the grid as it is shown.
 */
#include "employees/ContractsDialog.h"

#include "data/Clock.h"
#include "data/Comparisons.h"
#include "data/DataHelpers.h"
#include "data/SqlText.h"
#include "employees/Contracts.h"
#include "organization/BasicSettings.h"
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/PrintGrid.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

using ui::Grid;
using ui::Messages;

// The grid columns in display order; ColumnCount is 10 and sizes the grid.
enum Column { IdColumn, NumberColumn, NameColumn, DepartmentColumn, TypeColumn, StartColumn, EndColumn,
              ProbationColumn, ProbationStartColumn, ProbationEndColumn, ColumnCount };

const QString kStartText = u"双击表项可以进行合同及试用相关资料更改"_qs;

bool isDateColumn(int column)
{
    // The four columns whose typed text is rewritten as year-month-day after an edit.
    return column == StartColumn || column == EndColumn || column == ProbationStartColumn
        || column == ProbationEndColumn;
}

// A date as the list shows it: year-month-day, the empty date as nothing.
QString shownDate(const QDate& date)
{
    return date.isValid() ? data::sqlDateText(date) : QString();
}

// A date cell's date; invalid when it is empty or no date.
QDate cellDate(const QString& text)
{
    // Empty or unreadable text gives an invalid date, which saveContract stores as the empty date.
    return data::parseDateText(text).date();
}

}  // namespace

ContractsDialog::ContractsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ContractsWindow"_qs);
    setWindowTitle(u"合同管理"_qs);
    resize(800, 600);

    // The tool strip.
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"员工查询"_qs, this));
    m_fields = new QComboBox(this);
    m_fields->setObjectName(u"字段组合框"_qs);
    // Each entry carries its ContractField as item data, which runQuery reads back; fieldChosen
    // goes by the shown text instead.
    const std::pair<QString, ContractField> fields[] = {
        {u"姓名"_s, ContractField::Name},        {u"简码"_s, ContractField::ShortCode},
        {u"部门名称"_s, ContractField::Department}, {u"合同类型"_s, ContractField::Type},
        {u"合同起始日"_s, ContractField::Start},  {u"合同终止日"_s, ContractField::End},
        {u"是否试用"_s, ContractField::Probation},
    };
    for (const auto& [text, field] : fields)
        m_fields->addItem(text, int(field));
    m_operators = new QComboBox(this);
    m_operators->setObjectName(u"运算组合框"_qs);
    m_values = new QComboBox(this);
    m_values->setObjectName(u"值组合框"_qs);
    m_values->setEditable(true);
    // Typed values are read through currentText but never added to the list.
    m_values->setInsertPolicy(QComboBox::NoInsert);
    m_values->setMinimumContentsLength(12);
    m_date = new ui::DateField(this);
    m_date->setObjectName(u"日期框"_qs);
    // Hidden until one of the two date fields is chosen; fieldChosen then swaps it with the value
    // box.
    m_date->hide();
    auto* query = ui::makeButton(this, u"查询"_qs, u"查询按钮"_qs);
    auto* all = ui::makeButton(this, u"显示全部"_qs, u"显示全部按钮"_qs);
    auto* print = ui::makeButton(this, u"打印列表"_qs, u"打印列表按钮"_qs);
    auto* exportButton = ui::makeButton(this, u"导出EXCEL"_qs, u"导出EXCEL按钮"_qs);
    auto* exit = ui::makeButton(this, u"退出"_qs, u"退出按钮"_qs);
    for (QWidget* w : std::initializer_list<QWidget*>{m_fields, m_operators, m_values, m_date, query, all, print,
                                                      exportButton, exit})
        strip->addWidget(w);
    strip->addStretch(1);

    // The tree on the left, the grid on the right.
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"部门树"_qs);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(160);
    m_grid = new Grid(this);
    m_grid->setObjectName(u"高级表格_合同管理"_qs);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_tree);
    middle->addWidget(m_grid, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(kStartText, statusBar);
    m_status->setObjectName(u"状态栏"_qs);
    statusBar->addWidget(m_status, 1);
    statusBar->setFixedHeight(23);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(strip);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar);

    // The grid is set up before any rows arrive. fieldChosen(0) prepares the strip for the first
    // field, 姓名, and no employees are listed until the user asks.
    setUpGrid();
    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);
    fieldChosen(0);

    // activated fires only on the user's choice, so the call above is needed for the initial
    // state.
    connect(m_fields, &QComboBox::activated, this, &ContractsDialog::fieldChosen);
    connect(query, &QPushButton::clicked, this, &ContractsDialog::runQuery);
    connect(all, &QPushButton::clicked, this, &ContractsDialog::showAll);
    connect(print, &QPushButton::clicked, this, &ContractsDialog::printList);
    connect(exportButton, &QPushButton::clicked, this, &ContractsDialog::exportList);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    // Both a click and a move of the current cell refresh the status line with the chosen name.
    connect(m_grid, &Grid::cellClicked, this, [this](int row, int) { rowChosen(row); });
    connect(m_grid, &Grid::currentCellChanged, this, [this](int row, int) { rowChosen(row); });
    // Any cell change, including the checkbox, writes the row back at once.
    connect(m_grid, &Grid::cellChanged, this, &ContractsDialog::cellEdited);
}

void ContractsDialog::setUpGrid()
{
    m_grid->setColumnCount(ColumnCount);
    // Row 0 is the header row; employee rows follow it.
    m_grid->setRowCount(1);
    m_grid->setRowSelection(false);
    ui::setupGridHeader(*m_grid,
                        {u"ID"_qs, u"编号"_qs, u"姓名"_qs, u"部门"_qs, u"合同类型"_qs, u"合同起始日"_qs, u"合同终止日"_qs,
                         u"是否试用"_qs, u"试用起始日"_qs, u"试用终止日"_qs},
                        {50, 50, 80, 100, 100, 100, 100, 50, 100, 100});
    // The ID is a number, so that an export keeps it one.
    m_grid->setColumnType(IdColumn, Grid::CellType::Number, 0);
    // The type column offers the 合同类别 categories as a drop-down list.
    m_grid->setColumnType(TypeColumn, Grid::CellType::DropDown);
    for (int column : {StartColumn, EndColumn, ProbationStartColumn, ProbationEndColumn})
        m_grid->setColumnType(column, Grid::CellType::Date);
    m_grid->setColumnType(ProbationColumn, Grid::CellType::CheckBox);
    m_grid->setDropDownItems(TypeColumn, organization::categoryNames(u"合同类别"_qs));
    ui::applyGridColours(*m_grid);
}

QString ContractsDialog::statusText() const
{
    return m_status->text();
}

void ContractsDialog::setOperators(bool forDates)
{
    // Replacing the words resets the choice to the first one.
    m_operators->clear();
    m_operators->addItems(forDates ? data::dateComparisonWords() : data::textComparisonWords());
    m_operators->setCurrentIndex(0);
}

void ContractsDialog::fieldChosen(int index)
{
    const QString field = m_fields->itemText(index);
    m_values->clear();
    m_values->setEditText({});
    // Only the two contract dates use the date picker and the date comparison words; every other
    // field uses the text words.
    const bool date = field == u"合同起始日" || field == u"合同终止日";
    setOperators(date);
    if (field == u"部门名称")
        organization::fillDepartmentCombo(m_values);
    else if (field == u"合同类型")
        organization::FillCategoryCombo(m_values, u"合同类别"_qs);
    else if (field == u"是否试用")
        m_values->addItems({u"true"_qs, u"false"_qs});
    // The lists for department, type and probation start with their first entry chosen. Name and
    // short code have no list and start with an empty value.
    if (m_values->count() > 0)
        m_values->setCurrentIndex(0);
    // The date picker takes the value list's place for the two dates.
    m_values->setVisible(!date);
    m_date->setVisible(date);
    // The first time a date field is shown, the picker starts at today.
    if (date && !m_date->date().isValid())
        m_date->pickDate(data::today());
}

void ContractsDialog::runQuery()
{
    // Both the value and the date are taken whatever field is chosen; queryContracts uses the date
    // only for the two date fields.
    const ContractQuery query{ContractField(m_fields->currentData().toInt()), m_operators->currentText(),
                              m_values->currentText(), m_date->date()};
    showRows(queryContracts(query));
}

void ContractsDialog::showAll()
{
    showRows(listContracts());
}

void ContractsDialog::showDepartment(QTreeWidgetItem* item)
{
    const QString code = organization::readDepartmentOfItem(item);
    // An item that yields no code leaves the list as it is.
    if (code.isEmpty())
        return;
    showRows(listDepartmentContracts(code));
}

void ContractsDialog::showRows(const QList<ContractRow>& rows)
{
    // The refill runs between beginUpdate and endUpdate, and the old employee rows are cleared
    // first.
    m_grid->beginUpdate();
    m_grid->clearRows();
    for (const ContractRow& r : rows) {
        const int row = m_grid->addRow();
        m_grid->setText(row, IdColumn, QString::number(r.id));
        m_grid->setText(row, NumberColumn, r.number);
        m_grid->setText(row, NameColumn, r.name);
        m_grid->setText(row, DepartmentColumn, r.department);
        m_grid->setText(row, TypeColumn, r.type);
        m_grid->setText(row, StartColumn, shownDate(r.start));
        m_grid->setText(row, EndColumn, shownDate(r.end));
        m_grid->setChecked(row, ProbationColumn, r.probation);
        // The probation dates only while the employee is on probation.
        m_grid->setText(row, ProbationStartColumn, r.probation ? shownDate(r.probationStart) : QString());
        m_grid->setText(row, ProbationEndColumn, r.probation ? shownDate(r.probationEnd) : QString());
    }
    // With at least one employee, the ID-through-department cells of rows 1 to the last are
    // locked. For example, three employees lock rows 1 to 3, columns 0 to 3, and only the contract
    // columns stay editable.
    if (m_grid->rowCount() > 1)
        m_grid->setRangeReadOnly(1, IdColumn, m_grid->rowCount() - 1, DepartmentColumn, true);
    m_grid->endUpdate();
    showCount();
}

void ContractsDialog::showCount()
{
    // The header row is not counted: a row count of 4 shows 3 people.
    m_status->setText(u"当前列表共" + QString::number(m_grid->rowCount() - 1) + u"人");
}

void ContractsDialog::rowChosen(int row)
{
    // Row 0 and rows out of range, such as -1 when no cell is current, are ignored.
    if (row < 1 || row >= m_grid->rowCount())
        return;
    m_status->setText(u"当前列表共" + QString::number(m_grid->rowCount() - 1) + u"人                 当前选定员工【"
                      + m_grid->text(row, NameColumn) + u"】");
}

void ContractsDialog::cellEdited(int row, int column)
{
    if (row < 1 || row >= m_grid->rowCount())
        return;
    if (column == ProbationColumn) {
        // Checking probation fills both probation dates with today. Unchecking blanks them, and
        // the write that follows stores the empty date.
        const QString today = m_grid->isChecked(row, ProbationColumn) ? data::sqlDateText(data::today()) : QString();
        m_grid->setText(row, ProbationStartColumn, today);
        m_grid->setText(row, ProbationEndColumn, today);
    } else if (isDateColumn(column)) {
        // Shown as the list shows dates, whichever way it was typed.
        m_grid->setText(row, column, shownDate(cellDate(m_grid->text(row, column))));
    }
    // The whole row is written, not only the edited cell. Date text that could not be read has
    // become blank above and is saved as the empty date.
    if (!writeRow(row))
        Messages::failed(this, u"更新合同数据失败。"_qs);
}

bool ContractsDialog::writeRow(int row)
{
    bool isId = false;
    // The ID is read back from the grid's text; a row whose ID is not a number is not written and
    // counts as a failure.
    const qint64 id = m_grid->text(row, IdColumn).toLongLong(&isId);
    if (!isId)
        return false;
    // The values follow the field order of ContractChange: id, type, start, end, probation flag,
    // probation start, probation end.
    return saveContract({id, m_grid->text(row, TypeColumn), cellDate(m_grid->text(row, StartColumn)),
                         cellDate(m_grid->text(row, EndColumn)), m_grid->isChecked(row, ProbationColumn),
                         cellDate(m_grid->text(row, ProbationStartColumn)),
                         cellDate(m_grid->text(row, ProbationEndColumn))});
}

void ContractsDialog::printList()
{
    // Prints columns 1 to 9, leaving the ID out, each with its width in the order given.
    ui::printGrid(this, *m_grid, u"职工合同信息列表"_qs,
                  {u"编号"_qs, u"姓名"_qs, u"部门"_qs, u"合同类型"_qs, u"合同起始日"_qs, u"合同终止日"_qs, u"是否试用"_qs,
                   u"试用起始日"_qs, u"试用终止日"_qs},
                  {1, 2, 3, 4, 5, 6, 7, 8, 9}, {200, 200, 300, 200, 250, 250, 200, 250, 250});
}

bool ContractsDialog::exportList()
{
    // A cancelled or failed export returns false without logging.
    if (!ui::exportGridToExcel(this, *m_grid, u"合同管理"_qs))
        return false;
    // Only a finished export is logged.
    data::logAction(u"导出合同管理到EXCEL成功！"_s);
    return true;
}

}  // namespace employees
