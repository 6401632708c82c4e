// "发送邮件" worked as the user works it, against a real SMTP server on loopback, on a real
// program directory: the settings file, the keyring and the program log.

#include "LoopbackSmtp.h"
#include "ProgramDirFixture.h"
#include "ScriptedUi.h"
#include "WindowDriver.h"

#include "data/WorkstationSettings.h"
#include "office/MailSending.h"
#include "office/SendMailDialog.h"
#include "platform/desktop/Secrets.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using testsupport::LoopbackSmtp;
using ui::Messages;

namespace {

// A desktop without a keyring: nothing to read, nothing kept.
class NoKeyring : public desktop::SecretStore {
public:
    // Reading always finds nothing, so a dialog opened later has no stored password.
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    // Refusing every write is what makes saving report that the password was not kept.
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return false; }
};

// Runs each test on a fresh program directory with its own settings file, database and keyring.
class SendMailTest : public testsupport::ProgramDirFixture {
protected:
    // The base SetUp must run first so that home() exists before its settings path is handed to
    // WorkstationSettings.
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // Dialogs read and save the 电子邮件 section through WorkstationSettings::current(), which now
        // points at this test's file.
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
        // Passwords saved by the dialog go to the in-memory keyring, not to the desktop's.
        desktop::setSecretStore(m_keyring);
    }

    // Points the dialog at the loopback server. An empty user leaves the 用户名 value empty.
    void setServer(int port, const QString& user = {})
    {
        data::WorkstationSettings& file = data::WorkstationSettings::current();
        file.setValue(u"电子邮件"_s, u"SMTP地址"_s, u"127.0.0.1"_s);
        file.setValue(u"电子邮件"_s, u"SMTP端口"_s, QString::number(port));
        file.setValue(u"电子邮件"_s, u"用户名"_s, user);
        file.setValue(u"电子邮件"_s, u"发件人地址"_s, u"hr@example.com"_s);
        // Saved to disk so a dialog created afterwards finds these values when it opens.
        ASSERT_TRUE(file.save());
    }

    // The message boxes filled as the user fills them.
    static void fill(QWidget* window, const QString& to, const QString& subject, const QString& body)
    {
        drive::typeInto(window, u"收件人编辑框"_s, to);
        drive::typeInto(window, u"主题编辑框"_s, subject);
        // The body box is a QPlainTextEdit, so its text is set directly instead of being typed.
        window->findChild<QPlainTextEdit*>(u"正文编辑框"_s)->setPlainText(body);
    }

    // Writes the attachment source into the temporary directory and returns its full path. A
    // failed open or short write is reported, but the path is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    // The scripted file dialog answers the next request with this path, so the click adds exactly
    // that file.
    void attach(officedesk::SendMailDialog& window, const QString& path)
    {
        m_dialogs.setNextFileName(path);
        drive::click(&window, u"添加附件按钮"_s);
    }

    // Rows of 程序日志 in ID order, so the order of entries is checked too.
    QStringList logEntries() { return rows(u"select 内容 from 程序日志 order by ID"_s); }

    // Shared with the desktop layer through setSecretStore, so the test can install it once and
    // tests can replace it.
    std::shared_ptr<desktop::MemorySecretStore> m_keyring = std::make_shared<desktop::MemorySecretStore>();
    // Files written here are removed together with the fixture when the test ends.
    QTemporaryDir m_files;
    // Records every message box the dialog shows and can answer them without a user.
    testsupport::ScriptedMessages m_messages;
    // Stands in for the file and password dialogs. It answers with scripted paths, passwords or
    // cancels, and keeps a list of requests.
    testsupport::ScriptedDialogs m_dialogs;
};

