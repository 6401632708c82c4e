#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace employees {

// The writes that move an employee in the organisation: a job change, a post transfer, a
// departure and a reinstatement. Each adds its history row and changes the employee's row of
// 员工列表 in one transaction, so that both are stored or neither; an employee update that finds
// no row counts as failed. Values enter the statements only through the quoting helpers.

// Which step stopped a write; the transaction has been rolled back by then.
enum class MoveResult {
    Written,
    RecordFailed,     // the history row (or the transaction's start)
    EmployeeFailed,   // the employee's row (or the commit)
};

// 职务变动 changes the employee's 职务; 岗位调动 his 部门编号 and 部门名称.
enum class PositionChangeKind { Job, Post };

struct PositionChange {
    PositionChangeKind kind = PositionChangeKind::Job;
    QString employeeNumber;
    QDate date;              // 变动时间
    QString reason;          // 变动原因
    QString before;          // 变前职务 / 变前岗位
    QString after;           // 变后职务 / 变后岗位; a post transfer's is "code>>name"
    double wageBefore = 0;   // 变前工资
    double wageAfter = 0;    // 变后工资
};

// Adds the 职务变动 or 岗位调动 row and sets the employee's post or department to `after`.
// A post transfer whose `after` is no "code>>name" is refused before anything is written
// (RecordFailed); callers check it first with splitDepartment.
MoveResult addPositionChange(const PositionChange& change);

struct Departure {
    QString employeeNumber;
    QString kind;          // 离职性质
    QDate leaveDate;       // 离职日期
    QDate payStopDate;     // 停薪日期
    QString reason;        // 离职原因
    QString formNumber;    // 离职单号
};

// Adds the 员工离职 row and sets the employee's 状态 to "离职".
MoveResult recordDeparture(const Departure& departure);

struct Reinstatement {
    QString employeeNumber;
    QString formerDepartment;   // 原部门, "code>>name"
    QString formerPost;         // 原职务
    QString newDepartment;      // 现部门, "code>>name"
    QString newPost;            // 现职务
    QDate date;                 // 复职时间
    QString reason;             // 复职原因
    QString formNumber;         // 复职单号
    bool dateIsJoiningDate = false;   // also sets 入本单位时间 to the date
};

// Adds the 员工复职 row and sets the employee's 状态 to "在职" with his new department and post.
// A new department that is no "code>>name" is refused before anything is written (RecordFailed).
MoveResult recordReinstatement(const Reinstatement& reinstatement);

// Code and name of a department text "code>>name"; false when it holds no ">>".
bool splitDepartment(const QString& text, QString* code, QString* name);


}  // namespace employees
