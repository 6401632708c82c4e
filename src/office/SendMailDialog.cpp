/*
 * Composes one mail and sends it through an SMTP server, whose settings sit in a panel shown below
 * the buttons on demand. The constructor fills that panel and the reply box from the saved
 * settings. serverSettings reads them back, with the reply box as the sender, and outgoing gathers
 * the message with the attachments added so far. send checks the fields, asks for a password when
 * needed, connects a MailSession under a progress window and reports in the window title.
 * setServerPanelShown grows or shrinks the window by the panel's height.
 */
#include "office/SendMailDialog.h"

#include "data/WorkstationSettings.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"
#include "ui/PasswordBox.h"
#include "ui/ReadOnlyBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace officedesk {

namespace {

// The window's size without the server panel; kHeightWithServer is the least height with the panel
// shown.
constexpr int kWidth = 464;
constexpr int kHeight = 302;
constexpr int kHeightWithServer = 381;

QLineEdit* makeBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

SendMailDialog::SendMailDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"发送邮件"_s);
    setWindowTitle(u"发送邮件"_s);

    auto* message = new QWidget(this);
    m_to = makeBox(message, u"收件人编辑框"_s);
    m_cc = makeBox(message, u"抄送编辑框"_s);
    m_bcc = makeBox(message, u"暗送编辑框"_s);
    m_replyTo = makeBox(message, u"回复人编辑框"_s);
    m_subject = makeBox(message, u"主题编辑框"_s);
    m_subject->setText(u"主题"_s);
    m_attachmentList = ui::makeReadOnlyBox(message, u"附件编辑框"_s);
    QPushButton* attach = ui::makeButton(message, u"..."_s, u"添加附件按钮"_s);
    attach->setFixedWidth(32);
    m_body = new QPlainTextEdit(message);
    m_body->setObjectName(u"正文编辑框"_s);

    auto* fields = new QGridLayout(message);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setVerticalSpacing(4);
    int row = 0;
    for (const auto& [caption, box] : {std::pair{u"收件人"_s, m_to}, std::pair{u"抄送"_s, m_cc},
                                       std::pair{u"暗送"_s, m_bcc}, std::pair{u"回复人"_s, m_replyTo},
                                       std::pair{u"主题"_s, m_subject}}) {
        fields->addWidget(new QLabel(caption, message), row, 0);
        fields->addWidget(box, row++, 1, 1, 2);
    }
    fields->addWidget(new QLabel(u"附件"_s, message), row, 0);
    fields->addWidget(m_attachmentList, row, 1);
    fields->addWidget(attach, row++, 2);
    fields->addWidget(new QLabel(u"正文"_s, message), row, 0, Qt::AlignTop);
    fields->addWidget(m_body, row, 1, 1, 2);
    fields->setRowStretch(row, 1);

    QPushButton* configure = ui::makeButton(this, u"服务器配置"_s, u"服务器配置按钮"_s);
    QPushButton* sendButton = ui::makeButton(this, u"发送"_s, u"发送按钮"_s);
    QPushButton* quit = ui::makeButton(this, u"退出"_s, u"退出按钮"_s);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(u"服务器面板"_s);
    m_panel = panel;
    m_server = makeBox(panel, u"SMTP地址编辑框"_s);
    m_port = makeBox(panel, u"SMTP端口编辑框"_s);
    m_user = makeBox(panel, u"用户名编辑框"_s);
    m_password = makeBox(panel, u"密码编辑框"_s);
    ui::maskAsPassword(m_password);
    QPushButton* save = ui::makeButton(panel, u"保存(&S)"_s, u"保存按钮"_s);
    m_port->setFixedWidth(64);
    // Two rows: the server and its port, then the login.
    auto* server = new QVBoxLayout(panel);
    server->setContentsMargins(8, 6, 8, 6);
    server->setSpacing(4);
    auto* address = new QHBoxLayout;
    address->addWidget(new QLabel(u"SMTP邮件服务器地址"_s, panel));
    address->addWidget(m_server, 1);
    address->addWidget(new QLabel(u"SMTP服务器端口"_s, panel));
    address->addWidget(m_port);
    auto* login = new QHBoxLayout;
    login->addWidget(new QLabel(u"用户名"_s, panel));
    login->addWidget(m_user, 1);
    login->addWidget(new QLabel(u"密码"_s, panel));
    login->addWidget(m_password, 1);
    login->addWidget(save);
    server->addLayout(address);
    server->addLayout(login);

    connect(attach, &QPushButton::clicked, this, &SendMailDialog::addAttachment);
    connect(configure, &QPushButton::clicked, this, &SendMailDialog::showServerPanel);
    connect(sendButton, &QPushButton::clicked, this, &SendMailDialog::send);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &SendMailDialog::saveServer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(message, 1);
    layout->addLayout(ui::buttonRow({configure, sendButton, quit}));
    layout->addWidget(m_panel);

    const MailServerSettings settings = mailServerSettings();
    m_server->setText(settings.address);
    m_port->setText(settings.port);
    m_user->setText(settings.user);
    m_password->setText(settings.password);
    // The reply box doubles as the sender of the saved settings; serverSettings writes it back in
    // that role.
    m_replyTo->setText(settings.sender);

    // Hidden before the first resize, so the window opens at the height without the panel.
    m_panel->hide();
    resize(kWidth, kHeight);
}

