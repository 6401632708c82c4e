/*
 * Runs a local SMTP server for tests: a Python script using aiosmtpd, started with
 * /usr/bin/python3 as a child process. The script writes each message it accepts as a JSON summary
 * into a mail folder under m_dir. start() waits for the script to report its port, or records in
 * m_why why there is none. received() reads the summaries back in arrival order, and headerValue()
 * and hasHeader() search one of them. The server runs until the destructor closes its standard
 * input.
 */
#include "LoopbackSmtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The arguments are the mail folder, the user, the password and a refused recipient. AUTH is
// checked only when a user is given, and RCPT for the refused address gets 550. Each message is
// numbered by the files already in the folder, written as .json.tmp and then renamed, so a reader
// listing *.json never sees half a file. The port comes from binding to port 0, and the script
// prints "ready <port>" and serves until stdin reaches end of file.
const char* const kServer = R"PY(
import base64, email, email.policy, json, os, socket, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, user, password, refused = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if refused and address == refused:
            return '550 no such user here'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        body = msg.get_body(('plain',))
        summary = {
            'mail_from': envelope.mail_from,
            'rcpt_tos': envelope.rcpt_tos,
            'authenticated': bool(session.authenticated),
            'headers': [[k, str(v)] for k, v in msg.items()],
            'subject': str(msg['subject']),
            'body': body.get_content() if body is not None else None,
            'attachments': [{'filename': p.get_filename(), 'type': p.get_content_type(),
                             'data': base64.b64encode(p.get_payload(decode=True)).decode()}
                            for p in msg.iter_attachments()],
            'defects': [str(d) for part in msg.walk() for d in part.defects],
        }
        n = len(os.listdir(folder))
        with open(os.path.join(folder, '%04d.json.tmp' % n), 'w', encoding='utf-8') as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(os.path.join(folder, '%04d.json.tmp' % n), os.path.join(folder, '%04d.json' % n))
        return '250 Message accepted'

def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user.encode() \
        and auth_data.password == password.encode()
    return AuthResult(success=ok, handled=False)

s = socket.socket()
s.bind(('127.0.0.1', 0))
port = s.getsockname()[1]
s.close()
kwargs = dict(authenticator=authenticate, auth_require_tls=False) if user else {}
controller = Controller(Handler(), hostname='127.0.0.1', port=port, **kwargs)
controller.start()
print('ready', port, flush=True)
sys.stdin.read()
controller.stop()
)PY";

}  // namespace

LoopbackSmtp::LoopbackSmtp() : LoopbackSmtp(Options{}) {}

LoopbackSmtp::LoopbackSmtp(const Options& options)
{
    start(options);
}

void LoopbackSmtp::start(const Options& options)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable()) {
        m_why = QStringLiteral("/usr/bin/python3 is not installed");
        return;
    }
    QDir(m_dir.path()).mkdir(QStringLiteral("mail"));
    m_process.start(python, {QStringLiteral("-c"), QString::fromUtf8(kServer), m_dir.filePath(QStringLiteral("mail")),
                             options.user, options.password, options.refusedRecipient});
    QByteArray line;
    // Reads standard output until a whole line has arrived, giving up after 20 seconds with no new
    // output.
    while (!line.contains('\n') && m_process.waitForReadyRead(20000))
        line += m_process.readAllStandardOutput();
    // On anything other than the ready line, the script's error output becomes m_why, after
    // waiting up to 5 seconds for it to exit.
    if (!line.startsWith("ready ")) {
        m_process.waitForFinished(5000);
        m_why = QStringLiteral("the SMTP server did not start: ") + QString::fromUtf8(m_process.readAllStandardError());
        return;
    }
    // "ready 40123\n" gives mid(6) = "40123\n", which trims to port 40123.
    m_port = line.mid(6).trimmed().toInt();
}

LoopbackSmtp::~LoopbackSmtp()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // End of input returns the script's sys.stdin.read(), so it stops the controller and exits. If
    // it has not finished after 10 seconds it is killed instead.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QList<QJsonObject> LoopbackSmtp::received() const
{
    QList<QJsonObject> messages;
    const QDir folder(m_dir.filePath(QStringLiteral("mail")));
    // The zero-padded numbers make name order the order of arrival. Files that cannot be opened
    // are skipped.
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            messages << QJsonDocument::fromJson(file.readAll()).object();
    }
    return messages;
}

int LoopbackSmtp::closedPort()
{
    // Bound and let go at once: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Port 0 in the address lets the system pick one. If creating, binding or reading back the
    // socket fails, the result is 0.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Returns the first header whose name matches without regard to case. A missing header and an
// empty one both give an empty string, which hasHeader() tells apart.
QString headerValue(const QJsonObject& message, const QString& name)
{
    for (const QJsonValue& header : message.value(QStringLiteral("headers")).toArray())
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return header.toArray().at(1).toString();
    return {};
}

bool hasHeader(const QJsonObject& message, const QString& name)
{
    for (const QJsonValue& header : message.value(QStringLiteral("headers")).toArray())
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace testsupport
