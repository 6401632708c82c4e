/*
 * One dialog serves both a departure and a reinstatement: the constructor builds a read-only panel
 * of the listed employee and a lower panel whose controls depend on the action. "确定" runs confirm,
 * which checks the input, then stores the whole action in one transaction through storeDeparture
 * or storeReinstatement. It turns the returned step into a message, offers the printed slip built
 * by slip(), calls the employee's remove callback and accepts. The dialog stays open on every
 * failure, so the user can correct the input and retry.
 */
#include "employees/DepartureDialog.h"

#include "data/AppSession.h"
#include "data/Clock.h"
#include "data/SqlText.h"
#include "employees/DepartureSlip.h"
#include "employees/DepartureStore.h"
#include "employees/PositionChanges.h"
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace employees {
namespace {

using ui::Messages;

// Title of the messages that refuse input; kFailed titles the messages for a write that failed.
const QString kImportant = u"重要提示"_qs;
const QString kFailed = u"失败"_qs;

// A label and its control in the next row of a panel's grid.
void addRow(QGridLayout* grid, const QString& label, QWidget* control)
{
    // Each call appends below the rows already in the grid, so the order of addRow calls is the
    // order on screen.
    const int row = grid->rowCount();
    auto* caption = new QLabel(label, control->parentWidget());
    // With the label as buddy, the label's shortcut moves focus to the control.
    caption->setBuddy(control);
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row, 1);
}

}  // namespace

// Built once on first call; this order is the item order of the 离职性质 combo.
const QStringList& DepartureDialog::departureKinds()
{
    static const QStringList kinds = {u"退休"_qs, u"病退"_qs, u"请辞"_qs, u"外调"_qs, u"停薪留职"_qs, u"自动离职"_qs, u"其他"_qs};
    return kinds;
}

