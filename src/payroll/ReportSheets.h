#pragma once

#include <QString>
#include <memory>

namespace print {
class Sheet;
}
namespace ui {
class Grid;
}

namespace payroll {

// The printed page of the department monthly report, on the list page template: the title (黑体,
// 80 quarter points), the grid's two heading rows with their merges, one row per grid row with the
// department shown by its name only ("未知" without a code), the department column 250 wide and
// every other 180, lines around every cell. Portrait, or landscape scaled to the page width when
// the columns are wider than a portrait page. Null when the template cannot be read.
std::unique_ptr<print::Sheet> departmentMonthlySheet(const ui::Grid& grid, const QString& title);

}  // namespace payroll
