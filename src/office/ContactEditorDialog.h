#pragma once

#include "office/Contacts.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace officedesk {

// "通讯录编辑": one contact's entry. Adding stays open for the next entry and hands every stored
// contact to `added`; changing writes the contact's row and closes with Accepted.
class ContactEditorDialog : public QDialog {
    Q_OBJECT
public:
    using Added = std::function<void(const Contact& contact)>;
    // Add mode.
    ContactEditorDialog(Added added, QWidget* parent = nullptr);
    // Change mode, filled from the contact.
    ContactEditorDialog(const Contact& contact, QWidget* parent = nullptr);

    // The contact as stored by a change.
    const Contact& contact() const { return m_contact; }

    void confirm();   // 确认(&Y) or 修改(&U)

private:
    void build(bool changing);
    void fill(const Contact& contact);
    Contact entered() const;
    void clearTexts();

    Added m_added;
    Contact m_contact;
    QComboBox* m_category = nullptr;
    QComboBox* m_sex = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_workPhone = nullptr;
    QLineEdit* m_homePhone = nullptr;
    QLineEdit* m_mobilePhone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_homeAddress = nullptr;
    QLineEdit* m_employer = nullptr;
    QLineEdit* m_postcode = nullptr;
};

}  // namespace officedesk
