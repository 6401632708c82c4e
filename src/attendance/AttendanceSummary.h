#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace attendance {

// Read-only views over the register 考勤记录: the rows of a range of months added up per employee,
// and one employee's twelve months of a year. Nothing here writes.

// The register rows of the months from `from` to `to` (both whole months; a range that ends before
// it begins holds none) added up per employee, department and category: an employee whose
// department or category differs between months has one row per combination. A row's `id` is 0;
// its counts, 本月天数 and both balances are the sums. In 员工ID order. nullopt when the rows cannot
// be read.
std::optional<QList<RegisterRow>> summariseMonths(const QDate& from, const QDate& to,
                                                 const RegisterFilter& filter = {});

// An active employee the yearly report can show.
struct ReportEmployee {
    qint64 id = 0;
    QString number;       // 编号
    QString name;         // 姓名
    QString category;     // 员工类别
    QString department;   // 部门名称
};
// The active employees, optionally those whose 简码 or 姓名 begins with `search`, in ID order;
// nullopt when they cannot be read.
std::optional<QList<ReportEmployee>> reportEmployees(const QString& search = {});

// One month of an employee's register row: the fourteen counts a … n and 本月结余.
struct MonthCounts {
    std::array<double, kItemCount> items{};
    double balance = 0;
};
// January … December of `year`; a month without a register row of the employee is nullopt.
using YearCounts = std::array<std::optional<MonthCounts>, 12>;
// The employee's register rows of the year; nullopt when they cannot be read.
std::optional<YearCounts> employeeYear(qint64 employeeId, int year);

}  // namespace attendance
