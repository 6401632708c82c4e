/*
 * A dialog that adds and edits employees. Its first page holds fields built from a constant table;
 * the other pages hold grids of sub-records, the salary grid, pictures and custom items. The
 * dialog tracks a mode (adding or editing), the current ID and number, an unsaved flag and a
 * pending-new flag; button availability combines these with the user's rights through permitted()
 * and enable(). Callers create it through forAdding or forEditing, which run the constructor and
 * then startAdding or startEditing. Loading goes from readEmployee into showRecord, and saving
 * from formRecord into addEmployee or updateEmployee. A page switch asks about unsaved edits and
 * then reloads that page's data under the employee's number.
 */
#include "employees/EmployeeEditorDialog.h"

#include "data/AppSession.h"
#include "data/EmployeeColumns.h"
#include "data/SqlText.h"
#include "employees/EmployeeNumberPrompt.h"
#include "employees/EmployeeNumbers.h"
#include "employees/EmployeeSearch.h"
#include "employees/IdCard.h"
#include "employees/SubRecordDialog.h"
#include "employees/SubRecords.h"
#include "organization/BasicSettings.h"
#include "organization/CategoryCombo.h"
#include "organization/CustomItems.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/DateField.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/PictureBox.h"
#include "ui/ReadOnlyBox.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace employees {
namespace {

using ui::Messages;

const QString kNewTitle = u"员工编辑 >>新增"_qs;
const QString kHint = u"温馨提示"_qs;
const QString kFailed = u"失败"_qs;
// The key of the one box that shows 部门编号 and 部门名称 together; showRecord, formRecord and the checks
// treat it apart from the other columns.
const QString kDepartment = u"部门"_qs;

// The pages after the first, in order; the grid pages carry the sub-record kind of their number.
const QStringList& pageNames()
{
    // The list is indexed by the page constants (BasicPage, SalaryPage, PicturesPage,
    // CustomItemsPage), so its order must match the order in which the constructor adds the tabs.
    static const QStringList names = {u"基本信息"_qs, u"家庭成员"_qs, u"教育培训"_qs, u"奖惩"_qs,     u"职务变动"_qs,
                                      u"岗位调动"_qs, u"考评"_qs,     u"工资调整"_qs, u"证卡图片"_qs, u"工作经历"_qs,
                                      u"其他技能"_qs, u"证件资料"_qs, u"自定义项"_qs};
    return names;
}

// The fields of the first page, in the order they are laid out, three to a row. A column's box
// takes dates when the column holds dates.
enum class Input { Text, Date, List, Department, Probation };
struct FieldEntry {
    const char16_t* label;
    const char16_t* column;
    Input input;
    bool wide = false;   // a whole row
};
// The box type is chosen at compile time: a column that isEmployeeColumn reports as a date gets a
// date box, any other column a plain text box.
constexpr FieldEntry typed(const char16_t* label, const char16_t* column, bool wide = false)
{
    return {label, column, data::isEmployeeColumn(column, data::ColumnKind::Date) ? Input::Date : Input::Text, wide};
}
constexpr FieldEntry dropDown(const char16_t* label, const char16_t* column)
{
    return {label, column, Input::List};
}
// 部门 and 试用起始日 are written out in full because they need their own kinds of input; the two wide
// entries come last.
constexpr FieldEntry kBasicFields[] = {
    typed(u"编    号", u"编号"),                 typed(u"姓    名", u"姓名"),
    dropDown(u"性别", u"性别"),                  typed(u"身份证号", u"身份证"),
    typed(u"出生年月", u"出生年月"),             dropDown(u"民族", u"民族"),
    typed(u"籍    贯", u"籍贯"),                 dropDown(u"婚    姻", u"婚姻"),
    dropDown(u"政治面貌", u"政治面貌"),          dropDown(u"最高学历", u"学历"),
    typed(u"毕业学校", u"毕业学校"),             typed(u"所学专业", u"所学专业"),
    typed(u"毕业时间", u"毕业时间"),             typed(u"参加工作时间", u"参加工作时间"),
    typed(u"入本单位时间", u"入本单位时间"),     {u"部    门", u"部门", Input::Department},
    dropDown(u"员工类型", u"员工类别"),          dropDown(u"职    务", u"职务"),
    dropDown(u"教师资格", u"执业资格"),          typed(u"获取资格时间", u"获取资格时间"),
    dropDown(u"职    称", u"职称"),              typed(u"获取职称时间", u"获取职称时间"),
    dropDown(u"工资类别", u"工资类别"),          dropDown(u"合同类别", u"合同类别"),
    typed(u"合同开始日", u"合同起始日"),         typed(u"合同终止日", u"合同终止日"),
    dropDown(u"单位类别", u"单位类别"),          {u"试用期起始日", u"试用起始日", Input::Probation},
    typed(u"试用结束日", u"试用终止日"),         dropDown(u"岗位情况", u"岗位情况"),
    dropDown(u"任教学科", u"任教学科"),          dropDown(u"年    级", u"年级"),
    dropDown(u"学    段", u"学段"),              typed(u"办公电话", u"办公电话"),
    typed(u"家庭电话", u"家庭电话"),             typed(u"移动电话", u"移动电话"),
    typed(u"电子邮箱", u"电子邮箱"),             typed(u"个人主页", u"个人主页"),
    typed(u"现 住 址", u"现住址", true),         typed(u"备    注", u"备注", true),
};
// 部门 stands for 部门编号 and 部门名称 together.
static_assert(
    [] {
        // A misspelled column in the table fails the build instead of failing later, when the
        // record is read or saved.
        for (const FieldEntry& entry : kBasicFields)
            if (entry.input != Input::Department && !data::isEmployeeColumn(entry.column))
                return false;
        return true;
    }(),
    "every field of the first page is a column of 员工列表");
std::span<const FieldEntry> basicFields()
{
    return kBasicFields;
}

// Kept and written back with the row, never shown here.
const QStringList& hiddenTexts()
{
    // These boxes are filled by showRecord and read back by formRecord, so saving an employee
    // writes back the values it was loaded with.
    static const QStringList columns = {u"银行帐号"_qs, u"养老保险"_qs, u"医疗保险"_qs, u"失业保险"_qs, u"住房公积金"_qs};
    return columns;
}

// The drop-downs filled from 基本设置, in the order they are filled: column and category.
const QList<QPair<QString, QString>>& categoryLists()
{
    // Each pair gives a column and the category of basic settings that fills its list; 执业资格 is
    // filled from 教师资格. The hidden 银行名称 list is filled like the others.
    static const QList<QPair<QString, QString>> lists = {
        {u"职务"_qs, u"职务"_qs},         {u"职称"_qs, u"职称"_qs},         {u"学历"_qs, u"学历"_qs},
        {u"执业资格"_qs, u"教师资格"_qs}, {u"政治面貌"_qs, u"政治面貌"_qs}, {u"员工类别"_qs, u"员工类别"_qs},
        {u"民族"_qs, u"民族"_qs},         {u"合同类别"_qs, u"合同类别"_qs}, {u"工资类别"_qs, u"工资类别"_qs},
        {u"银行名称"_qs, u"银行名称"_qs}, {u"单位类别"_qs, u"单位类别"_qs}, {u"岗位情况"_qs, u"岗位情况"_qs},
        {u"任教学科"_qs, u"任教学科"_qs}, {u"年级"_qs, u"年级"_qs},         {u"学段"_qs, u"学段"_qs}};
    return lists;
}

QString editTitle(const QString& name, const QString& number)
{
    // For number 0005 the title reads "员工编辑  >>" followed by the name and "【0005】".
    return u"员工编辑  >>" + name + u"【" + number + u"】";
}

}  // namespace

