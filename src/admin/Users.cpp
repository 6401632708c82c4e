/*
 * Adds, changes and deletes rows of 用户管理 and changes the logged-in user's password, each write
 * inside a data::Transaction that is committed only after the action log step succeeds. The
 * file-local helpers read single facts from the table, and checkInput gathers the refusals shared
 * by adding and changing. changeUser and deleteUser also ask keepsAnAdministrator before writing.
 * Password hashes are made before a transaction opens, so a failed hash never leaves a partly
 * written row.
 */
#include "admin/Users.h"

#include "admin/Permissions.h"
#include "data/AppSession.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/Passwords.h"
#include "data/SqlText.h"
#include "data/Transaction.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace admin {
namespace {

// The row's name, or nullopt when no row has this ID.
std::optional<QString> nameOf(qint64 id)
{
    // Fields are numbered from 1 here: users() reads its four selected columns as field(1) to
    // field(4).
    data::RecordSet rs = data::mainDb().query(u"select 名称 from 用户管理 where ID="_s + QString::number(id));
    rs.first();
    std::optional<QString> name;
    if (!rs.atEnd())
        name = rs.field(1).toText();
    rs.close();
    return name;
}

bool nameTakenByOther(const QString& name, qint64 id)
{
    // Counts rows with this name under any other ID, so a user who keeps his own name is not
    // refused.
    data::RecordSet rs = data::mainDb().query(u"select count(*) from 用户管理 where 名称="_s + data::sqlQuote(name)
                                              + u" and ID<>"_s + QString::number(id));
    rs.first();
    const bool taken = rs.field(1).toInt() > 0;
    rs.close();
    return taken;
}

// False when giving user `id` these rights (nullopt: removing him) would leave nobody who can
// open 用户管理 where somebody could before.
bool keepsAnAdministrator(qint64 id, const std::optional<QString>& rights)
{
    // before asks whether anyone reaches 用户管理 now, and after asks whether anyone would once user
    // id's rights are swapped for the new ones. Example: only user 2 can reach it and user 2 is
    // deleted, so before is true, after is false and the result is false.
    bool before = false;
    bool after = false;
    for (const UserRow& user : users()) {
        before = before || reachesUserManagement(user.rights);
        if (user.id != id)
            after = after || reachesUserManagement(user.rights);
    }
    // A nullopt leaves the user out of the after count, which is what deletion needs.
    if (rights)
        after = after || reachesUserManagement(*rights);
    // When nobody could reach 用户管理 before, the change is never refused on this ground.
    return after || !before;
}

// The refusals that adding and changing share, in their order; Done when none applies.
UserResult checkInput(const UserInput& input, qint64 id)
{
    // A name made only of blanks counts as empty, but the untrimmed name is what gets stored.
    if (input.name.trimmed().isEmpty())
        return UserResult::EmptyName;
    // A permission string with no '1' in it grants nothing, for example "0000".
    if (!input.rights.contains(u'1'))
        return UserResult::NoRights;
    // The name check runs before the password comparison, so a taken name is reported first even
    // when the passwords differ too.
    if (nameTakenByOther(input.name, id))
        return UserResult::NameTaken;
    if (input.password != input.confirmation)
        return UserResult::PasswordsDiffer;
    return UserResult::Done;
}

}  // namespace

