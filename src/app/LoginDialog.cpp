/*
 * Shows the frameless login window and reports the user's actions through signals instead of
 * closing itself. 确认 emits confirmRequested; 取消, Escape or a close attempt emit cancelRequested.
 * The shell then checks the password, calls accept() or ends the program. loadUsers() fills the
 * user list and must run before the window is useful. The first paint also emits firstPainted,
 * queued and only once, so slower work can start after the window is on screen.
 */
#include "app/LoginDialog.h"

#include "app/ProgramLog.h"
#include "ui/Buttons.h"
#include "ui/PasswordBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace app {

// Frameless, so paintEvent draws the window's own background and border.
LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"LoginDialog"_qs);
    setWindowTitle(u"朔岚人事管理系统"_qs);
    setFixedSize(452, 289);

    m_title = new QLabel(u"朔岚人事管理系统"_qs, this);
    m_title->setObjectName(u"标题标签"_qs);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);

    m_users = new QComboBox(this);
    m_users->setObjectName(u"用户组合框"_qs);
    m_users->setEditable(false);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"密码编辑框"_qs);
    ui::maskAsPassword(m_password);

    QPushButton* ok = ui::makeButton(this, u"确认(&Y)"_qs, u"确认按钮"_qs);
    ok->setDefault(true);
    QPushButton* cancel = ui::makeButton(this, u"取消(&N)"_qs, u"取消按钮"_qs);
    // The buttons only signal; accepting is left to the shell after it checks the password.
    connect(ok, &QPushButton::clicked, this, &LoginDialog::confirmRequested);
    connect(cancel, &QPushButton::clicked, this, &LoginDialog::cancelRequested);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(60, 24, 60, 28);
    grid->setVerticalSpacing(12);
    grid->addWidget(m_title, 0, 0, 1, 3);
    // The stretching empty row keeps the title at the top and pushes the fields and buttons toward
    // the bottom.
    grid->setRowStretch(1, 1);
    auto* userLabel = new QLabel(u"用户名"_qs, this);
    auto* passwordLabel = new QLabel(u"密  码"_qs, this);
    // White on the painted background; a palette, not a style sheet, which would cost the login
    // window its quick start.
    for (QLabel* label : {m_title, userLabel, passwordLabel}) {
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
    }
    grid->addWidget(userLabel, 2, 0);
    grid->addWidget(m_users, 2, 1, 1, 2);
    grid->addWidget(passwordLabel, 3, 0);
    grid->addWidget(m_password, 3, 1, 1, 2);
    grid->addLayout(ui::buttonRow({ok, cancel}), 4, 0, 1, 3);
}

void LoginDialog::loadUsers()
{
    // Clearing first means a repeated call does not duplicate names. With no users nothing is
    // selected, and userName() returns an empty string.
    m_users->clear();
    m_users->addItems(userNames());
    if (m_users->count() > 0)
        m_users->setCurrentIndex(0);
    m_title->setText(u"朔岚人事管理系统"_qs);
}

QString LoginDialog::userName() const
{
    return m_users->currentText();
}

QString LoginDialog::password() const
{
    return m_password->text();
}

void LoginDialog::paintEvent(QPaintEvent*)
{
    // The background picture: a calm blue gradient with a lighter band behind the title.
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
    painter.fillRect(rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(0, 80, width(), 2), QColor(255, 255, 255, 120));
    // m_painted limits the signal to the first paint; later repaints skip it.
    if (!m_painted) {
        m_painted = true;
        // Queued: this paint reaches the screen first.
        QMetaObject::invokeMethod(this, &LoginDialog::firstPainted, Qt::QueuedConnection);
    }
}

void LoginDialog::closeEvent(QCloseEvent* event)
{
    // Closing the window is the same as 取消; the shell ends the program.
    if (isVisible() && !property("closing").toBool()) {
        event->ignore();
        Q_EMIT cancelRequested();
        return;
    }
    QDialog::closeEvent(event);
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is caught here so it signals a cancel instead of QDialog's own reject().
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace app