EmployeeEditorDialog* EmployeeEditorDialog::forAdding(QWidget* parent, Borrowed borrowed)
{
    // The dialog is heap-allocated and handed to the caller, who must delete it; installEditing
    // holds it in a unique_ptr.
    auto* dialog = new EmployeeEditorDialog(parent, std::move(borrowed));
    dialog->startAdding();
    return dialog;
}

EmployeeEditorDialog* EmployeeEditorDialog::forEditing(qint64 id, const QString& number, QWidget* parent,
                                                       Borrowed borrowed)
{
    auto* dialog = new EmployeeEditorDialog(parent, std::move(borrowed));
    dialog->startEditing(id, number);
    return dialog;
}

EmployeeEditorDialog::EmployeeEditorDialog(QWidget* parent, Borrowed borrowed)
    : QDialog(parent), m_borrowed(std::move(borrowed))
{
    setObjectName(u"员工编辑"_qs);
    setWindowTitle(u"员工编辑"_qs);
    resize(779, 590);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"选项卡"_qs);
    // The basic page is added first, and the grid pages follow in page order.
    m_tabs->addTab(buildBasicPage(), pageNames()[BasicPage]);
    // Every page between the basic page and the custom items page gets a grid, salary and pictures
    // included; only pages with a sub-record kind get headings, an ID column 50 wide followed by
    // the kind's columns.
    for (int page = 1; page < CustomItemsPage; ++page) {
        auto* grid = new ui::Grid(m_tabs);
        grid->setObjectName(u"表格_" + pageNames()[page]);
        grid->setRowSelection(true);
        if (const SubRecordKind* kind = subRecordKind(page)) {
            QStringList titles = {u"ID"_qs};
            titles << kind->headings;
            QList<int> widths = {50};
            widths << kind->editorWidths;
            grid->setColumnCount(int(titles.size()));
            // A blank row shows before any records are loaded.
            grid->setRowCount(1);
            ui::setupGridHeader(*grid, titles, widths);
        }
        // m_grids is keyed by page index; pageGrid returns null for the basic and custom items
        // pages.
        m_grids.insert(page, grid);
        m_tabs->addTab(grid, pageNames()[page]);
    }
    m_tabs->addTab(buildCustomItemsPage(), pageNames()[CustomItemsPage]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildButtonStrip());
    layout->addWidget(m_tabs, 1);

    // The result list floats over the window below the search box.
    m_searchResults = new QListWidget(this);
    m_searchResults->setObjectName(u"查询结果"_qs);
    // The fixed geometry places the list just under the search box, over the page contents.
    m_searchResults->setGeometry(85, 64, 221, 264);
    m_searchResults->hide();
    // A click and Enter (activation) both take the chosen entry.
    connect(m_searchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { searchChosen(item->text()); });
    connect(m_searchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { searchChosen(item->text()); });

    // The lists are filled before the change signals are connected, so filling them does not mark
    // the form unsaved.
    fillLists();
    connectChanges();
    connect(m_tabs, &QTabWidget::currentChanged, this, &EmployeeEditorDialog::pageChanged);
    // A neutral state; startAdding or startEditing sets the final buttons right after
    // construction.
    m_add->setEnabled(false);
    m_edit->setEnabled(false);
    enable(m_settings, true);
    setPanelEditable(false);
}

