#pragma once

#include "platform/mail/SmtpClient.h"
#include "ui/LongWork.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace officedesk {

// "发送邮件": the mail server of [电子邮件] in 系统设置.ini and one message with its attachments.

// The server boxes as the user types them. The password is kept in the desktop keyring, never in
// the settings file.
struct MailServerSettings {
    QString address;    // SMTP地址
    QString port;       // SMTP端口
    QString user;       // 用户名
    QString password;   // 密码
    QString sender;     // 发件人地址, the 回复人 box
};

// The settings file's keys with their defaults; the password from the keyring (empty without one).
MailServerSettings mailServerSettings();

enum class MailSettingsSave {
    Saved,
    FileFailed,         // 系统设置.ini could not be written; data::WorkstationSettings::saveFailedText()
    PasswordNotKept,    // the file is written but the keyring could not keep the password;
                        // passwordNotKeptText()
};
MailSettingsSave saveMailServerSettings(const MailServerSettings& settings);
// "无法使用系统密钥环，密码未保存；发送邮件时将询问密码。" (information icon, title 温馨提示).
QString passwordNotKeptText();

// Whether sending should ask for the password: a user is set, and neither the box nor the keyring
// has one.
bool passwordNeeded(const MailServerSettings& settings);

// An attachment as the window holds it: 附件 and its running number, with its file's extension.
struct MailAttachment {
    int number = 0;
    QString name;       // "附件3.pdf"
    QByteArray bytes;
};

// Reads the whole file as the next attachment of the program's run (numbers count over every
// opening of the window; a file that cannot be read takes none). nullopt for "添加附件失败。".
std::optional<MailAttachment> readAttachment(const QString& path);
// How many attachments the run has numbered so far.
int attachmentsNumbered();

struct OutgoingMail {
    QString to;         // 收件人
    QString cc;         // 抄送
    QString bcc;        // 暗送
    QString replyTo;    // 回复人: the sender and the reply address
    QString subject;    // 主题
    QString body;       // 正文
    std::vector<MailAttachment> attachments;
};

// The checks of "发送" before the server is reached, in their order: 收件人, 正文, 主题. The text of
// the first that fails (a plain box, title 温馨提示), empty when none does.
QString missingFieldText(const OutgoingMail& mail);

// Why the message cannot go out though every box is filled (an address that is none, a line break
// in a header), as the window title shows it; empty when it can. Nothing is connected for it.
QString refusalText(const OutgoingMail& mail);

// The server as "发送" reaches it: address and user trimmed, the port as a number (0 when it is
// none), the password as typed, the time limit of 100000 ms.
mail::Server serverFrom(const MailServerSettings& settings);

// One sending: connect, then send. `progress` hears the waits of each.
class MailSession {
public:
    explicit MailSession(ui::Progress progress = {});

    // False: "发信服务器未连接成功,请配置发信服务器." and nothing is sent.
    bool connect(const mail::Server& server);
    // Empty on success, after the log entry "发往" + recipient + "的邮件成功！" is written and the
    // server left; otherwise the error text for the window title.
    QString send(const OutgoingMail& mail);

private:
    mail::SmtpClient m_client;
};

}  // namespace officedesk
