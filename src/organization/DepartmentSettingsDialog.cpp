/*
 * Shows an editable copy of the department tree beside read-only boxes for the selected node's
 * code and name and for the codes a new sibling or child would get, and turns the four action
 * buttons into writes to the department table. A change of selection runs showSelection, which
 * sets which buttons are enabled and refreshes every box through showCodes. Codes are computed
 * from the table, never typed. Each write updates the table first and only then the nodes, both
 * here and in the main window's tree, which is held through a guarded pointer and matched by the
 * department ID its nodes carry. Deletion is finished by rewriting the whole table from this
 * dialog's tree, because removing a row shifts the ID-order position, and so the parent index, of
 * every later row.
 */
#include "organization/DepartmentSettingsDialog.h"

#include "organization/DepartmentTree.h"
#include "organization/Departments.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/ReadOnlyBox.h"

#include <QFormLayout>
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

DepartmentSettingsDialog::DepartmentSettingsDialog(QTreeWidget* mainTree, QWidget* parent)
    : QDialog(parent), m_mainTree(mainTree)
{
    setObjectName(QStringLiteral("部门设置"));
    setWindowTitle(QStringLiteral("部门设置"));
    setFixedSize(560, 420);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("树型框"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* selectedGroup = new QGroupBox(QStringLiteral("选中部门"), this);
    selectedGroup->setObjectName(QStringLiteral("选中部门"));
    auto* selectedForm = new QFormLayout(selectedGroup);
    m_oldCode = ui::makeReadOnlyBox(selectedGroup, QStringLiteral("原编号编辑框"));
    m_oldName = ui::makeReadOnlyBox(selectedGroup, QStringLiteral("原名称编辑框"));
    selectedForm->addRow(QStringLiteral("部门编号"), m_oldCode);
    selectedForm->addRow(QStringLiteral("部门名称"), m_oldName);

    auto* newGroup = new QGroupBox(QStringLiteral("待添加部门"), this);
    newGroup->setObjectName(QStringLiteral("待添加部门"));
    auto* newForm = new QFormLayout(newGroup);
    m_siblingCode = ui::makeReadOnlyBox(newGroup, QStringLiteral("编号编辑框"));
    m_childCode = ui::makeReadOnlyBox(newGroup, QStringLiteral("编号编辑框1"));
    m_name = new QLineEdit(newGroup);
    m_name->setObjectName(QStringLiteral("名称编辑框"));
    newForm->addRow(QStringLiteral("同级末编号"), m_siblingCode);
    newForm->addRow(QStringLiteral("下级末编号"), m_childCode);
    newForm->addRow(QStringLiteral("部门名称"), m_name);
    auto* help = new QLabel(QStringLiteral("添加部门：先输入部门名称，然后按“添加同级”或“添加下级”按钮；\n\n"
                                           "修改部门：选中部门，然后点“修改按钮”。"),
                            newGroup);
    help->setObjectName(QStringLiteral("说明标签"));
    help->setWordWrap(true);
    newForm->addRow(help);

    auto* right = new QVBoxLayout;
    right->addWidget(selectedGroup);
    right->addWidget(newGroup, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 1);
    top->addLayout(right, 1);

    m_siblingButton = ui::makeButton(this, QStringLiteral("添加同级"), QStringLiteral("同级按钮"));
    m_childButton = ui::makeButton(this, QStringLiteral("添加下级"), QStringLiteral("下级按钮"));
    m_renameButton = ui::makeButton(this, QStringLiteral("修改"), QStringLiteral("修改按钮"));
    m_deleteButton = ui::makeButton(this, QStringLiteral("删除"), QStringLiteral("删除按钮"));
    QPushButton* back = ui::makeButton(this, QStringLiteral("返回"), QStringLiteral("返回按钮"));
    QHBoxLayout* buttons = ui::buttonRow({m_siblingButton, m_childButton, m_renameButton, m_deleteButton, back});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &DepartmentSettingsDialog::showSelection);
    // A click on the node that is already selected counts as selecting it again.
    connect(m_tree, &QTreeWidget::itemClicked, this, &DepartmentSettingsDialog::showSelection);
    connect(m_siblingButton, &QPushButton::clicked, this, &DepartmentSettingsDialog::addSibling);
    connect(m_childButton, &QPushButton::clicked, this, &DepartmentSettingsDialog::addChild);
    connect(m_renameButton, &QPushButton::clicked, this, &DepartmentSettingsDialog::renameSelected);
    connect(m_deleteButton, &QPushButton::clicked, this, &DepartmentSettingsDialog::deleteSelected);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // Loading leaves nothing selected, so the showSelection below disables all four action buttons
    // and empties every box until the user picks a node.
    loadDepartmentTree(m_tree);
    showSelection();
    m_name->setFocus();
}

