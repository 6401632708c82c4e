#pragma once

#include "payroll/SalaryGrid.h"

#include <QDialog>

class QComboBox;

namespace payroll {

// The hub's 员工查询: a field and a value that choose which of the month's rows the hub shows.
// 确定 with an empty value is refused; otherwise the dialog is accepted with filter().
class SalaryQueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit SalaryQueryDialog(QWidget* parent = nullptr);

    SalaryFilter filter() const;
    void confirm();   // 确定

private:
    QComboBox* m_field = nullptr;
    QComboBox* m_value = nullptr;
};

}  // namespace payroll