// A full send with two attachments, a copy and a blind copy. It checks the window, the log and
// what the server received, then sends again to show the attachments are gone.
TEST_F(SendMailTest, AMailWithAttachmentsIsSentLoggedAndItsAttachmentsGoWithIt)
{
    LoopbackSmtp smtp;
    // Skips the test when the loopback SMTP server could not be started.
    SKIP_WITHOUT_SMTP(smtp);
    setServer(smtp.port());

    officedesk::SendMailDialog window;
    window.show();
    // The reply address starts as the saved 发件人地址, and the subject box starts with a default text.
    EXPECT_EQ(drive::boxText(&window, u"回复人编辑框"_s), u"hr@example.com"_s);
    EXPECT_EQ(drive::boxText(&window, u"主题编辑框"_s), u"主题"_s);
    EXPECT_FALSE(window.serverPanelShown());

    // Attachment numbers continue from the count already used, so the test computes the numbers it
    // expects instead of assuming 1.
    const int first = officedesk::attachmentsNumbered() + 1;
    // The bytes include a NUL, a 0xff byte and "\r\n.\r\n", which ends the data of an SMTP
    // message. They must arrive unchanged. Subtracting one from sizeof drops only the literal's
    // terminating NUL.
    static const char pdfBytes[] = "%PDF-1.4\n\0\xff\r\n.\r\n";
    const QByteArray pdf(pdfBytes, sizeof pdfBytes - 1);
    attach(window, writeFile(u"十二月工资.pdf"_s, pdf));
    attach(window, writeFile(u"名单"_s, "张三\n李四\n"_ba));
    EXPECT_EQ(m_messages.shown(), (QList<Messages::Box>{{u"添加附件成功。"_s, u"成功"_s, Messages::Icon::Information},
                                                        {u"添加附件成功。"_s, u"成功"_s, Messages::Icon::Information}}));
    // Each attachment appears as "附件N;" in the order it was added.
    EXPECT_EQ(drive::boxText(&window, u"附件编辑框"_s),
              u"附件%1;附件%2;"_s.arg(first).arg(first + 1));

    fill(&window, u"zhang@example.com"_s, u"十二月工资单"_s, u"请查收。"_s);
    drive::typeInto(&window, u"抄送编辑框"_s, u"li@example.com"_s);
    drive::typeInto(&window, u"暗送编辑框"_s, u"boss@example.com"_s);
    drive::click(&window, u"发送按钮"_s);

    EXPECT_EQ(window.windowTitle(), u"邮件发送成功。已断开服务器。"_s);
    // One log entry per sent mail, naming only the main recipient and not the copy addresses.
    EXPECT_EQ(logEntries(), QStringList{u"管理员发往zhang@example.com的邮件成功！"_s});
    // A successful send empties the attachment list and its box, but keeps the recipient for
    // another mail.
    EXPECT_TRUE(window.attachments().empty());
    EXPECT_EQ(drive::boxText(&window, u"附件编辑框"_s), QString());
    EXPECT_EQ(drive::boxText(&window, u"收件人编辑框"_s), u"zhang@example.com"_s);

    const QList<QJsonObject> received = smtp.received();
    ASSERT_EQ(received.size(), 1);
    const QJsonObject& mail = received.first();
    EXPECT_EQ(mail[u"subject"_s].toString(), u"十二月工资单"_s);
    EXPECT_EQ(testsupport::headerValue(mail, u"From"_s), u"hr@example.com"_s);
    EXPECT_EQ(testsupport::headerValue(mail, u"Reply-To"_s), u"hr@example.com"_s);
    EXPECT_EQ(testsupport::headerValue(mail, u"Cc"_s), u"li@example.com"_s);
    // The blind copy travels only in the SMTP envelope (rcpt_tos), never as a header the other
    // recipients could read.
    EXPECT_FALSE(testsupport::hasHeader(mail, u"Bcc"_s));
    EXPECT_TRUE(mail[u"rcpt_tos"_s].toArray().contains(u"boss@example.com"_s));
    const QJsonArray attachments = mail[u"attachments"_s].toArray();
    ASSERT_EQ(attachments.size(), 2);
    // Named by their number, with the file's extension (none when the file has none).
    EXPECT_EQ(attachments[0][u"filename"_s].toString(), u"附件%1.pdf"_s.arg(first));
    // The server reports attachment data as base64. Decoded, it must equal the PDF bytes exactly.
    EXPECT_EQ(QByteArray::fromBase64(attachments[0][u"data"_s].toString().toLatin1()), pdf);
    EXPECT_EQ(attachments[1][u"filename"_s].toString(), u"附件%1"_s.arg(first + 1));

    // Sent again: the attachments went with the first mail.
    drive::click(&window, u"发送按钮"_s);
    ASSERT_EQ(smtp.received().size(), 2);
    // The second mail still goes out, but without attachments.
    EXPECT_TRUE(smtp.received().at(1)[u"attachments"_s].toArray().isEmpty());
}

