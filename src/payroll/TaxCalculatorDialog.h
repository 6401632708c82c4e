#pragma once

#include "payroll/TaxBrackets.h"

#include <QDialog>

class QLineEdit;

namespace ui {
class Grid;
}

namespace payroll {

// "个人所得税计算器": the brackets of 个人所得税 with their quick deductions, and the tax of a salary
// income above the base, worked out as it is typed. It writes nothing.
class TaxCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit TaxCalculatorDialog(QWidget* parent = nullptr);

private:
    void incomeChanged();

    QList<TaxBracket> m_brackets;
    ui::Grid* m_grid;
    QLineEdit* m_base;
    QLineEdit* m_income;
    QLineEdit* m_tax;
};

}  // namespace payroll