QWidget* EmployeeEditorDialog::buildButtonStrip()
{
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    // Each button gets its caption and the object name caption + "按钮", and is wired straight to
    // its command.
    auto button = [&](QPushButton*& member, const QString& caption, void (EmployeeEditorDialog::*command)()) {
        member = ui::makeButton(strip, caption, caption + u"按钮");
        // Ten buttons and the search share the window's width.
        member->setMinimumWidth(40);
        connect(member, &QPushButton::clicked, this, command);
        row->addWidget(member);
    };
    button(m_add, u"新增"_qs, &EmployeeEditorDialog::addNew);
    button(m_edit, u"修改"_qs, &EmployeeEditorDialog::edit);
    button(m_save, u"保存"_qs, &EmployeeEditorDialog::save);
    button(m_cancel, u"取消"_qs, &EmployeeEditorDialog::cancelChanges);
    button(m_clear, u"清空"_qs, &EmployeeEditorDialog::clearForm);
    button(m_previous, u"上一条"_qs, &EmployeeEditorDialog::showPrevious);
    button(m_next, u"下一条"_qs, &EmployeeEditorDialog::showNext);
    button(m_card, u"员工卡"_qs, &EmployeeEditorDialog::printCard);
    button(m_settings, u"设置"_qs, &EmployeeEditorDialog::openSettings);
    button(m_exit, u"退出"_qs, &EmployeeEditorDialog::exitWindow);

    auto* search = new QGroupBox(strip);
    search->setObjectName(u"快速查询"_qs);
    auto* searchLayout = new QGridLayout(search);
    searchLayout->setContentsMargins(4, 2, 4, 2);
    auto* hint = new QLabel(u"输入首拼或姓名选编号号"_qs, search);
    m_searchBox = new QLineEdit(search);
    m_searchBox->setObjectName(u"查询框"_qs);
    m_searchButton = ui::makeButton(search, u"查询"_qs, u"查询按钮"_qs);
    searchLayout->addWidget(hint, 0, 0, 1, 2);
    searchLayout->addWidget(m_searchBox, 1, 0);
    searchLayout->addWidget(m_searchButton, 1, 1);
    row->addWidget(search, 1);
    connect(m_searchBox, &QLineEdit::textChanged, this, &EmployeeEditorDialog::searchTextChanged);
    // Enter in the search box acts like the 查询 button.
    ui::onEnter(m_searchBox, [this] { searchNow(); });
    connect(m_searchButton, &QPushButton::clicked, this, &EmployeeEditorDialog::searchNow);
    return strip;
}

QWidget* EmployeeEditorDialog::buildBasicPage()
{
    auto* page = new QWidget(m_tabs);
    auto* pageLayout = new QHBoxLayout(page);
    m_panel = new QWidget(page);
    m_panel->setObjectName(u"资料面板"_qs);
    auto* grid = new QGridLayout(m_panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // index counts grid cells, three fields to a row, each field taking a label column and an
    // input column.
    int index = 0;
    for (const FieldEntry& entry : basicFields()) {
        const QString column = QString::fromUtf16(entry.column);
        const QString label = QString::fromUtf16(entry.label);
        QWidget* labelWidget = nullptr;
        QWidget* input = nullptr;
        switch (entry.input) {
        case Input::Text: {
            auto* box = new QLineEdit(m_panel);
            m_texts.insert(column, box);
            input = box;
            break;
        }
        case Input::Date: {
            auto* box = new ui::DateField(m_panel);
            m_texts.insert(column, box);
            input = box;
            break;
        }
        case Input::List: {
            auto* list = new QComboBox(m_panel);
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            m_lists.insert(column, list);
            input = list;
            break;
        }
        case Input::Department: {
            auto* holder = new QWidget(m_panel);
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(1);
            auto* box = new QLineEdit(holder);
            box->setReadOnly(true);
            auto* pick = new QToolButton(holder);
            pick->setObjectName(u"选择部门按钮"_qs);
            pick->setText(u"…"_qs);
            pick->setToolTip(u"选择部门"_qs);
            connect(pick, &QToolButton::clicked, this, &EmployeeEditorDialog::pickDepartment);
            h->addWidget(box, 1);
            h->addWidget(pick);
            m_texts.insert(column, box);
            // The department box is named here because the input placed in the grid is its holder
            // widget, which the naming step below skips.
            box->setObjectName(column);
            input = holder;
            break;
        }
        case Input::Probation: {
            // The probation checkbox takes the label's place; connectChanges lets it switch the
            // two probation dates on and off.
            m_probation = new QCheckBox(label, m_panel);
            m_probation->setObjectName(u"是否试用"_qs);
            labelWidget = m_probation;
            auto* box = new ui::DateField(m_panel);
            m_texts.insert(column, box);
            input = box;
            break;
        }
        }
        if (input != nullptr && entry.input != Input::Department)
            input->setObjectName(column);
        if (!labelWidget)
            labelWidget = new QLabel(label, m_panel);
        if (entry.wide) {
            // A wide field starts on the next free row. With 38 narrow fields placed, index 38
            // lies inside row 12, so (38+2)/3 puts 现住址 on row 13 and index becomes 42; 备注 then
            // goes on (42+2)/3 = row 14.
            const int row = (index + 2) / 3;
            grid->addWidget(labelWidget, row, 0);
            grid->addWidget(input, row, 1, 1, 5);
            index = (row + 1) * 3;
        } else {
            // Slot index%3 picks the column pair: the label goes in column 0, 2 or 4, and the
            // input right after it.
            grid->addWidget(labelWidget, index / 3, (index % 3) * 2);
            grid->addWidget(input, index / 3, (index % 3) * 2 + 1);
            ++index;
        }
    }
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    // The number cannot be typed: it comes from nextEmployeeNumber when adding and from the record
    // when editing.
    m_texts.value(u"编号"_qs)->setReadOnly(true);
    // Kept in the window but never shown: the bank and insurance accounts and the bank.
    for (const QString& column : hiddenTexts()) {
        auto* box = new QLineEdit(m_panel);
        box->setObjectName(column);
        // 1×1 hidden boxes take part in m_texts like any other field, so their values are loaded
        // and saved.
        box->setFixedSize(1, 1);
        box->hide();
        m_texts.insert(column, box);
    }
    // The bank list is hidden too, but sits in m_lists so that fillLists, showRecord, formRecord
    // and resetForm all handle it.
    auto* bank = new QComboBox(m_panel);
    bank->setObjectName(u"银行名称"_qs);
    bank->setEditable(true);
    bank->setFixedSize(1, 1);
    bank->hide();
    m_lists.insert(u"银行名称"_qs, bank);
    // 性别 and 婚姻 get fixed items here because neither is among the category lists.
    m_lists.value(u"性别"_qs)->addItems({u"男"_qs, u"女"_qs});
    m_lists.value(u"婚姻"_qs)->addItems({u"未婚"_qs, u"已婚"_qs});

    // The filter lets eventFilter react when focus leaves the ID card field.
    m_texts.value(u"身份证"_qs)->installEventFilter(this);
    pageLayout->addWidget(m_panel, 1);

    m_photo = new ui::PictureBox(page);
    m_photo->setObjectName(u"照片"_qs);
    m_photo->setFixedSize(120, 150);
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch(1);
    pageLayout->addLayout(photoColumn);
    return page;
}

QWidget* EmployeeEditorDialog::buildCustomItemsPage()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(u"自定义项页"_qs);
    auto* grid = new QGridLayout(page);
    // All custom items start hidden; loadPage shows and names those read from the settings, three
    // to a row.
    for (int i = 0; i < organization::kCustomItemCount; ++i) {
        auto* label = new QLabel(page);
        label->setObjectName(u"自定义标签" + QString::number(i + 1));
        QLineEdit* value = ui::makeReadOnlyBox(page, u"自定义值" + QString::number(i + 1));
        label->hide();
        value->hide();
        grid->addWidget(label, i / 3, (i % 3) * 2);
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1, Qt::AlignLeft);
        m_customLabels << label;
        m_customValues << value;
    }
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(5, 1);
    return page;
}