// Fields are checked in a fixed order: recipient, then body, then subject. Each case leaves only
// the later field empty, so the expected box names the first missing one.
TEST_F(SendMailTest, MissingFieldsAreRefusedInOrderBeforeAnyConnection)
{
    LoopbackSmtp smtp;
    SKIP_WITHOUT_SMTP(smtp);
    setServer(smtp.port());
    struct Case {
        QString to, subject, body, message;
    };
    const Case cases[] = {
        {{}, {}, {}, u"收信人地址不能为空。"_s},
        {u"a@example.com"_s, {}, {}, u"邮件正文不能为空。"_s},
        {u"a@example.com"_s, {}, u"正文"_s, u"主题不能为空。"_s},
    };
    for (const Case& c : cases) {
        officedesk::SendMailDialog window;
        window.show();
        fill(&window, c.to, c.subject, c.body);
        // Cleared after filling, so only the box shown by the send click is compared.
        m_messages.clear();
        drive::click(&window, u"发送按钮"_s);
        EXPECT_EQ(m_messages.shown(), (QList<Messages::Box>{{c.message, u"温馨提示"_s}})) << c.message.toStdString();
        // The title keeps its default, so a refused send is not reported as sent.
        EXPECT_EQ(window.windowTitle(), u"发送邮件"_s);
    }
    EXPECT_TRUE(smtp.received().isEmpty());
}

TEST_F(SendMailTest, AFailedConnectionSendsNothingAndOpensTheServerPanel)
{
    // This server accepts only the user "hr" with the password "right", so a wrong password is
    // refused at login.
    LoopbackSmtp smtp({u"hr"_s, u"right"_s, {}});
    SKIP_WITHOUT_SMTP(smtp);
    struct Case {
        const char* what;
        int port;
        QString password;
    };
    // One case cannot connect at all and the other connects but fails to log in. Both must end the
    // same way.
    const Case cases[] = {{"server down", LoopbackSmtp::closedPort(), u"right"_s},
                          {"login refused", smtp.port(), u"wrong"_s}};
    for (const Case& c : cases) {
        // Rewritten each case because the two cases use different ports.
        setServer(c.port, u"hr"_s);
        officedesk::SendMailDialog window;
        window.show();
        drive::typeInto(&window, u"密码编辑框"_s, c.password);
        attach(window, writeFile(u"a.txt"_s, "x"_ba));
        fill(&window, u"a@example.com"_s, u"主题"_s, u"正文"_s);
        drive::click(&window, u"发送按钮"_s);
        EXPECT_EQ(window.windowTitle(), u"发信服务器未连接成功,请配置发信服务器."_s) << c.what;
        EXPECT_TRUE(window.serverPanelShown()) << c.what;
        // The server panel is open, and the window has grown to at least 381 pixels to show it.
        EXPECT_GE(window.height(), 381) << c.what;
        // The attachment stays, so the user can send again after fixing the server settings.
        EXPECT_EQ(window.attachments().size(), 1u) << c.what;
    }
    EXPECT_TRUE(smtp.received().isEmpty());
    // Failed sends write nothing to the program log.
    EXPECT_TRUE(logEntries().isEmpty());
}

