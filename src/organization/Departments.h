#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace organization {

// The departments as 部门 keeps them: rows in ID order, each under the row at position 父索引. A
// row's index is its position in ID order, so one index means the same department wherever the
// table is read.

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

// The text a department field shows: code + ">>" + name; empty for no department.
QString departmentFieldText(const QString& code, const QString& name);

// The icon index of a code (its length / 2, at most 2): 0 root, 1 top-level department, 2 any
// deeper one.
int iconIndexOfCode(const QString& code);

// The two digits that follow the last two of `code`, zero-padded; "99" gives "00".
QString nextTwoDigits(const QString& code);
// True for a generated code whose last two digits wrapped round from "99".
bool codeHasNoRoom(const QString& code);

// One row of 部门.
struct DepartmentRow {
    qint64 id = 0;
    QString code;
    QString name;
    qint64 parentIndex = 0;
    int iconIndex = 0;
};
// Every row in ID order (index order).
QList<DepartmentRow> departmentRows();
// The row with this ID; nullopt when there is none.
std::optional<DepartmentRow> departmentById(qint64 id);
// Every department but the root, in code order.
QList<DepartmentRow> departmentsInCodeOrder();
// 编号 of the last child (highest ID) of the row at position parentIndex; empty when it has none.
QString lastChildCode(int parentIndex);

// The questions the department windows ask before they write.
bool departmentNameTaken(const QString& name);
// True when another department has `newName`: keeping one's own name is no duplicate.
bool departmentNameTakenByOther(const QString& newName, const QString& oldName);
// True when an employee of any status belongs to exactly this department.
bool departmentHasEmployees(const QString& code);

// The writes to 部门, each in one transaction together with its entry in the program log; values
// enter the statements only as bound values.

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
    LogFailed,          // the entry in the program log
};

// Gives the department its new name, and the employees of exactly this department (those of its
// sub-departments keep theirs) the same 部门名称; logs "修改<old>为<new>部门成功！".
struct DepartmentRename {
    qint64 id = 0;
    QString code;
    QString newName;
    QString oldName;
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
        LogFailed,        // the entry in the program log
    };
    Step step = Step::Done;
    int failedRow = -1;
    QList<qint64> newIds;   // when done: the new ID of each place, in order
};
// Writes every department again in the given order with new ascending IDs (codes and names copied
// from their rows, 父索引 from the places), then removes the old rows, and logs `logEntry` (the
// action after the user's name) when one is given: all of it or nothing. An empty list changes
// nothing.
DepartmentRewrite rewriteDepartments(const QList<DepartmentPlace>& places, const QString& logEntry = {});

}  // namespace organization
