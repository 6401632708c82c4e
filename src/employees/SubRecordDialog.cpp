/*
 * Shows one kind of sub-record of an employee in a grid and edits it through inputs built from the
 * kind's form description. The constructor fills the grid header from the kind's headings and
 * widths, builds the inputs, wires the buttons and loads the rows. Clicking a row copies it into
 * the inputs and switches from adding to changing or deleting. store validates the inputs,
 * collects the values, adds an employee sync when the latest job change or transfer is written,
 * and calls the store. Only after a commit does the dialog reload the grid and emit
 * recordsChanged, plus employeeChanged for synced writes.
 */
#include "employees/SubRecordDialog.h"

#include "data/SqlText.h"
#include "employees/PositionChanges.h"
#include "employees/SubRecordForms.h"
#include "employees/SubRecordStore.h"
#include "employees/SubRecords.h"
#include "organization/BasicSettings.h"
#include "organization/CategoryCombo.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Messages.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace employees {
namespace {

using ui::Messages;

const QString kHint = u"温馨提示"_qs;
const QString kSucceeded = u"成功"_qs;
const QString kFailed = u"失败"_qs;
const QString kDepartmentFormat = u"部门格式不对,请从下拉框中选择正确的格式。"_qs;
const QString kSyncFailed = u"同步更新员工资料时失败，此次操作将被取消。"_qs;

// These two columns are checked as amounts and stored as numbers; every other column that is not a
// date is stored as text.
bool isWage(const QString& column)
{
    return column == u"变前工资" || column == u"变后工资";
}

// The grid column that shows a kind's column: work history shows its period in one.
int gridColumnOf(const SubRecordKind& kind, const QString& column)
{
    // Grid column 0 holds the ID, so column i usually shows at i + 1. For a Period kind the first
    // two columns share grid column 1 and the rest keep their own index: indices 0, 1, 2, 3 map to
    // 1, 1, 2, 3.
    const int index = int(kind.columns.indexOf(column));
    if (kind.role == SubRecordRole::Period && index >= 1)
        return index == 1 ? 1 : index;
    return index + 1;
}

}  // namespace

SubRecordDialog::SubRecordDialog(int kind, const QString& employeeNumber, qint64 employeeId, QWidget* parent)
    : QDialog(parent), m_kind(*subRecordKind(kind)), m_form(*subRecordForm(kind)), m_number(employeeNumber),
      m_employeeId(employeeId)
{
    setObjectName(u"SubRecordWindow"_qs);
    setWindowTitle(m_kind.title);
    resize(560, 420);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"表格"_qs);
    m_grid->setRowSelection(true);
    m_grid->setMinimumHeight(200);
    QStringList titles = {u"ID"_qs};
    titles << m_kind.headings;
    QList<int> widths = {50};
    widths << m_kind.widths;
    m_grid->setColumnCount(int(titles.size()));
    // Row 0 carries the header, so data rows start at 1, the lower bound that chooseRow,
    // changeRecord and deleteRecord check.
    m_grid->setRowCount(1);
    ui::setupGridHeader(*m_grid, titles, widths);
    connect(m_grid, &ui::Grid::cellClicked, this, [this](int row, int) { chooseRow(row); });

    auto* panel = new QWidget(this);
    panel->setObjectName(u"输入面板"_qs);
    buildInputs(panel);

    m_add = ui::makeButton(this, u"添加"_qs, u"添加按钮"_qs);
    m_change = ui::makeButton(this, u"修改"_qs, u"修改按钮"_qs);
    m_delete = ui::makeButton(this, u"删除"_qs, u"删除按钮"_qs);
    m_cancel = ui::makeButton(this, u"取消"_qs, u"取消按钮"_qs);
    QPushButton* exit = ui::makeButton(this, u"退出"_qs, u"退出按钮"_qs);
    connect(m_add, &QPushButton::clicked, this, &SubRecordDialog::addRecord);
    connect(m_change, &QPushButton::clicked, this, &SubRecordDialog::changeRecord);
    connect(m_delete, &QPushButton::clicked, this, &SubRecordDialog::deleteRecord);
    connect(m_cancel, &QPushButton::clicked, this, &SubRecordDialog::cancelChoice);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(panel);
    layout->addLayout(ui::buttonRow({m_add, m_change, m_delete, m_cancel, exit}));

    reload();
    // The dialog starts in adding mode without clearing, so list inputs keep the entries
    // buildInputs preselected.
    backToAdding(false);
}

