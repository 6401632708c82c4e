/*
 * Writes absence registrations through the main database and holds the amount and last-day rules
 * that the dialog also uses. Both addRegistration and changeRegistration first pass the entry
 * through prepare, which checks the amount and first day and reads the categories again to find
 * the stored unit, and only then run their single statement. A failed step returns before any SQL
 * runs, so the caller can tell a rejected entry from a failed write. deleteRegistration stands
 * alone and reports whether exactly one row went.
 */
#include "attendance/AbsenceRegistrations.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"

#include <QRegularExpression>
#include <QVariantList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace attendance {
namespace {

data::MainDb& db()
{
    return data::mainDb();
}

// Checks what every write needs and fills in the last day; the step stays Written when all holds.
RegistrationWrite prepare(const AbsenceEntry& entry)
{
    // Starts as UnknownCategory; each return below sets its own step.
    RegistrationWrite result;
    // !(amount > 0) also rejects NaN, and isfinite rejects infinity.
    if (!(entry.amount > 0) || !std::isfinite(entry.amount)) {
        result.step = RegistrationWrite::Step::BadAmount;
        return result;
    }
    if (!entry.start.isValid()) {
        result.step = RegistrationWrite::Step::NoStart;
        return result;
    }
    // The unit is the stored one, whatever the window showed.
    std::optional<AbsenceUnit> unit;
    // If the categories cannot be read, unit stays empty and the write is refused as
    // UnknownCategory; if two categories share a code, the later one's unit wins.
    if (const auto categories = readCategories())
        for (const AbsenceCategory& category : *categories)
            if (category.code == entry.categoryCode)
                unit = unitFromText(category.unitName);
    if (!unit) {
        result.step = RegistrationWrite::Step::UnknownCategory;
        return result;
    }
    result.end = absenceEndDate(entry.start, entry.amount, *unit);
    result.step = RegistrationWrite::Step::Written;
    return result;
}

}  // namespace

QDate absenceEndDate(const QDate& start, double amount, AbsenceUnit unit)
{
    // Hours, minutes, amounts of half a day or less, NaN and infinity all end on the first day.
    if (unit != AbsenceUnit::Day || !(amount > 0.5) || !std::isfinite(amount))
        return start;
    // amount − 1 rounded with halves up is floor(amount − 0.5); never below 0 once above half a day.
    const double days = std::floor(amount - 0.5);
    // Worked: 0.75 days gives floor(0.25) = 0, so it ends on the first day; 4.2 days gives
    // floor(3.7) = 3, so it ends three days later.
    return start.addDays(qint64(std::max(0.0, days)));
}

std::optional<double> parseAbsenceAmount(const QString& text)
{
    // Anchored: accepts "12", "12." and ".5"; rejects "", ".", "+1", "1e3" and "1,5". Being
    // static, it is compiled once.
    static const QRegularExpression decimal(u"^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"_s);
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Zero in any spelling passes the pattern but is rejected here.
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

RegistrationWrite addRegistration(qint64 employeeId, const AbsenceEntry& entry)
{
    RegistrationWrite result = prepare(entry);
    if (result.step != RegistrationWrite::Step::Written)
        return result;
    // The values follow the column order; the first day is stored in 登记时间.
    if (!db().execute(u"insert into 缺勤登记(员工ID,缺勤类别,缺勤时间,登记时间,终止时间,备注) values(?,?,?,?,?,?)"_s,
                      QVariantList{employeeId, entry.categoryCode, entry.amount, entry.start, result.end, entry.note})) {
        result.step = RegistrationWrite::Step::WriteFailed;
        return result;
    }
    // Read right after the insert, so it is this row's ID.
    result.id = data::lastInsertId();
    return result;
}

RegistrationWrite changeRegistration(qint64 id, const AbsenceEntry& entry)
{
    RegistrationWrite result = prepare(entry);
    if (result.step != RegistrationWrite::Step::Written)
        return result;
    // The ID is set before the update, so even a failed result names the registration it tried to
    // change.
    result.id = id;
    const bool written = db().execute(
        u"update 缺勤登记 set 缺勤类别=?,缺勤时间=?,登记时间=?,终止时间=?,备注=? where ID=?"_s,
        QVariantList{entry.categoryCode, entry.amount, entry.start, result.end, entry.note, id});
    // A change that found no row saved nothing.
    if (!written || db().changes() != 1)
        result.step = RegistrationWrite::Step::WriteFailed;
    return result;
}

bool deleteRegistration(qint64 id)
{
    // The ID is a number, so only digits are added to the statement; a delete that matched no row
    // returns false.
    return db().execute(u"delete from 缺勤登记 where ID="_s + QString::number(id)) && db().changes() == 1;
}

}  // namespace attendance
