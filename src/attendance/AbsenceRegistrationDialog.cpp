/*
 * A dialog that records one employee absence: an employee number, a category, an amount and a
 * first day, with the last day worked out as the boxes change. Both constructors call build(),
 * which creates the widgets and wires their signals; the change-mode constructor then fills the
 * boxes from an existing row and locks the employee. The employee can be picked from the search
 * picker or typed and checked when the number box loses focus; m_picked, m_checkedNumber and
 * m_refusing keep that check from repeating or looping. save() validates the boxes, then addNew or
 * changeExisting writes through addRegistration or changeRegistration and emits added or changed
 * with the list row built by rowOf.
 */
#include "attendance/AbsenceRegistrationDialog.h"

#include "attendance/AbsenceRegistrations.h"
#include "attendance/OpeningReads.h"
#include "data/Clock.h"
#include "employees/EmployeePicker.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"
#include "ui/SearchPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

using ui::Messages;

// The title of every warning shown by this dialog.
const QString kImportant = u"重要提示"_s;

QDateEdit* makeDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QDateEdit(data::today(), parent);
    box->setObjectName(name);
    box->setDisplayFormat(u"yyyy-MM-dd"_s);
    return box;
}

}  // namespace

AbsenceRegistrationDialog::AbsenceRegistrationDialog(QWidget* parent) : QDialog(parent)
{
    build();
}

AbsenceRegistrationDialog::AbsenceRegistrationDialog(const AbsenceListRow& registration, QWidget* parent)
    : QDialog(parent), m_registration(registration)
{
    build();
    // Only the label changes; the same save() runs and chooses changeExisting because
    // m_registration is set.
    m_save->setText(u"修改(&U)"_s);
    // The employee of a registration stays; only what he was absent for changes.
    m_picker->setEnabled(false);
    m_number->setReadOnly(true);
    // Takes the name box's palette, so the two locked boxes look alike.
    m_number->setPalette(m_name->palette());
    m_number->setText(registration.number);
    m_name->setText(registration.name);
    // Keeps the rule that the name box shows the employee of m_checkedNumber.
    m_checkedNumber = registration.number;
    // findText gives -1 when no listed category has the stored name any more; nothing is then
    // selected, and save() refuses with the empty-category warning.
    m_category->setCurrentIndex(m_category->findText(registration.categoryName));
    // Set after the category, so the label shows the stored row's unit even when findText found
    // nothing to select.
    m_unit->setText(u'(' + registration.unitName + u')');
    // With 'g' and 15 significant digits, 1.5 shows as "1.5" and 2 shows as "2", with no trailing
    // zeros.
    m_amount->setText(QString::number(registration.amount, 'g', 15));
    m_start->setDate(registration.start);
    m_note->setText(registration.note);
    // Worked out again from what was loaded, as every save stores it.
    updateEndDate();
}

