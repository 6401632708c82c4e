/*
 * Asks the user to confirm, deletes the employee everywhere, and turns each failure into a message
 * naming the table or the employee. The list row is taken out only after a full success.
 */
#include "employees/EmployeeDeletionPrompt.h"

#include "employees/EmployeeDeletion.h"
#include "employees/ListedEmployee.h"
#include "ui/Messages.h"

namespace employees {

void confirmAndDeleteEmployee(QWidget* parent, const ListedEmployee& employee)
{
    if (!ui::Messages::okCancel(parent, u"确认真的删除【" + employee.name + u"】员工吗？", u"重要提示"_qs))
        return;
    // The listed employee's ID, number and name are all the deletion needs.
    const EmployeeDeletionResult result = deleteEmployeeEverywhere({employee.id, employee.number, employee.name});
    switch (result.step) {
    case EmployeeDeletionResult::Step::Done:
        break;
    case EmployeeDeletionResult::Step::TableFailed:
        ui::Messages::failed(parent, u"删除[" + result.failedTable + u"]表失败。");
        return;
    case EmployeeDeletionResult::Step::LogFailed:
        ui::Messages::failed(parent, u"删除【" + employee.name + u"】员工失败。");
        return;
    }
    // remove may be empty; when set, it runs only after Done, so a failed deletion leaves the row
    // in the list.
    if (employee.remove)
        employee.remove();
}

}  // namespace employees