// A line break in the subject could start a new header line, such as a Bcc. The send is refused
// before anything reaches the server.
TEST_F(SendMailTest, ASubjectWithALineBreakIsRefusedAndNothingGoesOut)
{
    LoopbackSmtp smtp;
    SKIP_WITHOUT_SMTP(smtp);
    setServer(smtp.port());
    officedesk::SendMailDialog window;
    window.show();
    fill(&window, u"a@example.com"_s, {}, u"正文"_s);
    // Set directly so the CR LF reaches the box exactly as written.
    window.findChild<QLineEdit*>(u"主题编辑框"_s)->setText(u"工资\r\nBcc: x@evil.example"_s);
    drive::click(&window, u"发送按钮"_s);
    EXPECT_EQ(window.windowTitle(), u"主题不能含有换行。"_s);

    drive::typeInto(&window, u"主题编辑框"_s, u"工资"_s);
    // The second copy address has no '@'. The refusal names that entry, and nothing is sent.
    drive::typeInto(&window, u"抄送编辑框"_s, u"li@example.com;王五"_s);
    drive::click(&window, u"发送按钮"_s);
    EXPECT_EQ(window.windowTitle(), u"抄送地址不正确：王五"_s);
    EXPECT_TRUE(smtp.received().isEmpty());
}

