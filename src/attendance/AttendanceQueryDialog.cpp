/*
 * Builds the employee attendance query window: a condition box choosing by name or by department,
 * and an editable value box. Choosing 按部门 fills the value box with the department list, choosing
 * 按姓名 leaves it empty for typing. 查询 accepts only with a value, and the caller then reads
 * filter(), which turns the choice into a RegisterFilter for loadRegister.
 */
#include "attendance/AttendanceQueryDialog.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

const QString kByName = u"按姓名"_s;
const QString kByDepartment = u"按部门"_s;

}  // namespace

AttendanceQueryDialog::AttendanceQueryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AttendanceQueryWindow"_s);
    setWindowTitle(u"员工考勤查询"_s);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_condition = new QComboBox(this);
    m_condition->setObjectName(u"条件组合框"_s);
    m_condition->addItems({kByName, kByDepartment});
    m_value = new QComboBox(this);
    m_value->setObjectName(u"值组合框"_s);
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setMinimumWidth(180);
    row->addWidget(m_condition);
    row->addWidget(m_value, 1);
    layout->addLayout(row);
    auto* ok = ui::makeButton(this, u"查询(&Y)"_s, u"查询按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    layout->addLayout(ui::buttonRow({ok, cancel}));

    // Opens on 按部门; conditionChosen is called here because QComboBox::activated fires only on a
    // user's choice, not on setCurrentIndex.
    m_condition->setCurrentIndex(1);
    conditionChosen(1);
    connect(m_condition, &QComboBox::activated, this, &AttendanceQueryDialog::conditionChosen);
    connect(ok, &QPushButton::clicked, this, &AttendanceQueryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AttendanceQueryDialog::conditionChosen(int index)
{
    // Whatever was typed or listed for the other condition is dropped.
    m_value->clear();
    m_value->setEditText({});
    if (m_condition->itemText(index) == kByDepartment)
        organization::fillDepartmentCombo(m_value);
}

RegisterFilter AttendanceQueryDialog::filter() const
{
    const QString value = m_value->currentText();
    // By name the value is the name prefix and the department code stays empty.
    if (m_condition->currentText() == kByName)
        return {{}, value};
    // The code stands before ">>"; a value without it is taken as a code.
    return {value.section(u">>"_s, 0, 0), {}};
}

void AttendanceQueryDialog::confirm()
{
    // Only an empty text is refused; a value of blanks alone passes.
    if (m_value->currentText().isEmpty()) {
        ui::Messages::hint(this, u"请填写完整查询条件。"_s);
        return;
    }
    accept();
}

}  // namespace attendance
