/*
 * Shows the address book in a grid below a strip of buttons, a category combo box and a
 * quick-search box. Every full listing goes through showContacts, which rebuilds the rows from
 * readContacts with a filter and keeps m_contacts, keyed by ID, in step with the grid. Additions,
 * changes and deletions then patch single rows and recount through showCount instead of reloading.
 * Row 0 is the header, so data rows start at 1, and chosenRow returns 0 when no data row is
 * current. Entries are edited in a modal ContactEditorDialog.
 */
#include "office/AddressBookDialog.h"

#include "office/ContactEditorDialog.h"
#include "ui/Buttons.h"
#include "ui/ExportGrid.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/PrintGrid.h"
#include "ui/WindowFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

using ui::Messages;

// The grid's column order, which matches the header titles in showContacts; ColumnCount gives the
// number of columns.
enum Column {
    IdColumn, CategoryColumn, NameColumn, SexColumn, WorkPhoneColumn, HomePhoneColumn, MobilePhoneColumn,
    EmailColumn, EmployerColumn, HomeAddressColumn, PostcodeColumn, ColumnCount
};

// The first combo item; choosing it lists every contact instead of filtering by category.
const QString kEveryCategory = u"全部"_s;

}  // namespace

AddressBookDialog::AddressBookDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AddressBookWindow"_s);
    setWindowTitle(u"通讯录"_s);
    resize(720, 540);

    auto* strip = new QHBoxLayout;
    ui::addStripButtons<AddressBookDialog>(strip, this, {
        {u"显示全部", u"显示全部按钮", &AddressBookDialog::showAll},
        {u"添加", u"添加按钮", &AddressBookDialog::addContact},
        {u"修改", u"修改按钮", &AddressBookDialog::changeContact},
        {u"删除", u"删除按钮", &AddressBookDialog::deleteContact},
        {u"打印", u"打印按钮", &AddressBookDialog::printList},
        {u"导出", u"导出按钮", &AddressBookDialog::exportClicked},
        {u"退出", u"退出按钮", &QDialog::reject},
    });
    strip->addSpacing(8);
    strip->addWidget(new QLabel(u"类别"_s, this));
    m_category = new QComboBox(this);
    m_category->setObjectName(u"类别组合框"_s);
    m_category->addItem(kEveryCategory);
    // The stored categories follow 全部, so index 0 always means no filter.
    m_category->addItems(contactCategories());
    strip->addWidget(m_category);
    strip->addWidget(new QLabel(u"首拼或姓名"_s, this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"首拼或姓名编辑框"_s);
    m_search->setMaximumWidth(90);
    strip->addWidget(m_search, 1);
    auto* query = ui::makeButton(this, u"查询"_s, u"查询按钮"_s);
    strip->addWidget(query);
    // This covers every push button the dialog holds at this point, the strip's and 查询, so none
    // grows beyond its preferred width.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"高级表格_通讯录"_s);
    m_grid->setRowSelection(true);
    // The label returned here is the one showCount writes to.
    m_status = ui::layOutStripOverGrid(this, strip, m_grid);

    connect(query, &QPushButton::clicked, this, &AddressBookDialog::search);
    ui::onEnter(m_search, [this] { search(); });
    // activated fires only on the user's choice, not when the index is changed in code.
    connect(m_category, &QComboBox::activated, this, &AddressBookDialog::categoryChosen);

    // The dialog opens with the full list.
    showAll();
}

QString AddressBookDialog::statusText() const
{
    return m_status->text();
}

void AddressBookDialog::showAll()
{
    showContacts({});
}

void AddressBookDialog::categoryChosen()
{
    const QString category = m_category->currentText();
    if (category == kEveryCategory)
        showContacts({});
    else
        showContacts({ContactFilter::Kind::Category, category});
}

void AddressBookDialog::search()
{
    showContacts({ContactFilter::Kind::NameOrShortCode, m_search->text()});
}

void AddressBookDialog::showContacts(const ContactFilter& filter)
{
    // Grid signals stay blocked while the rows and header are rebuilt, and the blocker releases
    // them on return.
    const QSignalBlocker block(m_grid);
    m_grid->setColumnCount(ColumnCount);
    m_grid->clearRows();
    m_contacts.clear();
    // An unreadable list shows empty.
    for (const Contact& contact : readContacts(filter).value_or(QList<Contact>{}))
        showRow(m_grid->addRow(), contact);
    ui::setupGridHeader(*m_grid,
                        {u"ID"_s, u"类别"_s, u"姓名"_s, u"性别"_s, u"工作电话"_s, u"家庭电话"_s, u"移动电话"_s, u"电子邮箱"_s,
                         u"工作单位"_s, u"家庭地址"_s, u"邮政编码"_s},
                        {50, 60, 80, 50, 80, 80, 100, 100, 120, 120, 100});
    // The ID is a number, so that an export keeps it one.
    m_grid->setColumnType(IdColumn, ui::Grid::CellType::Number, 0);
    showCount();
}

