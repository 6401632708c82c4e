/*
 * Counts the active employees by one chosen attribute and turns the grouped rows into labelled
 * counts. For a text column it groups by value, merging null and empty into one 未知 group. For the
 * age attribute the SQL itself computes a band index with switch and datediff, and counts are
 * filled into a list of every band. The attribute table is checked against the employee columns at
 * compile time, and chartColour cycles through the fixed colour table.
 */
#include "queries/ChartStatistics.h"

#include "data/Clock.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/RecordSet.h"
#include "data/SqlText.h"

#include <QHash>
#include <array>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The fields are copied one to one into a ChartAttribute by chartAttributes.
struct AttributeEntry {
    std::u16string_view text;
    std::u16string_view column;
    std::u16string_view heading;
    ChartAttribute::Source source;
};

using Source = ChartAttribute::Source;
constexpr AttributeEntry kAttributes[] = {
    {u"性别", u"性别", u"性别", Source::Column},
    {u"民族", u"民族", u"民族", Source::Column},
    {u"部门名称", u"部门名称", u"部门", Source::Column},
    {u"政治面貌", u"政治面貌", u"政治面貌", Source::Column},
    {u"婚姻", u"婚姻", u"婚姻状况", Source::Column},
    {u"学历", u"学历", u"教育程度", Source::Column},
    {u"员工类别", u"员工类别", u"员工类型", Source::Column},
    {u"执业资格", u"执业资格", u"执业资格", Source::Column},
    {u"职务", u"职务", u"职务", Source::Column},
    {u"职称", u"职称", u"职称", Source::Column},
    {u"工资类别", u"工资类别", u"工资类别", Source::Column},
    {u"合同类别", u"合同类别", u"合同类别", Source::Column},
    {u"年龄", u"出生年月", u"年龄", Source::AgeBands},
};

// The counted columns are columns of 员工列表 of the kind their source reads.
constexpr bool attributesValid()
{
    for (const AttributeEntry& a : kAttributes) {
        // The age bands read a date column; every other attribute reads a text column.
        const data::ColumnKind kind = a.source == Source::AgeBands ? data::ColumnKind::Date : data::ColumnKind::Text;
        if (!data::isEmployeeColumn(a.column, kind))
            return false;
    }
    return true;
}
// A column name the employee columns do not know fails the build, not a query.
static_assert(attributesValid());

QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Windows colour values (blue, green, red from the high byte down) of the chart colour table.
constexpr std::array<unsigned, 11> kChartColours = {255,     65535, 32896, 8421504, 128,     16711680,
                                                    65280,   55512, 0,     16776960, 16744576};

// The band index of each employee on the staff with a birth date, by the difference of calendar
// years between 出生年月 and today, grouped: "switch(A<=35,0,A<=40,1,…,A>54,5)".
QString ageBandSql(const QString& column)
{
    // With the bands below, this builds switch(Y<=35,0,Y<=40,1,Y<=45,2,Y<=50,3,Y<=54,4,Y>54,5),
    // where Y is the datediff expression.
    const QString years = u"datediff('yyyy'," + column + u',' + data::sqlDateLiteral(data::today()) + u')';
    const std::vector<AgeBand>& bands = ageBands();
    QString band = u"switch("_s;
    std::optional<int> previous;
    for (size_t i = 0; i < bands.size(); ++i) {
        if (i > 0)
            band += u',';
        if (bands[i].upTo)
            band += years + u"<=" + QString::number(*bands[i].upTo);
        else if (previous)
            band += years + u'>' + QString::number(*previous);
        else
            band += u"true"_s;
        band += u',' + QString::number(i);
        previous = bands[i].upTo;
    }
    band += u')';
    // The whole switch is repeated in group by, so rows group by the band index rather than by
    // date.
    return u"select " + band + u",count(*) from 员工列表 where " + data::activeEmployeeCondition() + u" and "
        + data::givenDateCondition(column) + u" group by " + band;
}

ChartCounts ageBandCounts(const ChartAttribute& attribute)
{
    const std::vector<AgeBand>& bands = ageBands();
    // Every band starts at zero, so bands without employees still appear, in label order.
    std::vector<qint64> counts(bands.size(), 0);
    ChartCounts result;
    data::RecordSet rs = data::mainDb().query(chartGroupsSql(attribute));
    result.ok = rs.isValid();
    for (rs.first(); !rs.atEnd(); rs.next()) {
        const data::Field band = rs.field(1);
        const qint64 index = band.toInt();
        // A null index, which switch gives when no case holds, or an index outside the bands is
        // ignored.
        if (!band.isNull() && index >= 0 && index < qint64(counts.size()))
            counts[size_t(index)] += rs.field(2).toInt();
    }
    rs.close();
    for (size_t i = 0; i < bands.size(); ++i)
        result.groups.append({bands[i].label, counts[i]});
    return result;
}

ChartCounts columnCounts(const ChartAttribute& attribute)
{
    ChartCounts result;
    data::RecordSet rs = data::mainDb().query(chartGroupsSql(attribute));
    result.ok = rs.isValid();
    // Null and the empty text are two groups to the engine and one, 未知, to the user.
    qsizetype unknown = -1;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        const QString value = rs.field(1).toText();
        const qint64 count = rs.field(2).toInt();
        if (!value.isEmpty()) {
            result.groups.append({value, count});
        } else if (unknown < 0) {
            unknown = result.groups.size();
            result.groups.append({QString::fromUtf16(kUnknownGroup), count});
        } else {
            // A second empty group, such as null after the empty text, adds to the 未知 count.
            result.groups[unknown].count += count;
        }
    }
    rs.close();
    return result;
}

}  // namespace

const std::vector<AgeBand>& ageBands()
{
    // upTo is the inclusive upper limit in years; the last band has none and takes everything
    // above 54.
    static const std::vector<AgeBand> bands = {
        {u"35岁以下"_s, 35}, {u"36-40岁"_s, 40}, {u"41-45岁"_s, 45},
        {u"46-50岁"_s, 50},  {u"51-54岁"_s, 54}, {u"55岁以上"_s, std::nullopt},
    };
    return bands;
}

const std::vector<ChartAttribute>& chartAttributes()
{
    // Built once on the first call, in the order of kAttributes.
    static const std::vector<ChartAttribute> attributes = [] {
        std::vector<ChartAttribute> list;
        for (const AttributeEntry& a : kAttributes)
            list.push_back({fromView(a.text), fromView(a.column), fromView(a.heading), a.source});
        return list;
    }();
    return attributes;
}

qint64 ChartCounts::total() const
{
    qint64 sum = 0;
    for (const ChartGroup& group : groups)
        sum += group.count;
    return sum;
}

ChartCounts chartGroups(const ChartAttribute& attribute)
{
    return attribute.source == ChartAttribute::Source::AgeBands ? ageBandCounts(attribute) : columnCounts(attribute);
}

QString chartGroupsSql(const ChartAttribute& attribute)
{
    const QString& column = attribute.column;
    if (attribute.source == ChartAttribute::Source::AgeBands)
        return ageBandSql(column);
    return u"select " + column + u",count(*) from 员工列表 where " + data::activeEmployeeCondition() + u" group by "
        + column;
}

QColor chartColour(int index)
{
    // A negative index counts as 0, and indexes wrap over the 11 entries: 13 gives entry 2.
    const unsigned bgr = kChartColours[size_t(index < 0 ? 0 : index) % kChartColours.size()];
    // The low byte is red, then green, then blue, as the table's comment orders them.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

}  // namespace queries
