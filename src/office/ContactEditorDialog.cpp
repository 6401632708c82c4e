/*
 * Edits one contact in one of two modes, chosen by the constructor. Add mode keeps an Added
 * callback, and change mode copies the contact and fills the form. build lays out the same form
 * for both modes, varying only the confirm caption. confirm reads the form through entered and
 * writes it through addContact or changeContact. On success it either hands the stored contact to
 * m_added and clears the texts for the next entry, or stores it in m_contact and closes with
 * Accepted.
 */
#include "office/ContactEditorDialog.h"

#include "ui/Buttons.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

using ui::Messages;

// The columns are text(255).
constexpr int kTextLength = 255;

}  // namespace

// Add mode leaves m_contact as constructed, and confirm takes an ID of 0 to mean adding.
ContactEditorDialog::ContactEditorDialog(Added added, QWidget* parent) : QDialog(parent), m_added(std::move(added))
{
    build(false);
}

ContactEditorDialog::ContactEditorDialog(const Contact& contact, QWidget* parent) : QDialog(parent), m_contact(contact)
{
    // build must run first so that the widgets fill writes into exist.
    build(true);
    fill(contact);
}

void ContactEditorDialog::build(bool changing)
{
    setObjectName(u"ContactEditorWindow"_s);
    setWindowTitle(u"通讯录编辑"_s);
    resize(369, 305);

    auto* form = new QFormLayout;
    m_category = new QComboBox(this);
    m_category->setObjectName(u"类别组合框"_s);
    // Editable, so that a category stored by another hand shows as it is.
    m_category->setEditable(true);
    // NoInsert keeps typed text out of the item list, while currentText still returns it.
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->addItems(contactCategories());
    m_sex = new QComboBox(this);
    m_sex->setObjectName(u"性别组合框"_s);
    m_sex->addItems(contactSexes());
    auto box = [this](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        // Every text box accepts at most kTextLength characters.
        edit->setMaxLength(kTextLength);
        return edit;
    };
    m_name = box(u"姓名编辑框"_s);
    m_workPhone = box(u"工作电话编辑框"_s);
    m_homePhone = box(u"家庭电话编辑框"_s);
    m_mobilePhone = box(u"移动电话编辑框"_s);
    m_email = box(u"电子信箱编辑框"_s);
    m_homeAddress = box(u"家庭住址编辑框"_s);
    m_employer = box(u"工作单位编辑框"_s);
    m_postcode = box(u"邮政编码编辑框"_s);
    form->addRow(u"类别"_s, m_category);
    form->addRow(u"姓名"_s, m_name);
    form->addRow(u"性别"_s, m_sex);
    form->addRow(u"工作电话"_s, m_workPhone);
    form->addRow(u"家庭电话"_s, m_homePhone);
    form->addRow(u"移动电话"_s, m_mobilePhone);
    form->addRow(u"电子信箱"_s, m_email);
    form->addRow(u"家庭住址"_s, m_homeAddress);
    form->addRow(u"工作单位"_s, m_employer);
    form->addRow(u"邮政编码"_s, m_postcode);

    // Only the caption differs between the modes, and the & marks the keyboard mnemonic.
    auto* confirmButton = ui::makeButton(this, changing ? u"修改(&U)"_s : u"确认(&Y)"_s, u"确认按钮"_s);
    auto* cancel = ui::makeButton(this, u"取消(&N)"_s, u"取消按钮"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ui::buttonRow({confirmButton, cancel}));

    connect(confirmButton, &QPushButton::clicked, this, &ContactEditorDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

void ContactEditorDialog::fill(const Contact& contact)
{
    // findText gives -1 for a category not in the list, which clears the selection; setEditText
    // then shows the stored text anyway.
    m_category->setCurrentIndex(m_category->findText(contact.category));
    m_category->setEditText(contact.category);
    // A sex that is not in the list leaves no item selected.
    m_sex->setCurrentIndex(m_sex->findText(contact.sex));
    m_name->setText(contact.name);
    m_workPhone->setText(contact.workPhone);
    m_homePhone->setText(contact.homePhone);
    m_mobilePhone->setText(contact.mobilePhone);
    m_email->setText(contact.email);
    m_homeAddress->setText(contact.homeAddress);
    m_employer->setText(contact.employer);
    m_postcode->setText(contact.postcode);
}

Contact ContactEditorDialog::entered() const
{
    Contact c;
    // The ID comes from m_contact, not from the form, so a change writes back to the row it was
    // opened on.
    c.id = m_contact.id;
    c.category = m_category->currentText();
    c.name = m_name->text();
    c.sex = m_sex->currentText();
    c.workPhone = m_workPhone->text();
    c.homePhone = m_homePhone->text();
    c.mobilePhone = m_mobilePhone->text();
    c.email = m_email->text();
    c.employer = m_employer->text();
    c.homeAddress = m_homeAddress->text();
    c.postcode = m_postcode->text();
    return c;
}

void ContactEditorDialog::clearTexts()
{
    for (QLineEdit* edit : {m_name, m_workPhone, m_homePhone, m_mobilePhone, m_email, m_homeAddress, m_employer,
                            m_postcode})
        edit->clear();
    m_name->setFocus();
}

void ContactEditorDialog::confirm()
{
    Contact contact = entered();
    // An ID of 0 means add mode.
    const bool adding = m_contact.id == 0;
    const ContactWrite written = adding ? addContact(contact) : changeContact(contact);
    switch (written.step) {
    case ContactWrite::Step::Written:
        break;
    // Incomplete comes back for an empty category or name, before anything is written.
    case ContactWrite::Step::Incomplete:
        Messages::hint(this, u"类别和姓名不能为空。"_s);
        return;
    case ContactWrite::Step::Missing:
    case ContactWrite::Step::Failed:
        // The two modes report a failure with different message kinds. Missing covers a change
        // whose row no longer exists.
        if (adding)
            Messages::information(this, u"添加通讯录成员失败。"_s, u"失败"_s);
        else
            Messages::failed(this, u"修改通讯录成员失败。"_s);
        return;
    }
    // For an addition, written.id is the new row's ID, so the appended grid row and its m_contacts
    // key match the stored row.
    contact.id = written.id;
    if (adding) {
        if (m_added)
            m_added(contact);
        // Add mode stays open for the next entry.
        clearTexts();
        return;
    }
    m_contact = contact;
    Messages::succeeded(this, u"修改通讯录成功。"_s);
    accept();
}

}  // namespace officedesk
