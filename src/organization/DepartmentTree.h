#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <optional>

class QComboBox;
class QIcon;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace organization {

// The department tree as every window shows it, filled from the rows of 部门 in ID order: a node's
// index is its row's position in ID order, so one index means the same department in every tree.

// The node value: the row's ID. A role of its own, so that a node is a department node because
// it carries one (the main window's category nodes never do), whatever the size of the ID.
inline constexpr int kDepartmentIdRole = Qt::UserRole + 0x4d01;
// The node's icon index: 0 root, 1 top-level department, 2 any deeper one.
inline constexpr int kDepartmentIconRole = Qt::UserRole + 0x4d02;

// The department ID a node carries; nullopt for a node that is not a department node.
std::optional<qint64> departmentIdOf(const QTreeWidgetItem* item);
void setDepartmentId(QTreeWidgetItem* item, qint64 id);

// The icon of an icon index.
QIcon departmentIcon(int iconIndex);
// A new node with its text, icon and value.
QTreeWidgetItem* makeDepartmentItem(const QString& name, int iconIndex, qint64 id);

// Clears the tree and fills it from 部门; nothing is selected afterwards.
void loadDepartmentTree(QTreeWidget* tree);

// The selected node, or null.
QTreeWidgetItem* selectedDepartmentItem(const QTreeWidget* tree);
// Code (and name) of the selected node, read from 部门 through the node's ID; empty when no
// department node is selected.
QString readDepartmentOfNode(const QTreeWidget* tree, QString* name = nullptr);
QString readDepartmentOfItem(const QTreeWidgetItem* item, QString* name = nullptr);

// Every department but the root as "code>>name", in code order.
void fillDepartmentCombo(QComboBox* combo);

// The nodes of a tree in index order (ID order), and one node's index (-1 when it is none).
QList<QTreeWidgetItem*> departmentItemsInIndexOrder(const QTreeWidget* tree);
int departmentIndexOf(const QTreeWidgetItem* item);
// The node that carries the ID, or null (also for a null tree).
QTreeWidgetItem* findDepartmentItem(const QTreeWidget* tree, qint64 id);

// The code a new sibling / child of the selected node would get; empty when nothing is selected.
// A result ending in "00" means the parent has no room left (see codeHasNoRoom).
QString nextSiblingCode(const QTreeWidget* tree);
QString nextChildCode(const QTreeWidget* tree);
// The same for a node whose code has been read already.
QString nextSiblingCodeOf(const QTreeWidgetItem* item, const QString& code);
QString nextChildCodeOf(const QTreeWidgetItem* item, const QString& code);

// Writes the tree's departments back into 部门 in index order with new ascending IDs, together
// with `logEntry` in the program log (none when empty), in one transaction, and gives the new IDs
// to the nodes of `tree` and of `others` (matched by their old ID). On failure it tells the user
// and reloads every tree from the table.
bool rewriteDepartmentTable(QTreeWidget* tree, const QList<QTreeWidget*>& others, QWidget* messageParent,
                            const QString& logEntry = {});

}  // namespace organization
