#pragma once

#include <QString>

class QWidget;

namespace ui {
class Grid;
}

namespace employees {

class EmployeeSelection;

// The main employee list into a workbook, straight from 员工列表: the columns marked for export in
// 自定义字段, the employees of the list's selection, each once, in its order. `grid` is the list as
// shown; a list without employees is not exported. Asks for the file ("员工信息列表" in the execl
// folder), tells the user about a failure and opens the written workbook. True when the workbook
// was written.
bool exportEmployeeList(QWidget* parent, const ui::Grid& grid, const EmployeeSelection& selection,
                        const QString& sheet);

}  // namespace employees