void SubRecordDialog::buildInputs(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // With a picture, the box takes grid column 0 over four rows and every label and input moves
    // one column to the right.
    const int firstColumn = m_form.picture ? 1 : 0;
    if (m_form.picture) {
        m_picture = new ui::PictureBox(panel);
        m_picture->setObjectName(u"图片框"_qs);
        m_picture->setFixedSize(90, 110);
        m_picture->setEditable(true);
        grid->addWidget(m_picture, 0, 0, 4, 1, Qt::AlignTop);
    }
    for (const FormInput& in : m_form.inputs) {
        // Places count from 1 and fill two label/input pairs per row: place 1 goes to row 0,
        // columns 0–1; place 2 to row 0, columns 2–3; place 3 to row 1, columns 0–1, each shifted
        // by one when there is a picture.
        const int row = (in.place - 1) / 2;
        const int column = firstColumn + ((in.place - 1) % 2) * 2;
        QWidget* label = nullptr;
        QWidget* input = nullptr;
        switch (in.type) {
        case InputType::Text:
        case InputType::Decimal: {
            auto* box = new QLineEdit(panel);
            if (in.type == InputType::Decimal)
                box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?\\d*\\.?\\d*"_qs), box));
            input = box;
            break;
        }
        case InputType::Date:
        case InputType::ReleaseDate:
            input = new ui::DateField(panel);
            break;
        case InputType::List: {
            auto* list = new QComboBox(panel);
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            // The department list is filled from the organisation, a named category from its own
            // list, and otherwise from the form's fixed items.
            if (in.category == QString::fromUtf16(kDepartmentList))
                organization::fillDepartmentCombo(list);
            else if (!in.category.isEmpty())
                organization::FillCategoryCombo(list, in.category);
            else
                list->addItems(in.items);
            // Index -1 leaves the editable list blank unless the form asks for its first entry.
            list->setCurrentIndex(in.preselectFirst && list->count() > 0 ? 0 : -1);
            input = list;
            break;
        }
        }
        // Lists take their configured name and other inputs take E followed by their place, such
        // as E3.
        input->setObjectName(in.type == InputType::List ? in.listName : u"E" + QString::number(in.place));
        if (in.type == InputType::ReleaseDate) {
            // A release-date input is labelled by a checkbox that switches the release inputs on
            // and off.
            m_release = new QCheckBox(in.label, panel);
            m_release->setObjectName(u"复选框"_qs);
            connect(m_release, &QCheckBox::toggled, this, &SubRecordDialog::setReleaseEnabled);
            label = m_release;
        } else {
            label = new QLabel(in.label, panel);
            label->setObjectName(u"标签" + QString::number(in.place));
        }
        grid->addWidget(label, row, column);
        grid->addWidget(input, row, column + 1);
        // Inputs are keyed by column name; inputText and setInputText look them up here, and a
        // column without an input reads as empty.
        m_inputs.insert(in.column, input);
    }
    grid->setColumnStretch(firstColumn + 1, 1);
    grid->setColumnStretch(firstColumn + 3, 1);
    // The release inputs start disabled until the checkbox is ticked.
    if (m_release)
        setReleaseEnabled(false);
}

void SubRecordDialog::setReleaseEnabled(bool on)
{
    // The release date and reason belong to a punishment that was lifted.
    for (const QString& column : {u"解除时间"_qs, u"解除原因"_qs})
        if (QWidget* input = m_inputs.value(column))
            input->setEnabled(on);
}

QString SubRecordDialog::inputText(const QString& column) const
{
    QWidget* input = m_inputs.value(column);
    if (auto* list = qobject_cast<QComboBox*>(input))
        return list->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(input))
        return box->text();
    return {};
}

