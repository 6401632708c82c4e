#pragma once

namespace ui {
class CommandHost;
}

namespace employees {

class EmployeeListPage;

// The commands of the employee register: adding, changing and deleting employees, the moves of an
// employee, the list's loads and sorts, the cards, the exports and the contract window. `list` is
// the page the main window shows.
void installCommands(ui::CommandHost& host, EmployeeListPage& list);

}  // namespace employees
