#pragma once

#include <QString>

namespace data {

// The logged-in user's session, shared by every window. Replaced at each login; kept while the
// session is locked.
struct AppSession {
    QString userName;          // 名称 of the logged-in 用户管理 row; the operator of every log entry
    qint64 userId = 0;         // ID of that row: it keeps the user when his name changes; 0 before a login
    QString rights;            // 权限: "0"/"1" per command, position 1 is the root of the rights tree
    QString unitName;          // 单位名称 of 系统设置, read at each login
};

AppSession& appSession();

// Positions of the permission string, counted from 1, of the commands that windows also reach from
// inside: a window offers such a command only under the right its menu command needs.
namespace rights {
inline constexpr int kBasicSettings = 7;    // 基本设置
inline constexpr int kAddEmployee = 14;     // 添加员工
inline constexpr int kEditEmployee = 15;    // 修改员工
inline constexpr int kEmployeeCard = 30;    // 员工卡
inline constexpr int kCustomQuery = 24;     // 自定义查询
}  // namespace rights

// True when character `position` of `rights` is "1". Anything else forbids, and so does a position
// beyond the end of a short string, whoever was logged in before.
bool rightAllowed(const QString& rights, int position);
// The logged-in user's right at that position.
bool mayUse(int position);

}  // namespace data
