#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace print {
class Sheet;
}
namespace report {
class Report;
}

namespace employees {

class EmployeeSelection;

// The printed record sheet of each employee of the selection, in its order, one card per employee
// under each other, filled into the table template 员工卡.grd. `progress` hears the number of each card as it is filled, and how many there are. False when the
// template cannot be read.
bool fillEmployeeCards(print::Sheet& sheet, const EmployeeSelection& selection, const QString& programDirectory,
                       const std::function<void(int done, int total)>& progress = {});
// The printing (EmployeeCardsPrint.cpp):
// "易表打印": fills the cards and opens their print preview; tells the user when the template is
// missing. While the cards are filled, the parent's window shows "正在读出第…条数据" and a bar, and
// its commands rest (ui::LongWork); a given `status` shows the text instead, and empty when done.
void printEmployeeCards(QWidget* parent, const EmployeeSelection& selection, const QString& programDirectory,
                        const std::function<void(const QString&)>& status = {});

// The card report 员工卡片.grf for the employees of the selection, in its order, with its
// certificates and work-history sub-reports linked by the employee's number. False, with the reason, when a
// template cannot be read.
bool prepareEmployeeReport(report::Report& card, const EmployeeSelection& selection, const QString& programDirectory,
                           QString* error = nullptr);
// "GRID表打印": the card report's print preview.
void printEmployeeReport(QWidget* parent, const EmployeeSelection& selection, const QString& programDirectory);

}  // namespace employees
