#include "queries/EmployeeListTarget.h"

#include "ui/CommandHost.h"

namespace queries {

employees::EmployeeSelection MainListTarget::listed() const
{
    return m_host.listedEmployees();
}

void MainListTarget::list(const employees::EmployeeSelection& selection)
{
    m_host.showEmployees(selection);
}

void MainListTarget::listEverybody()
{
    // Everybody in ID order, kept as the filter so that 取消排序 comes back to everybody.
    m_host.showEmployees(employees::EmployeeSelection());
}

}  // namespace queries