void EmployeeEditorDialog::fillLists()
{
    for (const auto& [column, category] : categoryLists()) {
        QComboBox* list = m_lists.value(column);
        // After filling, nothing is chosen, so an empty form shows no value.
        organization::FillCategoryCombo(list, category);
        list->setCurrentIndex(-1);
    }
    for (const QString& column : {u"性别"_qs, u"婚姻"_qs, u"民族"_qs})
        m_lists.value(column)->setCurrentIndex(m_lists.value(column)->count() > 0 ? 0 : -1);
    for (const QString& column : {u"执业资格"_qs, u"职称"_qs, u"合同类别"_qs})
        m_lists.value(column)->setEditText(u"无"_qs);
}

void EmployeeEditorDialog::connectChanges()
{
    // Every box and list, the hidden ones included, reaches markUnsaved, so any programmatic
    // change there counts as an edit unless the caller resets m_unsaved afterwards.
    for (QLineEdit* box : std::as_const(m_texts))
        connect(box, &QLineEdit::textChanged, this, &EmployeeEditorDialog::markUnsaved);
    for (QComboBox* list : std::as_const(m_lists))
        connect(list, &QComboBox::currentTextChanged, this, &EmployeeEditorDialog::markUnsaved);
    connect(m_probation, &QCheckBox::toggled, this, [this](bool on) {
        m_texts.value(u"试用起始日"_qs)->setEnabled(on);
        m_texts.value(u"试用终止日"_qs)->setEnabled(on);
        markUnsaved();
    });
    // The probation dates start disabled to match the unchecked box; showRecord sets them again
    // from each record.
    m_texts.value(u"试用起始日"_qs)->setEnabled(false);
    m_texts.value(u"试用终止日"_qs)->setEnabled(false);
    connect(m_photo, &ui::PictureBox::changed, this, &EmployeeEditorDialog::markUnsaved);
}

ui::Grid* EmployeeEditorDialog::pageGrid(int page) const
{
    return m_grids.value(page);
}

// ---- states ----

void EmployeeEditorDialog::setPanelEditable(bool editable)
{
    // While the panel is disabled, checkIdCardField does nothing, so viewing a record never
    // rewrites it.
    m_panel->setEnabled(editable);
    m_photo->setEditable(editable);
}

bool EmployeeEditorDialog::permitted(const QPushButton* button) const
{
    // Away from the basic page this button reads 视图 and opens pictures, so the add right does not
    // gate it there.
    if (button == m_add)
        return m_tabs->currentIndex() != BasicPage || data::mayUse(data::rights::kAddEmployee);
    if (button == m_edit)
        return data::mayUse(data::rights::kEditEmployee) || m_addedHere.contains(m_id);
    if (button == m_settings)
        return data::mayUse(data::rights::kBasicSettings);
    if (button == m_card)
        return data::mayUse(data::rights::kEmployeeCard);
    return true;
}

void EmployeeEditorDialog::enable(QPushButton* button, bool on)
{
    // on is capped by the rights; setButtons' disabled list, in contrast, turns buttons off
    // without consulting them.
    button->setEnabled(on && permitted(button));
}

void EmployeeEditorDialog::setButtons(std::initializer_list<QPushButton*> enabled,
                                      std::initializer_list<QPushButton*> disabled)
{
    for (QPushButton* button : enabled)
        enable(button, true);
    for (QPushButton* button : disabled)
        button->setEnabled(false);
}