bool SendMailDialog::serverPanelShown() const
{
    // isVisibleTo asks whether the panel would show along with the dialog, so the answer holds
    // before the dialog is on screen.
    return m_panel->isVisibleTo(this);
}

void SendMailDialog::setServerPanelShown(bool shown)
{
    if (shown == serverPanelShown())
        return;
    // The panel takes the height it needs below the buttons; the message part keeps its own.
    const int messageHeight = height();
    m_panel->setVisible(shown);
    // Activating the layout now makes the panel's size hint and the layout spacing reflect the new
    // visibility before they are measured.
    layout()->activate();
    const int panelHeight = m_panel->sizeHint().height() + layout()->spacing();
    // At a height of 302 with a panel hint of 73 and spacing 6, showing asks for max(381, 302 +
    // 79) = 381, and hiding from 381 gives max(302, 381 − 79) = 302.
    const int wanted = shown ? std::max(kHeightWithServer, messageHeight + panelHeight)
                             : std::max(kHeight, messageHeight - panelHeight);
    // The minimum height is cleared so the window can shrink when the panel hides; the new height
    // still stays at least at the layout's minimum size hint.
    setMinimumHeight(0);
    resize(width(), std::max(wanted, minimumSizeHint().height()));
}

void SendMailDialog::showServerPanel()
{
    setServerPanelShown(true);
}

MailServerSettings SendMailDialog::serverSettings() const
{
    return {m_server->text(), m_port->text(), m_user->text(), m_password->text(), m_replyTo->text()};
}

OutgoingMail SendMailDialog::outgoing() const
{
    return {m_to->text(),      m_cc->text(),          m_bcc->text(), m_replyTo->text(),
            m_subject->text(), m_body->toPlainText(), m_attachments};
}

void SendMailDialog::saveServer()
{
    switch (saveMailServerSettings(serverSettings())) {
    case MailSettingsSave::Saved:
        break;
    // The panel stays open after a failed save so the values can be saved again.
    case MailSettingsSave::FileFailed:
        ui::Messages::failed(this, data::WorkstationSettings::saveFailedText());
        return;
    // The settings were saved but the password was not kept; after the notice the panel closes as
    // after a full save.
    case MailSettingsSave::PasswordNotKept:
        ui::Messages::information(this, passwordNotKeptText(), u"温馨提示"_s);
        break;
    }
    setServerPanelShown(false);
}

void SendMailDialog::addAttachment()
{
    const QString path = ui::Dialogs::openFile(this, u"添加附件"_s, u"所有文件|*.*"_s);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const std::optional<MailAttachment> attachment = readAttachment(path);
    if (!attachment) {
        ui::Messages::failed(this, u"添加附件失败。"_s);
        return;
    }
    m_attachments.push_back(*attachment);
    // Each attachment adds 附件, its number and a semicolon after those already listed.
    m_attachmentList->setText(m_attachmentList->text() + u"附件"_s + QString::number(attachment->number) + u";"_s);
    ui::Messages::succeeded(this, u"添加附件成功。"_s);
}

void SendMailDialog::send()
{
    const OutgoingMail mail = outgoing();
    // Missing fields come as a hint, and a refusal goes only into the window title; in both cases
    // nothing is sent.
    if (const QString missing = missingFieldText(mail); !missing.isEmpty()) {
        ui::Messages::plain(this, missing, u"温馨提示"_s);
        return;
    }
    if (const QString refused = refusalText(mail); !refused.isEmpty()) {
        setWindowTitle(refused);
        return;
    }
    MailServerSettings settings = serverSettings();
    if (passwordNeeded(settings)) {
        // No keyring kept it: asked for each time, and kept in the box for this window only.
        const std::optional<QString> password =
            ui::Dialogs::password(this, u"发送邮件"_s, u"请输入发信服务器用户"_s + settings.user.trimmed() + u"的密码："_s);
        // A cancelled prompt sends nothing.
        if (!password)
            return;
        m_password->setText(*password);
        settings.password = *password;
    }

    ui::LongWork work(this, u"正在连接发信服务器……"_s);
    MailSession session(work.reporter());
    // A failed connection opens the server panel so that the settings can be corrected.
    if (!session.connect(serverFrom(settings))) {
        setWindowTitle(u"发信服务器未连接成功,请配置发信服务器."_s);
        setServerPanelShown(true);
        return;
    }
    setWindowTitle(u"发信服务器连接成功！正在发送邮件……"_s);
    work.setText(u"正在发送邮件……"_s);
    const QString error = session.send(mail);
    // On a send error the attachments stay, so a retry sends them again.
    if (!error.isEmpty()) {
        setWindowTitle(error);
        return;
    }
    setWindowTitle(u"邮件发送成功。已断开服务器。"_s);
    // Only a sent mail clears the attachments; addresses, subject and body stay in their boxes.
    m_attachments.clear();
    m_attachmentList->clear();
}

}  // namespace officedesk
