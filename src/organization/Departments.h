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

// The department tree as every window shows it: the rows of 部门 in ID order, each row a node
// under the node at position 父索引. A node's index is its row's position in ID order, so one
// index means the same department in every tree loaded from the table.

// The node value: the row's ID. A role of its own, so that a node is a department node because
// it carries one (the main window's category nodes never do), whatever the size of the ID.
inline constexpr int kDepartmentIdRole = Qt::UserRole + 0x4d01;
// The node's icon index: 0 root, 1 top-level department, 2 any deeper one.
inline constexpr int kDepartmentIconRole = Qt::UserRole + 0x4d02;

// A code longer than this is refused (24 levels below the root).
inline constexpr int kMaxDepartmentCodeLength = 48;
// The root <所有部门>, which stands for every department.
inline constexpr char16_t kRootDepartmentCode[] = u"0";

// The condition on `column` (a department code column, named by the caller's own code) that
// selects the department with this code and every department below it: a prefix match, as a
// child's code begins with its parent's. The root and an empty code (no department chosen) stand
// for every department and give an empty condition: the root's "0" is no prefix of the codes of
// the top-level departments from 10 on.
QString departmentCondition(const QString& code, const QString& column);

// The department ID a node carries; nullopt for a node that is not a department node.
std::optional<qint64> departmentIdOf(const QTreeWidgetItem* item);
void setDepartmentId(QTreeWidgetItem* item, qint64 id);

// The icon of an icon index, and the icon index of a code (its length / 2, at most 2).
QIcon departmentIcon(int iconIndex);
int iconIndexOfCode(const QString& code);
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

// The two digits that follow the last two of `code`, zero-padded; "99" gives "00".
QString nextTwoDigits(const QString& code);
// The code a new sibling / child of the selected node would get; empty when nothing is selected.
// A result ending in "00" means the parent has no room left (see codeHasNoRoom).
QString nextSiblingCode(const QTreeWidget* tree);
QString nextChildCode(const QTreeWidget* tree);
// The same for a node whose code has been read already.
QString nextSiblingCodeOf(const QTreeWidgetItem* item, const QString& code);
QString nextChildCodeOf(const QTreeWidgetItem* item, const QString& code);
// True for a generated code whose last two digits wrapped round from "99".
bool codeHasNoRoom(const QString& code);

// The writes to 部门, each in one transaction; values enter the statements only as bound values.

// Adds a department row whose parent is the node at position parentIndex, its icon index from its
// code; *newId receives the row's ID. False when the insert failed.
struct NewDepartment {
    QString code;
    QString name;
    int parentIndex = 0;
};
bool addDepartment(const NewDepartment& department, qint64* newId);

// Which step stopped a change of departments; the transaction has been rolled back by then.
enum class DepartmentResult {
    Done,
    DepartmentFailed,   // the row of 部门 (or the transaction's start)
    EmployeesFailed,    // the employees' rows (or the commit)
};

// Gives the department its new name, and the employees of exactly this department (those of its
// sub-departments keep theirs) the same 部门名称.
struct DepartmentRename {
    qint64 id = 0;
    QString code;
    QString newName;
};
DepartmentResult renameDepartment(const DepartmentRename& rename);

// Moves the employees of the source and of every department below it, of any status, into the
// target. The root as the source (every employee) is refused before anything is written.
struct DepartmentMerge {
    QString sourceCode;
    QString targetCode;
    QString targetName;
};
bool moveDepartmentEmployees(const DepartmentMerge& merge);

// A department as the table is written back: its current ID and the position of its parent in the
// new order (-1 for none).
struct DepartmentPlace {
    qint64 id = 0;
    int parentIndex = -1;
};
struct DepartmentRewrite {
    enum class Step {
        Done,
        RowFailed,        // the department at failedRow has no row to copy, or its insert failed
        OldRowsFailed,    // removing the old rows (or the commit)
    };
    Step step = Step::Done;
    int failedRow = -1;
    QList<qint64> newIds;   // when done: the new ID of each place, in order
};
// Writes every department again in the given order with new ascending IDs (codes and names copied
// from their rows, 父索引 from the places), then removes the old rows: all of it or nothing. An
// empty list changes nothing.
DepartmentRewrite rewriteDepartments(const QList<DepartmentPlace>& places);

// Writes the tree's departments back into 部门 in index order with new ascending IDs, in one
// transaction, and gives the new IDs to the nodes of `tree` and of `others` (matched by their
// old ID). On failure it rolls back, tells the user and reloads every tree from the table.
bool rewriteDepartmentTable(QTreeWidget* tree, const QList<QTreeWidget*>& others, QWidget* messageParent);

}  // namespace organization
