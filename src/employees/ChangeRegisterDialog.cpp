/*
 * Builds the registration window for one job change or post transfer of an employee and records it
 * on 确定. The kind picks a set of texts once through textsOf. It also decides whether the before
 * and after lists hold 职务 categories or departments. The constructor lays out six labelled fields
 * and preselects the employee's current value. confirm checks the fields in order (filled in,
 * department format, date, wages) and hands a PositionChange to addPositionChange. Only on success
 * does it push the new value into the main list through the employee's setField and close with
 * accept.
 */
#include "employees/ChangeRegisterDialog.h"

#include "data/Clock.h"
#include "data/SqlText.h"
#include "organization/BasicSettings.h"
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Messages.h"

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

const QString kHint = u"温馨提示"_qs;
const QString kFailed = u"失败"_qs;

// What tells the two windows apart.
struct ChangeTexts {
    const char16_t* title;
    const char16_t* date;
    const char16_t* reason;
    const char16_t* before;
    const char16_t* after;
    const char16_t* wageBefore;
    const char16_t* wageAfter;
    const char16_t* recordFailed;
    const char16_t* added;
};

// Both text sets are function-local statics built once; any kind other than Job gets the post
// texts.
const ChangeTexts& textsOf(PositionChangeKind kind)
{
    static const ChangeTexts job = {u"职务变动登记", u"变动时间", u"变动原因", u"变前职务", u"变后职务",
                                    u"变前工资",     u"变后工资", u"添加职务变动记录失败。", u"职务变动添加成功。"};
    static const ChangeTexts post = {u"岗位调动登记", u"调动时间", u"调动原因", u"调前岗位", u"调后岗位",
                                     u"调前工资",     u"调后工资", u"添加岗位调动记录失败。", u"岗位调动添加成功。"};
    return kind == PositionChangeKind::Job ? job : post;
}

// Turns one of the null-terminated UTF-16 literals of ChangeTexts into a QString.
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

}  // namespace