void AbsenceRegistrationDialog::build()
{
    setObjectName(u"AbsenceRegistrationWindow"_s);
    setWindowTitle(u"缺勤登记"_s);
    resize(400, 319);

    m_picker = employees::makeEmployeePicker({}, this);
    m_picker->setObjectName(u"查询框"_s);
    m_number = new QLineEdit(this);
    m_number->setObjectName(u"员工编号框"_s);
    m_name = ui::makeReadOnlyBox(this, u"员工姓名框"_s);
    m_category = new QComboBox(this);
    m_category->setObjectName(u"缺勤类别组合框"_s);
    m_category->setEditable(false);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(u"缺勤时间框"_s);
    // Allows digits with at most one dot, including "" and "." while typing; parseAbsenceAmount
    // decides what counts, so "." passes here but gives no amount.
    m_amount->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*\\.?[0-9]*"_s), m_amount));
    m_unit = new QLabel(u"(天)"_s, this);
    m_unit->setObjectName(u"单位标签"_s);
    m_start = makeDateBox(this, u"起始时间框"_s);
    m_start->setCalendarPopup(true);
    m_end = makeDateBox(this, u"终止时间框"_s);
    // Only updateEndDate sets this box: it takes no input, has no arrows and gets no focus.
    m_end->setReadOnly(true);
    m_end->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_end->setFocusPolicy(Qt::NoFocus);
    m_note = new QLineEdit(this);
    m_note->setObjectName(u"备注框"_s);
    m_note->setMaxLength(255);
    m_save = ui::makeButton(this, u"保存(&A)"_s, u"保存按钮"_s);
    // Enter in any box saves, as Alt+A does.
    m_save->setDefault(true);
    m_exit = ui::makeButton(this, u"退出(&E)"_s, u"退出按钮"_s);

    // The combo items are added in m_categories order, so combo index i is m_categories[i];
    // chosenCategory relies on this.
    m_categories = categoriesOrTell(this);
    for (const AbsenceCategory& category : std::as_const(m_categories))
        m_category->addItem(category.name);
    // Nothing is chosen at first, so the user must pick a category before save() accepts.
    m_category->setCurrentIndex(-1);

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(m_unit);
    auto* form = new QFormLayout;
    form->addRow(u"输入首拼再选择"_s, m_picker);
    form->addRow(u"员工编号"_s, m_number);
    form->addRow(u"员工姓名"_s, m_name);
    form->addRow(u"缺勤类别"_s, m_category);
    form->addRow(u"缺勤时间"_s, amountRow);
    form->addRow(u"起始时间"_s, m_start);
    form->addRow(u"终止时间"_s, m_end);
    form->addRow(u"备注"_s, m_note);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ui::buttonRow({m_save, m_exit}));

    // With no category chosen yet, the last day starts equal to the first.
    updateEndDate();
    // Lets eventFilter see the number box losing focus and run checkNumber.
    m_number->installEventFilter(this);
    connect(m_picker, &ui::SearchPicker::entryPicked, this, &AbsenceRegistrationDialog::employeePicked);
    connect(m_number, &QLineEdit::textEdited, this, &AbsenceRegistrationDialog::numberEdited);
    connect(m_category, &QComboBox::currentIndexChanged, this, &AbsenceRegistrationDialog::categoryChosen);
    // textChanged also fires on setText and clear, so loading a row or clearing after a save
    // updates the last day too.
    connect(m_amount, &QLineEdit::textChanged, this, &AbsenceRegistrationDialog::updateEndDate);
    connect(m_start, &QDateEdit::dateChanged, this, &AbsenceRegistrationDialog::updateEndDate);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

QDate AbsenceRegistrationDialog::endDate() const
{
    return m_end->date();
}

bool AbsenceRegistrationDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; returning the base result lets it reach the box as usual.
    if (watched == m_number && event->type() == QEvent::FocusOut)
        checkNumber();
    return QDialog::eventFilter(watched, event);
}

void AbsenceRegistrationDialog::employeePicked(const employees::EmployeeMatch& employee)
{
    // Kept so employeeOfNumber can use the picked employee's ID, without a lookup, while the box
    // still holds his number.
    m_picked = employee;
    m_number->setText(employee.number);
    m_name->setText(employee.name);
    // Marks the number as checked, so the next focus-out does not look it up again.
    m_checkedNumber = employee.number;
}

void AbsenceRegistrationDialog::numberEdited()
{
    // The name shown belongs to the number before; it comes back once the new one is checked.
    m_name->clear();
    // textEdited fires only on typing, not on setText, so a pick is not undone here; clearing the
    // checked number makes the next focus-out look the number up again, even if it was typed back
    // unchanged.
    m_checkedNumber.clear();
}

std::optional<AbsenceEmployee> AbsenceRegistrationDialog::employeeOfNumber(const QString& number) const
{
    if (m_picked && m_picked->number == number)
        return AbsenceEmployee{m_picked->id, m_picked->number, m_picked->name};
    // Anyone else is looked up by number through activeEmployeeByNumber.
    return activeEmployeeByNumber(number);
}

void AbsenceRegistrationDialog::refuseNumber()
{
    // Clearing, the warning and setFocus can make the number box lose focus; while the flag is
    // set, checkNumber returns at once and does not warn a second time.
    m_refusing = true;
    m_number->clear();
    m_name->clear();
    m_checkedNumber.clear();
    Messages::warning(this, u"该员工编号不存在。"_s, kImportant);
    m_number->setFocus();
    m_refusing = false;
}

void AbsenceRegistrationDialog::checkNumber()
{
    const QString number = m_number->text().trimmed();
    // In change mode the box is read-only, and a number already checked keeps its name, so neither
    // is looked up.
    if (isChangeMode() || m_refusing || number.isEmpty() || number == m_checkedNumber)
        return;
    // Saving and leaving check for themselves; a warning on the way there would only come twice.
    const QWidget* next = QApplication::focusWidget();
    if (next == m_save || next == m_exit)
        return;
    const auto employee = employeeOfNumber(number);
    if (!employee) {
        refuseNumber();
        return;
    }
    m_name->setText(employee->name);
    // Records the number whose employee the name box now shows.
    m_checkedNumber = number;
}

