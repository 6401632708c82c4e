// Many adds and deletes through the "部门设置" window's actions, checked against a model of the
// tree: codes, positions and IDs must stay consistent long after the IDs have passed 1000.

#include "DepartmentFixture.h"
#include "ScriptedUi.h"

#include "organization/DepartmentSettingsDialog.h"
#include "organization/DepartmentTree.h"
#include "organization/Departments.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <random>

using ui::Messages;

namespace {

using Pairs = QList<QPair<QString, QString>>;

struct Node {
    QString code;
    QString name;
};

QString parentCodeOf(const QString& code)
{
    return code.size() == 2 ? u"0"_qs : code.chopped(2);
}

// What a new child of `parentCode` must get, from the model in ID order: the last child's two
// digits plus one; empty when the parent already used "99".
QString expectedChildCode(const QList<Node>& model, const QString& parentCode)
{
    int last = 0;
    for (const Node& node : model)
        if (node.code != u"0" && parentCodeOf(node.code) == parentCode)
            last = node.code.right(2).toInt();
    if (last == 99)
        return {};
    const QString digits = QString::number(last + 1).rightJustified(2, u'0');
    return parentCode == u"0" ? digits : parentCode + digits;
}

Pairs pairsOf(const QList<Node>& model)
{
    Pairs result;
    for (const Node& node : model)
        result << qMakePair(node.code, node.name);
    return result;
}

class DepartmentCycles : public orgtest::DepartmentFixture {};

TEST_F(DepartmentCycles, TwoThousandAddsAndDeletesKeepTreesAndTableInStep)
{
    QList<Node> model = {{u"0"_qs, u"<所有部门>"_qs}};
    const QList<Node> start = {{u"01"_qs, u"研发部"_qs},   {u"0101"_qs, u"软件组"_qs}, {u"02"_qs, u"市场部"_qs},
                               {u"0201"_qs, u"销售组"_qs}, {u"0102"_qs, u"硬件组"_qs}, {u"03"_qs, u"后勤部"_qs},
                               {u"010101"_qs, u"测试组"_qs}, {u"04"_qs, u"财务部"_qs}, {u"0202"_qs, u"推广组"_qs},
                               {u"0401"_qs, u"会计组"_qs}, {u"0301"_qs, u"食堂"_qs}, {u"05"_qs, u"人事部"_qs}};
    for (const Node& node : start) {
        addDepartment(node.code, node.name);
        model << node;
    }

    testsupport::ScriptedMessages messages;
    QTreeWidget mainTree;
    mainTree.setObjectName(u"主窗口部门树"_qs);
    organization::loadDepartmentTree(&mainTree);
    organization::DepartmentSettingsDialog dialog(&mainTree);
    QTreeWidget* tree = dialog.tree();
    auto* nameBox = dialog.findChild<QLineEdit*>(u"名称编辑框"_qs);
    ASSERT_NE(nameBox, nullptr);

    std::mt19937 random(20240611);
    auto pick = [&](int size) { return std::uniform_int_distribution<int>(0, size - 1)(random); };
    auto select = [&](const QString& name) {
        const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree->setCurrentItem(found.first());
    };

    for (int cycle = 1; cycle <= 2000; ++cycle) {
        SCOPED_TRACE(cycle);
        messages.clear();
        if (cycle % 250 == 0) {
            expectConsistent(pairsOf(model), {tree, &mainTree});
            if (HasFailure())
                return;
        }

        // Add a sibling or a child of a random node, four levels deep at most.
        const Node at = model[pick(int(model.size()))];
        const bool sibling = at.code != u"0" && pick(2) == 0;
        const QString parentCode = sibling ? parentCodeOf(at.code) : at.code;
        if (parentCode.size() > 6)
            continue;
        const QString name = QStringLiteral("部门%1").arg(cycle);
        const QString code = expectedChildCode(model, parentCode);
        select(at.name);
        nameBox->setText(name);
        sibling ? dialog.addSibling() : dialog.addChild();
        if (code.isEmpty()) {
            ASSERT_EQ(messages.shown(), (QList<Messages::Box>{{u"该部门的下级部门已达99个，不能再增加。"_qs, u"温馨提示"_qs,
                                                                Messages::Icon::Information, Messages::Buttons::Ok}}));
            continue;
        }
        ASSERT_TRUE(messages.shown().isEmpty());
        ASSERT_EQ(scalar(u"select 编号 from 部门 where 名称='" + name + u"'"), code);
        model << Node{code, name};

        // Delete a leaf, wherever it is in ID order. Mostly the last child of its parent, which
        // lets the parent's next code fall back; else codes would only climb towards "99".
        QList<int> leaves;
        QList<int> lastChildren;
        for (int i = 1; i < model.size(); ++i) {
            const QString& own = model[i].code;
            const auto childOf = [&](const Node& n) { return n.code != u"0" && parentCodeOf(n.code) == own; };
            const auto laterSibling = [&](const Node& n) {
                return n.code != u"0" && parentCodeOf(n.code) == parentCodeOf(own) && n.code > own;
            };
            if (std::any_of(model.begin(), model.end(), childOf))
                continue;
            leaves << i;
            if (std::none_of(model.begin(), model.end(), laterSibling))
                lastChildren << i;
        }
        const QList<int>& candidates = pick(10) < 7 && !lastChildren.isEmpty() ? lastChildren : leaves;
        const int gone = candidates[pick(int(candidates.size()))];
        select(model[gone].name);
        messages.setNextAnswer(Messages::Answer::Ok);
        dialog.deleteSelected();
        ASSERT_EQ(messages.shown().size(), 1) << "only the confirmation";
        model.removeAt(gone);
    }

    QTreeWidget reopened;
    organization::loadDepartmentTree(&reopened);
    expectConsistent(pairsOf(model), {tree, &mainTree, &reopened});

    // IDs are far beyond 1000 by now; a department node is still known as one by its own value,
    // and a category node, whatever its number, is not.
    const qint64 lowest = rows().first().id;
    EXPECT_GT(lowest, 1000);
    for (QTreeWidgetItemIterator it(&mainTree); *it; ++it)
        EXPECT_GE(organization::departmentIdOf(*it).value_or(0), lowest) << (*it)->text(0).toStdString();
    QTreeWidgetItem category(QStringList{u"男"_qs});
    category.setData(0, Qt::UserRole, 1500);
    EXPECT_EQ(organization::departmentIdOf(&category), std::nullopt);
}

}  // namespace
