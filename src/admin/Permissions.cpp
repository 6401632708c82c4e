/*
 * Builds the permission tree and applies the check-box rules of 用户管理 to vectors of marks, one per
 * node. It also converts between those marks and the 0/1 string stored as 权限. The tree is built
 * once and laid out as the root, then each group followed directly by its items. toggledPermission
 * relies on that layout to find a group's items as the unbroken run after it. The seven groups
 * hold 3+6+9+8+6+6+7 = 45 items, so the tree has 1+7+45 = 53 nodes, matching kPermissionNodes.
 */
#include "admin/Permissions.h"

using namespace Qt::StringLiterals;

namespace admin {

const std::vector<PermissionNode>& permissionTree()
{
    // The lambda runs only on the first call; later calls return the same vector.
    static const std::vector<PermissionNode> nodes = [] {
        const std::vector<std::pair<QString, QStringList>> groups = {
            {u"程序"_s, {u"用户管理"_s, u"更改口令"_s, u"程序日志"_s}},
            {u"设置"_s, {u"基本设置"_s, u"部门设置"_s, u"部门合并"_s, u"员工编号重置"_s, u"系统设置"_s, u"自定义字段"_s}},
            {u"操作"_s, {u"添加员工"_s, u"修改员工"_s, u"删除员工"_s, u"员工调职"_s, u"员工调岗"_s, u"员工离职"_s,
                         u"员工复职"_s, u"导入员工资料"_s, u"导出员工资料"_s}},
            {u"查询"_s, {u"自定义查询"_s, u"全部员工"_s, u"在职员工"_s, u"离职员工"_s, u"分类信息"_s, u"证卡图片"_s,
                         u"员工卡"_s, u"排序"_s}},
            {u"统计"_s, {u"按年龄统计"_s, u"按工龄统计"_s, u"试用期职工"_s, u"本年度加入职工"_s, u"本月加入职工"_s,
                         u"图表统计"_s}},
            {u"数据维护"_s, {u"备份"_s, u"恢复"_s, u"数据库工具"_s, u"初始化"_s, u"完整数据导出"_s, u"完整数据导入"_s}},
            {u"工具"_s, {u"合同管理"_s, u"考勤管理"_s, u"工资管理"_s, u"备忘录"_s, u"通讯录"_s, u"会议记录"_s,
                         u"发送邮件"_s}},
        };
        std::vector<PermissionNode> out{{u"用户权限"_s, -1}};
        for (const auto& [group, items] : groups) {
            // The group's index is the position it is about to take. 程序 goes to 1 and its items to
            // 2–4; 设置 then goes to 5 and its items to 6–11.
            const int groupIndex = int(out.size());
            out.push_back({group, 0});
            for (const QString& item : items)
                out.push_back({item, groupIndex});
        }
        return out;
    }();
    return nodes;
}

bool isPermissionGroup(int node)
{
    // Only nodes whose parent is 0 are groups; the root (parent −1), the items and out-of-range
    // indexes are not.
    return node > 0 && node < kPermissionNodes && permissionTree()[size_t(node)].parent == 0;
}

PermissionMarks toggledPermission(PermissionMarks marks, int node)
{
    // Pads short marks with unchecked nodes and cuts long ones to 53, so every index below is
    // valid. An out-of-range node still returns the resized marks unchanged.
    marks.resize(kPermissionNodes, false);
    if (node < 0 || node >= kPermissionNodes)
        return marks;
    const std::vector<PermissionNode>& tree = permissionTree();
    const bool checked = !marks[size_t(node)];
    marks[size_t(node)] = checked;

    // Scans the whole tree for a checked child of `parent`. With parent 0 it tells whether any
    // group is still checked.
    auto anyChild = [&](int parent) {
        for (int k = 1; k < kPermissionNodes; ++k)
            if (tree[size_t(k)].parent == parent && marks[size_t(k)])
                return true;
        return false;
    };

    if (node == 0) {
        // Toggling the root gives every node, the root included, its new mark.
        std::fill(marks.begin(), marks.end(), checked);
        return marks;
    }
    if (isPermissionGroup(node)) {
        // Stops at the first node whose parent is not this group, which is the next group, or at
        // the end of the tree.
        for (int k = node + 1; k < kPermissionNodes && tree[size_t(k)].parent == node; ++k)
            marks[size_t(k)] = checked;
    }
    if (checked) {
        // For an item this is its group; for a group it is the root, set again on the next line.
        // For example, checking 用户管理 (node 2) also checks 程序 (node 1) and the root.
        marks[size_t(tree[size_t(node)].parent)] = true;
        marks[0] = true;
        return marks;
    }
    // An unchecked group is a candidate at once. An unchecked item makes its group a candidate
    // only if none of the group's other items is still checked. For example, unchecking node 2
    // while nodes 3 and 4 are off clears node 1.
    int uncheckedGroup = isPermissionGroup(node) ? node : -1;
    if (!isPermissionGroup(node)) {
        const int group = tree[size_t(node)].parent;
        if (!anyChild(group)) {
            marks[size_t(group)] = false;
            uncheckedGroup = group;
        }
    }
    // The root is reconsidered only when a group was just cleared. If the unchecked item's group
    // still has checked items, uncheckedGroup stays −1 and the root keeps its mark.
    if (uncheckedGroup > 0 && !anyChild(0))
        marks[0] = false;
    return marks;
}

QString permissionString(const PermissionMarks& marks)
{
    // The string always has 53 characters. Marks past 53 are ignored, and a short vector leaves
    // the remaining positions at '0'.
    QString rights(kPermissionNodes, u'0');
    for (int k = 0; k < kPermissionNodes && k < int(marks.size()); ++k)
        if (marks[size_t(k)])
            rights[k] = u'1';
    return rights;
}

PermissionMarks marksFromPermission(const QString& rights)
{
    PermissionMarks marks(kPermissionNodes, false);
    for (int k = 0; k < kPermissionNodes && k < rights.size(); ++k)
        marks[size_t(k)] = rights[k] == u'1';
    return marks;
}

// A string shorter than three characters gives false.
bool reachesUserManagement(const QString& rights)
{
    // Positions 2 (程序) and 3 (用户管理).
    return rights.size() >= 3 && rights[1] == u'1' && rights[2] == u'1';
}

}  // namespace admin
