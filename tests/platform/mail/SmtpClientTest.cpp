// The SMTP client against a real SMTP server on loopback, and the checks that keep a message from
// going out malformed.

#include "LoopbackSmtp.h"

#include "platform/mail/MimeMessage.h"
#include "platform/mail/SmtpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using testsupport::LoopbackSmtp;

namespace {

mail::Server loopback(int port, const QString& user = {}, const QString& password = {})
{
    mail::Server server;
    server.host = u"127.0.0.1"_s;
    server.port = port;
    server.user = user;
    server.password = password;
    server.timeout = std::chrono::milliseconds(20000);
    return server;
}

// Collects a JSON array of strings; a value that is not an array gives an empty list, since
// toArray returns an empty array for it.
QStringList strings(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& v : array.toArray())
        list << v.toString();
    return list;
}

// Turns CRLF into LF so a body read back off the wire compares with the LF text that was sent.
QString lf(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s);
}

// A minimal message with one sender and one recipient, for tests that only need a send to go
// through.
mail::Message plainMessage()
{
    mail::Message message;
    message.from = u"hr@example.com"_s;
    message.to = u"li@example.com"_s;
    message.subject = u"Hello"_s;
    message.body = u"Body"_s;
    return message;
}

TEST(SmtpClientTest, AChineseMailWithCopiesAndAttachmentsArrivesWhole)
{
    LoopbackSmtp smtp;
    SKIP_WITHOUT_SMTP(smtp);

    // Every byte value, and the sequences SMTP itself gives meaning to.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    // The tail puts a lone dot on a line of its own, which ends an SMTP message body; the
    // attachment only arrives whole if that line is escaped or encoded.
    binary += "\r\n.\r\n.\n\r\n";
    const QByteArray text = u"第一行\n第二行，全角标点。"_s.toUtf8();

    mail::Message message;
    message.from = u"hr@example.com"_s;
    message.replyTo = u"hr@example.com"_s;
    // The two recipients are split by a semicolon; the To header below expects them
    // comma-separated.
    message.to = u"zhang@example.com; wang@example.com"_s;
    message.cc = u"li@example.com"_s;
    message.bcc = u"boss@example.com"_s;
    // Long enough to take several encoded words.
    message.subject = u"关于二〇二六年十二月份工资发放及考勤汇总的通知（请各部门负责人查收）"_s;
    message.body = u"各位同事：\n\n本月工资已发放，请查收附件。\n.\n人事部"_s;
    message.date = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    message.attachments = {{u"附件1.bin"_s, binary}, {u"附件2.txt"_s, text}};

    mail::SmtpClient client;
    // connect and send return a mail::Failure that tests false on success, hence ASSERT_FALSE
    // here.
    ASSERT_FALSE(client.connect(loopback(smtp.port()))) << "connect failed";
    const mail::Failure sent = client.send(message);
    ASSERT_FALSE(sent) << sent.text.toStdString();

    const QList<QJsonObject> received = smtp.received();
    ASSERT_EQ(received.size(), 1);
    const QJsonObject& mail = received.first();
    EXPECT_EQ(mail.value(u"mail_from"_s).toString(), u"hr@example.com"_s);
    // The envelope carries every recipient, the blind copy included, in To, Cc, Bcc order.
    EXPECT_EQ(strings(mail.value(u"rcpt_tos"_s)),
              (QStringList{u"zhang@example.com"_s, u"wang@example.com"_s, u"li@example.com"_s, u"boss@example.com"_s}));
    EXPECT_FALSE(testsupport::hasHeader(mail, u"Bcc"_s));
    // The blind copy must reach the envelope yet appear in no header anywhere.
    EXPECT_FALSE(QJsonDocument(mail.value(u"headers"_s).toArray()).toJson().contains("boss@"));
    EXPECT_EQ(testsupport::headerValue(mail, u"To"_s), u"zhang@example.com, wang@example.com"_s);
    EXPECT_EQ(testsupport::headerValue(mail, u"Cc"_s), u"li@example.com"_s);
    EXPECT_EQ(testsupport::headerValue(mail, u"Reply-To"_s), u"hr@example.com"_s);
    const QString date = testsupport::headerValue(mail, u"Date"_s);
    EXPECT_TRUE(date.startsWith(u"Mon, 14 Dec 2026 09:30:00 "_s)) << date.toStdString();
    // The Date header must parse back as RFC 2822 to exactly the time set on the message.
    EXPECT_EQ(QDateTime::fromString(date, Qt::RFC2822Date), message.date) << date.toStdString();
    EXPECT_EQ(mail.value(u"subject"_s).toString(), message.subject);
    // The body's lone-dot line must come back as sent; trimmed ignores the surrounding line ends.
    EXPECT_EQ(lf(mail.value(u"body"_s).toString()).trimmed(), message.body);
    EXPECT_TRUE(mail.value(u"defects"_s).toArray().isEmpty()) << QJsonDocument(mail).toJson().toStdString();

    const QJsonArray attachments = mail.value(u"attachments"_s).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0][u"filename"_s].toString(), u"附件1.bin"_s);
    EXPECT_EQ(QByteArray::fromBase64(attachments[0][u"data"_s].toString().toLatin1()), binary);
    EXPECT_EQ(attachments[1][u"filename"_s].toString(), u"附件2.txt"_s);
    // The .txt attachment is expected back as text/plain, and its UTF-8 bytes must match exactly.
    EXPECT_EQ(attachments[1][u"type"_s].toString(), u"text/plain"_s);
    EXPECT_EQ(QByteArray::fromBase64(attachments[1][u"data"_s].toString().toLatin1()), text);
}

