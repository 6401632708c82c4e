#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The caption-less login window: pick a listed user, type the password.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    // Lists every user of 用户管理 in the database's order and selects the first.
    void loadUsers();
    QString userName() const;
    QString password() const;

Q_SIGNALS:
    // 确认(&Y): the shell checks the password and answers with accept() or a message.
    void confirmRequested();
    // 取消(&N) or the window's own close command.
    void cancelRequested();
    // Once, just after the window's first paint: the user sees it, and what comes after it may be
    // prepared.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_title;
    QComboBox* m_users;
    QLineEdit* m_password;
    bool m_painted = false;
};

}  // namespace app
