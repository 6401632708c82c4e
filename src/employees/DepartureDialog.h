#pragma once

#include "employees/ListedEmployee.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class DateField;
}

namespace employees {

struct DepartureSlip;

// "员工离职", and retitled "员工复职" for a reinstatement: the employee selected in the main list
// leaves, or comes back, with a numbered form. "确定" stores the record and the employee's new
// status together, logs it, offers to print the form and takes the employee out of the list.
class DepartureDialog : public QDialog {
    Q_OBJECT
public:
    enum class Action { Departure, Reinstatement };

    // `programDirectory` is where the form's template may be overridden (GRD/离职单.grd).
    DepartureDialog(Action action, ListedEmployee employee, const QString& programDirectory,
                    QWidget* parent = nullptr);

    Action action() const { return m_action; }
    // "确定".
    void confirm();

    // The items of "离职性质".
    static const QStringList& departureKinds();

private:
    void confirmDeparture();
    void confirmReinstatement();
    DepartureSlip slip() const;

    Action m_action;
    ListedEmployee m_employee;
    QString m_programDirectory;
    // A departure: 离职性质, 离职时间, 停薪时间, 离职原因. A reinstatement: 现部门, 现职务, 复职时间,
    // 复职原因 and the check box.
    QComboBox* m_kindOrDepartment = nullptr;
    QComboBox* m_newPost = nullptr;
    ui::DateField* m_leaveDate = nullptr;
    ui::DateField* m_secondDate = nullptr;
    QLineEdit* m_reason = nullptr;
    QCheckBox* m_asJoiningDate = nullptr;
};

}  // namespace employees