TEST(SmtpClientTest, ConnectingLogsInAndAWrongPasswordFailsThere)
{
    LoopbackSmtp smtp({u"hr"_s, u"s3cret"_s, {}});
    SKIP_WITHOUT_SMTP(smtp);

    mail::SmtpClient refused;
    // A wrong password fails at connect, not later. The client is left disconnected, so a send
    // afterwards fails too.
    EXPECT_TRUE(refused.connect(loopback(smtp.port(), u"hr"_s, u"wrong"_s)));
    EXPECT_FALSE(refused.isConnected());
    EXPECT_TRUE(refused.send(plainMessage()));

    mail::SmtpClient client;
    ASSERT_FALSE(client.connect(loopback(smtp.port(), u"hr"_s, u"s3cret"_s)));
    ASSERT_FALSE(client.send(plainMessage()));
    const QList<QJsonObject> received = smtp.received();
    ASSERT_EQ(received.size(), 1);
    // The one message that arrived came over a logged-in session.
    EXPECT_TRUE(received.first().value(u"authenticated"_s).toBool());
}

TEST(SmtpClientTest, AServerThatIsDownFailsTheConnection)
{
    mail::SmtpClient client;
    // With no server on the port, connect reports failure and the client stays disconnected.
    const mail::Failure failure = client.connect(loopback(LoopbackSmtp::closedPort()));
    EXPECT_TRUE(failure);
    EXPECT_FALSE(client.isConnected());

    // Nor does a server box that is not a host name reach anything.
    for (const QString& host : {u""_s, u"smtp.example.com/evil"_s, u"user@host"_s, u"a b"_s}) {
        mail::Server server = loopback(25);
        server.host = host;
        EXPECT_TRUE(client.connect(server)) << host.toStdString();
    }
}

TEST(SmtpClientTest, ARecipientTheServerRefusesFailsTheSendingNotTheConnection)
{
    // The address set here is one the server refuses, as the 550 reply checked below shows.
    LoopbackSmtp smtp({{}, {}, u"nobody@example.com"_s});
    SKIP_WITHOUT_SMTP(smtp);
    mail::SmtpClient client;
    ASSERT_FALSE(client.connect(loopback(smtp.port())));
    mail::Message message = plainMessage();
    message.to = u"nobody@example.com"_s;
    const mail::Failure failure = client.send(message);
    EXPECT_TRUE(failure.text.contains(u"550"_s)) << failure.text.toStdString();
    // Connecting succeeded, yet the refused recipient means nothing was delivered.
    EXPECT_TRUE(smtp.received().isEmpty());
}

