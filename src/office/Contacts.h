#pragma once

#include "office/RowDeletion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace officedesk {

// The address book 通讯录: contacts with their phones and addresses, found by name or by the
// pinyin initials of the name (简码), which are made whenever the name is written.

// The categories the editor offers: 家人, 同事, 朋友, 同学, 客户, 其他.
const QStringList& contactCategories();
// 男, 女.
const QStringList& contactSexes();

struct Contact {
    qint64 id = 0;
    QString category;      // 类别
    QString name;          // 姓名
    QString sex;           // 性别
    QString workPhone;     // 工作电话
    QString homePhone;     // 家庭电话
    QString mobilePhone;   // 移动电话
    QString email;         // 电子邮箱
    QString employer;      // 工作单位
    QString homeAddress;   // 家庭地址
    QString postcode;      // 邮政编码
};

// Which contacts the list shows.
struct ContactFilter {
    enum class Kind {
        All,
        Category,          // those of the category `text`
        NameOrShortCode,   // those whose name or short code begins with `text` as written
    };
    Kind kind = Kind::All;
    QString text;
};

// The contacts the filter selects, in ID order; nullopt when they cannot be read.
std::optional<QList<Contact>> readContacts(const ContactFilter& filter = {});

struct ContactWrite {
    enum class Step {
        Written,
        Incomplete,   // the category or the name is empty; nothing ran
        Missing,      // a change found no contact with the ID (deleted meanwhile); nothing was written
        Failed,       // nothing changed
    };
    Step step = Step::Failed;
    qint64 id = 0;   // the contact's ID when written
};
// A new contact with the contact's values (its id is not used).
ContactWrite addContact(const Contact& contact);
// Writes the values into the contact with contact.id.
ContactWrite changeContact(const Contact& contact);

// Removes the contact; the log names the name it was stored with.
RowDeletion deleteContact(qint64 id);

}  // namespace officedesk
