/*
 * Builds the search box that picks employees: each typed text goes to findEmployees, with number
 * matching and the name-and-number display taken from the options.
 */
#include "employees/EmployeePicker.h"

#include "employees/EmployeeSearch.h"
#include "ui/SearchPicker.h"

namespace employees {

ui::SearchPicker* makeEmployeePicker(EmployeePickerOptions options, QWidget* parent)
{
    // Only the flag is copied out, so the lambda stores one bool rather than the whole options.
    const bool matchNumber = options.matchNumber;
    return new ui::SearchPicker([matchNumber](const QString& text) { return findEmployees(text, matchNumber); },
                                {.showNameAndNumber = options.showNameAndNumber}, parent);
}

}  // namespace employees
