#pragma once

#include "office/MailSending.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace officedesk {

// "发送邮件": one plain e-mail with attachments through the SMTP server set in the panel at the
// window's bottom, shown by "服务器配置". The window title tells how connecting and sending went.
// The attachments belong to the window: they go with the next mail sent, and are gone after it
// and when the window closes.
class SendMailDialog : public QDialog {
    Q_OBJECT
public:
    explicit SendMailDialog(QWidget* parent = nullptr);

    // "服务器配置" shows the server panel; "保存(&S)" stores it and hides it.
    void showServerPanel();
    void saveServer();
    // The button beside 附件.
    void addAttachment();
    // "发送".
    void send();

    bool serverPanelShown() const;
    const std::vector<MailAttachment>& attachments() const { return m_attachments; }

private:
    void setServerPanelShown(bool shown);
    MailServerSettings serverSettings() const;
    OutgoingMail outgoing() const;

    QLineEdit* m_to = nullptr;
    QLineEdit* m_cc = nullptr;
    QLineEdit* m_bcc = nullptr;
    QLineEdit* m_replyTo = nullptr;
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_attachmentList = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QWidget* m_panel = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    std::vector<MailAttachment> m_attachments;
};

}  // namespace officedesk
