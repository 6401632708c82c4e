#pragma once

class QWidget;

namespace employees {

struct ListedEmployee;

// 删除员工 for the employee selected in the main list: asks, deletes and logs, and takes his row
// out, or names the table that failed.
void confirmAndDeleteEmployee(QWidget* parent, const ListedEmployee& employee);

}  // namespace employees
