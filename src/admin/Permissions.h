#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace admin {

// The permission tree of "用户管理": 53 nodes in display order. Node 0 is the root "用户权限", its
// children the seven groups (程序, 设置, 操作, 查询, 统计, 数据维护, 工具), each followed by its items.
// Node k stands for character k + 1 of a user's 权限; nodes 1 to 52 are the main window's governed
// commands in the same order (the tree's 员工编号重置 is the menu's 员工编号设置).
inline constexpr int kPermissionNodes = 53;

struct PermissionNode {
    QString caption;
    int parent = -1;   // -1 for the root, 0 for a group, the group's index for an item
};

const std::vector<PermissionNode>& permissionTree();
bool isPermissionGroup(int node);

// One mark per node.
using PermissionMarks = std::vector<bool>;

// The marks after the user toggles node `node`, with the related nodes following: toggling the
// root or a group carries its new mark to everything under it; a checked node checks its group and
// the root; a group left with no checked item is unchecked, and so is the root once no group is
// checked. Marks of any other length than 53 are taken as padded with unchecked nodes.
PermissionMarks toggledPermission(PermissionMarks marks, int node);

// 权限 as stored: "1" for a checked node, "0" for an unchecked one, 53 characters.
QString permissionString(const PermissionMarks& marks);
// Node k checked when character k + 1 of `rights` is "1"; anything else, and every node beyond the
// end of a short string, unchecked, as the main window forbids those positions.
PermissionMarks marksFromPermission(const QString& rights);

// True when a user with these rights can open "用户管理": the main window enables it through
// the positions of the 程序 menu and of 用户管理 itself (the root's position is not read there).
bool reachesUserManagement(const QString& rights);

}  // namespace admin