std::optional<AbsenceCategory> AbsenceRegistrationDialog::chosenCategory() const
{
    const int index = m_category->currentIndex();
    // currentIndex is -1 when nothing is chosen; the upper bound also guards against a combo with
    // more items than m_categories.
    if (index < 0 || index >= m_categories.size())
        return std::nullopt;
    return m_categories.at(index);
}

void AbsenceRegistrationDialog::categoryChosen()
{
    // With no category the unit label keeps what it showed.
    if (const auto category = chosenCategory())
        m_unit->setText(u'(' + category->unitName + u')');
    updateEndDate();
}

void AbsenceRegistrationDialog::updateEndDate()
{
    const QDate start = m_start->date();
    const auto category = chosenCategory();
    const auto amount = parseAbsenceAmount(m_amount->text());
    // A category whose unit text unitFromText does not know gives no unit, and the last day falls
    // back to the first.
    const auto unit = category ? unitFromText(category->unitName) : std::nullopt;
    // Without a category or an amount there is nothing to count past the first day.
    m_end->setDate(unit && amount ? absenceEndDate(start, *amount, *unit) : start);
}

bool AbsenceRegistrationDialog::save()
{
    // Checks run in this order, and the first one that fails warns and returns false without
    // writing.
    const std::optional<AbsenceCategory> shown = chosenCategory();
    if (!shown) {
        Messages::warning(this, u"缺勤类别不能为空。"_s, kImportant);
        return false;
    }
    const std::optional<double> amount = parseAbsenceAmount(m_amount->text());
    if (!amount) {
        Messages::warning(this, u"缺勤时间不能为空和0。"_s, kImportant);
        return false;
    }
    // Only emptiness is checked here; addNew checks whether the number names anyone, and in change
    // mode the box is locked and filled.
    if (m_number->text().trimmed().isEmpty()) {
        Messages::warning(this, u"员工编号不能为空。"_s, kImportant);
        return false;
    }
    // The code as stored now, found by the name the list shows.
    const AbsenceCategory category = categoryByName(shown->name).value_or(AbsenceCategory{0, {}, shown->name, {}, false});
    const AbsenceEntry entry{category.code, *amount, m_start->date(), m_note->text()};
    return isChangeMode() ? changeExisting(entry, category) : addNew(entry, category);
}

AbsenceListRow AbsenceRegistrationDialog::rowOf(const RegistrationWrite& written, const AbsenceEmployee& employee,
                                                const AbsenceEntry& entry, const AbsenceCategory& category)
{
    // The last day comes from the write result, so the list shows the value that was stored.
    return {written.id,  employee.id, employee.number, employee.name, category.name, category.code,
            entry.amount, category.unitName, entry.start, written.end, entry.note};
}

bool AbsenceRegistrationDialog::addNew(const AbsenceEntry& entry, const AbsenceCategory& category)
{
    // Whoever the box names now, not whoever was picked or checked before.
    const std::optional<AbsenceEmployee> employee = employeeOfNumber(m_number->text().trimmed());
    if (!employee) {
        refuseNumber();
        return false;
    }
    // Nothing is emitted or cleared unless the write returned Written.
    const RegistrationWrite written = addRegistration(employee->id, entry);
    if (written.step != RegistrationWrite::Step::Written) {
        Messages::failed(this, u"保存["_s + category.name + u"]登记失败。"_s);
        return false;
    }
    // Emitted before the boxes are cleared, from the values just written.
    Q_EMIT added(rowOf(written, *employee, entry, category));
    // The next registration starts from nobody: a pick applies to the one it was made for.
    m_picker->reset();
    m_picked.reset();
    m_number->clear();
    m_name->clear();
    m_checkedNumber.clear();
    // Clearing the amount fires textChanged, so the last day falls back to the first.
    m_amount->clear();
    m_note->clear();
    m_number->setFocus();
    return true;
}

bool AbsenceRegistrationDialog::changeExisting(const AbsenceEntry& entry, const AbsenceCategory& category)
{
    // Changes the loaded registration by its ID; the employee stays unchanged.
    const RegistrationWrite written = changeRegistration(m_registration->id, entry);
    if (written.step != RegistrationWrite::Step::Written) {
        Messages::failed(this, u"修改"_s + m_registration->name + u"的["_s + category.name + u"]登记失败。"_s);
        return false;
    }
    // The employee comes from the loaded row, since the number box cannot change in this mode.
    const AbsenceEmployee employee{m_registration->employeeId, m_registration->number, m_registration->name};
    Q_EMIT changed(rowOf(written, employee, entry, category));
    Messages::succeeded(this, u"修改成功。"_s);
    // Closes the dialog as accepted; add mode stays open instead.
    accept();
    return true;
}

}  // namespace attendance
