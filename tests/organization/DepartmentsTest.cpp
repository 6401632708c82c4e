// The shared department operations other windows use: loading a tree, reading the selected
// node's department, the department drop-down and the department condition; and the writes to
// the table that the windows make.

#include "DepartmentFixture.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Four departments whose codes nest by two characters: 0101 sits under 01 and 010101 under 0101,
// while 02 stands beside 01, as the tree checks below show.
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
    // A stale item is put in first, so the exact list compared below proves that loading empties
    // the tree before filling it.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{u"旧节点"_qs}));
    organization::loadDepartmentTree(&tree);
    // The expected list includes the root row, code 0 named <所有部门>, along with the four
    // departments the fixture added.
    expectConsistent({{u"0"_qs, u"<所有部门>"_qs}, {u"01"_qs, u"研发部"_qs}, {u"02"_qs, u"市场部"_qs},
                      {u"0101"_qs, u"软件组"_qs}, {u"010101"_qs, u"测试小组"_qs}},
                     {&tree});
    // Loading leaves no node selected, and with nothing selected the department read from the tree
    // is an empty string.
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_EQ(organization::readDepartmentOfNode(&tree), u"");

    // Icons by depth, every parent open.
    QTreeWidgetItem* deepest = itemByText(&tree, u"测试小组"_qs);
    // The icon index goes by depth: the deepest department and its parent 0101 both get 2, and the
    // first-level 01 gets 1, so every level below the first shares index 2.
    EXPECT_EQ(deepest->data(0, organization::kDepartmentIconRole).toInt(), 2);
    EXPECT_EQ(deepest->parent()->data(0, organization::kDepartmentIconRole).toInt(), 2);
    EXPECT_EQ(deepest->parent()->parent()->data(0, organization::kDepartmentIconRole).toInt(), 1);
    // The walk starts at the leaf's parent and climbs to the top, so every ancestor is checked but
    // the leaf itself is not.
    for (QTreeWidgetItem* item = deepest->parent(); item; item = item->parent())
        EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();

    tree.setCurrentItem(itemByText(&tree, u"软件组"_qs));
    QString name;
    // The code is the return value, and the name comes back through the optional pointer.
    EXPECT_EQ(organization::readDepartmentOfNode(&tree, &name), u"0101");
    EXPECT_EQ(name, u"软件组");
    // 3 is 0101's place in the table's row order, counting the root as 0: root, 01, 02, 0101,
    // 010101.
    EXPECT_EQ(organization::departmentIndexOf(tree.currentItem()), 3);

    QComboBox combo;
    // A stale entry is added first, so the exact list below proves that filling the combo clears
    // it.
    combo.addItem(u"旧项"_qs);
    organization::fillDepartmentCombo(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // The combo leaves out the root and shows each entry as code>>name, ordered by code as text,
    // so 0101 and 010101 come before 02.
    EXPECT_EQ(items, (QStringList{u"01>>研发部"_qs, u"0101>>软件组"_qs, u"010101>>测试小组"_qs, u"02>>市场部"_qs}));
}

