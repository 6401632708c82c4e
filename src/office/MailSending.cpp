/*
 * Keeps the mail server settings in the workstation settings file under the section 电子邮件, and
 * keeps the password in the desktop keyring under a key built from the user and the address. It
 * also turns the window's boxes into a mail::Message and a mail::Server for mail::SmtpClient.
 * Before anything is sent, missingFieldText checks that the boxes are filled, and refusalText asks
 * mail::check which field, if any, it refuses, then words the answer with the window's label for
 * that field. MailSession wraps one client: connect comes first, then send, which checks again,
 * sends, and only after a send without failure logs and leaves the server. Attachment numbers come
 * from one counter shared by the whole run.
 */
#include "office/MailSending.h"

#include "data/Clock.h"
#include "data/DataHelpers.h"
#include "data/WorkstationSettings.h"
#include "platform/desktop/Secrets.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace officedesk {

namespace {

const QString kSection = u"电子邮件"_s;
const QString kAddress = u"SMTP地址"_s;
const QString kPort = u"SMTP端口"_s;
const QString kUser = u"用户名"_s;
const QString kSender = u"发件人地址"_s;

// The keyring entry of one login on one server.
QString passwordKey(const QString& address, const QString& user)
{
    // The key changes with either value, so a password saved for one server or user is not found
    // once the address or the user changes. Trimming stops stray spaces from making a second
    // entry: user "li" and address " host " give "SMTP/li@host".
    return u"SMTP/"_s + user.trimmed() + u'@' + address.trimmed();
}

// The run-wide attachment counter is a function-local static, so it starts at 0 on first use and
// is shared by readAttachment and attachmentsNumbered. Nothing here resets it.
int& numbered()
{
    static int count = 0;
    return count;
}

// The sender and the reply address both come from the trimmed 回复人 box. The date is taken at each
// call, so refusalText and send each build their own message. Attachment names and bytes are
// copied in list order, and the running number is left out.
mail::Message messageOf(const OutgoingMail& outgoing)
{
    mail::Message message;
    message.from = outgoing.replyTo.trimmed();
    message.replyTo = message.from;
    message.to = outgoing.to;
    message.cc = outgoing.cc;
    message.bcc = outgoing.bcc;
    message.subject = outgoing.subject;
    message.body = outgoing.body;
    message.date = data::now();
    for (const MailAttachment& attachment : outgoing.attachments)
        message.attachments.push_back({attachment.name, attachment.bytes});
    return message;
}

// From and ReplyTo share one label because both are filled from the same box. None gives an empty
// label.
QString fieldLabel(mail::Field field)
{
    switch (field) {
    case mail::Field::From:
    case mail::Field::ReplyTo:
        return u"回复人"_s;
    case mail::Field::To:
        return u"收件人"_s;
    case mail::Field::Cc:
        return u"抄送"_s;
    case mail::Field::Bcc:
        return u"暗送"_s;
    case mail::Field::Subject:
        return u"主题"_s;
    case mail::Field::AttachmentName:
        return u"附件"_s;
    case mail::Field::None:
        break;
    }
    return {};
}

}  // namespace

// Without a user the keyring is not asked, so the password stays empty. A keyring with no entry
// also gives an empty password through value_or.
MailServerSettings mailServerSettings()
{
    const data::WorkstationSettings& file = data::WorkstationSettings::current();
    MailServerSettings settings;
    settings.address = file.value(kSection, kAddress);
    settings.port = file.value(kSection, kPort);
    settings.user = file.value(kSection, kUser);
    settings.sender = file.value(kSection, kSender);
    if (!settings.user.trimmed().isEmpty())
        settings.password = desktop::secrets().read(passwordKey(settings.address, settings.user)).value_or(QString());
    return settings;
}

// The file is written first. If writing fails, reload drops the values just set so the settings in
// memory match the file again, and the keyring is not touched. An empty password removes the
// keyring entry instead of storing an empty one.
MailSettingsSave saveMailServerSettings(const MailServerSettings& settings)
{
    data::WorkstationSettings& file = data::WorkstationSettings::current();
    file.setValue(kSection, kAddress, settings.address);
    file.setValue(kSection, kPort, settings.port);
    file.setValue(kSection, kUser, settings.user);
    file.setValue(kSection, kSender, settings.sender);
    if (!file.save()) {
        file.reload();
        return MailSettingsSave::FileFailed;
    }
    if (settings.user.trimmed().isEmpty())
        return MailSettingsSave::Saved;
    desktop::SecretStore& secrets = desktop::secrets();
    const QString key = passwordKey(settings.address, settings.user);
    if (settings.password.isEmpty()) {
        secrets.remove(key);
        return MailSettingsSave::Saved;
    }
    return secrets.write(key, settings.password) ? MailSettingsSave::Saved : MailSettingsSave::PasswordNotKept;
}

