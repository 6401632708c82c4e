/*
 * Reads and writes the 通讯录 table of the main database. readContacts selects with a where clause
 * built by condition. addContact and changeContact bind the list from values, plus the ID for a
 * change, and deleteContact passes removal to deleteLoggedRow. Both writes refuse an empty
 * category or name with Incomplete before touching the database.
 */
#include "office/Contacts.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"
#include "employees/ShortCode.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace officedesk {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

// The ten values in the order of the columns 类别 … 邮政编码, then the short code of the name.
QVariantList values(const Contact& c)
{
    // The order must match the placeholders of both statements. The short code is derived from the
    // name, so it is rewritten whenever the name is.
    return {c.category, c.name,     c.sex,         c.workPhone, c.homePhone, c.mobilePhone, c.email,
            c.employer, c.homeAddress, c.postcode, employees::makeShortCode(c.name)};
}

QString condition(const ContactFilter& filter)
{
    switch (filter.kind) {
    case ContactFilter::Kind::All:
        break;
    case ContactFilter::Kind::Category:
        // The category is quoted into the SQL text rather than bound.
        return u" where 类别="_s + data::sqlQuote(filter.text);
    case ContactFilter::Kind::NameOrShortCode:
        // A contact is listed when either its name or its short code begins with the text.
        return u" where "_s + data::sqlBeginsWith(u"姓名"_s, filter.text) + u" or "_s
            + data::sqlBeginsWith(u"简码"_s, filter.text);
    }
    // All yields an empty condition, so every row is read.
    return {};
}

}  // namespace

const QStringList& contactCategories()
{
    static const QStringList categories{u"家人"_s, u"同事"_s, u"朋友"_s, u"同学"_s, u"客户"_s, u"其他"_s};
    return categories;
}

const QStringList& contactSexes()
{
    static const QStringList sexes{u"男"_s, u"女"_s};
    return sexes;
}

std::optional<QList<Contact>> readContacts(const ContactFilter& filter)
{
    const QString sql = u"select ID, 类别, 姓名, 性别, 工作电话, 家庭电话, 移动电话, 电子邮箱, 工作单位, 家庭地址, 邮政编码 "
                        u"from 通讯录"_s
        + condition(filter) + u" order by ID"_s;
    data::RecordSet rs = db().query(sql);
    if (!rs.isValid())
        return std::nullopt;
    QList<Contact> contacts;
    // Fields are read by 1-based position in select-list order, ID first.
    for (; !rs.atEnd(); rs.next())
        contacts << Contact{rs.field(1).toInt(),   rs.field(2).toText(),  rs.field(3).toText(), rs.field(4).toText(),
                            rs.field(5).toText(),  rs.field(6).toText(),  rs.field(7).toText(), rs.field(8).toText(),
                            rs.field(9).toText(),  rs.field(10).toText(), rs.field(11).toText()};
    // A failure while stepping through the rows discards the partly read list.
    if (rs.failed())
        return std::nullopt;
    return contacts;
}

ContactWrite addContact(const Contact& contact)
{
    ContactWrite result;
    if (contact.category.isEmpty() || contact.name.isEmpty()) {
        result.step = ContactWrite::Step::Incomplete;
        return result;
    }
    // A failed insert returns the result with its default step and no ID.
    if (!db().execute(u"insert into 通讯录(类别,姓名,性别,工作电话,家庭电话,移动电话,电子邮箱,工作单位,家庭地址,邮政编码,简码) "
                      u"values(?,?,?,?,?,?,?,?,?,?,?)"_s,
                      values(contact)))
        return result;
    result.id = data::lastInsertId();
    result.step = ContactWrite::Step::Written;
    return result;
}

ContactWrite changeContact(const Contact& contact)
{
    ContactWrite result;
    if (contact.category.isEmpty() || contact.name.isEmpty()) {
        result.step = ContactWrite::Step::Incomplete;
        return result;
    }
    QVariantList bound = values(contact);
    // The ID is appended last to bind the where clause.
    bound << contact.id;
    if (!db().execute(u"update 通讯录 set 类别=?,姓名=?,性别=?,工作电话=?,家庭电话=?,移动电话=?,电子邮箱=?,工作单位=?,"
                      u"家庭地址=?,邮政编码=?,简码=? where ID=?"_s,
                      bound))
        return result;
    // A count other than one, for example 0 when no row has that ID, is reported as Missing.
    if (db().changes() != 1) {
        result.step = ContactWrite::Step::Missing;
        return result;
    }
    result.id = contact.id;
    result.step = ContactWrite::Step::Written;
    return result;
}

RowDeletion deleteContact(qint64 id)
{
    return deleteLoggedRow(u"通讯录"_s, u"姓名"_s, id, u"通讯资料成功！"_s);
}

}  // namespace officedesk