ChangeRegisterDialog::ChangeRegisterDialog(PositionChangeKind kind, ListedEmployee employee, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_employee(std::move(employee))
{
    const ChangeTexts& t = textsOf(kind);
    setObjectName(text(t.title));
    setWindowTitle(text(t.title));
    resize(413, 258);

    m_header = new QLabel(u"员工姓名："_qs + m_employee.name, this);
    m_header->setObjectName(u"员工姓名标签"_qs);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(u"登记面板"_qs);
    m_date = new ui::DateField(panel);
    m_date->setObjectName(u"变动时间编辑框"_qs);
    // Starts at today's date, in the text form the date field reads.
    m_date->setText(data::sqlDateText(data::today()));
    m_reason = new QLineEdit(panel);
    m_reason->setObjectName(u"变动原因编辑框"_qs);
    m_before = new QComboBox(panel);
    m_before->setObjectName(u"变前组合框"_qs);
    // Editable, so the user may type a value that is not in the list; for a transfer, confirm then
    // checks its format.
    m_before->setEditable(true);
    m_after = new QComboBox(panel);
    m_after->setObjectName(u"变后组合框"_qs);
    m_after->setEditable(true);
    // Long department names do not widen the window.
    for (QComboBox* list : {m_before, m_after}) {
        // Each box sizes to about eight characters instead of to its longest entry.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(8);
    }
    m_wageBefore = new QLineEdit(panel);
    m_wageBefore->setObjectName(u"变前工资编辑框"_qs);
    m_wageAfter = new QLineEdit(panel);
    m_wageAfter->setObjectName(u"变后工资编辑框"_qs);

    auto* grid = new QGridLayout(panel);
    // Each row holds two label-and-field pairs. Side s puts its label in grid column 2s and its
    // field in column 2s+1, so row 1, side 1 lands in columns 2 and 3.
    const std::pair<const char16_t*, QWidget*> cells[3][2] = {
        {{t.date, m_date}, {t.reason, m_reason}},
        {{t.before, m_before}, {t.after, m_after}},
        {{t.wageBefore, m_wageBefore}, {t.wageAfter, m_wageAfter}},
    };
    for (int row = 0; row < 3; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* label = new QLabel(text(cells[row][side].first), panel);
            // Ties each label to its field for keyboard focus.
            label->setBuddy(cells[row][side].second);
            grid->addWidget(label, row, side * 2);
            grid->addWidget(cells[row][side].second, row, side * 2 + 1);
        }
    }
    // Only the field columns 1 and 3 stretch, so the labels keep their width when the window
    // grows.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    QPushButton* ok = ui::makeButton(this, u"确定"_qs, u"确定按钮"_qs);
    QPushButton* cancel = ui::makeButton(this, u"取消"_qs, u"取消按钮"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    // The panel takes any extra height; the header and the button row keep theirs.
    layout->addWidget(panel, 1);
    layout->addLayout(ui::buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &ChangeRegisterDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // For a job change, both lists come from the 职务 categories and the employee's post is
    // preselected. Otherwise both lists hold departments and the employee's department is
    // preselected, so 变前 is usually right without a choice.
    if (kind == PositionChangeKind::Job) {
        organization::FillCategoryCombo(m_before, u"职务"_qs);
        organization::FillCategoryCombo(m_after, u"职务"_qs);
        m_before->setCurrentText(m_employee.post);
    } else {
        organization::fillDepartmentCombo(m_before);
        organization::fillDepartmentCombo(m_after);
        m_before->setCurrentText(m_employee.department());
    }
    // The new post or department is the user's choice, never the list's first entry.
    m_after->setCurrentIndex(-1);
}

void ChangeRegisterDialog::confirm()
{
    const ChangeTexts& t = textsOf(m_kind);
    PositionChange change;
    change.kind = m_kind;
    change.employeeNumber = m_employee.number;
    change.reason = m_reason->text();
    change.before = m_before->currentText();
    change.after = m_after->currentText();
    // The date, the reason and both choices must be non-blank, and text of blanks alone counts as
    // empty. The wages are checked later, by parsing.
    if (m_date->text().trimmed().isEmpty() || change.reason.trimmed().isEmpty() || change.before.trimmed().isEmpty()
        || change.after.trimmed().isEmpty()) {
        Messages::information(this, u"请填写完整资料。"_qs, kHint);
        return;
    }
    QString code;
    QString name;
    // Only a transfer needs the new department to split into a code and a name. The two parts are
    // kept to update the list row after the write.
    if (m_kind == PositionChangeKind::Post && !splitDepartment(change.after, &code, &name)) {
        Messages::information(this, u"部门格式不对,请从下拉框中选择正确的格式。"_qs, kHint);
        m_after->setFocus();
        return;
    }
    // A date the statement could not hold, or a wage that is no number, stops here, before the
    // write, rather than as a failed statement.
    change.date = m_date->date();
    if (!change.date.isValid()) {
        Messages::information(this, text(t.date) + u"不是有效的日期。", kHint);
        m_date->setFocus();
        return;
    }
    const std::optional<double> wageBefore = data::parseAmount(m_wageBefore->text());
    const std::optional<double> wageAfter = data::parseAmount(m_wageAfter->text());
    if (!wageBefore || !wageAfter) {
        // Focus and message go to the first bad wage. If the before-wage parsed, the after-wage is
        // the bad one; if both failed, the before-wage is named.
        QLineEdit* wrong = wageBefore ? m_wageAfter : m_wageBefore;
        Messages::information(this, text(wageBefore ? t.wageAfter : t.wageBefore) + u"不是有效的数字。", kHint);
        wrong->setFocus();
        return;
    }
    change.wageBefore = *wageBefore;
    change.wageAfter = *wageAfter;

    // Each failure shows its message and returns without accept, so the dialog stays open with its
    // values for another try.
    switch (addPositionChange(change)) {
    case MoveResult::RecordFailed:
        Messages::plain(this, text(t.recordFailed), kFailed);
        return;
    case MoveResult::EmployeeFailed:
        Messages::plain(this, u"同步更新员工资料时失败，此次操作将被取消。"_qs, kFailed);
        return;
    case MoveResult::Written:
        break;
    }
    // Committed: now the main list may show it.
    if (m_employee.setField) {
        if (m_kind == PositionChangeKind::Job) {
            m_employee.setField(u"职务"_qs, change.after);
        } else {
            // A transfer updates both department columns of the list row from the code and name
            // split out above.
            m_employee.setField(u"部门编号"_qs, code);
            m_employee.setField(u"部门名称"_qs, name);
        }
    }
    Messages::succeeded(this, text(t.added));
    // Closes with Accepted only after addPositionChange reported Written.
    accept();
}

}  // namespace employees