void EmployeeEditorDialog::setNavigation()
{
    // At the first or last ID the matching navigation button goes off.
    const IdRange range = employeeIdRange();
    m_next->setEnabled(m_id != range.last);
    m_previous->setEnabled(m_id != range.first);
}

void EmployeeEditorDialog::setEditTitle(const QString& name)
{
    // applyPageButtons reads m_newPending to keep a new, unsaved employee in edit mode on the
    // basic page.
    m_newPending = false;
    setWindowTitle(editTitle(name, m_number));
}

void EmployeeEditorDialog::setNewTitle()
{
    m_newPending = true;
    setWindowTitle(kNewTitle);
}

void EmployeeEditorDialog::startAdding()
{
    m_mode = Mode::Adding;
    setNewTitle();
    // The number is filled in before the form opens and can only be replaced by 清空, which asks for
    // a new one.
    m_texts.value(u"编号"_qs)->setText(nextEmployeeNumber(this));
    m_tabs->setCurrentIndex(BasicPage);
    setButtons({m_save, m_clear, m_cancel}, {m_card, m_previous, m_next, m_add, m_edit});
    // Every date column starts with the same default text, so none is empty.
    for (const QString& column : editorDateColumns())
        m_texts.value(column)->setText(u"2008-01-01"_qs);
    setPanelEditable(true);
    // Reset after the pre-fills, whose textChanged signals reached markUnsaved, so an untouched
    // new form can be left without a question.
    m_unsaved = false;
}

void EmployeeEditorDialog::startEditing(qint64 id, const QString& number)
{
    m_mode = Mode::Editing;
    m_tabs->setCurrentIndex(BasicPage);
    m_id = id;
    m_number = number;
    // m_id and m_number are set first, so they keep the caller's values when the employee is not
    // found.
    loadEmployee(EmployeeKey::withNumber(number));
}

bool EmployeeEditorDialog::loadEmployee(const EmployeeKey& key)
{
    EmployeeRecord record;
    const ReadResult result = readEmployee(key, &record);
    // Only a read failure is reported; NotFound returns false quietly, and each caller decides
    // what to show. At the ends of the list, showPrevious and showNext simply keep the current
    // record.
    if (result == ReadResult::Failed) {
        Messages::error(this, u"查找员工失败，请查找原因。"_qs, kFailed);
        return false;
    }
    if (result == ReadResult::NotFound)
        return false;
    m_id = record.id;
    showRecord(record);
    // updateEmployeeNow compares against this to let an employee keep his own ID card number.
    m_loadedIdCard = record.value(u"身份证"_qs);
    m_number = record.value(u"编号"_qs);
    setEditTitle(record.value(u"姓名"_qs));
    setButtons({m_card, m_previous, m_edit}, {m_save, m_clear, m_cancel});
    setPanelEditable(false);
    // 新增 stays usable only on the basic page and the pictures page, where it reads 视图.
    enable(m_add, m_tabs->currentIndex() == BasicPage || m_tabs->currentIndex() == PicturesPage);
    setNavigation();
    m_unsaved = false;
    return true;
}

void EmployeeEditorDialog::showRecord(const EmployeeRecord& record)
{
    // Every text box except the department box is filled, the hidden ones included; the cursor is
    // moved back so long texts show their start.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        if (it.key() != kDepartment)
            it.value()->setText(record.value(it.key()));
        it.value()->setCursorPosition(0);   // long texts show their beginning
    }
    m_texts.value(kDepartment)->setText(organization::departmentFieldText(record.value(u"部门编号"_qs), record.value(u"部门名称"_qs)));
    m_texts.value(kDepartment)->setCursorPosition(0);
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        const QString text = record.value(it.key());
        // A stored value missing from the list is shown as edit text with no item chosen, so
        // formRecord writes it back unchanged.
        const int index = it.value()->findText(text);
        it.value()->setCurrentIndex(index);
        if (index < 0)
            it.value()->setEditText(text);
    }
    m_probation->setChecked(record.probation);
    m_texts.value(u"试用起始日"_qs)->setEnabled(record.probation);
    m_texts.value(u"试用终止日"_qs)->setEnabled(record.probation);
    // Every change here also reached markUnsaved; the callers reset m_unsaved afterwards.
    m_photo->setBytes(record.photo);
}

EmployeeRecord EmployeeEditorDialog::formRecord() const
{
    EmployeeRecord record;
    record.id = m_id;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (it.key() != kDepartment)
            record.values.insert(it.key(), it.value()->text());
    const QString department = m_texts.value(kDepartment)->text();
    // The department text is split at ">>": "01>>X" gives 部门编号 "01" and 部门名称 "X"; text without
    // ">>" becomes the whole number, with an empty name.
    const qsizetype split = department.indexOf(u">>");
    record.values.insert(u"部门编号"_qs, split < 0 ? department : department.left(split));
    record.values.insert(u"部门名称"_qs, split < 0 ? QString() : department.mid(split + 2));
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        record.values.insert(it.key(), it.value()->currentText());
    record.probation = m_probation->isChecked();
    record.photo = m_photo->bytes();
    return record;
}

// ---- the buttons ----

void EmployeeEditorDialog::resetForm()
{
    // Every text box is cleared except 编号, the department and the hidden boxes included; only the
    // lists named below are cleared, so 性别, 婚姻, 民族 and the others keep their current choice.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (it.key() != u"编号")
            it.value()->clear();
    for (const QString& column : {u"政治面貌"_qs, u"学历"_qs, u"职务"_qs, u"执业资格"_qs, u"职称"_qs, u"银行名称"_qs,
                                  u"工资类别"_qs, u"合同类别"_qs}) {
        m_lists.value(column)->setCurrentIndex(-1);
        m_lists.value(column)->clearEditText();
    }
    m_photo->setBytes({});
    // An employee being edited keeps his number: his records are filed under it.
    if (m_mode != Mode::Editing)
        m_texts.value(u"编号"_qs)->setText(nextEmployeeNumber(this));
    m_texts.value(u"姓名"_qs)->setFocus();
    // Save, clear and cancel come on, while moving away and starting another add or edit are
    // switched off.
    setButtons({m_save, m_clear, m_cancel}, {m_previous, m_add, m_edit});
    for (const QString& column : editorDateColumns())
        m_texts.value(column)->setText(u"2008-01-01"_qs);
}

