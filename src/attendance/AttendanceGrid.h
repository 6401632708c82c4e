#pragma once

#include "attendance/AttendanceRegister.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {
class Grid;
}

namespace attendance {

// The register's 23 columns, which the register window, its summary and its printouts share:
// ID and 员工ID (hidden), 编号, 姓名, 部门, 员工类型, 本月天数, the fourteen items a … n, 本月结余
// and 初始结余 (hidden). Columns from 本月天数 on are numbers shown with one decimal.

inline constexpr int kRegisterColumns = 23;
enum RegisterColumn {
    IdColumn = 0,
    EmployeeIdColumn = 1,
    NumberColumn = 2,
    NameColumn = 3,
    DepartmentColumn = 4,
    CategoryColumn = 5,
    DaysColumn = 6,
    BalanceColumn = 21,
    InitialBalanceColumn = 22,
};
// Grid column of item 1 … 14 (a is column 7).
inline int itemGridColumn(int item) { return DaysColumn + item; }

// Headings and screen widths of the 23 columns; an item is headed with its name, 60 wide when in
// use and hidden otherwise.
QStringList registerHeadings(const QList<AttendanceItem>& items);
QList<int> registerWidths(const QList<AttendanceItem>& items);
// The widths of a printed register (0.1 mm): 0, 0, 250, 200, 400, 200, 200, 150 for an item in
// use and 0 for one not, 200 each for the two balances.
QList<int> registerPrintWidths(const QList<AttendanceItem>& items);

// Lays the grid out with the header row only, the item columns as `items` name them (an item not
// given is hidden and unnamed).
void buildRegisterGridHeader(ui::Grid& grid, const QList<AttendanceItem>& items);

// Writes a row's values into grid row `gridRow`.
void showRegisterRow(ui::Grid& grid, int gridRow, const RegisterRow& row);
// The register row a grid row shows; a cell that holds no day count counts as 0.
RegisterRow registerRowOf(const ui::Grid& grid, int gridRow);

// Replaces the data rows by the rows given and a 合计 row, then protects the grid: everything up to
// a, 本月结余 and the 合计 row are read-only, the items b … n and 初始结余 editable.
void fillRegisterGrid(ui::Grid& grid, const QList<RegisterRow>& rows);
// Puts rows in before the 合计 row and adds up again.
void insertRegisterRows(ui::Grid& grid, const QList<RegisterRow>& rows);
// Writes the 合计 row (the last row, in red) again from the rows above it.
void updateRegisterTotals(ui::Grid& grid);
// The number of employee rows: the data rows without the 合计 row.
int registerRowCount(const ui::Grid& grid);
// Whether a grid row is one of an employee (not the headings, not the 合计 row).
bool isRegisterRow(const ui::Grid& grid, int gridRow);

}  // namespace attendance
