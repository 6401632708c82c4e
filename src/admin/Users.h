#pragma once

#include <QList>
#include <QString>

namespace admin {

// The users of 用户管理 as "用户管理" and "更改口令" change them. Rows are found by ID; names,
// passwords and permission strings reach SQL only as bound values. Passwords are stored as
// Argon2id hashes and never leave this unit: nothing here reads a password or its hash out.

// A row of the users' grid.
struct UserRow {
    qint64 id = 0;
    QString number;   // 编号
    QString name;     // 名称
    QString rights;   // 权限
};

// Every user in ID order.
QList<UserRow> users();
// The number a new user gets: the highest 编号 plus one, three digits; "001" for an empty table.
QString nextUserNumber();

// What the window's fields hold.
struct UserInput {
    QString name;           // 用户名称
    QString password;       // 密    码
    QString confirmation;   // 密码确认
    QString rights;         // the tree's permission string
};

// How an add, change or delete ended. The refusals come in this order and leave everything as it
// was; userRefusalText gives each one's text (information icon, title 温馨提示).
enum class UserResult {
    Done,
    EmptyName,           // 用户名称不能为空。
    NoRights,            // 权限不能全部为空。
    NameTaken,           // 用户名称不能重复。
    PasswordsDiffer,     // 两次输入的密码不一致，请重新输入。
    OwnAccount,          // the logged-in user cannot delete himself
    LastAdministrator,   // no user would be left who can open 用户管理
    Failed,              // the statement failed (or found no row); see the failure texts below
    HashFailed,          // the password could not be hashed: nothing was written (kHashFailedText)
};
QString userRefusalText(UserResult result);

// Reported (error icon, title 失败) when a password could not be hashed and nothing was stored.
inline constexpr char16_t kHashFailedText[] = u"密码加密失败，未作任何修改。";

// Failure texts: adding "添加用户失败,请查找原因。" (information icon, title 失败), changing
// "修改用户失败,请查找原因。" (error icon, title 失败), deleting "删除用户失败,请查找原因。"
// (information icon, title 失败).

struct AddedUser {
    UserResult result = UserResult::Failed;
    qint64 id = 0;
    QString number;
};

// Adds a user under the next number with the password's hash; logs "添加" + name + "用户成功！".
AddedUser addUser(const UserInput& input);

// Changes the user with this ID. The name may stay his own. With both password boxes empty the
// stored password stays; otherwise the two must agree and the new one's hash is stored. Refused
// when it would leave nobody who can open 用户管理. Logs "修改" + name + "用户成功！".
UserResult changeUser(qint64 id, const UserInput& input);

// Deletes the user with this ID, unless he is the one logged in or the last one who can open
// 用户管理. Logs "删除" + his name + "用户成功！".
UserResult deleteUser(qint64 id);

// ---- 更改口令 ----------------------------------------------------------------------------------

enum class PasswordChange {
    Changed,            // log "修改登录口令成功！" written; "修改密码成功。" (information, 成功)
    WrongOldPassword,   // "原密码验证错误。" (error icon, title 验证错误)
    NewDiffers,         // "两次输入密码不一致，请重新输入。" (error icon, title 验证错误)
    Failed,             // "修改密码失败。" (error icon, title 验证错误): no row of that ID, or the update failed
    HashFailed,         // kHashFailedText (error icon, title 失败): the stored password stays
};

// Changes the password of the user logged in, found by the ID his login remembered.
PasswordChange changeOwnPassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation);

}  // namespace admin