void EmployeeEditorDialog::addNew()
{
    const int page = m_tabs->currentIndex();
    // On the pictures page this button reads 视图 and opens the picture viewer instead of starting a
    // new employee.
    if (page == PicturesPage) {
        if (m_borrowed.browsePictures)
            m_borrowed.browsePictures(*this);
        return;
    }
    if (page != BasicPage || !permitted(m_add))
        return;
    m_mode = Mode::Adding;
    resetForm();
    setPanelEditable(true);
    setNewTitle();
    m_texts.value(u"姓名"_qs)->setFocus();
    // A fresh new form counts as unsaved, so leaving it asks first.
    m_unsaved = true;
}

void EmployeeEditorDialog::edit()
{
    if (!permitted(m_edit))
        return;
    // m_id is 0 until an employee has been loaded or saved.
    if (m_id == 0) {
        Messages::information(this, u"当前没有指定要进行编辑的员工，不能进行此操作。"_qs, kHint);
        return;
    }
    const int page = m_tabs->currentIndex();
    // On the basic page, editing only unlocks the fields; nothing is stored until 保存.
    if (page == BasicPage) {
        setPanelEditable(true);
        m_mode = Mode::Editing;
        m_unsaved = true;
        setButtons({m_save, m_clear, m_cancel}, {m_previous, m_add, m_edit});
        return;
    }
    if (page == CustomItemsPage) {
        if (m_borrowed.editCustomItems)
            m_borrowed.editCustomItems(*this);
    } else if (subRecordKind(page)) {
        editSubRecords(page);
    } else {
        return;
    }
    // After the sub-record dialog or the custom item editor returns, the page is reloaded to show
    // the stored rows.
    loadPage(page);
}

void EmployeeEditorDialog::editSubRecords(int kind)
{
    // The sub-record dialog is modal and works on the employee's number and ID.
    SubRecordDialog records(kind, m_number, m_id, this);
    connect(&records, &SubRecordDialog::recordsChanged, this, [this, kind] { loadPage(kind); });
    // A job change or transfer has already stored the employee's new post or department.
    connect(&records, &SubRecordDialog::employeeChanged, this, [this](const QString& field, const QString& text) {
        if (QComboBox* list = m_lists.value(field))
            list->setCurrentText(text);
        else if (QLineEdit* box = m_texts.value(field))
            box->setText(text);
        // The field changes arriving here are already stored, but setting them just reached
        // markUnsaved, so the flag is put back.
        m_unsaved = false;
    });
    ui::openModal(&records);
}

void EmployeeEditorDialog::clearForm()
{
    resetForm();
    m_unsaved = true;
}

void EmployeeEditorDialog::cancelChanges()
{
    // Cancelling reloads the stored record by ID when there is one, which discards the edits on
    // screen.
    if (m_id == 0) {
        // Nothing has been saved yet: there is no stored state to go back to.
        resetForm();
    } else {
        loadEmployee(EmployeeKey::withId(m_id));
    }
    m_unsaved = false;
}

void EmployeeEditorDialog::save()
{
    // Adding checks the add right directly, because permitted(m_add) grants it on any page but the
    // basic page; editing goes through permitted(m_edit).
    if (m_mode == Mode::Adding ? !data::mayUse(data::rights::kAddEmployee) : !permitted(m_edit))
        return;
    if (m_mode == Mode::Adding)
        addEmployeeNow();
    else
        updateEmployeeNow();
}

bool EmployeeEditorDialog::checkDates()
{
    for (const QString& column : editorDateColumns()) {
        QLineEdit* field = m_texts.value(column);
        // The first date column that storedDateText rejects is named in the message and gets the
        // focus.
        if (!data::storedDateText(field->text())) {
            Messages::information(this, column + u"不是有效的日期。", kHint);
            field->setFocus();
            return false;
        }
    }
    return true;
}

bool EmployeeEditorDialog::requiredFieldsFilled(bool focusName)
{
    if (m_texts.value(u"姓名"_qs)->text().trimmed().isEmpty()) {
        Messages::information(this, u"员工姓名不能为空。"_qs, kHint);
        if (focusName)
            m_texts.value(u"姓名"_qs)->setFocus();
        return false;
    }
    if (m_lists.value(u"工资类别"_qs)->currentText().isEmpty()) {
        Messages::information(this, u"工资类别不能为空。"_qs, kHint);
        return false;
    }
    if (m_texts.value(kDepartment)->text().isEmpty()) {
        Messages::information(this, u"部门不能为空。"_qs, kHint);
        return false;
    }
    return true;
}

