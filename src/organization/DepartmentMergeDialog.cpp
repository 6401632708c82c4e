/*
 * Lets the user pick a source department and a target department in two trees loaded alike, and
 * shows each choice as code>>name. merge checks the choice, asks for confirmation and moves the
 * employees with moveDepartmentEmployees. On a second yes it removes the source's items from all
 * three trees and rewrites the department table. The main tree is held by QPointer, so it reads as
 * null once that tree is destroyed.
 */
#include "organization/DepartmentMergeDialog.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace organization {
namespace {

const QString kImportant = QStringLiteral("重要提示");

// Builds a single-selection tree without a header that fills its group box through a new layout.
QTreeWidget* treeIn(QGroupBox* group, const QString& name)
{
    auto* tree = new QTreeWidget(group);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(tree);
    return tree;
}

}  // namespace

DepartmentMergeDialog::DepartmentMergeDialog(QTreeWidget* mainTree, QWidget* parent)
    : QDialog(parent), m_mainTree(mainTree)
{
    setObjectName(QStringLiteral("部门合并"));
    setWindowTitle(QStringLiteral("部门合并"));
    setFixedSize(560, 420);

    auto* sourceGroup = new QGroupBox(QStringLiteral("欲合并部门"), this);
    sourceGroup->setObjectName(QStringLiteral("欲合并部门"));
    m_sourceTree = treeIn(sourceGroup, QStringLiteral("树型框1"));
    auto* targetGroup = new QGroupBox(QStringLiteral("合并到部门"), this);
    targetGroup->setObjectName(QStringLiteral("合并到部门"));
    m_targetTree = treeIn(targetGroup, QStringLiteral("树型框2"));
    auto* trees = new QHBoxLayout;
    trees->addWidget(sourceGroup);
    trees->addWidget(targetGroup);

    m_sourceBox = ui::makeReadOnlyBox(this, QStringLiteral("编辑框1"));
    m_targetBox = ui::makeReadOnlyBox(this, QStringLiteral("编辑框2"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("从"), this));
    boxes->addWidget(m_sourceBox, 1);
    boxes->addWidget(new QLabel(QStringLiteral("合并到"), this));
    boxes->addWidget(m_targetBox, 1);

    QPushButton* ok = ui::makeButton(this, QStringLiteral("确定(&Y)"), QStringLiteral("确定按钮"));
    QPushButton* cancel = ui::makeButton(this, QStringLiteral("退出(&E)"), QStringLiteral("取消按钮"));
    QHBoxLayout* buttons = ui::buttonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(trees, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(m_sourceTree, &QTreeWidget::itemSelectionChanged, this, &DepartmentMergeDialog::sourceChosen);
    connect(m_targetTree, &QTreeWidget::itemSelectionChanged, this, &DepartmentMergeDialog::targetChosen);
    connect(ok, &QPushButton::clicked, this, &DepartmentMergeDialog::merge);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    loadDepartmentTree(m_sourceTree);
    loadDepartmentTree(m_targetTree);
}

void DepartmentMergeDialog::sourceChosen()
{
    const QTreeWidgetItem* item = selectedDepartmentItem(m_sourceTree);
    if (!item)
        return;
    // Only the source's ID is kept, because only the source department's items are deleted later.
    m_sourceId = departmentIdOf(item);
    m_sourceCode = readDepartmentOfItem(item, &m_sourceName);
    m_sourceBox->setText(m_sourceCode + u">>" + m_sourceName);
}

void DepartmentMergeDialog::targetChosen()
{
    const QTreeWidgetItem* item = selectedDepartmentItem(m_targetTree);
    if (!item)
        return;
    m_targetCode = readDepartmentOfItem(item, &m_targetName);
    m_targetBox->setText(m_targetCode + u">>" + m_targetName);
}

void DepartmentMergeDialog::merge()
{
    const QString source = m_sourceBox->text();
    const QString target = m_targetBox->text();
    auto refuse = [this](const QString& text) { ui::Messages::hint(this, text); };
    // Comparing the box texts (code>>name) catches the same department chosen in both trees, and
    // two empty boxes as well.
    if (source == target) {
        refuse(QStringLiteral("欲合并部门和合并到部门不能相同,请重新选择。"));
        return;
    }
    // The root node shows as code 0 with the name <所有部门>.
    if (source == u"0>><所有部门>" || target == u"0>><所有部门>") {
        refuse(QStringLiteral("顶层部门不能作为合并对象,请重新选择。"));
        return;
    }
    if (source.isEmpty() || target.isEmpty()) {
        refuse(QStringLiteral("合并对象不能为空,请重新选择。"));
        return;
    }
    // Codes are compared by prefix: a target whose code begins with the source code, such as 0102
    // under 01, counts as a sub-department.
    if (m_targetCode.startsWith(m_sourceCode)) {
        refuse(QStringLiteral("不能将部门合并到自已的子部门,请重新选择。"));
        return;
    }
    if (!ui::Messages::okCancel(this, QStringLiteral("部门合并后将无法恢复原状，确认真的这样操作吗？"), kImportant))
        return;

    // A failed move stops here, before anything is removed from the trees or the table.
    if (!moveDepartmentEmployees({m_sourceCode, m_targetCode, m_targetName})) {
        ui::Messages::failed(this, u"从" + source + u"合并到" + target + u"失败。");
        return;
    }
    // Answering no keeps the emptied department and leaves the dialog open.
    if (!ui::Messages::yesNo(this, u"员工资料中的部门信息已更新，是否删除" + source + u"部门。", kImportant))
        return;

    {
        // Deleting a selected item would emit itemSelectionChanged and rerun sourceChosen or
        // targetChosen during the removal; the blockers hold those signals until the block ends.
        const QSignalBlocker sourceBlocker(m_sourceTree);
        const QSignalBlocker targetBlocker(m_targetTree);
        for (QTreeWidget* tree : {m_mainTree.data(), m_targetTree, m_sourceTree})
            delete findDepartmentItem(tree, m_sourceId.value_or(0));
    }
    // Only when rewriteDepartmentTable reports true does the dialog close with a success message.
    if (!rewriteDepartmentTable(m_sourceTree, {m_mainTree.data(), m_targetTree}, this,
                                u"将" + source + u"合并到" + target + u"成功！")) {
        // Every tree was reloaded with nothing chosen.
        m_sourceId.reset();
        m_sourceCode.clear();
        m_sourceName.clear();
        m_targetCode.clear();
        m_targetName.clear();
        m_sourceBox->clear();
        m_targetBox->clear();
        return;
    }
    ui::Messages::succeeded(this, u"合并部门成功。"_s);
    accept();
}

}  // namespace organization
