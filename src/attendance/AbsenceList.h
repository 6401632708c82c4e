#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace attendance {

// The registrations as "缺勤管理" lists them: joined with the employee and the category. Every
// window that fills that list (the month, the department tree, "缺勤查询") says what it wants as a
// filter; its values are quoted or written as numbers, never pasted in as typed.

struct AbsenceListRow {
    qint64 id = 0;            // 缺勤登记.ID
    qint64 employeeId = 0;    // 员工ID
    QString number;           // 编号
    QString name;             // 姓名
    QString categoryName;     // the category's 名称
    QString categoryCode;     // the category's 编号
    double amount = 0;        // 缺勤时间
    QString unitName;         // the category's 计时单位
    QDate start;              // 登记时间
    QDate end;                // 终止时间
    QString note;             // 备注
};

// Every part given must hold; an empty part does not restrict.
struct AbsenceListFilter {
    // Registrations that start in the month of this day (a registration belongs to its first month).
    std::optional<QDate> startMonth;
    // Registrations that overlap [from, to]: ending on or after `from` and starting on or before `to`.
    std::optional<QDate> overlapFrom;
    std::optional<QDate> overlapTo;
    // The department and those below it; the root's code stands for every department.
    QString departmentCode;
    std::optional<qint64> employeeId;
    QString categoryCode;               // 缺勤类别 (the code)
    std::optional<bool> deductsPay;     // the category's 是否扣薪
};

// The matching registrations in ID order; nullopt when they cannot be read ("读取缺勤记录失败。").
std::optional<QList<AbsenceListRow>> loadAbsenceList(const AbsenceListFilter& filter);
// One registration as the list shows it; nullopt when it cannot be read or is gone.
std::optional<AbsenceListRow> loadAbsenceRow(qint64 id);
// The amount with its unit, as the list's 缺勤时间 column shows it ("1.5天", "2小时").
QString amountText(double amount, const QString& unitName);

}  // namespace attendance