void EmployeeEditorDialog::addEmployeeNow()
{
    QLineEdit* numberField = m_texts.value(u"编号"_qs);
    const QString number = numberField->text();
    const QString name = m_texts.value(u"姓名"_qs)->text();
    const QString idCard = m_texts.value(u"身份证"_qs)->text();
    // The checks run in a fixed order (empty number, unusable number, required fields, duplicate
    // number, duplicate ID card, dates), and the first failure stops with its message.
    if (number.trimmed().isEmpty()) {
        Messages::information(this, u"员工编号不能为空。"_qs, kHint);
        numberField->setFocus();
        return;
    }
    // A number that could not be made is not a number.
    if (isNumberError(number)) {
        Messages::information(this, u"员工编号错误，请检查员工编号设置后点击“清空”重新生成编号。"_qs, kHint);
        numberField->setFocus();
        return;
    }
    if (!requiredFieldsFilled(true))
        return;
    if (numberTaken(number)) {
        Messages::information(this, u"编号不能重复。"_qs, kHint);
        numberField->selectAll();
        numberField->setFocus();
        return;
    }
    if (!idCard.isEmpty() && idCardTaken(idCard)) {
        Messages::information(this, u"身份证不能重复。"_qs, kHint);
        return;
    }
    if (!checkDates())
        return;

    EmployeeRecord record = formRecord();
    // On success addEmployee fills record.id, which becomes the window's current ID.
    switch (addEmployee(&record)) {
    case AddResult::EmployeeFailed:
        Messages::plain(this, u"添加[" + name + u"]员工失败。", kFailed);
        return;
    case AddResult::FixedSalaryFailed:
        Messages::plain(this, u"添加[" + name + u"]员工固定工资资料失败。", kFailed);
        return;
    case AddResult::Added:
        break;
    }
    m_loadedIdCard = idCard.trimmed();
    m_id = record.id;
    // Recording the new ID here lets permitted() allow editing this employee in this window.
    m_addedHere.insert(m_id);
    m_number = number;
    setEditTitle(name);
    setButtons({m_card, m_previous, m_add, m_edit}, {m_save, m_clear, m_cancel});
    setNavigation();
    Messages::plain(this, u"员工【" + name + u"】添加成功,可以继续填写其他相关资料。", QString());
    m_unsaved = false;
    setPanelEditable(false);
}

void EmployeeEditorDialog::updateEmployeeNow()
{
    const QString name = m_texts.value(u"姓名"_qs)->text();
    const QString idCard = m_texts.value(u"身份证"_qs)->text();
    if (!requiredFieldsFilled(false))
        return;
    // Keeping one's own number is no duplicate.
    if (!idCard.isEmpty() && idCard.trimmed() != m_loadedIdCard.trimmed() && idCardTaken(idCard)) {
        Messages::information(this, u"身份证不能重复。"_qs, kHint);
        return;
    }
    if (!checkDates())
        return;

    const EmployeeRecord record = formRecord();
    if (!updateEmployee(record)) {
        Messages::plain(this, u"修改[" + name + u"]员工失败。", kFailed);
        return;
    }
    m_loadedIdCard = idCard.trimmed();
    setEditTitle(name);
    setButtons({m_previous, m_add, m_edit}, {m_save, m_clear, m_cancel});
    setNavigation();
    Messages::plain(this, u"员工【" + name + u"】修改成功,可以继续填写其他相关资料。", QString());
    m_unsaved = false;
    setPanelEditable(false);
}

void EmployeeEditorDialog::showPrevious()
{
    // Edits on screen are dropped without a question; clearing the flag first also keeps the tab
    // switch below from asking.
    m_unsaved = false;
    m_tabs->setCurrentIndex(BasicPage);
    // The record before m_id is read; when there is none, the current record stays.
    loadEmployee(EmployeeKey::before(m_id));
}

void EmployeeEditorDialog::showNext()
{
    m_unsaved = false;
    m_tabs->setCurrentIndex(BasicPage);
    loadEmployee(EmployeeKey::after(m_id));
}

void EmployeeEditorDialog::printCard()
{
    if (!permitted(m_card))
        return;
    if (m_borrowed.printCard)
        m_borrowed.printCard(*this);
}

void EmployeeEditorDialog::openSettings()
{
    if (!permitted(m_settings) || !m_borrowed.editBasicSettings)
        return;
    // A list changed there is offered here at once; what the fields show stays.
    m_borrowed.editBasicSettings(this, [this](const QString& category) {
        for (const auto& [column, listCategory] : categoryLists()) {
            if (listCategory != category)
                continue;
            QComboBox* list = m_lists.value(column);
            const QString text = list->currentText();
            // Refilling the list emits currentTextChanged, which reaches markUnsaved, so the flag
            // is saved here and put back after the refill.
            const bool unsaved = m_unsaved;
            organization::FillCategoryCombo(list, category);
            // The shown text is chosen again after the refill; text that is no longer among the
            // items stays as edit text.
            const int index = list->findText(text);
            list->setCurrentIndex(index);
            if (index < 0)
                list->setEditText(text);
            m_unsaved = unsaved;
        }
    });
}

bool EmployeeEditorDialog::leaveAllowed()
{
    return !m_unsaved || Messages::yesNo(this, u"当前内容尚未保存，是否继续退出窗口。"_qs, kHint, Messages::Icon::Question);
}

void EmployeeEditorDialog::exitWindow()
{
    if (!leaveAllowed())
        return;
    // The base reject is called directly because the override below calls exitWindow, which would
    // otherwise loop.
    m_unsaved = false;
    QDialog::reject();
}

void EmployeeEditorDialog::reject()
{
    // Escape and the close box leave the way 退出 does.
    exitWindow();
}

// ---- pages ----

void EmployeeEditorDialog::pageChanged(int page)
{
    // Turning the tab back re-emits currentChanged; the guard ignores that second call.
    if (m_pageGuard)
        return;
    if (page != m_page && m_unsaved) {
        // Declining returns to the previous tab and keeps the edits; accepting drops the unsaved
        // state and locks the fields.
        if (!Messages::yesNo(this, u"当前内容尚未保存，是否继续退出编辑状态。"_qs, kHint, Messages::Icon::Question)) {
            m_pageGuard = true;
            m_tabs->setCurrentIndex(m_page);
            m_pageGuard = false;
            return;
        }
        m_unsaved = false;
        setPanelEditable(false);
    }
    m_page = page;
    applyPageButtons(page);
    loadPage(page);
}

