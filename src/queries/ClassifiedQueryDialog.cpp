/*
 * Lists one kind of the employees' records at a time in a read-only grid, either every record of
 * the kind or those of the employees a search finds. The constructor builds the strip of inputs,
 * sets the range to the first of this month through today, picks 按状态 and then calls kindChosen(0),
 * which shows the first kind in full. kindChosen rebuilds the grid's headings and keeps the
 * columns in m_columns, and every read passes that same list to readClassified so the row texts
 * line up with the headings. search checks the dates only for kinds with a range column, while
 * printing and exporting take their title and sheet name from the kind's text.
 */
#include "queries/ClassifiedQueryDialog.h"

#include "data/Clock.h"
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
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The combo keeps each condition's number as item data, so search reads the condition from the
// data and not from the shown text.
struct ConditionEntry {
    const char16_t* text;
    ClassifiedCondition condition;
};
constexpr ConditionEntry kConditions[] = {
    {u"按姓名", ClassifiedCondition::Name},
    {u"按首拼", ClassifiedCondition::ShortCode},
    {u"按部门", ClassifiedCondition::Department},
    {u"按状态", ClassifiedCondition::Status},
};

// The code of a "code>>name" entry of the department list; a value without ">>" is taken whole.
QString departmentCodeOf(const QString& value)
{
    // For example "A01>>总部" gives "A01", and " A01 " with no arrows gives "A01" too.
    const qsizetype arrows = value.indexOf(u">>"_s);
    return (arrows < 0 ? value : value.left(arrows)).trimmed();
}

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

}  // namespace

ClassifiedQueryDialog::ClassifiedQueryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ClassifiedQueryWindow"_s);
    setWindowTitle(u"分类信息查询"_s);
    resize(860, 520);

    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(u"项目组合框"_s);
    // Kinds go in the order of classifiedKinds, so a combo index is also an index into that
    // vector, which kind() relies on.
    for (const ClassifiedKind& kind : classifiedKinds())
        m_kinds->addItem(kind.text);
    m_conditions = new QComboBox(this);
    m_conditions->setObjectName(u"条件组合框"_s);
    for (const ConditionEntry& entry : kConditions)
        m_conditions->addItem(QString::fromUtf16(entry.text), int(entry.condition));
    m_values = new QComboBox(this);
    m_values->setObjectName(u"值组合框"_s);
    m_values->setEditable(true);
    // With NoInsert, a value the user types is searched for but never added to the list.
    m_values->setInsertPolicy(QComboBox::NoInsert);
    m_values->setMinimumContentsLength(12);
    m_from = new ui::DateField(this);
    m_from->setObjectName(u"日期框1"_s);
    m_to = new ui::DateField(this);
    m_to->setObjectName(u"日期框2"_s);
    for (ui::DateField* box : {m_from, m_to})
        box->setMinimumWidth(120);

    auto* strip = new QHBoxLayout;
    strip->addWidget(makeLabel(this, u"显示项目"_s));
    strip->addWidget(m_kinds);
    strip->addSpacing(8);
    strip->addWidget(makeLabel(this, u"查询"_s));
    strip->addWidget(m_conditions);
    strip->addWidget(m_values);
    strip->addSpacing(8);
    strip->addWidget(makeLabel(this, u"时间范围"_s));
    strip->addWidget(m_from);
    strip->addWidget(makeLabel(this, u"至"_s));
    strip->addWidget(m_to);
    strip->addSpacing(8);
    // Wrapping each lambda in std::function gives all five one type, so a single loop can make and
    // connect the buttons.
    const std::pair<QString, std::function<void()>> buttons[] = {
        {u"查询"_s, [this] { search(); }},     {u"全部"_s, [this] { showAll(); }},
        {u"导出"_s, [this] { exportList(); }}, {u"打印"_s, [this] { printList(); }},
        {u"关闭"_s, [this] { accept(); }},
    };
    for (const auto& [caption, action] : buttons) {
        QPushButton* button = ui::makeButton(this, caption, caption + u"按钮");
        connect(button, &QPushButton::clicked, this, action);
        strip->addWidget(button);
    }
    strip->addStretch(1);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_分类信息"_s);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(u"状态栏"_s);
    statusBar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(strip);
    layout->addWidget(m_grid, 1);
    layout->addWidget(statusBar);

    // Today the 17th of a month gives a default range from the 1st of that month to the 17th.
    const QDate today = data::today();
    m_from->pickDate(QDate(today.year(), today.month(), 1));
    m_to->pickDate(today);
    // This is set before kindChosen runs, so the first value list holds 在职 and 离职.
    m_conditions->setCurrentIndex(m_conditions->findText(u"按状态"_s));

    // activated fires only on the user's picks, not on the setCurrentIndex calls made in code.
    connect(m_kinds, &QComboBox::activated, this, &ClassifiedQueryDialog::kindChosen);
    connect(m_conditions, &QComboBox::activated, this, &ClassifiedQueryDialog::conditionChosen);
    kindChosen(0);
}