TEST_F(Departments, TheConditionSelectsADepartmentWithEverythingBelowItAndTheRootEverybody)
{
    // These codes do not start with 0, so the root case below cannot be a prefix match on 0.
    addDepartment(u"10"_s, u"第十部"_s);
    addDepartment(u"1001"_s, u"第十部一组"_s);
    for (const QString& code : {u"01"_s, u"0101"_s, u"010101"_s, u"02"_s, u"10"_s, u"1001"_s})
        addEmployee(u"E" + code, code, {}, code == u"02" ? u"离职"_s : u"在职"_s);
    addEmployee(u"E-"_s, {}, {});

    struct Case {
        QString code;
        QStringList selected;
    };
    // The employee numbers in 编号 order: E- sorts first because '-' comes before '0'.
    const QStringList everybody = {u"E-"_s, u"E01"_s, u"E0101"_s, u"E010101"_s, u"E02"_s, u"E10"_s, u"E1001"_s};
    const Case cases[] = {
        {u"01"_s, {u"E01"_s, u"E0101"_s, u"E010101"_s}},
        {u"0101"_s, {u"E0101"_s, u"E010101"_s}},
        {u"10"_s, {u"E10"_s, u"E1001"_s}},
        {u"02"_s, {u"E02"_s}},
        // "0%" would miss the departments from 10 on, and employees without a department.
        {u"0"_s, everybody},
        {QString(), everybody},
        {u"0' or '1'='1"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The condition may come back empty, and then the query below gets no where clause at all.
        const QString condition = organization::departmentCondition(c.code, u"部门编号"_s);
        data::RecordSet rs = db().query(u"select 编号 from 员工列表 "
                                        + (condition.isEmpty() ? QString() : u"where " + condition) + u" order by 编号");
        ASSERT_TRUE(rs.isValid()) << db().lastError().toStdString();
        QStringList selected;
        // Fields are counted from 1 here, so field 1 is 编号.
        for (rs.first(); !rs.atEnd(); rs.next())
            selected << rs.field(1).toText();
        // Each record set is closed before the next case runs its own query.
        rs.close();
        EXPECT_EQ(selected, c.selected);
    }
}

// moveDepartmentEmployees takes the source code, then the target's code and name. It refuses the
// root (0) or an empty source and leaves E1 in place, and a real source moves its employees to the
// target's name and code.
TEST_F(Departments, MovingEmployeesRefusesTheRootAsTheSource)
{
    addEmployee(u"E1"_s, u"01"_s, u"研发部"_s);
    addEmployee(u"E2"_s, u"02"_s, u"市场部"_s);
    for (const QString& source : {u"0"_s, QString()}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(organization::moveDepartmentEmployees({source, u"02"_s, u"市场部"_s}));
        EXPECT_EQ(departmentOfEmployee(u"E1"_s), u"研发部");
    }
    // Only E1 is in 01, so it alone moves; E2 is already in 02.
    EXPECT_TRUE(organization::moveDepartmentEmployees({u"01"_s, u"02"_s, u"市场部"_s}));
    QString code;
    EXPECT_EQ(departmentOfEmployee(u"E1"_s, &code), u"市场部");
    EXPECT_EQ(code, u"02");
}

TEST_F(Departments, ARewriteIsWholeOrLeavesTheTableAsItWas)
{
    // The five current rows, root first, each with its ID.
    const QList<orgtest::Row> before = rows();
    // The tree's order with 02 (the third row) left out, as after deleting it.
    const QList<organization::DepartmentPlace> places = {
        {before[0].id, -1}, {before[1].id, 0}, {before[3].id, 1}, {before[4].id, 2}};
    struct Case {
        const char* label;
        // Event, table and condition go to the fixture's refuse(), which makes the database reject
        // matching writes to 部门.
        const char* refusedEvent;   // null: nothing refused
        const char* refusedWhen;
        QList<organization::DepartmentPlace> places;
        organization::DepartmentRewrite::Step step;
        // The index into places of the row at fault, or -1 when no single row is to blame.
        int failedRow;
    };
    const Case cases[] = {
        {"a department without a row", nullptr, nullptr,
         {places[0], places[1], {before.last().id + 100, 1}, places[3]},
         organization::DepartmentRewrite::Step::RowFailed, 2},
        {"the third insert fails", "INSERT", "NEW.名称='软件组'", places,
         organization::DepartmentRewrite::Step::RowFailed, 2},
        {"removing the old rows fails", "DELETE", "1", places, organization::DepartmentRewrite::Step::OldRowsFailed, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case clears the last case's refusal before it sets its own.
        stopRefusing();
        if (c.refusedEvent)
            refuse(c.refusedEvent, "部门", c.refusedWhen);
        const organization::DepartmentRewrite result = organization::rewriteDepartments(c.places);
        EXPECT_EQ(result.step, c.step);
        EXPECT_EQ(result.failedRow, c.failedRow);
        // After any failure there are no new IDs, no open transaction, and the table is as it was
        // before.
        EXPECT_TRUE(result.newIds.isEmpty());
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(rows(), before);
    }

    stopRefusing();
    const organization::DepartmentRewrite result = organization::rewriteDepartments(places);
    ASSERT_EQ(result.step, organization::DepartmentRewrite::Step::Done);
    const QList<orgtest::Row> after = rows();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(result.newIds, (QList<qint64>{after[0].id, after[1].id, after[2].id, after[3].id}));
    // The rewrite puts in fresh rows instead of updating the old ones, so every new ID lies above
    // every old ID.
    EXPECT_GT(after[0].id, before.last().id);
    // The 父索引 values follow the places, and 图片索引 follows depth: 0 for the root, 1 for 01, and 2
    // for both 0101 and 010101.
    const QList<orgtest::Row> expected = {{after[0].id, u"0"_s, u"<所有部门>"_s, -1, 0},
                                          {after[1].id, u"01"_s, u"研发部"_s, 0, 1},
                                          {after[2].id, u"0101"_s, u"软件组"_s, 1, 2},
                                          {after[3].id, u"010101"_s, u"测试小组"_s, 2, 2}};
    EXPECT_EQ(after, expected);
}

}  // namespace
