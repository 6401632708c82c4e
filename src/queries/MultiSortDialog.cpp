/*
 * Builds a dialog of kRows rows, each a tick box, a field chooser over kFields and an
 * ascending/descending pair, and turns the ticked rows into sort keys for the employees the host
 * lists now. Each tick box enables or disables the rest of its row, so an unticked row is greyed
 * out and sortKeys skips it. confirm takes the host's current selection, replaces only its sort
 * and hands it back through showEmployees. It closes the dialog only when m_closeAfter is ticked,
 * so several orders can be tried in turn.
 */
#include "queries/MultiSortDialog.h"

#include "ui/Buttons.h"
#include "ui/CommandHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The fields offered and the list column each sorts by.
struct SortField {
    // text is what the combo box shows; column goes in as the item's data and is what the sort key
    // names.
    const char16_t* text;
    const char16_t* column;
};
// Eleven entries. Row r preselects entry r % 11, so the seven rows start on seven different fields
// without wrapping. 出生日期 is shown but sorts by the column 出生年月.
constexpr SortField kFields[] = {
    {u"编号", u"编号"},
    {u"姓名", u"姓名"},
    {u"部门编号", u"部门编号"},
    {u"出生日期", u"出生年月"},
    {u"参加工作时间", u"参加工作时间"},
    {u"入本单位时间", u"入本单位时间"},
    {u"单位类别", u"单位类别"},
    {u"岗位情况", u"岗位情况"},
    {u"任教学科", u"任教学科"},
    {u"年级", u"年级"},
    {u"学段", u"学段"},
};

}  // namespace

MultiSortDialog::MultiSortDialog(ui::CommandHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(u"MultiSortWindow"_s);
    setWindowTitle(u"多条件排序"_s);
    resize(385, 379);

    auto* group = new QGroupBox(u"选择排序条件"_s, this);
    group->setObjectName(u"选择排序条件"_s);
    auto* grid = new QGridLayout(group);
    for (int r = 0; r < kRows; ++r) {
        const QString number = QString::number(r + 1);
        Row row;
        row.use = new QCheckBox(group);
        row.use->setObjectName(u"排序复选框" + number);
        // sortKeys reads currentData, the column, and never the shown text.
        row.field = new QComboBox(group);
        row.field->setObjectName(u"排序字段组合框" + number);
        for (const SortField& field : kFields)
            row.field->addItem(QString::fromUtf16(field.text), QString::fromUtf16(field.column));
        // Row n starts on the n-th field, so that ticking rows in turn gives different fields.
        row.field->setCurrentIndex(r % row.field->count());
        row.ascending = new QRadioButton(u"升序"_s, group);
        row.ascending->setObjectName(u"升序单选框" + number);
        row.descending = new QRadioButton(u"降序"_s, group);
        row.descending->setObjectName(u"降序单选框" + number);
        // All radio buttons share the parent group, and Qt makes sibling radio buttons exclusive
        // by default. Without a QButtonGroup per row, choosing a direction in one row would clear
        // it in every other row.
        auto* direction = new QButtonGroup(group);
        direction->addButton(row.ascending);
        direction->addButton(row.descending);
        row.ascending->setChecked(true);
        // Starts disabled to match the unticked box; toggled(bool) then drives setEnabled
        // directly.
        for (QWidget* w : std::initializer_list<QWidget*>{row.field, row.ascending, row.descending}) {
            w->setEnabled(false);
            connect(row.use, &QCheckBox::toggled, w, &QWidget::setEnabled);
        }
        grid->addWidget(row.use, r, 0);
        grid->addWidget(row.field, r, 1);
        grid->addWidget(row.ascending, r, 2);
        grid->addWidget(row.descending, r, 3);
        m_rows << row;
    }
    grid->setColumnStretch(1, 1);

    m_closeAfter = new QCheckBox(u"排序后关闭窗口"_s, this);
    m_closeAfter->setObjectName(u"排序后关闭窗口复选框"_s);
    m_closeAfter->setChecked(true);

    auto* ok = ui::makeButton(this, u"确认(&Y)"_s, u"确认按钮"_s);
    auto* exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);
    connect(ok, &QPushButton::clicked, this, &MultiSortDialog::confirm);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(m_closeAfter);
    layout->addLayout(ui::buttonRow({ok, exit}));
}

// The first ticked row becomes the primary key. A key's flag is true for ascending. Two rows on
// the same field give two keys, since duplicates are not filtered.
QList<employees::EmployeeSelection::SortKey> MultiSortDialog::sortKeys() const
{
    QList<employees::EmployeeSelection::SortKey> keys;
    for (const Row& row : m_rows)
        if (row.use->isChecked())
            keys.append({row.field->currentData().toString(), row.ascending->isChecked()});
    return keys;
}

void MultiSortDialog::confirm()
{
    // The same employees as listed now, whatever chose them (a certificate too): only the order
    // changes.
    employees::EmployeeSelection listed = m_host.listedEmployees();
    // An empty key list is never passed to setSort; clearSort is called instead.
    const QList<employees::EmployeeSelection::SortKey> keys = sortKeys();
    if (keys.isEmpty())
        listed.clearSort();
    else
        listed.setSort(keys);
    m_host.showEmployees(listed);
    // When unticked, the dialog stays open after the list is re-sorted.
    if (m_closeAfter->isChecked())
        accept();
}

}  // namespace queries