QList<UserRow> users()
{
    QList<UserRow> out;
    data::RecordSet rs = data::mainDb().query(u"select ID,编号,名称,权限 from 用户管理 order by ID"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        out.append({rs.field(1).toInt(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toText()});
    rs.close();
    return out;
}

QString nextUserNumber()
{
    // Starts from "001" when the table is empty and returns data::kCodeError on failure; addUser
    // checks for that value.
    return data::nextSequentialCode(u"用户管理"_s, u"编号"_s, u"001"_s);
}

QString userRefusalText(UserResult result)
{
    switch (result) {
    case UserResult::EmptyName:
        return u"用户名称不能为空。"_s;
    case UserResult::NoRights:
        return u"权限不能全部为空。"_s;
    case UserResult::NameTaken:
        return u"用户名称不能重复。"_s;
    case UserResult::PasswordsDiffer:
        return u"两次输入的密码不一致，请重新输入。"_s;
    case UserResult::OwnAccount:
        return u"不能删除当前登录的用户。"_s;
    case UserResult::LastAdministrator:
        return u"至少要保留一个有用户管理权限的用户。"_s;
    // Done, Failed and HashFailed have no refusal text, because callers report them separately, so
    // they fall through to an empty string.
    case UserResult::Done:
    case UserResult::Failed:
    case UserResult::HashFailed:
        break;
    }
    return {};
}

AddedUser addUser(const UserInput& input)
{
    AddedUser added;
    // The ID 0 is the one that nameTakenByOther skips, so any other row with this name counts as
    // taken.
    added.result = checkInput(input, 0);
    if (added.result != UserResult::Done)
        return added;
    // From here on, every early return reports Failed unless it sets something else.
    added.result = UserResult::Failed;
    const QString number = nextUserNumber();
    if (number == QStringView(data::kCodeError))
        return added;
    const std::optional<QString> hash = data::hashPassword(input.password);
    if (!hash) {
        added.result = UserResult::HashFailed;
        return added;
    }
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen()
        || !db.execute(u"insert into 用户管理(编号,名称,密码,权限) values(?,?,?,?)"_s,
                       QVariantList{number, input.name, *hash, input.rights}))
        return added;
    // Read inside the open transaction, straight after the insert, so it is this row's ID.
    const qint64 id = data::lastInsertId();
    if (!data::logActionStep(u"添加"_s + input.name + u"用户成功！"_s) || !transaction.commit())
        return added;
    added.result = UserResult::Done;
    added.id = id;
    added.number = number;
    return added;
}

UserResult changeUser(qint64 id, const UserInput& input)
{
    const UserResult refusal = checkInput(input, id);
    if (refusal != UserResult::Done)
        return refusal;
    // Checked before hashing, so a refused change never spends time on the hash.
    if (!keepsAnAdministrator(id, input.rights))
        return UserResult::LastAdministrator;
    data::MainDb& db = data::mainDb();
    // Both boxes empty: the stored password stays, for the boxes never show it.
    const bool keepPassword = input.password.isEmpty() && input.confirmation.isEmpty();
    std::optional<QString> hash;
    if (!keepPassword) {
        hash = data::hashPassword(input.password);
        if (!hash)
            return UserResult::HashFailed;
    }
    data::Transaction transaction(db);
    if (!transaction.isOpen())
        return UserResult::Failed;
    const bool ok = keepPassword
        ? db.execute(u"update 用户管理 set 名称=?,权限=? where ID=?"_s, QVariantList{input.name, input.rights, id})
        : db.execute(u"update 用户管理 set 名称=?,密码=?,权限=? where ID=?"_s,
                     QVariantList{input.name, *hash, input.rights, id});
    // changes() == 0 means no row has this ID, and that is reported as Failed.
    if (!ok || db.changes() == 0 || !data::logActionStep(u"修改"_s + input.name + u"用户成功！"_s)
        || !transaction.commit())
        return UserResult::Failed;
    return UserResult::Done;
}

UserResult deleteUser(qint64 id)
{
    // Checked before the row lookup, so deleting oneself is refused even before the table is read.
    if (id == data::appSession().userId)
        return UserResult::OwnAccount;
    // The name is read before the delete because the log text needs it once the row is gone.
    const std::optional<QString> name = nameOf(id);
    if (!name)
        return UserResult::Failed;
    if (!keepsAnAdministrator(id, std::nullopt))
        return UserResult::LastAdministrator;
    data::MainDb& db = data::mainDb();
    data::Transaction transaction(db);
    if (!transaction.isOpen() || !db.execute(u"delete from 用户管理 where ID="_s + QString::number(id))
        || db.changes() == 0 || !data::logActionStep(u"删除"_s + *name + u"用户成功！"_s) || !transaction.commit())
        return UserResult::Failed;
    return UserResult::Done;
}

PasswordChange changeOwnPassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation)
{
    data::MainDb& db = data::mainDb();
    const qint64 id = data::appSession().userId;
    // The stored hash is read only to be compared and never leaves this function.
    data::RecordSet rs = db.query(u"select 密码 from 用户管理 where ID="_s + QString::number(id));
    rs.first();
    const bool found = !rs.atEnd();
    const QString stored = rs.field(1).toText();
    rs.close();
    if (!found)
        return PasswordChange::Failed;
    // The checks run in a fixed order: row found, old password, new password equal to its
    // confirmation, then hashing. The first one that fails decides the result.
    if (!data::passwordMatches(stored, oldPassword))
        return PasswordChange::WrongOldPassword;
    if (newPassword != confirmation)
        return PasswordChange::NewDiffers;
    const std::optional<QString> hash = data::hashPassword(newPassword);
    if (!hash)
        return PasswordChange::HashFailed;
    data::Transaction transaction(db);
    if (!transaction.isOpen() || !db.execute(u"update 用户管理 set 密码=? where ID=?"_s, QVariantList{*hash, id})
        || db.changes() == 0 || !data::logActionStep(u"修改登录口令成功！"_s) || !transaction.commit())
        return PasswordChange::Failed;
    return PasswordChange::Changed;
}

}  // namespace admin
