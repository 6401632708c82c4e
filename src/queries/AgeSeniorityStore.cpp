/*
 * readStatistics turns the selection into a statement, reads each employee's ID and three dates,
 * and keeps the rows that pass the age and start-date conditions counted on today. An order by a
 * list field goes into the statement. An order by a date is applied afterwards in memory through
 * sortDate, which sends rows whose computed column is empty to the end.
 */
#include "queries/AgeSeniorityStore.h"

#include "data/MainDb.h"
#include "data/RecordSet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

QDate dateOf(const data::Field& field)
{
    return field.toDateTime().date();
}

// Conditions combine with AND; a condition that is absent lets every row pass.
bool matches(const StatisticsFilter& filter, const StatisticsRow& row, const QDate& today)
{
    if (filter.age && !ageMatches(*filter.age, row.birth, today))
        return false;
    if (filter.start) {
        // The start condition tests either the work start or the joining date, as it names.
        const QDate start = filter.start->start == StartDate::StartedWork ? row.startedWork : row.joined;
        if (!startDateMatches(filter.start->dates, start))
            return false;
    }
    return true;
}

// The date a date order sorts by, or nullopt when the computed column it stands for is empty.
std::optional<QDate> sortDate(const StatisticsRow& row, StatisticsOrder::Key key, const QDate& today)
{
    switch (key) {
    case StatisticsOrder::Key::Birth:
        // When nominalAge or seniority gives nothing, the column shows empty, so the row gets no
        // sort date.
        return nominalAge(row.birth, today) ? std::optional<QDate>(row.birth) : std::nullopt;
    case StatisticsOrder::Key::StartedWork:
        return seniority(row.startedWork, today) ? std::optional<QDate>(row.startedWork) : std::nullopt;
    case StatisticsOrder::Key::Joined:
        return seniority(row.joined, today) ? std::optional<QDate>(row.joined) : std::nullopt;
    case StatisticsOrder::Key::Id:
    case StatisticsOrder::Key::ListField:
        break;
    }
    return std::nullopt;
}

void sortByDate(std::vector<StatisticsRow>& rows, const StatisticsOrder& order, const QDate& today)
{
    struct Keyed {
        std::optional<QDate> date;
        StatisticsRow row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const StatisticsRow& row : rows)
        keyed.push_back({sortDate(row, order.key, today), row});
    const bool up = order.ascending;
    // Rows with a date come before rows without, in either direction. Undated rows follow by
    // increasing ID. For a descending order, A(1990, id 5), B(1990, id 7) and C(no date, id 2)
    // sort as B, A, C.
    std::sort(keyed.begin(), keyed.end(), [up](const Keyed& a, const Keyed& b) {
        if (a.date.has_value() != b.date.has_value())
            return a.date.has_value();
        if (!a.date)
            return a.row.id < b.row.id;
        if (*a.date != *b.date)
            return up ? *a.date < *b.date : *a.date > *b.date;
        return up ? a.row.id < b.row.id : a.row.id > b.row.id;
    });
    // keyed holds exactly one entry per row, so the rows are rewritten in place.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].row;
}

}  // namespace

std::optional<std::vector<StatisticsRow>> readStatistics(const StatisticsFilter& filter, const StatisticsOrder& order,
                                                         const QDate& today)
{
    // The selection is taken unsorted so its own order is dropped. For ListField, setSort fails
    // when the field is not one of the list's.
    employees::EmployeeSelection selection = filter.selection.unsorted();
    if (order.key == StatisticsOrder::Key::ListField && !selection.setSort({{order.field, order.ascending}}))
        return std::nullopt;
    const QString sql = u"select ID,出生年月,参加工作时间,入本单位时间 from 员工列表 "_s
        + employees::selectionSql(selection).whereAndOrder();
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(sql);
    if (!rs.isValid())
        return std::nullopt;
    std::vector<StatisticsRow> rows;
    for (; !rs.atEnd(); rs.next()) {
        // field(1) is ID, the first column of the select; the other three follow its order.
        StatisticsRow row{rs.field(1).toInt(), dateOf(rs.field(2)), dateOf(rs.field(3)), dateOf(rs.field(4))};
        if (matches(filter, row, today))
            rows.push_back(row);
    }
    // A read that stops with an error discards the rows gathered so far.
    if (rs.failed())
        return std::nullopt;
    rs.close();
    // Id and ListField orders are left as the statement returned them.
    if (order.key != StatisticsOrder::Key::Id && order.key != StatisticsOrder::Key::ListField)
        sortByDate(rows, order, today);
    return rows;
}

}  // namespace queries