void SubRecordDialog::setInputText(const QString& column, const QString& text)
{
    QWidget* input = m_inputs.value(column);
    if (auto* list = qobject_cast<QComboBox*>(input)) {
        // A value that is not in the list is still shown as edit text, so stored text from outside
        // the list is not lost.
        const int index = list->findText(text);
        list->setCurrentIndex(index);
        if (index < 0)
            list->setEditText(text);
    } else if (auto* box = qobject_cast<QLineEdit*>(input)) {
        box->setText(text);
    }
}

void SubRecordDialog::reload()
{
    loadSubRecordGrid(*m_grid, m_kind.number, m_number);
}

void SubRecordDialog::backToAdding(bool clearInputs)
{
    // m_row of -1 marks adding mode; changeRecord and deleteRecord do nothing while it is below 1.
    m_row = -1;
    m_add->setEnabled(true);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
    if (!clearInputs)
        return;
    for (QWidget* input : std::as_const(m_inputs)) {
        if (auto* list = qobject_cast<QComboBox*>(input)) {
            list->setCurrentIndex(-1);
            list->clearEditText();
        } else if (auto* box = qobject_cast<QLineEdit*>(input)) {
            box->clear();
        }
    }
    if (m_release)
        m_release->setChecked(false);
    if (m_picture)
        m_picture->setBytes({});
}

void SubRecordDialog::chooseRow(int row)
{
    // Clicks on the header row or outside the rows are ignored and keep the current mode.
    if (row < 1 || row >= m_grid->rowCount())
        return;
    m_row = row;
    m_add->setEnabled(false);
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
    for (const QString& column : m_kind.columns) {
        if (!m_inputs.contains(column))
            continue;
        QString text = m_grid->text(row, gridColumnOf(m_kind, column));
        // A Period cell holds "start - end": for "2019-01 - 2021-06" the start takes section 0,
        // "2019-01", and the end takes sections 1 to the last, "2021-06".
        if (m_kind.role == SubRecordRole::Period && (column == u"开始时间" || column == u"结束时间"))
            text = text.section(u" - "_qs, column == u"开始时间" ? 0 : 1, column == u"开始时间" ? 0 : -1).trimmed();
        setInputText(column, text);
    }
    if (m_release) {
        // The checkbox is ticked when either release field holds text, and the release inputs
        // follow it.
        const bool released = !inputText(u"解除时间"_qs).isEmpty() || !inputText(u"解除原因"_qs).isEmpty();
        m_release->setChecked(released);
        setReleaseEnabled(released);
    }
    if (m_picture)
        m_picture->setBytes(subRecordPicture(m_grid->text(row, 0).toLongLong()));
}

void SubRecordDialog::cancelChoice()
{
    backToAdding(true);
}

bool SubRecordDialog::checkInputs()
{
    // Required groups are checked in form order, and only the first empty column gets a message.
    for (const RequiredCheck& check : m_form.required) {
        for (const QString& column : check.columns) {
            if (inputText(column).trimmed().isEmpty()) {
                Messages::information(this, check.message, kHint);
                return false;
            }
        }
    }
    // A transfer's new post must have the "code>>name" form, because store splits it to update the
    // employee's department.
    if (m_kind.role == SubRecordRole::MovesDepartment && !inputText(u"变后岗位"_qs).contains(u">>")) {
        Messages::information(this, kDepartmentFormat, kHint);
        return false;
    }
    if (m_picture && m_picture->bytes().isEmpty()) {
        Messages::information(this, u"图片不能为空。"_qs, kHint);
        return false;
    }
    for (const FormInput& in : m_form.inputs) {
        const QString text = inputText(in.column).trimmed();
        if (text.isEmpty())
            continue;
        const bool isDate = in.type == InputType::Date || in.type == InputType::ReleaseDate;
        // Empty fields were skipped above; a filled date or wage must parse.
        if (isDate && !data::storedDateText(text)) {
            Messages::information(this, in.column + u"不是有效的日期。", kHint);
            return false;
        }
        if (isWage(in.column) && !data::parseAmount(text)) {
            Messages::information(this, in.column + u"不是有效的数字。", kHint);
            return false;
        }
    }
    return true;
}

