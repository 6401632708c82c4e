#pragma once

#include <QString>

namespace ui {
class Grid;
}

namespace employees {

class EmployeeSelection;

// The employee list: one query of fifty fields, shown in a grid whose columns 1 to 49 are set up
// from 自定义字段. Shared by the main window and the age and seniority statistics. What it reads
// comes from EmployeeListStore.

// Fifty columns: column 0 is the hidden ID; headings, widths and alignment from 自定义字段.
void setUpListColumns(ui::Grid& grid);

// Lists the employees of the selection in its order and returns how many rows the list has
// (with a certificate kind, a row per certificate of that kind). The grid holds the IDs of the
// whole result in order and reads the rows' fields as they are shown; a heading sort orders the
// whole result again in SQL (texts in Chinese order).
int loadList(ui::Grid& grid, const EmployeeSelection& selection);
// The grid row of the employee with this ID; -1 when the list does not show him.
int rowOfEmployee(const ui::Grid& grid, qint64 id);

// The grid column of a field of the list query (状态 is 1, 编号 2, …); 0 for a field it does not
// have, and the field of a grid column (empty for none).
int listColumn(const QString& field);
QString listField(int column);

// The five lines of the detail box for a row of the list (row < 1: the labels with empty values).
QString detailText(const ui::Grid& grid, int row);

// The text cut or padded with blanks to a width in bytes, counting a character outside ASCII as
// two bytes, as the detail box lays its fields out.
QString fitToBytes(const QString& text, int bytes);

}  // namespace employees