const ClassifiedKind& ClassifiedQueryDialog::kind() const
{
    // An index of -1 (no current entry) is clamped to 0, so kind() always reads the first kind
    // then.
    return classifiedKinds()[size_t(std::max(0, m_kinds->currentIndex()))];
}

void ClassifiedQueryDialog::setUpGrid()
{
    const ClassifiedKind& shown = kind();
    // The columns are taken again on every change of kind because a custom-items kind follows the
    // items in use at that moment.
    m_columns = classifiedColumns(shown);
    QStringList headings = classifiedEmployeeHeadings();
    QList<int> widths = shown.employeeWidths;
    for (const ClassifiedColumn& column : std::as_const(m_columns)) {
        headings << column.heading;
        widths << column.width;
    }
    m_grid->beginUpdate();
    m_grid->clearRows();
    // Row 0 is the header row, and setRowCount(1) leaves only it until showRows adds data rows.
    m_grid->setFixedRows(1);
    m_grid->setFrozenColumns(0);
    m_grid->setColumnCount(int(headings.size()));
    m_grid->setRowCount(1);
    ui::setupGridHeader(*m_grid, headings, widths);
    ui::applyGridColours(*m_grid);
    m_grid->endUpdate();
}

void ClassifiedQueryDialog::kindChosen(int index)
{
    // When the call comes from code, the combo is moved first so that kind() in the later steps
    // returns the chosen kind.
    if (index != m_kinds->currentIndex())
        m_kinds->setCurrentIndex(index);
    setUpGrid();
    // The value list follows the kind too: the custom items take typed values only.
    conditionChosen(m_conditions->currentIndex());
    showAll();
}

void ClassifiedQueryDialog::conditionChosen(int index)
{
    m_values->clear();
    m_values->setEditText({});
    // Custom-item kinds and the no-condition case keep an empty editable list, so only typed
    // values are possible.
    if (kind().source == ClassifiedKind::Columns::CustomItems || index < 0)
        return;
    // Name and ShortCode fall to default and keep only typed text.
    switch (ClassifiedCondition(m_conditions->itemData(index).toInt())) {
    case ClassifiedCondition::Department:
        organization::fillDepartmentCombo(m_values);
        break;
    case ClassifiedCondition::Status:
        m_values->addItems({u"在职"_s, u"离职"_s});
        break;
    default:
        break;
    }
    // Nothing is preselected, and an empty value matches everybody, so a search before any pick
    // lists every employee.
    m_values->setCurrentIndex(-1);
    m_values->setEditText({});
}

void ClassifiedQueryDialog::showAll()
{
    showRows(readClassified(kind(), m_columns));
}

void ClassifiedQueryDialog::search()
{
    // The text is empty only when no condition is current.
    if (m_conditions->currentText().isEmpty()) {
        ui::Messages::hint(this, u"请选择要查询的条件。"_s);
        return;
    }
    ClassifiedSearch search;
    search.condition = ClassifiedCondition(m_conditions->currentData().toInt());
    const QString value = m_values->currentText();
    // Only the code part of a department entry is searched; other conditions use the text as
    // typed.
    search.value = search.condition == ClassifiedCondition::Department ? departmentCodeOf(value) : value;
    // Kinds without a range column leave from and to invalid, and the query does not use them.
    if (!kind().rangeColumn.isEmpty()) {
        // A date that is none would leave the range open or empty: nothing is read until it is one.
        search.from = m_from->date();
        search.to = m_to->date();
        if (!search.from.isValid()) {
            ui::Messages::hint(this, u"起始日期不是有效的日期。"_s);
            m_from->setFocus();
            return;
        }
        if (!search.to.isValid()) {
            ui::Messages::hint(this, u"终止日期不是有效的日期。"_s);
            m_to->setFocus();
            return;
        }
    }
    showRows(readClassified(kind(), m_columns, search));
}

void ClassifiedQueryDialog::showRows(const ClassifiedRows& rows)
{
    m_grid->beginUpdate();
    m_grid->clearRows();
    for (const QStringList& texts : rows.rows) {
        const int row = m_grid->addRow();
        // Texts beyond the grid's column count are dropped rather than written.
        for (int column = 0; column < texts.size() && column < m_grid->columnCount(); ++column)
            m_grid->setText(row, column, texts[column]);
    }
    m_grid->setAllReadOnly(true);
    m_grid->endUpdate();
    // For 12 rows the bar reads "共12条记录"; the count and the rows are shown even when the read
    // failed, and the failure message then follows.
    m_status->setText(u"共" + QString::number(rows.rows.size()) + u"条记录");
    if (!rows.ok)
        ui::Messages::failed(this, u"读取" + kind().text + u"失败。");
}

void ClassifiedQueryDialog::printList()
{
    // The print title is the kind's text followed by 列表.
    ui::printGrid(this, *m_grid, kind().text + u"列表");
}

bool ClassifiedQueryDialog::exportList()
{
    // Returns whatever the export reports, with the kind's text as the sheet name.
    return ui::exportGridToExcel(this, *m_grid, kind().text);
}

}  // namespace queries