QString passwordNotKeptText()
{
    return u"无法使用系统密钥环，密码未保存；发送邮件时将询问密码。"_s;
}

// True only when a user is set and the settings hold no password. After mailServerSettings, that
// means neither the box nor the keyring had one.
bool passwordNeeded(const MailServerSettings& settings)
{
    return !settings.user.trimmed().isEmpty() && settings.password.isEmpty();
}

// An empty path or a file that cannot be opened returns nullopt before the counter moves. The
// number is taken only after the whole file has been read without error, so a failed file uses up
// no number. For example, after two good files, "r.pdf" gets number 3 and the name 附件3.pdf, while
// a file without a suffix is just 附件3.
std::optional<MailAttachment> readAttachment(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    MailAttachment attachment;
    attachment.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    attachment.number = ++numbered();
    attachment.name = u"附件"_s + QString::number(attachment.number);
    // The extension tells the recipient's program what the file is.
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty())
        attachment.name += u"."_s + suffix;
    return attachment;
}

int attachmentsNumbered()
{
    return numbered();
}

// Each box is judged trimmed, so a box holding only spaces counts as empty. Only the first check
// that fails is reported.
QString missingFieldText(const OutgoingMail& mail)
{
    if (mail.to.trimmed().isEmpty())
        return u"收信人地址不能为空。"_s;
    if (mail.body.trimmed().isEmpty())
        return u"邮件正文不能为空。"_s;
    if (mail.subject.trimmed().isEmpty())
        return u"主题不能为空。"_s;
    return {};
}

// A line break is reported before an empty value, and an empty value before a malformed one.
// Attachment names get their own wording because 地址 does not fit them.
QString refusalText(const OutgoingMail& mail)
{
    const mail::Refusal refusal = mail::check(messageOf(mail));
    if (!refusal)
        return {};
    const QString label = fieldLabel(refusal.field);
    if (refusal.lineBreak)
        return label + u"不能含有换行。"_s;
    if (refusal.value.isEmpty())
        return label + u"地址不能为空。"_s;
    if (refusal.field == mail::Field::AttachmentName)
        return u"附件名称不正确："_s + refusal.value;
    return label + u"地址不正确："_s + refusal.value;
}

// A port that does not parse as an integer becomes 0: " 25 " gives 25 and "abc" gives 0. The
// password is passed untrimmed.
mail::Server serverFrom(const MailServerSettings& settings)
{
    mail::Server server;
    server.host = settings.address.trimmed();
    bool ok = false;
    const int port = settings.port.trimmed().toInt(&ok);
    server.port = ok ? port : 0;
    server.user = settings.user.trimmed();
    server.password = settings.password;
    server.timeout = std::chrono::milliseconds(100000);
    return server;
}

// The client's tick carries no amounts, so progress hears (0, 0), a wait of unknown size. Without
// a progress callback the client gets an empty tick.
MailSession::MailSession(ui::Progress progress)
    : m_client(progress ? mail::SmtpClient::Tick([progress] { progress(0, 0); }) : mail::SmtpClient::Tick())
{
}

bool MailSession::connect(const mail::Server& server)
{
    // The result of SmtpClient::connect is negated, so true here means the server was reached.
    return !m_client.connect(server);
}

// The refusal checks run again so the client never gets a message that mail::check refuses. The
// log entry and the disconnect happen only after a send that reported no failure.
QString MailSession::send(const OutgoingMail& mail)
{
    if (const QString refused = refusalText(mail); !refused.isEmpty())
        return refused;
    if (const mail::Failure failure = m_client.send(messageOf(mail)))
        return u"邮件发送失败："_s + failure.text;
    data::logAction(u"发往"_s + mail.to.trimmed() + u"的邮件成功！"_s);
    m_client.disconnect();
    return {};
}

}  // namespace officedesk