TEST(MimeMessageTest, HeadersRefuseLineBreaksAndAddressesAreCheckedOneByOne)
{
    // Each case changes one part of a valid message and states which field mail::check must blame
    // and whether the fault is a line break.
    struct Case {
        const char* what;
        std::function<void(mail::Message&)> change;
        mail::Field field;
        bool lineBreak;
    };
    // Address lists are checked entry by entry. A bare name after a valid address and a
    // display-name form in Bcc are refused. A list that is empty after splitting on ; and , counts
    // as no recipient. A list mixing both separators, with a trailing one, passes.
    const Case cases[] = {
        {"fine", [](mail::Message&) {}, mail::Field::None, false},
        {"subject LF", [](mail::Message& m) { m.subject = u"工资\nBcc: x@evil.com"_s; }, mail::Field::Subject, true},
        {"subject CR", [](mail::Message& m) { m.subject = u"工资\r"_s; }, mail::Field::Subject, true},
        {"copy injects a header", [](mail::Message& m) { m.cc = u"a@b.com\r\nBcc: x@evil.com"_s; }, mail::Field::Cc, true},
        {"second of a list", [](mail::Message& m) { m.to = u"a@b.com, 张三"_s; }, mail::Field::To, false},
        {"blind copy with a name", [](mail::Message& m) { m.bcc = u"Boss <boss@b.com>"_s; }, mail::Field::Bcc, false},
        {"no sender", [](mail::Message& m) { m.from.clear(); }, mail::Field::From, false},
        {"no recipient left", [](mail::Message& m) { m.to = u" ; , "_s; }, mail::Field::To, false},
        {"attachment name", [](mail::Message& m) { m.attachments = {{u"a\nb.txt"_s, {}}}; }, mail::Field::AttachmentName, true},
        {"lists with ; and ,", [](mail::Message& m) { m.to = u"a@b.com;c@d.org , e.f@g-h.cn;"_s; }, mail::Field::None, false},
    };
    for (const Case& c : cases) {
        mail::Message message = plainMessage();
        c.change(message);
        const mail::Refusal refusal = mail::check(message);
        EXPECT_EQ(refusal.field, c.field) << c.what;
        EXPECT_EQ(refusal.lineBreak, c.lineBreak) << c.what;
    }
}

TEST(MimeMessageTest, EncodedHeaderWordsStayWithinTheLineAndKeepWholeCharacters)
{
    // Twelve copies of text ending in a character outside the basic plane need several encoded
    // words. None of those four-byte UTF-8 characters may be split across two words.
    const QString subject = QString(u"工资条😀"_s).repeated(12);
    const QByteArray encoded = mail::encodeHeaderText(subject);
    // Every folded line must stay within 77 bytes.
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 77) << line.constData();
    // Each word decodes to whole UTF-8 characters on its own.
    QString decoded;
    for (QByteArray word : encoded.split('\n')) {
        word = word.trimmed();
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.constData();
        // Drops the 10-character =?UTF-8?B? prefix and the 2-character ?= suffix, leaving only the
        // base64 payload to decode.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        const QString part = QString::fromUtf8(bytes);
        // Re-encoding to the same bytes, with no replacement character, shows that the word held
        // only whole characters.
        EXPECT_EQ(part.toUtf8(), bytes);
        EXPECT_FALSE(part.contains(QChar::ReplacementCharacter));
        decoded += part;
    }
    EXPECT_EQ(decoded, subject);
    // Plain ASCII text is left as it is, with no encoded word.
    EXPECT_EQ(mail::encodeHeaderText(u"Monthly report"_s), "Monthly report");
}

}  // namespace
