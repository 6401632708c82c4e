/*
 * Shows the department tree next to a grid of that department's employees, each with a tick box,
 * plus an optional year box and a status label. Clicking a department refills the grid and clears
 * every tick. 确定汇总 gathers the ticked rows and the year and hands them to the caller's confirm
 * callback, which can keep the window open by returning false. chooseEmployees runs the window
 * modally and returns what was chosen, or nullopt when it closes any other way.
 */
#include "employees/EmployeeSelectionDialog.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace employees {
namespace {

// These are the grid's column indices, in display order. ColumnCount is the number of columns.
enum Column { IdColumn, NumberColumn, NameColumn, TickColumn, ColumnCount };

}  // namespace

EmployeeSelectionDialog::EmployeeSelectionDialog(EmployeeChoice choice, QWidget* parent)
    : QDialog(parent), m_choice(std::move(choice))
{
    setObjectName(u"EmployeeSelection"_s);
    setWindowTitle(m_choice.caption);
    resize(560, 460);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"部门树"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(180);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"员工网格"_s);
    m_grid->setColumnCount(ColumnCount);
    // Row 0 is the header row, so employee rows start at 1, and every loop over the rows starts
    // there.
    m_grid->setRowCount(1);
    m_grid->setRowSelection(false);
    // The ID column has width 0, so it is hidden, but ticked() still reads the IDs back from it.
    ui::setupGridHeader(*m_grid, {u"ID"_s, u"编号"_s, u"姓名"_s, u"选择"_s}, {0, 80, 80, 80});
    m_grid->setColumnType(TickColumn, ui::Grid::CellType::CheckBox);

    auto* yearLabel = new QLabel(u"年份"_s, this);
    yearLabel->setObjectName(u"年份标签"_s);
    m_year = new ui::DateField(this);
    m_year->setObjectName(u"年份框"_s);
    m_year->setFixedWidth(140);
    // The box holds the first day of the chosen year, and year() takes only the year from it.
    m_year->pickDate(QDate(m_choice.year, 1, 1));
    yearLabel->setVisible(m_choice.showYear);
    m_year->setVisible(m_choice.showYear);

    m_status = new QLabel(this);
    m_status->setObjectName(u"状态标签"_s);

    auto* all = ui::makeButton(this, u"全部选中"_s, u"全部选中按钮"_s);
    auto* none = ui::makeButton(this, u"全部取消"_s, u"全部取消按钮"_s);
    auto* confirm = ui::makeButton(this, u"确定汇总"_s, u"确定汇总按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消"_s, u"取消按钮"_s);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(m_year);
    yearRow->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(yearRow);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_tree);
    middle->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    for (QPushButton* b : {all, none, confirm, cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    organization::loadDepartmentTree(m_tree);
    m_tree->expandToDepth(0);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showDepartment(item); });
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(confirm, &QPushButton::clicked, this, &EmployeeSelectionDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int EmployeeSelectionDialog::year() const
{
    const QDate date = m_year->date();
    // When the box holds no valid date, the year passed in by the caller is used.
    return date.isValid() ? date.year() : m_choice.year;
}

void EmployeeSelectionDialog::showDepartment(QTreeWidgetItem* item)
{
    const QString code = organization::readDepartmentOfItem(item);
    // A tree item without a department code leaves the grid as it was.
    if (code.isEmpty())
        return;
    const QList<ChosenEmployee> employees = employeesOfDepartment(code);
    m_grid->beginUpdate();
    // Read-only is lifted before the rows are cleared and refilled, and only the text columns are
    // locked again afterwards.
    m_grid->setAllReadOnly(false);
    m_grid->clearRows();
    for (const ChosenEmployee& employee : employees) {
        const int row = m_grid->addRow();
        m_grid->setText(row, IdColumn, QString::number(employee.id));
        m_grid->setText(row, NumberColumn, employee.number);
        m_grid->setText(row, NameColumn, employee.name);
        // Every department switch starts with no ticks, so ticks made in an earlier department are
        // lost.
        m_grid->setChecked(row, TickColumn, false);
    }
    // Only the boxes are the user's.
    if (m_grid->rowCount() > 1)
        m_grid->setRangeReadOnly(1, IdColumn, m_grid->rowCount() - 1, NameColumn, true);
    m_grid->endUpdate();
}

void EmployeeSelectionDialog::tickAll(bool ticked)
{
    m_grid->beginUpdate();
    for (int row = 1; row < m_grid->rowCount(); ++row)
        m_grid->setChecked(row, TickColumn, ticked);
    m_grid->endUpdate();
}

QList<ChosenEmployee> EmployeeSelectionDialog::ticked() const
{
    QList<ChosenEmployee> chosen;
    for (int row = 1; row < m_grid->rowCount(); ++row)
        if (m_grid->isChecked(row, TickColumn))
            chosen.append({m_grid->text(row, IdColumn).toLongLong(), m_grid->text(row, NumberColumn),
                           m_grid->text(row, NameColumn)});
    return chosen;
}

void EmployeeSelectionDialog::confirm()
{
    // The callback receives the dialog, its status label, the ticked employees and the year. When
    // it returns false, m_chosen is left unchanged and the dialog stays open. With no callback
    // set, the dialog accepts straight away.
    ChosenEmployees chosen{ticked(), year()};
    if (m_choice.confirm && !m_choice.confirm({this, m_status, chosen.employees, chosen.year}))
        return;
    m_chosen = std::move(chosen);
    accept();
}

QList<qint64> ChosenEmployees::ids() const
{
    QList<qint64> result;
    // The space is reserved up front because the result has exactly one ID per chosen employee.
    result.reserve(employees.size());
    for (const ChosenEmployee& employee : employees)
        result << employee.id;
    return result;
}

std::optional<ChosenEmployees> chooseEmployees(QWidget* over, EmployeeChoice choice)
{
    EmployeeSelectionDialog selection(std::move(choice), over);
    // Any result other than Accepted, such as 取消, yields nullopt.
    if (ui::openModal(&selection) != QDialog::Accepted)
        return std::nullopt;
    // The optional is built from the const reference before the dialog, a local, is destroyed.
    return selection.chosen();
}

}  // namespace employees
