/*
 * Builds and reads the department trees that the windows show, each node holding only its row's
 * ID, in a role of its own. Codes and names are always read back from the table through that ID.
 * loadDepartmentTree fills a tree in ID order and hangs each row under the node at its stored
 * parent position, and departmentIndexOf recovers that position by counting smaller IDs. The
 * next-code helpers join a node's code with the last child code the table holds.
 * rewriteDepartmentTable turns a tree back into rows and gives the new IDs to the matching nodes
 * of the other trees.
 */
#include "organization/DepartmentTree.h"

#include "organization/Departments.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace organization {
namespace {

void reloadAll(QTreeWidget* tree, const QList<QTreeWidget*>& others)
{
    loadDepartmentTree(tree);
    // Null entries in others, such as a main window's tree that is gone, are skipped.
    for (QTreeWidget* other : others)
        if (other)
            loadDepartmentTree(other);
}

}  // namespace

std::optional<qint64> departmentIdOf(const QTreeWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    const QVariant value = item->data(0, kDepartmentIdRole);
    // A node without the role, such as a main-window category node, gives an invalid variant and
    // so no ID.
    if (!value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

void setDepartmentId(QTreeWidgetItem* item, qint64 id)
{
    item->setData(0, kDepartmentIdRole, QVariant::fromValue<qlonglong>(id));
}

QIcon departmentIcon(int iconIndex)
{
    // Made once: a style icon is decoded from its image files each time it is asked for. Never
    // destroyed, as the application's style may be gone by the time statics are.
    static const QIcon* const icons = new QIcon[3]{QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                                                   QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QApplication::style()->standardIcon(QStyle::SP_FileIcon)};
    // An index out of range is clamped: 5 gets the file icon and -1 the computer icon.
    return icons[std::clamp(iconIndex, 0, 2)];
}

QTreeWidgetItem* makeDepartmentItem(const QString& name, int iconIndex, qint64 id)
{
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setIcon(0, departmentIcon(iconIndex));
    item->setData(0, kDepartmentIconRole, iconIndex);
    setDepartmentId(item, id);
    return item;
}

void loadDepartmentTree(QTreeWidget* tree)
{
    if (!tree)
        return;
    tree->clear();
    QList<QTreeWidgetItem*> byIndex;
    for (const DepartmentRow& row : departmentRows()) {
        QTreeWidgetItem* item = makeDepartmentItem(row.name, row.iconIndex, row.id);
        // A position that names no earlier row cannot be a parent; such a row is shown at the top.
        if (row.parentIndex >= 0 && row.parentIndex < byIndex.size()) {
            QTreeWidgetItem* parent = byIndex[row.parentIndex];
            parent->addChild(item);
            parent->setExpanded(true);
        } else {
            tree->addTopLevelItem(item);
        }
        byIndex << item;
    }
    // Both the selection and the current item are cleared, so selectedDepartmentItem returns null
    // until the user picks a node.
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
}

QTreeWidgetItem* selectedDepartmentItem(const QTreeWidget* tree)
{
    if (!tree)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    // Under single selection, as the settings dialog sets it, this is the one selected node;
    // otherwise it is the first entry of selectedItems.
    return selected.isEmpty() ? nullptr : selected.first();
}

QString readDepartmentOfItem(const QTreeWidgetItem* item, QString* name)
{
    // The name is cleared first, so every early return below leaves the name empty as well as the
    // code.
    if (name)
        name->clear();
    const std::optional<qint64> id = departmentIdOf(item);
    if (!id)
        return {};
    const std::optional<DepartmentRow> row = departmentById(*id);
    // A node whose row is no longer in the table gives an empty code and name.
    if (!row)
        return {};
    if (name)
        *name = row->name;
    return row->code;
}

QString readDepartmentOfNode(const QTreeWidget* tree, QString* name)
{
    return readDepartmentOfItem(selectedDepartmentItem(tree), name);
}

void fillDepartmentCombo(QComboBox* combo)
{
    combo->clear();
    for (const DepartmentRow& row : departmentsInCodeOrder())
        combo->addItem(row.code + u">>" + row.name);
}

QList<QTreeWidgetItem*> departmentItemsInIndexOrder(const QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    if (!tree)
        return items;
    // The iterator walks every node depth-first, parents before children; nodes without an ID are
    // left out.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (departmentIdOf(*it))
            items << *it;
    // Rows are added in ID order and a rewrite keeps that order, so ID order is index order.
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return *departmentIdOf(a) < *departmentIdOf(b);
    });
    return items;
}