TEST_F(SendMailTest, ThePasswordComesFromTheKeyringAndNeverReachesTheFileOrTheLog)
{
    LoopbackSmtp smtp({u"hr"_s, u"密码-s3cret"_s, {}});
    SKIP_WITHOUT_SMTP(smtp);
    // Port 25 is only a starting value. The right port is typed into the server panel below, so
    // saving through the panel is what makes sending work.
    setServer(25);
    {
        officedesk::SendMailDialog window;
        window.show();
        drive::click(&window, u"服务器配置按钮"_s);
        EXPECT_TRUE(window.serverPanelShown());
        EXPECT_GE(window.height(), 381);
        drive::typeInto(&window, u"SMTP端口编辑框"_s, QString::number(smtp.port()));
        drive::typeInto(&window, u"用户名编辑框"_s, u"hr"_s);
        drive::typeInto(&window, u"密码编辑框"_s, u"密码-s3cret"_s);
        drive::typeInto(&window, u"回复人编辑框"_s, u"office@example.com"_s);
        // Saving closes the panel. With a keyring that accepts the password, no message box
        // appears.
        drive::click(&window, u"保存按钮"_s);
        EXPECT_FALSE(window.serverPanelShown());
        EXPECT_LT(window.height(), 381);
        EXPECT_TRUE(m_messages.shown().isEmpty());
    }
    // A new reader of the file on disk, so the test sees what was written rather than values held
    // in memory.
    const data::WorkstationSettings saved(home().settingsPath());
    EXPECT_EQ(saved.value(u"电子邮件"_s, u"SMTP端口"_s), QString::number(smtp.port()));
    EXPECT_EQ(saved.value(u"电子邮件"_s, u"用户名"_s), u"hr"_s);
    EXPECT_EQ(saved.value(u"电子邮件"_s, u"发件人地址"_s), u"office@example.com"_s);

    // The next opening has it from the keyring: nothing is asked.
    officedesk::SendMailDialog window;
    window.show();
    EXPECT_EQ(drive::boxText(&window, u"密码编辑框"_s), u"密码-s3cret"_s);
    fill(&window, u"a@example.com"_s, u"主题"_s, u"正文"_s);
    drive::click(&window, u"发送按钮"_s);
    EXPECT_EQ(window.windowTitle(), u"邮件发送成功。已断开服务器。"_s);
    ASSERT_EQ(smtp.received().size(), 1);
    EXPECT_TRUE(smtp.received().first()[u"authenticated"_s].toBool());
    // No password dialog was needed, because the keyring supplied the password.
    EXPECT_TRUE(m_dialogs.requests().isEmpty());

    // Nowhere in the program directory: settings file, database with its log, diagnostic log.
    db().close();
    for (QDirIterator files(home().root(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Searches the raw bytes of each file for the UTF-8 encoding of the ASCII part of the
        // password.
        EXPECT_FALSE(file.readAll().contains(u"s3cret"_s.toUtf8())) << file.fileName().toStdString();
    }
}

// A desktop without a keyring. Saving warns that the password was not kept, and each send asks for
// it.
TEST_F(SendMailTest, WithoutAKeyringThePasswordIsAskedForWhenSending)
{
    LoopbackSmtp smtp({u"hr"_s, u"s3cret"_s, {}});
    SKIP_WITHOUT_SMTP(smtp);
    // Replaces the in-memory keyring installed by SetUp for this test only.
    desktop::setSecretStore(std::make_shared<NoKeyring>());
    setServer(smtp.port(), u"hr"_s);
    {
        officedesk::SendMailDialog window;
        window.show();
        drive::click(&window, u"服务器配置按钮"_s);
        drive::typeInto(&window, u"密码编辑框"_s, u"s3cret"_s);
        drive::click(&window, u"保存按钮"_s);
        EXPECT_EQ(m_messages.shown(), (QList<Messages::Box>{{officedesk::passwordNotKeptText(), u"温馨提示"_s,
                                                             Messages::Icon::Information}}));
    }
    QFile settings(home().settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray file = settings.readAll();
    // The user name is saved, but neither the password nor a 密码 key for it.
    EXPECT_TRUE(file.contains("用户名=hr"));
    EXPECT_FALSE(file.contains("s3cret"));
    EXPECT_FALSE(file.contains("密码"));

    officedesk::SendMailDialog window;
    window.show();
    // Nothing was kept, so the next window opens with an empty password box.
    EXPECT_EQ(drive::boxText(&window, u"密码编辑框"_s), QString());
    fill(&window, u"a@example.com"_s, u"主题"_s, u"正文"_s);
    // Cancelled: nothing happens.
    m_dialogs.setNextCancel();
    drive::click(&window, u"发送按钮"_s);
    EXPECT_EQ(window.windowTitle(), u"发送邮件"_s);
    EXPECT_TRUE(smtp.received().isEmpty());

    m_dialogs.setNextPassword(u"s3cret"_s);
    drive::click(&window, u"发送按钮"_s);
    // Two password requests in total, the cancelled one and this one. The last request must be of
    // the Password kind.
    ASSERT_EQ(m_dialogs.requests().size(), 2);
    EXPECT_EQ(m_dialogs.requests().last().kind, ui::Dialogs::Kind::Password);
    EXPECT_EQ(window.windowTitle(), u"邮件发送成功。已断开服务器。"_s);
    ASSERT_EQ(smtp.received().size(), 1);
    EXPECT_TRUE(smtp.received().first()[u"authenticated"_s].toBool());
}

// Needs no server. Attachment numbers keep counting across separate dialog windows, and a failed
// attach uses up no number.
TEST_F(SendMailTest, AttachmentNumbersRunOnAcrossOpeningsAndAFileThatCannotBeReadTakesNone)
{
    const QString file = writeFile(u"a.xlsx"_s, "x"_ba);
    const int first = officedesk::attachmentsNumbered() + 1;
    {
        officedesk::SendMailDialog window;
        window.show();
        attach(window, file);
        // This file was never written, so adding it fails with an error box.
        attach(window, m_files.filePath(u"gone.txt"_s));
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"添加附件失败。"_s, u"失败"_s, Messages::Icon::Error}));
        EXPECT_EQ(drive::boxText(&window, u"附件编辑框"_s), u"附件%1;"_s.arg(first));
    }
    officedesk::SendMailDialog window;
    window.show();
    attach(window, file);
    EXPECT_EQ(drive::boxText(&window, u"附件编辑框"_s), u"附件%1;"_s.arg(first + 1));
    ASSERT_EQ(window.attachments().size(), 1u);
    // The next window's attachment takes the following number and keeps the file's .xlsx
    // extension.
    EXPECT_EQ(window.attachments().front().name, u"附件%1.xlsx"_s.arg(first + 1));
}

}  // namespace
