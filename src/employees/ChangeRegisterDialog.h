#pragma once

#include "employees/ListedEmployee.h"
#include "employees/PositionChanges.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {
class DateField;
}

namespace employees {

// "职务变动登记" (调职) and "岗位调动登记" (调岗): one job change or post transfer of the employee
// selected in the main list. The two differ only in their texts, their lists and the field of the
// employee they change; "确定" stores the record and the change together and updates the list row.
class ChangeRegisterDialog : public QDialog {
    Q_OBJECT
public:
    ChangeRegisterDialog(PositionChangeKind kind, ListedEmployee employee, QWidget* parent = nullptr);

    PositionChangeKind kind() const { return m_kind; }
    // "确定".
    void confirm();

private:
    PositionChangeKind m_kind;
    ListedEmployee m_employee;
    QLabel* m_header = nullptr;
    ui::DateField* m_date = nullptr;
    QLineEdit* m_reason = nullptr;
    QComboBox* m_before = nullptr;
    QComboBox* m_after = nullptr;
    QLineEdit* m_wageBefore = nullptr;
    QLineEdit* m_wageAfter = nullptr;
};

}  // namespace employees
