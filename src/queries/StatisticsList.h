#pragma once

#include "queries/AgeSeniorityStore.h"

#include <optional>

namespace ui {
class Grid;
}

namespace queries {

// The list of the age and seniority statistics: the computed columns in front, then the employee
// list's 49 columns, set up from 自定义字段 as the main list sets them up.
enum class StatisticsKind { Age, Seniority };

// 年龄 (50 wide), or 工作时间工龄 and 入本单位工龄 (100 wide each).
int computedColumnCount(StatisticsKind kind);

void setUpStatisticsColumns(ui::Grid& grid, StatisticsKind kind);

// Lists the filter's employees in the order, their ages and seniority counted on data::today(),
// and returns how many rows the list has. A failed read lists nobody. The rows' fields are read
// as they are shown; a heading click orders the whole list again (headingOrder), keeping the filter.
int loadStatistics(ui::Grid& grid, StatisticsKind kind, const StatisticsFilter& filter, const StatisticsOrder& order);

// The order a heading click gives: a computed column by the value it shows, through its date
// (ascending: the youngest or the shortest service first); any other column by its field.
// nullopt for a column without either.
std::optional<StatisticsOrder> headingOrder(StatisticsKind kind, int column, bool ascending);

}  // namespace queries
