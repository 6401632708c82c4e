#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace attendance {

// The monthly attendance register 考勤记录 and its item definitions 考勤基础资料. Row n of the
// items names the register's column of the n-th letter a … n; item 1 (a) is the days worked, which
// is computed and never typed. Every write is one statement or one transaction; a failure rolls
// back and names the step that stopped it. Numbers reach the statements only after they were
// parsed (bound or written by sqlNumber), texts only quoted.

inline constexpr int kItemCount = 14;
// "a" … "n" for 1 … 14.
QString itemColumn(int item);
// " and " and the employees' one search by short code or name (employees::shortCodeOrNameCondition);
// empty for an empty search.
QString shortCodeOrNameCondition(const QString& search);
// The fourteen item columns a … n, in order.
QStringList itemColumns();

struct AttendanceItem {
    int id = 0;                   // 1 … 14
    QString name;                 // 名称, the column's heading
    bool inUse = false;           // 是否使用
    bool fromWorked = false;      // 是否减: taken from the days worked
    bool fromBalance = false;     // 是否减一: taken from the rest-day balance
};

// All fourteen in ID order; nullopt when they cannot be read.
std::optional<QList<AttendanceItem>> readItems();
// 考勤基础维护: the use and the name of items 2 … 14 (item 1 is never changed), in one transaction
// with the program log's entry.
bool saveItemNames(const QList<AttendanceItem>& items);
// 自动计算公式设置: both flags of items 2 … 14 among those given, in one transaction with the
// program log's entry.
bool saveItemFlags(const QList<AttendanceItem>& items);

struct RegisterRow {
    qint64 id = 0;
    qint64 employeeId = 0;
    QString number;        // 编号
    QString name;          // 姓名
    QString department;    // 部门, "code>>name"
    QString category;      // 员工类别
    double days = 0;       // 本月天数
    std::array<double, kItemCount> items{};   // a … n
    double balance = 0;          // 本月结余
    double initialBalance = 0;   // 初始结余
};

// Sets a (the days worked) and 本月结余 from the row's counts: the days of the month less every item
// flagged 是否减, the initial balance less every item flagged 是否减一, used or not. Item 1 is the
// result and never takes part in either sum.
void recompute(RegisterRow& row, const QList<AttendanceItem>& items);

// Which rows of a month a load shows; every part given must hold, an empty part does not restrict.
struct RegisterFilter {
    QString departmentCode;   // the department and those below it; the root code stands for all
    QString namePrefix;       // 姓名 begins with it
};

// Rows of the month in 员工ID order; nullopt when they cannot be read.
std::optional<QList<RegisterRow>> loadRegister(const QDate& month, const RegisterFilter& filter = {});
// One row by its ID; nullopt when it cannot be read or is gone.
std::optional<RegisterRow> loadRow(qint64 id);
// The number of rows of the month; nullopt when it cannot be counted.
std::optional<int> monthRowCount(const QDate& month);

struct Initialisation {
    enum class Step {
        Done,
        BeginFailed,    // the transaction could not start; nothing changed
        DeleteFailed,   // the month's old rows; the month is as it was
        InsertFailed,   // the new rows (or the commit); the month is as it was
    };
    Step step = Step::BeginFailed;
    int rows = 0;
};
// Replaces the month's rows with one row per active employee (in 部门编号, ID order), each with
// the month's days in 本月天数 and a, no item days, and `balance` as 初始结余 and 本月结余. The
// delete and the insert are one transaction.
Initialisation initialiseMonth(const QDate& month, double balance);

// 公休设置: every row of the month gets `initialBalance` and its 本月结余 moves by the change, so
// days already taken stay taken.
bool setInitialBalance(const QDate& month, double initialBalance);

struct RowEdit {
    enum class Step {
        Stored,
        ItemsFailed,    // the flags could not be read; nothing was written
        UpdateFailed,   // the row was not written (or is gone)
    };
    Step step = Step::ItemsFailed;
};
// Recomputes the row from the flags stored now (so `row` holds a and 本月结余 as stored) and writes
// its counts, 本月结余 and 初始结余 in one statement.
RowEdit storeRowEdit(const QDate& month, RegisterRow& row);

// One row removed; false when it failed or there was no such row.
bool deleteRow(qint64 id);

// 增加考勤员工: the active employees to choose from, optionally those whose 简码 or 姓名 begins
// with `search`, in ID order; nullopt when they cannot be read.
struct Candidate {
    qint64 id = 0;
    QString number;
    QString name;
};
std::optional<QList<Candidate>> activeEmployees(const QString& search = {});
// Whether the employee has a row in the month; nullopt when it cannot be told.
std::optional<bool> hasMonthRow(const QDate& month, qint64 employeeId);

struct Addition {
    enum class Step {
        Added,
        NobodyTicked,    // no employee given; no statement ran
        BalanceFailed,   // the month's first row could not be read (or there is none)
        InsertFailed,    // the new rows (one of them there already, say); nothing was added
        ReadFailed,      // added, but the new rows could not be read back
    };
    Step step = Step::NobodyTicked;
    QList<RegisterRow> rows;   // the rows added, in 员工ID order
};
// Adds a row for each active employee given, as initialising does, with the balance of the month's
// first row (the lowest ID) as 初始结余 and 本月结余.
Addition addEmployees(const QDate& month, const QList<qint64>& employeeIds);

}  // namespace attendance
