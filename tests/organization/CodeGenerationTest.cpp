// The code a new department receives, and the adds that are refused for want of room, worked
// through the "部门设置" window.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "organization/DepartmentSettingsDialog.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

using drive::boxText;
using drive::click;
using drive::typeInto;
using ui::Messages;

namespace {

// Each case either expects a code (expectedCode set, refusal empty) or a refusal (refusal set,
// expectedCode and following empty). The test takes the refusal branch whenever refusal is
// non-empty, and it checks the proposed code only when expectedCode is non-empty.
struct CodeCase {
    const char* label;
    QStringList codes;      // rows added after the root, in ID order
    int chain = 0;          // or a chain of this many levels below the root
    QString selected;       // code of the node selected
    bool sibling = false;   // "添加同级" instead of "添加下级"
    QString expectedCode;   // the code the new department gets
    QString refusal;        // or the message that refuses it
    QString following;      // what the same box proposes after the add
};

// Lets googletest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << c.label;
}

const QString kFull = u"该部门的下级部门已达99个，不能再增加。"_qs;
const QString kTooDeep = u"你所增加的级别已超过范围，此次操作将不能完成。"_qs;

// Builds the code of a node "levels" levels deep along the 01 branch, two characters a level:
// chainCode(3) gives "010101".
QString chainCode(int levels)
{
    return QString(u"01"_qs).repeated(levels);
}

// Worked examples: "SiblingAfter0109" selects 0109 and adds beside it, so the new code is 0110 and
// the box then proposes 0111. "Code48Accepted" selects a 46-character code, and its child gets 48
// characters. "Code50Refused" selects a 48-character code, and its child would need 50, so
// kTooDeep is shown.
const CodeCase kCases[] = {
    {"FirstTopLevel", {}, 0, u"0"_qs, false, u"01"_qs, {}, u"02"_qs},
    {"FirstChild", {u"01"_qs}, 0, u"01"_qs, false, u"0101"_qs, {}, u"0102"_qs},
    {"TopLevelAfterTwo", {u"01"_qs, u"02"_qs}, 0, u"0"_qs, false, u"03"_qs, {}, u"04"_qs},
    {"SiblingOfTopLevel", {u"01"_qs, u"0101"_qs, u"02"_qs}, 0, u"01"_qs, true, u"03"_qs, {}, u"04"_qs},
    {"SiblingAfter0109", {u"01"_qs, u"0109"_qs}, 0, u"0109"_qs, true, u"0110"_qs, {}, u"0111"_qs},
    {"ChildAfter02", {u"01"_qs, u"02"_qs, u"0201"_qs, u"0202"_qs}, 0, u"02"_qs, false, u"0203"_qs, {}, u"0204"_qs},
    {"ChildAfter99", {u"01"_qs, u"0199"_qs}, 0, u"01"_qs, false, {}, kFull, {}},
    {"SiblingAfter99", {u"01"_qs, u"0199"_qs}, 0, u"0199"_qs, true, {}, kFull, {}},
    {"TopLevelAfter99", {u"99"_qs}, 0, u"0"_qs, false, {}, kFull, {}},
    {"Code48Accepted", {}, 23, chainCode(23), false, chainCode(24), {}, chainCode(23) + u"02"},
    {"Code50Refused", {}, 24, chainCode(24), false, {}, kTooDeep, {}},
};

class CodeGeneration : public orgtest::DepartmentFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeGeneration, NewDepartmentGetsItsCodeOrIsRefused)
{
    const CodeCase& c = GetParam();
    // Rows are inserted in the listed order, so their IDs rise in that order, and they are named
    // 部门1, 部门2 and so on.
    for (int i = 0; i < c.codes.size(); ++i)
        addDepartment(c.codes[i], QStringLiteral("部门%1").arg(i + 1));
    addChain(c.chain);
    // The snapshot is taken before any window opens. A refusal must leave the count unchanged, and
    // a new row must get a larger ID than the last one here.
    const QList<orgtest::Row> before = rows();

    testsupport::ScriptedMessages messages;
    QTreeWidget mainTree;
    organization::loadDepartmentTree(&mainTree);
    organization::DepartmentSettingsDialog dialog(&mainTree);
    dialog.show();

    QTreeWidgetItem* selected = nullptr;
    // The loop keeps the last item whose code matches. The top-level cases pick the node whose
    // code reads "0", and the new two-digit codes go under it.
    for (QTreeWidgetItem* item : organization::departmentItemsInIndexOrder(dialog.tree()))
        if (organization::readDepartmentOfItem(item) == c.selected)
            selected = item;
    ASSERT_NE(selected, nullptr);
    dialog.tree()->setCurrentItem(selected);
    // The sibling add and the child add each have their own box. Selecting the node must already
    // fill the right box with the proposed code.
    const QString boxName = c.sibling ? u"编号编辑框"_qs : u"编号编辑框1"_qs;
    if (!c.expectedCode.isEmpty()) {
        EXPECT_EQ(boxText(&dialog, boxName), c.expectedCode);
    }

    typeInto(&dialog, u"名称编辑框"_qs, u"新部门"_qs);
    click(&dialog, c.sibling ? u"同级按钮"_qs : u"下级按钮"_qs);

    // A refusal shows exactly one information box with only OK. It adds no row and no tree node,
    // and the typed name stays so the user can change the selection and try again.
    if (!c.refusal.isEmpty()) {
        EXPECT_EQ(messages.shown(), (QList<Messages::Box>{{c.refusal, u"温馨提示"_qs, Messages::Icon::Information,
                                                            Messages::Buttons::Ok}}));
        EXPECT_EQ(rows().size(), before.size());
        EXPECT_EQ(dialog.tree()->findItems(u"新部门"_qs, Qt::MatchExactly | Qt::MatchRecursive).size(), 0);
        EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"新部门");
        return;
    }

    EXPECT_TRUE(messages.shown().isEmpty());
    const QList<orgtest::Row> after = rows();
    ASSERT_EQ(after.size(), before.size() + 1);
    // The new department is the last row because it has the largest ID.
    EXPECT_EQ(after.last().code, c.expectedCode);
    EXPECT_EQ(after.last().name, u"新部门");
    EXPECT_GT(after.last().id, before.last().id);

    QList<QPair<QString, QString>> expected;
    for (const orgtest::Row& row : after)
        expected << qMakePair(row.code, row.name);
    expectConsistent(expected, {dialog.tree(), &mainTree});

    // The new node sits under the right parent in both trees, and the window is ready for the next.
    QTreeWidgetItem* parent = c.sibling ? selected->parent() : selected;
    QTreeWidgetItem* added = itemByText(dialog.tree(), u"新部门"_qs);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), parent);
    EXPECT_TRUE(parent->isExpanded());
    // The icon level is half the code length, capped at 2: "01" gives 1, "0101" gives 2, and the
    // 48-character code also gives 2.
    EXPECT_EQ(added->data(0, organization::kDepartmentIconRole).toInt(), std::min<qsizetype>(c.expectedCode.size() / 2, 2));
    EXPECT_TRUE(selected->isSelected());
    EXPECT_EQ(boxText(&dialog, u"名称编辑框"_qs), u"");
    // The same box now proposes the next free code, for example 0204 after 0203. Nothing is
    // selected for editing, so 修改 and 删除 are disabled.
    EXPECT_EQ(boxText(&dialog, boxName), c.following);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(u"修改按钮"_qs)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(u"删除按钮"_qs)->isEnabled());
}

// The test names come from the labels, so each label must be unique and usable as a googletest
// name.
INSTANTIATE_TEST_SUITE_P(Departments, CodeGeneration, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.label); });

}  // namespace
