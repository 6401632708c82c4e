// The shared department operations other windows use: loading a tree, reading the selected
// node's department, and the department drop-down.

#include "DepartmentFixture.h"

#include "organization/Departments.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

class Departments : public orgtest::DepartmentFixture {
protected:
    void SetUp() override
    {
        DepartmentFixture::SetUp();
        addDepartment(u"01"_qs, u"研发部"_qs);
        addDepartment(u"02"_qs, u"市场部"_qs);
        addDepartment(u"0101"_qs, u"软件组"_qs);
        addDepartment(u"010101"_qs, u"测试小组"_qs);
    }
};

TEST_F(Departments, TreeComboAndSelectedNodeShowTheTable)
{
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{u"旧节点"_qs}));
    organization::loadDepartmentTree(&tree);
    expectConsistent({{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"研发部"_qs}, {u"02"_qs, u"市场部"_qs},
                      {u"0101"_qs, u"软件组"_qs}, {u"010101"_qs, u"测试小组"_qs}},
                     {&tree});
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_EQ(organization::readDepartmentOfNode(&tree), u"");

    // Icons by depth, every parent open.
    QTreeWidgetItem* deepest = itemByText(&tree, u"测试小组"_qs);
    EXPECT_EQ(deepest->data(0, organization::kDepartmentIconRole).toInt(), 2);
    EXPECT_EQ(deepest->parent()->data(0, organization::kDepartmentIconRole).toInt(), 2);
    EXPECT_EQ(deepest->parent()->parent()->data(0, organization::kDepartmentIconRole).toInt(), 1);
    for (QTreeWidgetItem* item = deepest->parent(); item; item = item->parent())
        EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();

    tree.setCurrentItem(itemByText(&tree, u"软件组"_qs));
    QString name;
    EXPECT_EQ(organization::readDepartmentOfNode(&tree, &name), u"0101");
    EXPECT_EQ(name, u"软件组");
    EXPECT_EQ(organization::departmentIndexOf(tree.currentItem()), 3);

    QComboBox combo;
    combo.addItem(u"旧项"_qs);
    organization::fillDepartmentCombo(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items, (QStringList{u"01>>研发部"_qs, u"0101>>软件组"_qs, u"010101>>测试小组"_qs, u"02>>市场部"_qs}));
}

}  // namespace
