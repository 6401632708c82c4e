#pragma once

#include <QDialog>

class QLineEdit;

namespace admin {

// "更改口令": the logged-in user changes his own password. Closes once it is changed.
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(QWidget* parent = nullptr);

    void confirm();   // 确认(&Y)

private:
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirmation = nullptr;
};

}  // namespace admin
