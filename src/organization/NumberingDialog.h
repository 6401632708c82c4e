#pragma once

#include <QDialog>

class QLineEdit;

namespace organization {

// "员工编号设置": the prefix and first number from which the employee editor makes new numbers.
class NumberingDialog : public QDialog {
    Q_OBJECT
public:
    explicit NumberingDialog(QWidget* parent = nullptr);

    // "确定(&Y)": stores both boxes as typed; the window stays open.
    void save();

private:
    QLineEdit* m_prefix;
    QLineEdit* m_start;
};

}  // namespace organization