void AddressBookDialog::showRow(int row, const Contact& contact)
{
    // insert replaces any entry with the same ID, so showRow serves both new rows and rewritten
    // ones.
    m_contacts.insert(contact.id, contact);
    m_grid->setText(row, IdColumn, QString::number(contact.id));
    m_grid->setText(row, CategoryColumn, contact.category);
    m_grid->setText(row, NameColumn, contact.name);
    m_grid->setText(row, SexColumn, contact.sex);
    m_grid->setText(row, WorkPhoneColumn, contact.workPhone);
    m_grid->setText(row, HomePhoneColumn, contact.homePhone);
    m_grid->setText(row, MobilePhoneColumn, contact.mobilePhone);
    m_grid->setText(row, EmailColumn, contact.email);
    m_grid->setText(row, EmployerColumn, contact.employer);
    m_grid->setText(row, HomeAddressColumn, contact.homeAddress);
    m_grid->setText(row, PostcodeColumn, contact.postcode);
}

void AddressBookDialog::appendContact(const Contact& contact)
{
    {
        const QSignalBlocker block(m_grid);
        showRow(m_grid->addRow(), contact);
        ui::setupGridHeader(*m_grid, {}, {});
    }
    showCount();
}

void AddressBookDialog::showCount()
{
    // rowCount includes the header; for example, 4 rows show 共3条.
    m_status->setText(u"当前列表共"_s + QString::number(m_grid->rowCount() - 1) + u"条通讯资料"_s);
}

int AddressBookDialog::chosenRow() const
{
    const int row = m_grid->currentRow();
    // Row 0, a current row of -1 and a row past the end all give 0.
    return row >= 1 && row < m_grid->rowCount() ? row : 0;
}

void AddressBookDialog::addContact()
{
    // Each contact the editor stores is appended as a row while the editor stays open for the next
    // entry.
    ContactEditorDialog editor([this](const Contact& contact) { appendContact(contact); }, this);
    ui::openModal(&editor);
}

void AddressBookDialog::changeContact()
{
    const int row = chosenRow();
    // The chosen row's ID keys into m_contacts. With no row the lookup is skipped, and the end
    // iterator leads to the hint.
    const auto contact = row ? m_contacts.constFind(m_grid->text(row, IdColumn).toLongLong()) : m_contacts.cend();
    if (contact == m_contacts.cend()) {
        Messages::hint(this, u"请选择要修改的数据。"_s);
        return;
    }
    ContactEditorDialog editor(*contact, this);
    // Cancelling leaves the row untouched.
    if (ui::openModal(&editor) != QDialog::Accepted)
        return;
    // The row may have moved while the editor was open; it is found again by the contact's ID.
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        if (m_grid->text(r, IdColumn).toLongLong() == editor.contact().id) {
            showRow(r, editor.contact());
            break;
        }
    }
}

void AddressBookDialog::deleteContact()
{
    const int row = chosenRow();
    if (row == 0)
        return;
    // The ID and name are read from the chosen row before the confirmation is asked.
    const qint64 id = m_grid->text(row, IdColumn).toLongLong();
    if (!Messages::okCancel(this, u"确认真的删除["_s + m_grid->text(row, NameColumn) + u"]的通讯资料吗？"_s,
                            u"删除提示"_s))
        return;
    // A missing row, a failed deletion and a failed log all share one message, and the row stays
    // listed.
    switch (officedesk::deleteContact(id).step) {
    case RowDeletion::Step::Deleted:
        break;
    case RowDeletion::Step::Missing:
    case RowDeletion::Step::DeleteFailed:
    case RowDeletion::Step::LogFailed:
        Messages::failed(this, u"删除通讯录失败。"_s);
        return;
    }
    {
        const QSignalBlocker block(m_grid);
        // The grid row and the m_contacts entry are removed only after the database deletion has
        // succeeded.
        m_contacts.remove(id);
        m_grid->removeRow(row);
        ui::setupGridHeader(*m_grid, {}, {});
    }
    showCount();
    Messages::succeeded(this, u"删除通讯录成功。"_s);
}

void AddressBookDialog::printList()
{
    // The ID column is left out of the printout. Each printed column takes the width at the same
    // position, for example 150 for 类别 and 250 for 邮政编码.
    ui::printGrid(this, *m_grid, u"通 讯 录"_s, {},
                  {CategoryColumn, NameColumn, SexColumn, WorkPhoneColumn, HomePhoneColumn, MobilePhoneColumn,
                   EmailColumn, EmployerColumn, HomeAddressColumn, PostcodeColumn},
                  {150, 200, 150, 250, 250, 250, 350, 350, 400, 250});
}

bool AddressBookDialog::exportList()
{
    return ui::exportGridToExcel(this, *m_grid, u"通讯录"_s);
}

void AddressBookDialog::exportClicked()
{
    // The result is dropped here; exportList returns it to other callers.
    exportList();
}

}  // namespace officedesk
