#pragma once

#include <QString>
#include <optional>

namespace app {

// The user's permission string when `password` is his; nullopt for an unknown user or a wrong
// password. An old plain-text password is replaced by its hash at its first successful use.
std::optional<QString> checkLogin(const QString& userName, const QString& password);

// 系统设置's 单位名称.
QString unitName();

// What 系统设置 asks for when the program ends.
struct ExitMaintenance {
    bool compact = false;
    bool backup = false;
    QString backupFolder;   // as stored, trimmed; may be empty
};
ExitMaintenance exitMaintenance();

}  // namespace app