// m_leaveDate exists only for a departure, and m_newPost and m_asJoiningDate only for a
// reinstatement; the rest stay null. The confirm methods and slip() read each of these only under
// the matching action.
DepartureDialog::DepartureDialog(Action action, ListedEmployee employee, const QString& programDirectory,
                                 QWidget* parent)
    : QDialog(parent), m_action(action), m_employee(std::move(employee)), m_programDirectory(programDirectory)
{
    const bool leaving = action == Action::Departure;
    const QString title = leaving ? u"员工离职"_qs : u"员工复职"_qs;
    setObjectName(title);
    setWindowTitle(title);
    resize(462, 360);

    auto* upper = new QGroupBox(this);
    upper->setObjectName(u"员工面板"_qs);
    auto* upperGrid = new QGridLayout(upper);
    upperGrid->setVerticalSpacing(4);
    addRow(upperGrid, u"员工编号"_qs, ui::makeReadOnlyBox(upper, u"员工编号编辑框"_qs, m_employee.number));
    addRow(upperGrid, u"员工姓名"_qs, ui::makeReadOnlyBox(upper, u"员工姓名编辑框"_qs, m_employee.name));
    // A departure shows the employee's current department and post, and a reinstatement shows the
    // same values captioned as the former ones.
    addRow(upperGrid, leaving ? u"所在部门"_qs : u"原 部 门"_qs,
           ui::makeReadOnlyBox(upper, leaving ? u"所在部门编辑框"_qs : u"原部门编辑框"_qs, m_employee.department()));
    addRow(upperGrid, leaving ? u"担任职务"_qs : u"原 职 务"_qs,
           ui::makeReadOnlyBox(upper, leaving ? u"担任职务编辑框"_qs : u"原职务编辑框"_qs, m_employee.post));

    auto* lower = new QGroupBox(this);
    lower->setObjectName(leaving ? u"离职面板"_qs : u"复职面板"_qs);
    auto* lowerGrid = new QGridLayout(lower);
    lowerGrid->setVerticalSpacing(4);
    // Shared by both actions: the combo holds the departure kind or the new department, and
    // m_secondDate holds the pay-stop date or the reinstatement date.
    m_kindOrDepartment = new QComboBox(lower);
    m_secondDate = new ui::DateField(lower);
    m_reason = new QLineEdit(lower);
    if (leaving) {
        m_kindOrDepartment->setObjectName(u"离职性质组合框"_qs);
        m_kindOrDepartment->addItems(departureKinds());
        // No kind is preselected, so the empty-kind check in confirmDeparture makes the user
        // choose one.
        m_kindOrDepartment->setCurrentIndex(-1);
        m_leaveDate = new ui::DateField(lower);
        m_leaveDate->setObjectName(u"离职时间编辑框"_qs);
        m_secondDate->setObjectName(u"停薪时间编辑框"_qs);
        // Both departure dates start as today's date in the SQL date text form.
        const QString today = data::sqlDateText(data::today());
        m_leaveDate->setText(today);
        m_secondDate->setText(today);
        m_reason->setObjectName(u"离职原因编辑框"_qs);
        addRow(lowerGrid, u"离职性质"_qs, m_kindOrDepartment);
        addRow(lowerGrid, u"离职时间"_qs, m_leaveDate);
        addRow(lowerGrid, u"停薪时间"_qs, m_secondDate);
        addRow(lowerGrid, u"离职原因"_qs, m_reason);
    } else {
        m_kindOrDepartment->setObjectName(u"现部门组合框"_qs);
        // Editable, so a typed department can reach confirmReinstatement; there splitDepartment
        // refuses a text it cannot divide.
        m_kindOrDepartment->setEditable(true);
        organization::fillDepartmentCombo(m_kindOrDepartment);
        m_kindOrDepartment->setCurrentIndex(-1);
        m_newPost = new QComboBox(lower);
        m_newPost->setObjectName(u"现职务组合框"_qs);
        m_newPost->setEditable(true);
        organization::FillCategoryCombo(m_newPost, u"职务"_qs);
        // Left empty, like the department, so the empty checks force a choice.
        m_newPost->setCurrentIndex(-1);
        m_secondDate->setObjectName(u"复职时间编辑框"_qs);
        m_reason->setObjectName(u"复职原因编辑框"_qs);
        addRow(lowerGrid, u"现 部 门"_qs, m_kindOrDepartment);
        addRow(lowerGrid, u"现 职 务"_qs, m_newPost);
        addRow(lowerGrid, u"复职时间"_qs, m_secondDate);
        addRow(lowerGrid, u"复职原因"_qs, m_reason);
        // Appended in its own row below the four fields, in the control column.
        m_asJoiningDate = new QCheckBox(u"将复职时间作为入本单位时间"_qs, lower);
        m_asJoiningDate->setObjectName(u"入本单位时间复选框"_qs);
        lowerGrid->addWidget(m_asJoiningDate, lowerGrid->rowCount(), 1);
    }
    auto* hint = new QLabel(u"输入格式:2009-12-30"_qs, lower);
    hint->setObjectName(u"提示标签"_qs);
    // Added after the action's rows, so it is always the last row of the lower panel.
    lowerGrid->addWidget(hint, lowerGrid->rowCount(), 1);
    lowerGrid->setColumnStretch(1, 1);

    QPushButton* ok = ui::makeButton(this, u"确定"_qs, u"确定按钮"_qs);
    QPushButton* cancel = ui::makeButton(this, u"取消"_qs, u"取消按钮"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower, 1);
    layout->addLayout(ui::buttonRow({ok, cancel}));
    // confirm may return without closing; only a completed write reaches accept().
    connect(ok, &QPushButton::clicked, this, &DepartureDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DepartureDialog::confirm()
{
    if (m_action == Action::Departure)
        confirmDeparture();
    else
        confirmReinstatement();
}

// Gathers the printed form from the listed employee and the controls as they stand. It is called
// only after a successful store, so the form shows what was written. Dates are the trimmed texts
// as typed, not the parsed QDate values.
DepartureSlip DepartureDialog::slip() const
{
    DepartureSlip s;
    s.reinstatement = m_action == Action::Reinstatement;
    s.number = m_employee.number;
    s.name = m_employee.name;
    s.category = m_employee.category;
    s.post = m_employee.post;
    s.department = m_employee.department();
    // Reads the reinstatement controls, which exist only for this action.
    if (s.reinstatement) {
        s.newDepartment = m_kindOrDepartment->currentText();
        s.newPost = m_newPost->currentText();
        s.reinstatementDate = m_secondDate->text().trimmed();
    } else {
        s.leaveDate = m_leaveDate->text().trimmed();
        s.payStopDate = m_secondDate->text().trimmed();
    }
    s.reason = m_reason->text();
    s.operatorName = data::appSession().userName;
    s.today = data::today();
    return s;
}

// Checks in this order: a kind, both date texts present, then both dates valid. The first failure
// shows its message and returns with nothing written.
void DepartureDialog::confirmDeparture()
{
    Departure departure;
    departure.employeeNumber = m_employee.number;
    departure.kind = m_kindOrDepartment->currentText();
    departure.reason = m_reason->text();
    // Whitespace alone counts as empty, though the kind is stored as typed.
    if (departure.kind.trimmed().isEmpty()) {
        Messages::information(this, u"离职类型不能为空。"_qs, kImportant);
        return;
    }
    // Emptiness is checked apart from validity, so each gets its own message.
    if (m_leaveDate->text().trimmed().isEmpty() || m_secondDate->text().trimmed().isEmpty()) {
        Messages::information(this, u"离职时间和停薪时间不能为空。"_qs, kImportant);
        return;
    }
    departure.leaveDate = m_leaveDate->date();
    departure.payStopDate = m_secondDate->date();
    // The leave date is checked first; the first invalid date gets focus.
    for (const auto& [date, label, field] : {std::tuple{departure.leaveDate, u"离职时间"_qs, m_leaveDate},
                                             std::tuple{departure.payStopDate, u"停薪时间"_qs, m_secondDate}}) {
        if (!date.isValid()) {
            Messages::information(this, label + u"不是有效的日期。", kImportant);
            field->setFocus();
            return;
        }
    }
    // Every failing step has been rolled back, so any return below leaves the employee unchanged
    // and the dialog open for a retry.
    switch (storeDeparture(departure, m_employee.name).step) {
    case DepartureStep::FormNumberFailed:
        // Reported where the numbers were read; nothing was stored.
        return;
    case DepartureStep::RecordFailed:
    case DepartureStep::LogFailed:
        Messages::error(this, u"保存员工离职信息失败。"_qs, kFailed);
        return;
    case DepartureStep::EmployeeFailed:
        Messages::error(this, u"在员工资料中更新离职信息失败。"_qs, kFailed);
        return;
    case DepartureStep::Written:
        break;
    }
    // Printing comes after the commit, so declining it, or a template that cannot be read, does
    // not undo the departure.
    if (Messages::yesNo(this, u"离职操作成功，是否打印离职单。"_qs, u"离职操作提示"_qs))
        printDepartureSlip(slip(), m_programDirectory, this);
    // The callback is called only when one is set.
    if (m_employee.remove)
        m_employee.remove();
    accept();
}

// Checks the new department, the new post, the date text, the date's validity and then the
// department's form, in that order, before anything is written.
void DepartureDialog::confirmReinstatement()
{
    Reinstatement r;
    r.employeeNumber = m_employee.number;
    r.formerDepartment = m_employee.department();
    r.formerPost = m_employee.post;
    r.newDepartment = m_kindOrDepartment->currentText();
    r.newPost = m_newPost->currentText();
    r.reason = m_reason->text();
    // The check box decides whether the reinstatement date also becomes the employee's joining
    // date in the stored record.
    r.dateIsJoiningDate = m_asJoiningDate->isChecked();
    if (r.newDepartment.trimmed().isEmpty()) {
        Messages::information(this, u"现部门不能为空。"_qs, kImportant);
        return;
    }
    if (r.newPost.trimmed().isEmpty()) {
        Messages::information(this, u"现职务不能为空。"_qs, kImportant);
        return;
    }
    if (m_secondDate->text().trimmed().isEmpty()) {
        Messages::information(this, u"复职时间不能为空。"_qs, kImportant);
        return;
    }
    // Checked before anything is written: a date the record could not hold, and a department
    // the employee's row could not take.
    r.date = m_secondDate->date();
    if (!r.date.isValid()) {
        Messages::information(this, u"复职时间不是有效的日期。"_qs, kImportant);
        m_secondDate->setFocus();
        return;
    }
    QString code;
    QString name;
    // Only a text that divides into code and name is accepted; otherwise focus returns to the
    // department combo.
    if (!splitDepartment(r.newDepartment, &code, &name)) {
        Messages::hint(this, u"部门格式不对,请在下拉框中选择正确的部门."_qs);
        m_kindOrDepartment->setFocus();
        return;
    }
    // Handled as for a departure: each failure has been rolled back and only Written goes on.
    switch (storeReinstatement(r, m_employee.name).step) {
    case DepartureStep::FormNumberFailed:
        // Reported where the numbers were read; nothing was stored.
        return;
    case DepartureStep::RecordFailed:
    case DepartureStep::LogFailed:
        Messages::error(this, u"保存员工复职信息失败。"_qs, kFailed);
        return;
    case DepartureStep::EmployeeFailed:
        Messages::error(this, u"在员工资料中更新复职信息失败。"_qs, kFailed);
        return;
    case DepartureStep::Written:
        break;
    }
    // As for a departure, the optional print follows the commit, then the employee leaves the list
    // and the dialog accepts.
    if (Messages::yesNo(this, u"复职操作成功，是否打印复职单。"_qs, u"复职操作提示"_qs))
        printDepartureSlip(slip(), m_programDirectory, this);
    if (m_employee.remove)
        m_employee.remove();
    accept();
}

}  // namespace employees