void DepartmentSettingsDialog::showSelection()
{
    const QTreeWidgetItem* item = selectedDepartmentItem(m_tree);
    // The root is the only node without a parent; it may only receive children, since it has no
    // siblings and renameSelected and deleteSelected refuse it as well.
    const bool isRoot = item && !item->parent();
    m_siblingButton->setEnabled(item && !isRoot);
    m_renameButton->setEnabled(item && !isRoot);
    m_deleteButton->setEnabled(item && !isRoot);
    m_childButton->setEnabled(item != nullptr);
    QString name;
    // Code and name come from the table through the node's ID, not from the node's text; with no
    // selection both come back empty.
    m_oldCode->setText(readDepartmentOfItem(item, &name));
    m_oldName->setText(name);
    showCodes();
}

void DepartmentSettingsDialog::showCodes()
{
    const QTreeWidgetItem* item = selectedDepartmentItem(m_tree);
    const QString code = readDepartmentOfItem(item);
    // Example: a selected "1002" whose parent's last child is "1005" shows sibling "1006", and if
    // "1002" has no children the child box shows "100201". For the root the sibling box shows "0",
    // which is never used because its sibling button is off.
    m_siblingCode->setText(item ? nextSiblingCodeOf(item, code) : QString());
    m_childCode->setText(item ? nextChildCodeOf(item, code) : QString());
}

void DepartmentSettingsDialog::addSibling()
{
    add(true);
}

void DepartmentSettingsDialog::addChild()
{
    add(false);
}

