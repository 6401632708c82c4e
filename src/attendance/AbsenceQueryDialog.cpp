/*
 * Builds the query window's five conditions and turns the ticked ones into an AbsenceListFilter.
 * Each condition is a tick box beside its input, and the box enables its input through the toggled
 * connection made in addCondition. Only the date range is ticked when the window opens. 确定 calls
 * filter, which may refuse with a hint, and then hands the result to the ShowList callback given
 * at construction. The window itself does not close on 确定.
 */
#include "attendance/AbsenceQueryDialog.h"

#include "attendance/OpeningReads.h"
#include "data/Clock.h"
#include "employees/EmployeePicker.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"
#include "ui/SearchPicker.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

const QString kDeducts = u"扣薪"_s;
const QString kKeeps = u"不扣薪"_s;

// The code of a "code>>name" entry; empty unless the text holds exactly one ">>".
QString departmentCodeOf(const QString& entry)
{
    // For example, "01>>总部" gives "01". Text without ">>", or with two of them, gives an empty
    // code, and an empty departmentCode does not restrict the list.
    const QStringList parts = entry.split(u">>"_s);
    return parts.size() == 2 ? parts.front() : QString();
}

}  // namespace

AbsenceQueryDialog::AbsenceQueryDialog(ShowList showList, QWidget* parent)
    : QDialog(parent), m_showList(std::move(showList))
{
    setObjectName(u"AbsenceQueryWindow"_s);
    setWindowTitle(u"缺勤查询"_s);
    resize(480, 360);

    auto* group = new QGroupBox(u"查询条件"_s, this);
    group->setObjectName(u"查询条件"_s);
    auto* form = new QGridLayout(group);
    int line = 0;
    // A condition's box and its inputs on one line; ticking the box enables them.
    auto addCondition = [&](const QString& caption, const QString& name, QWidget* input) {
        auto* box = new QCheckBox(caption, group);
        box->setObjectName(name);
        // line is advanced here, so the input is placed on line - 1, the same line as its box.
        form->addWidget(box, line++, 0);
        form->addWidget(input, line - 1, 1);
        input->setEnabled(false);
        connect(box, &QCheckBox::toggled, input, &QWidget::setEnabled);
        return box;
    };

    const QDate today = data::today();
    auto* range = new QWidget(group);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    m_from = ui::makeDateBox(range, u"起始日期框"_s, QDate(today.year(), today.month(), 1));
    // The range starts as the whole current month, from its first day to its last.
    m_to = ui::makeDateBox(range, u"终止日期框"_s, QDate(today.year(), today.month(), today.daysInMonth()));
    rangeRow->addWidget(m_from, 1);
    rangeRow->addWidget(new QLabel(u"至"_s, range));
    rangeRow->addWidget(m_to, 1);
    m_byDate = addCondition(u"时间范围"_s, u"时间范围复选框"_s, range);

    m_department = new QComboBox(group);
    m_department->setObjectName(u"部门组合框"_s);
    organization::fillDepartmentCombo(m_department);
    m_byDepartment = addCondition(u"部门"_s, u"部门复选框"_s, m_department);

    m_employee = employees::makeEmployeePicker({.matchNumber = true, .showNameAndNumber = true}, group);
    m_employee->setObjectName(u"员工查询框"_s);
    m_employee->setPlaceholderText(u"输入编号、简码或姓名，再选择"_s);
    m_byEmployee = addCondition(u"员工"_s, u"员工复选框"_s, m_employee);

    m_category = new QComboBox(group);
    m_category->setObjectName(u"请假类别组合框"_s);
    // The category's code is kept as item data, so the filter uses the code while the box shows
    // the name.
    for (const AbsenceCategory& category : categoriesOrTell(this))
        m_category->addItem(category.name, category.code);
    m_byCategory = addCondition(u"请假类别"_s, u"请假类别复选框"_s, m_category);

    m_pay = new QComboBox(group);
    m_pay->setObjectName(u"是否扣薪组合框"_s);
    m_pay->addItems({kDeducts, kKeeps});
    m_byPay = addCondition(u"是否扣薪"_s, u"是否扣薪复选框"_s, m_pay);
    form->setColumnStretch(1, 1);
    // Stretching the row after the last condition keeps the conditions packed at the top.
    form->setRowStretch(line, 1);

    auto* ok = ui::makeButton(this, u"确定(&Y)"_s, u"确定按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &AbsenceQueryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // This box is ticked after addCondition has connected toggled, so the date range starts
    // enabled while the other inputs stay disabled.
    m_byDate->setChecked(true);
}

std::optional<AbsenceListFilter> AbsenceQueryDialog::filter()
{
    AbsenceListFilter filter;
    if (m_byDate->isChecked()) {
        filter.overlapFrom = m_from->date();
        filter.overlapTo = m_to->date();
    }
    if (m_byDepartment->isChecked())
        filter.departmentCode = departmentCodeOf(m_department->currentText());
    if (m_byEmployee->isChecked()) {
        // Empty text and typed text with no pick are checked separately, so the user gets the hint
        // that matches the problem.
        if (m_employee->text().isEmpty()) {
            ui::Messages::hint(this, u"员工信息不能为空。"_s);
            return std::nullopt;
        }
        if (!m_employee->picked()) {
            ui::Messages::hint(this, u"请用正确的方式选择员工（输入简码、姓名或编号，再进行选择）。"_s);
            return std::nullopt;
        }
        filter.employeeId = m_employee->picked()->id;
    }
    if (m_byCategory->isChecked())
        filter.categoryCode = m_category->currentData().toString();
    if (m_byPay->isChecked())
        filter.deductsPay = m_pay->currentText() == kDeducts;
    return filter;
}

void AbsenceQueryDialog::confirm()
{
    const std::optional<AbsenceListFilter> chosen = filter();
    // After a refused filter the hint has already been shown, and nothing else happens. An empty
    // callback is skipped as well.
    if (chosen && m_showList)
        m_showList(*chosen);
}

}  // namespace attendance