void EmployeeEditorDialog::applyPageButtons(int page)
{
    // While a new employee is unsaved, the basic page stays editable, and 视图 and 编辑 stay off on
    // the other pages.
    const bool pending = m_newPending;
    if (page == BasicPage) {
        m_add->setText(u"新增"_qs);
        m_edit->setText(u"修改"_qs);
        if (pending) {
            setButtons({m_save, m_clear, m_cancel}, {m_add, m_edit});
            setPanelEditable(true);
        } else {
            setButtons({m_add, m_edit}, {m_save, m_clear, m_cancel});
        }
        // The captions change between pages, so keyboard accelerators are refreshed after each
        // change.
        ui::refreshAccelerators(this);
        return;
    }
    m_add->setText(u"视图"_qs);
    m_edit->setText(u"编辑"_qs);
    ui::refreshAccelerators(this);
    setButtons({}, {m_save, m_clear, m_cancel});
    enable(m_add, page == PicturesPage && !pending);
    enable(m_edit, !pending);
}

void EmployeeEditorDialog::loadPage(int page)
{
    // The salary grid is filled only through the borrowed callback, under the employee's number;
    // without the callback it stays as it is.
    if (page == SalaryPage) {
        if (m_borrowed.fillSalaryPage)
            m_borrowed.fillSalaryPage(*m_grids.value(page), m_number);
        return;
    }
    if (page == CustomItemsPage) {
        const std::vector<organization::CustomItem> items = organization::readCustomItems();
        // Only as many items are shown as both the settings and the page's boxes allow.
        for (int i = 0; i < int(items.size()) && i < m_customLabels.size(); ++i)
            ui::showLabelledBox(*m_customLabels[i], *m_customValues[i], items[size_t(i)].name, items[size_t(i)].width,
                                items[size_t(i)].used);
        const QStringList values = organization::readCustomValues(m_number);
        // A box beyond the values read gets an empty string.
        for (int v = 0; v < m_customValues.size(); ++v)
            m_customValues[v]->setText(values.value(v));
        return;
    }
    // Pages without a sub-record kind and without a case above load nothing.
    if (subRecordKind(page))
        loadSubRecordGrid(*m_grids.value(page), page, m_number);
}

// ---- fields ----

bool EmployeeEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_texts.value(u"身份证"_qs)) {
        // Leaving the field counts, not a menu over it or another program coming to the front.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            checkIdCardField();
    }
    return QDialog::eventFilter(watched, event);
}

void EmployeeEditorDialog::checkIdCardField()
{
    const QString text = m_texts.value(u"身份证"_qs)->text();
    // An empty number is not checked, and neither is any number while the fields are locked for
    // viewing.
    if (text.isEmpty() || !m_panel->isEnabled())
        return;
    QLineEdit* birth = m_texts.value(u"出生年月"_qs);
    // checkIdCard gets the number and the current birth date; its result may reset the birth date
    // and fill 性别, 籍贯 and 备注.
    const IdCardResult result = checkIdCard(text, birth->text());
    if (result.warning)
        Messages::warning(this, *result.warning, QString());
    if (birth->text() != result.birthDate)
        birth->setText(result.birthDate);
    if (result.sex)
        m_lists.value(u"性别"_qs)->setCurrentText(*result.sex);
    if (result.nativePlace)
        m_texts.value(u"籍贯"_qs)->setText(*result.nativePlace);
    if (result.remark)
        m_texts.value(u"备注"_qs)->setText(*result.remark);
}

void EmployeeEditorDialog::pickDepartment()
{
    if (!m_borrowed.chooseDepartment)
        return;
    // A cancelled choice leaves the department as it was.
    if (const auto chosen = m_borrowed.chooseDepartment(this))
        m_texts.value(kDepartment)->setText(organization::departmentFieldText(chosen->code, chosen->name));
}

void EmployeeEditorDialog::searchTextChanged(const QString& text)
{
    // Each keystroke hides and empties the list; a failed search counts as no matches, through
    // value_or.
    m_searchResults->hide();
    m_searchResults->clear();
    if (text.isEmpty())
        return;
    const QList<EmployeeMatch> matches = findEmployees(text, false).value_or(QList<EmployeeMatch>());
    if (matches.isEmpty())
        return;
    for (const EmployeeMatch& match : matches)
        m_searchResults->addItem(matchListText(match));
    m_searchResults->raise();
    m_searchResults->show();
}

void EmployeeEditorDialog::searchChosen(const QString& item)
{
    m_tabs->setCurrentIndex(BasicPage);
    // Only the part before the first ">>" goes into the box, which searchNow then loads as an
    // employee number.
    m_searchBox->setText(item.section(u">>"_qs, 0, 0));
    m_searchResults->hide();
}

void EmployeeEditorDialog::searchNow()
{
    m_tabs->setCurrentIndex(BasicPage);
    const QString number = m_searchBox->text().trimmed();
    if (number.isEmpty()) {
        Messages::information(this, u"请输入首拼或姓名再查询。"_qs, kHint);
        return;
    }
    m_searchResults->hide();
    // Edits on screen are dropped without a question; the tab switch above happens while the flag
    // is still set, so it may ask first.
    m_unsaved = false;
    // A number not found keeps the current record and names the number in the message.
    if (!loadEmployee(EmployeeKey::withNumber(number)))
        Messages::information(this, u"没有找到编号为“" + number + u"”的员工。", kHint);
}

}  // namespace employees
