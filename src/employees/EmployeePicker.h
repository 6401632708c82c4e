#pragma once

class QWidget;

namespace ui {
class SearchPicker;
}

namespace employees {

struct EmployeePickerOptions {
    bool matchNumber = false;         // the number matches too, not only short code and name
    bool showNameAndNumber = false;   // after a pick the box reads 姓名[编号]
};

// A search box that picks one employee of any status by the beginning of his short code or name
// (and number, when asked). Other subsystems' windows take it from here, so they need no window of
// this one.
ui::SearchPicker* makeEmployeePicker(EmployeePickerOptions options, QWidget* parent);

}  // namespace employees
