#pragma once

#include "employees/EmployeeSelection.h"
#include "queries/Seniority.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace queries {

// What the age and seniority statistics read from 员工列表: each listed employee's ID and the three
// dates their computed columns come from. The rows' other fields are read as the employee list
// reads them, when they are shown.

struct StatisticsRow {
    qint64 id = 0;
    QDate birth;         // 出生年月
    QDate startedWork;   // 参加工作时间
    QDate joined;        // 入本单位时间
};

// The employees a statistics list holds: a selection of the list (a department, a custom query's
// condition; every status when it names none), narrowed by an age or a start date.
struct StatisticsFilter {
    employees::EmployeeSelection selection;
    std::optional<AgeCondition> age;
    std::optional<StartDateCondition> start;
};

// The order of a statistics list. By a date (earliest first when ascending): the employees whose
// computed column is empty (no date, a date after today) come last either way. By a field of the
// list as the employee list orders it. Equal rows by ID in the order's direction.
struct StatisticsOrder {
    enum class Key { Id, Birth, StartedWork, Joined, ListField };
    Key key = Key::Id;
    bool ascending = true;
    QString field;   // the list field, for ListField

    static StatisticsOrder byDate(Key key, bool earliestFirst) { return {key, earliestFirst, {}}; }
    static StatisticsOrder byField(const QString& field, bool ascending) { return {Key::ListField, ascending, field}; }
    bool operator==(const StatisticsOrder&) const = default;
};

// The rows of the filter in the order, ages and seniority counted on `today`; nullopt when the
// statement failed (or the order names no field of the list).
std::optional<std::vector<StatisticsRow>> readStatistics(const StatisticsFilter& filter, const StatisticsOrder& order,
                                                         const QDate& today);

}  // namespace queries
