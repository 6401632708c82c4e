#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace queries {

// The chart statistics count the employees on the staff by one attribute at a time. It only reads.

// One age band: the employees whose difference of calendar years between their birth and today
// lies above the previous band's upper end and at most `upTo` (the last band has no upper end).
struct AgeBand {
    QString label;
    std::optional<int> upTo;
};

// The age bands in the order they are listed.
const std::vector<AgeBand>& ageBands();

// What an attribute counts by: the values of one column of 员工列表, or the age bands of 出生年月.
struct ChartAttribute {
    enum class Source { Column, AgeBands };

    QString text;      // the list's entry; also the start of the charts' title and the series name
    QString column;    // the column counted (出生年月 for the age bands)
    QString heading;   // the table's first heading
    Source source = Source::Column;
};

// The thirteen attributes in the order of the list.
const std::vector<ChartAttribute>& chartAttributes();

// The label of the employees without a value in the counted column.
inline constexpr char16_t kUnknownGroup[] = u"未知";

struct ChartGroup {
    QString label;
    qint64 count = 0;
};

struct ChartCounts {
    bool ok = true;             // false when the statement failed
    QList<ChartGroup> groups;   // column values in the engine's order; the age bands in theirs

    qint64 total() const;
};

// The employees on the staff counted by the attribute, in one statement. An empty value and no
// value at all form one group, "未知". The age bands are computed for data::today(), every band
// listed even with nobody in it; an employee without a birth date (none, or the empty date) is in
// no band.
ChartCounts chartGroups(const ChartAttribute& attribute);
// The statement chartGroups runs for the attribute, as of today.
QString chartGroupsSql(const ChartAttribute& attribute);

// The colour of the chart's i-th group: the table of chart colours, repeated as often as needed.
QColor chartColour(int index);

}  // namespace queries
