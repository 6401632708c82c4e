#pragma once

#include "employees/EmployeeSelection.h"

namespace ui {
class CommandHost;
}

namespace queries {

// The employee list a query window acts on, handed to it by the window that opened it: the main
// list, or the list of the age or seniority statistics.
class EmployeeListTarget {
public:
    virtual ~EmployeeListTarget() = default;
    // What the list shows now.
    virtual employees::EmployeeSelection listed() const = 0;
    // Lists the selection and keeps it as the list's filter.
    virtual void list(const employees::EmployeeSelection& selection) = 0;
    // Lists everybody, without a filter.
    virtual void listEverybody() = 0;
};

// The main window's employee list, reached through the frame's host.
class MainListTarget : public EmployeeListTarget {
public:
    explicit MainListTarget(ui::CommandHost& host) : m_host(host) {}
    employees::EmployeeSelection listed() const override;
    void list(const employees::EmployeeSelection& selection) override;
    void listEverybody() override;

private:
    ui::CommandHost& m_host;
};

}  // namespace queries