void DepartmentSettingsDialog::add(bool sibling)
{
    QTreeWidgetItem* item = selectedDepartmentItem(m_tree);
    // The root has no siblings; its button is disabled, this guards a direct call.
    if (!item || (sibling && !item->parent()))
        return;
    const QString name = m_name->text();
    if (name.isEmpty()) {
        ui::Messages::hint(this, QStringLiteral("部门名称不能为空。"));
        return;
    }
    if (departmentNameTaken(name)) {
        ui::Messages::hint(this, QStringLiteral("部门名称不能重复。"));
        return;
    }
    // The code comes from the box that showCodes filled for the current selection, so add depends
    // on showCodes having run after every selection change and after every add.
    const QString code = sibling ? m_siblingCode->text() : m_childCode->text();
    QTreeWidgetItem* parentItem = sibling ? item->parent() : item;
    // Only a child lengthens the code, by two digits; a sibling's code is as long as the selected
    // node's, which was accepted already. A node with a 48-character code gives a 50-character
    // child code, which is refused.
    if (!sibling && code.size() > kMaxDepartmentCodeLength) {
        ui::Messages::hint(this, QStringLiteral("你所增加的级别已超过范围，此次操作将不能完成。"));
        return;
    }
    // "99" plus one wraps round to "00", which would repeat the code of the parent's first child.
    if (codeHasNoRoom(code)) {
        ui::Messages::hint(this, QStringLiteral("该部门的下级部门已达99个，不能再增加。"));
        return;
    }
    const int iconIndex = iconIndexOfCode(code);
    qint64 id = 0;
    // The parent is passed as its position in ID order, the form in which the table stores 父索引.
    // The new row's ID comes back in id and goes onto both new nodes, so that later lookups by ID
    // find them.
    if (!addDepartment({code, name, departmentIndexOf(parentItem)}, &id)) {
        ui::Messages::failed(this, sibling ? u"添加同级部门失败,请查找原因。"_s : u"添加下级部门失败,请查找原因。"_s);
        return;
    }
    // The node is appended last under its parent, matching its row's place as the newest ID. The
    // main tree gets a node of its own, found by the parent's ID and skipped when that tree is
    // gone or lacks the parent.
    parentItem->addChild(makeDepartmentItem(name, iconIndex, id));
    parentItem->setExpanded(true);
    if (QTreeWidgetItem* mainParent = findDepartmentItem(m_mainTree, *departmentIdOf(parentItem))) {
        mainParent->addChild(makeDepartmentItem(name, iconIndex, id));
        mainParent->setExpanded(true);
    }
    // The new row is now the parent's last child, so the next sibling and child codes move on by
    // one.
    showCodes();
    m_name->clear();
    m_name->setFocus();
    // The selection stays on the node just used, yet rename and delete stay off until it is
    // selected again; a click on it counts, through the itemClicked connection.
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

void DepartmentSettingsDialog::renameSelected()
{
    QTreeWidgetItem* item = selectedDepartmentItem(m_tree);
    if (!item)
        return;
    if (!item->parent()) {
        ui::Messages::hint(this, QStringLiteral("<所有部门>属系统自置名称,不能修改."));
        return;
    }
    QString oldName;
    const QString code = readDepartmentOfItem(item, &oldName);
    const std::optional<QString> answer =
        ui::Dialogs::input(this, QStringLiteral("部门修改"), u"请输入【" + oldName + u"】的新名称", oldName);
    if (!answer)
        return;
    // Surrounding spaces are dropped before the checks, so an answer of only spaces counts as
    // empty.
    const QString newName = answer->trimmed();
    if (newName.isEmpty()) {
        ui::Messages::hint(this, QStringLiteral("部门名称不能为空。"));
        return;
    }
    if (departmentNameTakenByOther(newName, oldName)) {
        ui::Messages::hint(this, QStringLiteral("部门名称不能重复。"));
        return;
    }

    const qint64 id = *departmentIdOf(item);
    // Both trees are renamed only after Done, so any failure leaves them untouched. The department
    // row and the employees' 部门名称 change together or not at all.
    switch (renameDepartment({id, code, newName, oldName})) {
    case DepartmentResult::Done:
        break;
    case DepartmentResult::DepartmentFailed:
    case DepartmentResult::LogFailed:
        ui::Messages::information(this, u"修改部门失败,请查找原因."_s, u"失败"_s);
        return;
    case DepartmentResult::EmployeesFailed:
        ui::Messages::information(this, u"修改员工列表部门名称失败,请查找原因."_s, u"失败"_s);
        return;
    }
    // Only the text changes; the code and ID stay, so no index or lookup is affected.
    item->setText(0, newName);
    if (QTreeWidgetItem* mainItem = findDepartmentItem(m_mainTree, id))
        mainItem->setText(0, newName);
    m_oldName->setText(newName);
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    ui::Messages::hint(this, QStringLiteral("部门修改成功,员工列表刷新显示时将显示新的部门名称。"));
}

void DepartmentSettingsDialog::deleteSelected()
{
    QTreeWidgetItem* item = selectedDepartmentItem(m_tree);
    if (!item)
        return;
    QString name;
    const QString code = readDepartmentOfItem(item, &name);
    // The employee check is by exact code, so employees of a sub-department do not block it; a
    // node with children is refused a little further down anyway.
    if (departmentHasEmployees(code)) {
        ui::Messages::information(this, code + u"【" + name + u"】部门被使用,不能被删除。", QStringLiteral("重要提示"));
        return;
    }
    if (!item->parent()) {
        ui::Messages::hint(this, QStringLiteral("<所有部门>属系统自置名称,不能删除。"));
        return;
    }
    if (item->childCount() > 0) {
        ui::Messages::hint(this, u"【" + name + u"】下面有子部门,不能删除。");
        return;
    }
    if (!ui::Messages::okCancel(this, u"确认真的删除【" + name + u"】部门吗？", u"温馨提示"_s))
        return;

    // The parent is read before the node is deleted, because the pointer is no longer valid
    // afterwards.
    QTreeWidgetItem* parentItem = item->parent();
    const qint64 id = *departmentIdOf(item);
    {
        // The parent takes the selection below; no passing selection in between.
        const QSignalBlocker blocker(m_tree);
        // Deleting a null pointer does nothing, so a main tree that is gone or lacks the node is
        // skipped; deleting a QTreeWidgetItem also takes it out of its tree.
        delete findDepartmentItem(m_mainTree, id);
        delete item;
        m_tree->setCurrentItem(parentItem);
    }
    // The row is still in the table here. The rewrite copies only the nodes left in this tree and
    // drops every old row, which removes the department and renumbers the 父索引 of the rest; the
    // main tree's nodes take on the new IDs.
    if (!rewriteDepartmentTable(m_tree, {m_mainTree.data()}, this, u"删除" + name + u"部门成功！")) {
        // The trees were reloaded with nothing selected.
        showSelection();
        return;
    }
    // On success the parent is still selected, so the boxes show the parent and its next codes.
    showSelection();
    m_name->clear();
    m_renameButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

}  // namespace organization
