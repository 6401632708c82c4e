#pragma once

#include "attendance/AbsenceCategories.h"

#include <QDate>
#include <QString>
#include <optional>

namespace attendance {

// The absence registrations 缺勤登记: one absence of an employee, in a category, with its amount
// in the category's unit, the first day and the last day. Each write is one statement; the last
// day is worked out here from the first, the amount and the category's unit, so a stored
// registration never ends before it starts.

// The last day of an absence. In days: half a day or less ends on the first day, more ends after
// amount − 1 days with a half rounded up (1 and 1.5 days: the first day and the next; 2.5 and
// 3 days: two days later). In hours or minutes the absence ends on the day it starts.
QDate absenceEndDate(const QDate& start, double amount, AbsenceUnit unit);

// An amount as typed: a plain decimal number above 0, blanks at both ends aside. Empty, zero in
// any spelling ("0.0", "00"), a sign, an exponent or any other text is nullopt.
std::optional<double> parseAbsenceAmount(const QString& text);

struct AbsenceEntry {
    QString categoryCode;   // 编号 of the category
    double amount = 0;      // in the category's unit
    QDate start;            // 登记时间
    QString note;           // 备注
};

struct RegistrationWrite {
    enum class Step {
        Written,
        BadAmount,         // not above 0 (or not finite); nothing ran
        NoStart,           // the first day is no date; nothing ran
        UnknownCategory,   // no category has the code (or it could not be read); nothing ran
        WriteFailed,       // the statement failed, or a change found no such registration
    };
    Step step = Step::UnknownCategory;
    qint64 id = 0;   // the registration's ID (a new one's from the insert)
    QDate end;       // the last day as stored
};

// A new registration of the employee.
RegistrationWrite addRegistration(qint64 employeeId, const AbsenceEntry& entry);
// Category, amount, days and note of registration `id`; its employee stays.
RegistrationWrite changeRegistration(qint64 id, const AbsenceEntry& entry);
// False when it failed or there was no such registration.
bool deleteRegistration(qint64 id);

}  // namespace attendance
