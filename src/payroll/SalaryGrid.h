#pragma once

#include "payroll/SalaryRows.h"

#include <QDate>
#include <QString>

namespace ui {
class Grid;
}

namespace payroll {

// The layout every salary grid shares and the loader that fills one with a month of 员工工资, in
// the columns of SalaryRows.h.

inline constexpr int kSalaryHeaderRows = 2;

// Lays out an empty grid: two heading rows (应发项目 over a01–a30, 应扣项目 over a31–a45, the item
// names below), four frozen columns, slot columns 55 wide when their item is in use and hidden
// otherwise, a04 as text and every other slot as a number. False when the items cannot be read;
// the grid then has its columns with no item names.
bool buildSalaryGridHeader(ui::Grid& grid);

// Widens each amount column that is shown (slots but a04, and 实发合计) to the widest text of its
// data and totals rows, so an amount is never cut short ("18400.00", not "18400.…"); the widths the
// layout gives are minimums, and hidden columns stay hidden. Only `onlyColumn` when it is given.
void fitAmountColumns(ui::Grid& grid, int onlyColumn = -1);

// Replaces the grid's rows below the headings with the month's rows that pass the filter, in the
// table's order, then a 合计 row (red on yellow) with the sum of every amount column; the grid is
// read-only. Rows alternate white and light green. Returns the number of employee rows, or -1 when
// the rows cannot be read (the grid then shows no rows and no totals).
int loadMonthlySalaryGrid(ui::Grid& grid, const QDate& month, const SalaryFilter& filter = {});

// The employee editor's 工资调整 page: the salary grid (laid out here when it is not one yet) with
// the employee's rows of his latest month; only the headings when he has none. Returns the rows
// shown, or -1 when they cannot be read.
int loadEmployeeSalaryPage(ui::Grid& grid, const QString& number);

}  // namespace payroll