int departmentIndexOf(const QTreeWidgetItem* item)
{
    const std::optional<qint64> id = departmentIdOf(item);
    if (!id || !item->treeWidget())
        return -1;
    // The index is the number of department nodes in the same tree with a smaller ID: with IDs 3,
    // 7 and 9, the node carrying 9 has index 2. Each call walks the whole tree.
    int index = 0;
    for (QTreeWidgetItemIterator it(item->treeWidget()); *it; ++it) {
        const std::optional<qint64> other = departmentIdOf(*it);
        if (other && *other < *id)
            ++index;
    }
    return index;
}

QTreeWidgetItem* findDepartmentItem(const QTreeWidget* tree, qint64 id)
{
    if (!tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (departmentIdOf(*it) == id)
            return *it;
    return nullptr;
}

QString nextSiblingCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = selectedDepartmentItem(tree);
    return item ? nextSiblingCodeOf(item, readDepartmentOfItem(item)) : QString();
}

QString nextChildCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = selectedDepartmentItem(tree);
    return item ? nextChildCodeOf(item, readDepartmentOfItem(item)) : QString();
}

QString nextSiblingCodeOf(const QTreeWidgetItem* item, const QString& code)
{
    if (!item->parent())
        return QStringLiteral("0");
    const QString last = lastChildCode(departmentIndexOf(item->parent()));
    // The node itself is one of its parent's children, so `last` is empty only when the table
    // has lost the row; its own code is the best guess then.
    return code.chopped(2) + nextTwoDigits(last.isEmpty() ? code : last);
}

QString nextChildCodeOf(const QTreeWidgetItem* item, const QString& code)
{
    const QString last = lastChildCode(departmentIndexOf(item));
    const QString digits = last.isEmpty() ? QStringLiteral("01") : nextTwoDigits(last);
    // The child's code extends the parent's by two digits: "10" with no children gives "1001", and
    // with last child "1004" gives "1005". Under the root the "0" is dropped, so its children's
    // codes are the bare two digits.
    return code == u"0" ? digits : code + digits;
}

bool rewriteDepartmentTable(QTreeWidget* tree, const QList<QTreeWidget*>& others, QWidget* messageParent,
                            const QString& logEntry)
{
    const QList<QTreeWidgetItem*> items = departmentItemsInIndexOrder(tree);
    if (items.isEmpty()) {
        // Nothing to write from: the table is left alone and the trees show it again.
        reloadAll(tree, others);
        return false;
    }
    QHash<const QTreeWidgetItem*, int> position;
    QList<DepartmentPlace> places;
    for (int n = 0; n < items.size(); ++n) {
        QTreeWidgetItem* item = items[n];
        position.insert(item, n);
        // Positions are handed out in index order, so a parent is found only when it comes earlier
        // in ID order, the same rule loadDepartmentTree applies when reading. A parent with a
        // later ID, or one that is no department node, gives -1 and the row becomes top-level.
        places << DepartmentPlace{*departmentIdOf(item), item->parent() ? position.value(item->parent(), -1) : -1};
    }

    const DepartmentRewrite written = rewriteDepartments(places, logEntry);
    if (written.step != DepartmentRewrite::Step::Done) {
        if (written.step == DepartmentRewrite::Step::RowFailed)
            ui::Messages::failed(messageParent, u"更新第" + QString::number(written.failedRow + 1) + u"个部门时失败。");
        else
            ui::Messages::failed(messageParent, u"部门删除失败。"_s);
        reloadAll(tree, others);
        return false;
    }

    // The same department's nodes in the other trees follow, matched by the ID they carry now.
    QHash<qint64, QList<QTreeWidgetItem*>> mirrors;
    // The map is built before any ID changes and is keyed by the old IDs that places still holds.
    // Several nodes with one ID in the other trees all follow.
    for (QTreeWidget* other : others)
        for (QTreeWidgetItem* item : departmentItemsInIndexOrder(other))
            mirrors[*departmentIdOf(item)] << item;
    for (int n = 0; n < items.size(); ++n) {
        for (QTreeWidgetItem* mirror : mirrors.value(places[n].id))
            setDepartmentId(mirror, written.newIds[n]);
        setDepartmentId(items[n], written.newIds[n]);
    }
    return true;
}

}  // namespace organization
