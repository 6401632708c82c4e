#pragma once

#include <QString>
#include <optional>

namespace app {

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
