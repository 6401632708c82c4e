// The department picker driven offscreen: which node the user chooses decides the code and name
// handed back, read from 部门 rather than from the node's text.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/DepartmentPicker.h"
#include "organization/Departments.h"

#include <QDialogButtonBox>

using drive::clickItem;
using testsupport::ScriptedModal;

namespace {

using Choice = std::optional<std::pair<QString, QString>>;

class DepartmentPickerTest : public orgtest::DepartmentFixture {
protected:
    void SetUp() override
    {
        DepartmentFixture::SetUp();
        // 软件组2 after 市场部: ID order differs from code order, so a picker that mixed up
        // node positions and rows would hand back a wrong department.
        addDepartment(u"01"_qs, u"研发部"_qs);
        addDepartment(u"0101"_qs, u"软件组"_qs);
        addDepartment(u"02"_qs, u"市场部"_qs);
        addDepartment(u"0102"_qs, u"软件组2"_qs);
    }

    // Queues a handler that clicks the node shown as `nodeText` (none when empty) and then the
    // button `which`, and returns what choose() gives.
    Choice pick(const QString& nodeText, QDialogButtonBox::StandardButton which)
    {
        ScriptedModal modal;
        bool okEnabled = false;
        modal.onDialog([&](QDialog* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            EXPECT_TRUE(tree && buttons);
            if (!tree || !buttons)
                return int(QDialog::Rejected);
            if (!nodeText.isEmpty())
                clickItem(tree, itemByText(tree, nodeText));
            okEnabled = buttons->button(QDialogButtonBox::Ok)->isEnabled();
            if (okEnabled || which != QDialogButtonBox::Ok)
                QTest::mouseClick(buttons->button(which), Qt::LeftButton);
            return dialog->result();
        });
        const Choice result = organization::DepartmentPicker::choose(nullptr);
        EXPECT_EQ(modal.pendingHandlers(), 0);
        EXPECT_EQ(okEnabled, !nodeText.isEmpty()) << "OK must be usable exactly when a node is selected";
        return result;
    }
};

TEST_F(DepartmentPickerTest, GivesCodeAndNameOfTheChosenNodeOrNothing)
{
    struct Case {
        QString node;
        QDialogButtonBox::StandardButton button;
        Choice expected;
    };
    const QList<Case> cases = {
        {u"软件组2"_qs, QDialogButtonBox::Ok, std::make_pair(u"0102"_qs, u"软件组2"_qs)},
        {u"市场部"_qs, QDialogButtonBox::Ok, std::make_pair(u"02"_qs, u"市场部"_qs)},
        // The root is a department like any other here; callers write "0>><所有部门>".
        {u"<所有部门>"_qs, QDialogButtonBox::Ok, std::make_pair(u"0"_qs, u"<所有部门>"_qs)},
        {u"研发部"_qs, QDialogButtonBox::Cancel, std::nullopt},
        {QString(), QDialogButtonBox::Cancel, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.toStdString());
        EXPECT_EQ(pick(c.node, c.button), c.expected);
    }
}

TEST_F(DepartmentPickerTest, ShowsTheWholeTreeAndReadsTheCurrentName)
{
    // A rename after the tree was loaded is what the table says, not the stale node text.
    ScriptedModal modal;
    modal.onDialog([&](QDialog* dialog) {
        auto* tree = dialog->findChild<QTreeWidget*>();
        EXPECT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), u"<所有部门>");
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        clickItem(tree, itemByText(tree, u"软件组"_qs));
        exec(u"update 部门 set 名称='平台组' where 编号='0101'"_qs);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog->result();
    });
    const Choice chosen = organization::DepartmentPicker::choose(nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(organization::departmentFieldText(chosen->first, chosen->second), u"0101>>平台组");
}

}  // namespace