void SubRecordDialog::addRecord()
{
    store(Action::Add);
}

void SubRecordDialog::changeRecord()
{
    if (m_row < 1)
        return;
    store(Action::Change);
}

void SubRecordDialog::store(Action action)
{
    if (!checkInputs())
        return;
    SubRecordValues record;
    for (const QString& column : m_kind.columns) {
        const FormInput* in = m_form.input(column);
        const QString text = inputText(column).trimmed();
        if (in && (in->type == InputType::Date || in->type == InputType::ReleaseDate))
            record.values << data::storedDateText(text).value_or(QString::fromUtf16(data::kEmptySqlDate));
        else if (isWage(column))
            record.values << data::parseAmount(text).value_or(0.0);
        else
            record.values << inputText(column);
    }
    if (m_picture)
        record.picture = m_picture->bytes();

    // Only the latest job change or transfer says where the employee is now.
    const bool latest = action == Action::Add || m_row == m_grid->rowCount() - 1;
    std::optional<EmployeeSync> sync;
    QString syncField;
    const bool movesPost = m_kind.role == SubRecordRole::MovesPost;
    const QString moved = movesPost ? inputText(u"变后职务"_qs) : inputText(u"变后岗位"_qs);
    if (latest && movesPost) {
        // New records find the employee by number, and changes by the employee ID given to the
        // constructor.
        sync = action == Action::Add ? syncPostByNumber(m_number, moved) : syncPostById(m_employeeId, moved);
        syncField = u"职务"_qs;
    } else if (latest && m_kind.role == SubRecordRole::MovesDepartment) {
        QString code;
        QString name;
        // The result is not checked because checkInputs has already required ">>" in 变后岗位.
        splitDepartment(moved, &code, &name);
        sync = action == Action::Add ? syncDepartmentByNumber(m_number, code, name)
                                     : syncDepartmentById(m_employeeId, code, name);
        syncField = u"部门"_qs;
    }

    StoreResult result;
    if (action == Action::Add) {
        qint64 id = 0;
        result = addSubRecord(m_kind, m_number, record, sync, &id);
    } else {
        result = updateSubRecord(m_kind, m_grid->text(m_row, 0).toLongLong(), record, sync);
    }
    // After a failure the inputs keep their text for another try, but the row choice is dropped,
    // so a failed change needs the row chosen again.
    switch (result) {
    case StoreResult::RecordFailed:
        backToAdding(false);
        Messages::plain(this, action == Action::Add ? m_form.addFailed : m_form.changeFailed, kFailed);
        return;
    case StoreResult::SyncFailed:
        backToAdding(false);
        Messages::plain(this, kSyncFailed, QString());
        return;
    case StoreResult::Done:
        break;
    }
    // The grids and the editor follow only what was committed.
    reload();
    Q_EMIT recordsChanged();
    // employeeChanged fires only when a sync was written, carrying 职务 or 部门 and the new value as
    // entered, for example "03>>Finance" for a transfer.
    if (sync)
        Q_EMIT employeeChanged(syncField, moved);
    backToAdding(true);
    Messages::information(this, action == Action::Add ? m_form.addOk : m_form.changeOk, kSucceeded);
}

void SubRecordDialog::deleteRecord()
{
    if (m_row < 1)
        return;
    // Nothing is deleted unless the user confirms.
    if (!Messages::okCancel(this, m_form.deleteQuestion, kHint, Messages::Icon::Question))
        return;
    const qint64 id = m_grid->text(m_row, 0).toLongLong();
    // On failure the inputs keep their text, and the dialog returns to adding mode.
    if (!deleteSubRecord(m_kind, id)) {
        backToAdding(false);
        Messages::error(this, m_form.deleteFailed, kFailed);
        return;
    }
    reload();
    Q_EMIT recordsChanged();
    backToAdding(true);
    Messages::information(this, m_form.deleteOk, kSucceeded);
}

}  // namespace employees
