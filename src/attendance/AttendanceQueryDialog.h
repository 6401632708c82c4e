#pragma once

#include "attendance/AttendanceRegister.h"

#include <QDialog>

class QComboBox;

namespace attendance {

// "员工考勤查询": a name prefix or a department that choose which of the month's rows the register
// shows. 查询 with an empty value is refused; otherwise the window is accepted with filter().
class AttendanceQueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceQueryDialog(QWidget* parent = nullptr);

    RegisterFilter filter() const;
    void confirm();   // 查询(&Y)

private:
    void conditionChosen(int index);

    QComboBox* m_condition = nullptr;
    QComboBox* m_value = nullptr;
};

}  // namespace attendance
