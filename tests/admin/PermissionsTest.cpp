// The permission tree's marking rules, read through the permission string they store.

#include "admin/Permissions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using admin::kPermissionNodes;

// Linear search of the permission tree by caption. Returns the 0-based node index, or -1 when no
// node has that caption; the toggle test checks for -1 with ASSERT_GE before it uses the index.
int nodeOf(const QString& caption)
{
    const auto& tree = admin::permissionTree();
    for (int k = 0; k < int(tree.size()); ++k)
        if (tree[size_t(k)].caption == caption)
            return k;
    return -1;
}

// "1" at the given positions (1-based, as the main window counts them), "0" elsewhere.
QString onlyAt(std::initializer_list<int> positions)
{
    // Starts as kPermissionNodes zeros and writes '1' at p - 1, so position 1 is node 0, the root.
    // For example, onlyAt({1, 39, 45}) marks nodes 0, 38 and 44.
    QString rights(kPermissionNodes, u'0');
    for (int p : positions)
        rights[p - 1] = u'1';
    return rights;
}

TEST(PermissionTree, HasTheGroupsAndItemsInDisplayOrder)
{
    const auto& tree = admin::permissionTree();
    // The size is checked before any tree[k] is read, because the loop below runs to
    // kPermissionNodes.
    ASSERT_EQ(int(tree.size()), kPermissionNodes);
    EXPECT_EQ(tree[0].caption, u"用户权限");
    QStringList groups;
    for (int k = 0; k < kPermissionNodes; ++k)
        if (admin::isPermissionGroup(k))
            groups << tree[size_t(k)].caption + u'@' + QString::number(k);
    // The root, node 0, is not a group, so the list starts with 程序 at node 1. Each group's items
    // are the nodes up to the next group, so 程序 owns nodes 2 to 4.
    EXPECT_EQ(groups, (QStringList{u"程序@1"_s, u"设置@5"_s, u"操作@12"_s, u"查询@22"_s, u"统计@31"_s, u"数据维护@38"_s,
                                   u"工具@45"_s}));
    EXPECT_EQ(nodeOf(u"用户管理"_s), 2);
    EXPECT_EQ(nodeOf(u"员工编号重置"_s), 9);
    EXPECT_EQ(nodeOf(u"排序"_s), 30);
    EXPECT_EQ(nodeOf(u"完整数据导入"_s), 44);
    EXPECT_EQ(nodeOf(u"发送邮件"_s), 52);
    // 完整数据导入 is node 44, the node just before 工具 at 45, so it is the last item of 数据维护. The "last
    // item of a group" cases depend on this.
    EXPECT_EQ(tree[44].parent, 38);
}

struct ToggleCase {
    const char* what;
    QString start;                 // the marks before, as a permission string
    std::vector<QString> toggled;  // captions toggled in turn
    QString expected;
};

TEST(PermissionTree, MarkingRulesGiveTheStoredString)
{
    const QString none(kPermissionNodes, u'0');
    const QString all(kPermissionNodes, u'1');
    // 53 characters in the group case: the root '1', then "0000" for 程序 (node 1) and its items
    // (nodes 2 to 4), then 48 ones for nodes 5 to 52.
    const ToggleCase cases[] = {
        {"one item checks its group and the root", none, {u"用户管理"_s}, onlyAt({1, 2, 3})},
        {"the root checks everything", none, {u"用户权限"_s}, all},
        {"the root unchecks everything", all, {u"用户权限"_s}, none},
        {"a group checks its items", none, {u"程序"_s}, onlyAt({1, 2, 3, 4, 5})},
        {"a group unchecked while another is checked keeps the root", all, {u"程序"_s},
         QString(u"1"_s + u"0000"_s + QString(48, u'1'))},
        {"the last item of a group", none, {u"完整数据导入"_s}, onlyAt({1, 39, 45})},
        {"unchecking the last item of the only group unchecks the group and the root", none,
         {u"完整数据导入"_s, u"完整数据导入"_s}, none},
        {"unchecking the last item of a group keeps the root while another group is checked", none,
         {u"用户管理"_s, u"完整数据导入"_s, u"完整数据导入"_s}, onlyAt({1, 2, 3})},
        {"an item unchecked beside a checked one keeps its group", none, {u"备份"_s, u"恢复"_s, u"备份"_s},
         onlyAt({1, 39, 41})},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its permission string and toggles its captions in order. Each
        // toggle works on the marks left by the toggle before it.
        admin::PermissionMarks marks = admin::marksFromPermission(c.start);
        for (const QString& caption : c.toggled) {
            ASSERT_GE(nodeOf(caption), 0) << caption.toStdString();
            // toggledPermission returns the new marks and does not change its argument, so the
            // result is assigned back.
            marks = admin::toggledPermission(marks, nodeOf(caption));
        }
        EXPECT_EQ(admin::permissionString(marks), c.expected);
    }
}

TEST(PermissionTree, EveryNodeCheckedOneByOneGivesFiftyThreeOnes)
{
    // Starts from all unchecked. Neither the root nor any group is toggled directly. The all-ones
    // result shows that checking items alone is enough to check every group and the root.
    admin::PermissionMarks marks(kPermissionNodes, false);
    // Items only: each checks its group and the root on the way.
    for (int k = 0; k < kPermissionNodes; ++k)
        if (k > 0 && !admin::isPermissionGroup(k))
            marks = admin::toggledPermission(marks, k);
    EXPECT_EQ(admin::permissionString(marks), QString(kPermissionNodes, u'1'));
}

TEST(PermissionTree, NodesBeyondTheEndOfAShortStringAndOtherCharactersAreUnchecked)
{
    // Nodes past the end of a 3-character string are unchecked. Any character other than '1' also
    // reads as unchecked: "1x1" gives the same marks as "101".
    EXPECT_EQ(admin::permissionString(admin::marksFromPermission(u"101"_s)), u"101"_s + QString(kPermissionNodes - 3, u'0'));
    EXPECT_EQ(admin::permissionString(admin::marksFromPermission(u"1x1"_s)), u"101"_s + QString(kPermissionNodes - 3, u'0'));
}

TEST(PermissionTree, UserManagementNeedsTheProgramMenuAndItsOwnPosition)
{
    // Only node 1 (程序) and node 2 (用户管理) matter; the root is not required. {1, 2, 4} lacks node 2,
    // {1, 3} lacks node 1, and "11" is too short to reach node 2.
    EXPECT_TRUE(admin::reachesUserManagement(onlyAt({2, 3})));
    EXPECT_TRUE(admin::reachesUserManagement(QString(kPermissionNodes, u'1')));
    EXPECT_FALSE(admin::reachesUserManagement(onlyAt({1, 2, 4})));
    EXPECT_FALSE(admin::reachesUserManagement(onlyAt({1, 3})));
    EXPECT_FALSE(admin::reachesUserManagement(u"11"_s));
}

}  // namespace
