/*
 * Fills the age and seniority statistics grid and answers its heading clicks. loadStatistics reads
 * the IDs and dates of the filtered employees once and hands them to a StatisticsRows source. That
 * source computes the age or seniority columns and reads the employee fields only for the rows the
 * grid asks for. The same source re-sorts by reading again with its kept filter. One today value
 * is used both for selecting and for the shown ages and seniority.
 */
#include "queries/StatisticsList.h"

#include "data/Clock.h"
#include "employees/EmployeeListStore.h"
#include "ui/Grid.h"
#include "ui/GridRowSource.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The list's rows: the IDs and dates of the whole result at once, the employee fields of a run of
// rows when the grid shows them.
class StatisticsRows : public ui::GridRowSource {
public:
    StatisticsRows(StatisticsKind kind, StatisticsFilter filter, std::vector<StatisticsRow> rows, QDate today)
        : m_kind(kind), m_filter(std::move(filter)), m_rows(std::move(rows)), m_today(today)
    {
    }

    int rowCount() const override { return int(m_rows.size()); }

    std::vector<QString> rows(int first, int count, int columns) override
    {
        // The buffer always holds count times columns texts, laid out row after row. Rows beyond
        // the end stay empty.
        std::vector<QString> texts(size_t(std::max(count, 0)) * size_t(columns));
        const int last = std::min(first + count, rowCount());
        if (first >= last)
            return texts;
        std::vector<qint64> ids;
        for (int row = first; row < last; ++row)
            ids.push_back(m_rows[size_t(row)].id);
        // The fields of the whole requested run are read in one call, keyed by ID.
        const QHash<qint64, QStringList> read = employees::readListRows(ids);
        const int computed = computedColumnCount(m_kind);
        for (int row = first; row < last; ++row) {
            const StatisticsRow& data = m_rows[size_t(row)];
            QString* out = &texts[size_t(row - first) * size_t(columns)];
            if (m_kind == StatisticsKind::Age) {
                // Column 0 holds the age; for seniority, columns 0 and 1 hold the two services.
                // The values come from the stored dates and the kept today.
                out[0] = ageText(data.birth, m_today);
            } else {
                out[0] = seniorityText(data.startedWork, m_today);
                out[1] = seniorityText(data.joined, m_today);
            }
            const auto found = read.constFind(data.id);
            // An ID with no field row keeps its computed columns and leaves the rest empty.
            if (found == read.constEnd())
                continue;
            // This takes no more fields than the grid has columns after the computed ones.
            const int fields = std::min(columns - computed, int(found.value().size()));
            for (int f = 0; f < fields; ++f)
                out[computed + f] = found.value()[f];
        }
        return texts;
    }

    void removeRow(int row) override
    {
        // A row outside the list is ignored.
        if (row >= 0 && row < rowCount())
            m_rows.erase(m_rows.begin() + row);
    }

    bool sort(int column, bool ascending) override
    {
        const std::optional<StatisticsOrder> order = headingOrder(m_kind, column, ascending);
        if (!order)
            return false;
        // The list is read again with the kept filter and today. On failure the current rows stay
        // and false is returned.
        auto rows = readStatistics(m_filter, *order, m_today);
        if (!rows)
            return false;
        m_rows = std::move(*rows);
        return true;
    }

private:
    StatisticsKind m_kind;
    StatisticsFilter m_filter;
    std::vector<StatisticsRow> m_rows;
    QDate m_today;
};

}  // namespace

int computedColumnCount(StatisticsKind kind)
{
    return kind == StatisticsKind::Age ? 1 : 2;
}

void setUpStatisticsColumns(ui::Grid& grid, StatisticsKind kind)
{
    const int computed = computedColumnCount(kind);
    const QList<employees::ListColumnSetting> settings = employees::readListColumnSettings();
    grid.beginUpdate();
    // Row 0 holds the headings, so at least one row must exist before they are set.
    grid.setColumnCount(computed + employees::kListColumns - 1);
    if (grid.rowCount() < 1)
        grid.setRowCount(1);
    if (kind == StatisticsKind::Age) {
        grid.setText(0, 0, u"年龄"_s);
        grid.setColumnWidth(0, 50);
        // A number, so that an export keeps it one.
        grid.setColumnType(0, ui::Grid::CellType::Number, 0);
        grid.setColumnAlignment(0, Qt::AlignCenter);
    } else {
        grid.setText(0, 0, u"工作时间工龄"_s);
        grid.setText(0, 1, u"入本单位工龄"_s);
        for (int column : {0, 1}) {
            grid.setColumnWidth(column, 100);
            grid.setColumnAlignment(column, Qt::AlignCenter);
        }
    }
    // The employee columns follow the computed ones in the order of the stored column settings.
    for (int i = 0; i < settings.size(); ++i) {
        const employees::ListColumnSetting& setting = settings[i];
        grid.setText(0, computed + i, setting.heading);
        grid.setColumnWidth(computed + i, setting.width);
        grid.setColumnAlignment(computed + i, setting.alignment);
    }
    grid.endUpdate();
}

int loadStatistics(ui::Grid& grid, StatisticsKind kind, const StatisticsFilter& filter, const StatisticsOrder& order)
{
    // Today is taken once and kept by the source, so the sorting later counts from the same day as
    // this read.
    const QDate today = data::today();
    auto rows = readStatistics(filter, order, today);
    // A failed read gives the source an empty row list, so the grid shows no one and the function
    // returns 0.
    auto source = std::make_shared<StatisticsRows>(kind, filter, rows ? std::move(*rows) : std::vector<StatisticsRow>(),
                                                   today);
    const int count = source->rowCount();
    grid.beginUpdate();
    grid.setRowSource(std::move(source));
    grid.setAllReadOnly(true);
    grid.endUpdate();
    // On the first column: a current cell further right would scroll the computed ones out of sight.
    if (count > 0)
        grid.setCurrentCell(1, 0);
    return count;
}

std::optional<StatisticsOrder> headingOrder(StatisticsKind kind, int column, bool ascending)
{
    using Key = StatisticsOrder::Key;
    const int computed = computedColumnCount(kind);
    // For example, ascending on 年龄 gives byDate(Birth, false), the latest birth first, which is
    // the youngest first.
    if (column >= 0 && column < computed) {
        // The smaller value first means the later date first.
        const Key key = kind == StatisticsKind::Age ? Key::Birth : column == 0 ? Key::StartedWork : Key::Joined;
        return StatisticsOrder::byDate(key, !ascending);
    }
    // For example, in the seniority list column 5 is list field 3.
    const int field = column - computed;
    if (field < 0 || field >= employees::listFieldNames().size())
        return std::nullopt;
    return StatisticsOrder::byField(employees::listFieldNames()[field], ascending);
}

}  // namespace queries
