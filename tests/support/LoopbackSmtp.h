#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Skips the test when the server could not be started here (no Python, no aiosmtpd).
#define SKIP_WITHOUT_SMTP(server) \
    if (!(server).isRunning()) \
    GTEST_SKIP() << (server).whyNotRunning().toStdString()

namespace testsupport {

// A real SMTP server (Python's aiosmtpd) on a free loopback port, for as long as the object lives.
// Each message it takes is read back with Python's email package and kept as a JSON summary:
//   mail_from, rcpt_tos, authenticated,
//   headers   [[name, decoded value], …] as they stand in the message,
//   subject   decoded, body  the text part, attachments [{filename, type, data (base64)}],
//   defects   what the parser found wrong.
class LoopbackSmtp {
public:
    struct Options {
        QString user;              // non-empty: the server offers AUTH and takes only this login
        QString password;
        QString refusedRecipient;  // a recipient the server answers 550
    };

    LoopbackSmtp();
    explicit LoopbackSmtp(const Options& options);
    ~LoopbackSmtp();
    LoopbackSmtp(const LoopbackSmtp&) = delete;
    LoopbackSmtp& operator=(const LoopbackSmtp&) = delete;

    // False when Python or aiosmtpd is missing (the test skips) or the server did not come up.
    bool isRunning() const { return m_port != 0; }
    QString whyNotRunning() const { return m_why; }
    int port() const { return m_port; }

    // The messages taken so far, in the order they came.
    QList<QJsonObject> received() const;

    // A loopback port nothing listens on.
    static int closedPort();

private:
    void start(const Options& options);

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_why;
};

// The decoded value of the first header of this name (case-insensitive); empty when absent.
QString headerValue(const QJsonObject& message, const QString& name);
bool hasHeader(const QJsonObject& message, const QString& name);

}  // namespace testsupport
