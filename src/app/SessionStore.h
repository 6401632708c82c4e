#pragma once

#include <QString>
#include <optional>

namespace data {
class ProgramDirectory;
class ProgramLock;
}  // namespace data

namespace app {

// Opens the program's session on the database of `home`, which becomes the session's program
// directory: the directory is laid out when it is new, leftover copies of a broken run are removed
// and a file of an older version is brought up to date. False when `lock` is not held or the file
// cannot be opened; the reason goes to the diagnostic log.
bool openSession(const data::ProgramDirectory& home, const data::ProgramLock& lock);
// Closes the session's record sets and the session.
void closeSession();

struct LoginUser {
    qint64 id = 0;    // the row's ID
    QString rights;   // its permission string
};

// The user's row when `password` is his; nullopt for an unknown user or a wrong password. An old
// plain-text password is replaced by its hash at its first successful use.
std::optional<LoginUser> checkLogin(const QString& userName, const QString& password);

// The row of the user with this name, without checking a password; nullopt when there is none.
std::optional<LoginUser> userNamed(const QString& userName);

// 系统设置's 单位名称.
QString unitName();

}  // namespace app
