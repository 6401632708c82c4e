#pragma once

#include "platform/mail/MimeMessage.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace mail {

struct Server {
    QString host;
    int port = 25;          // 465 is SMTP over TLS from the first byte; any other port upgrades
                            // with STARTTLS when the server offers it
    QString user;           // empty: no login
    QString password;
    std::chrono::milliseconds timeout{100000};   // for reaching the server, and for each of its answers
};

// What went wrong in a transfer, as the library and the server said it.
struct Failure {
    QString text;
    explicit operator bool() const { return !text.isEmpty(); }
};

// An SMTP client over libcurl. The transfers run on the calling thread through curl's multi
// interface; between its waits (a twentieth of a second at most) `tick` is called, so a window
// can keep painting.
class SmtpClient {
public:
    using Tick = std::function<void()>;

    explicit SmtpClient(Tick tick = {});
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Reaches the server, greets it, secures the line and logs in, then leaves. The server is kept
    // for send() only when this succeeded.
    Failure connect(const Server& server);
    bool isConnected() const { return m_server.has_value(); }

    // Sends the message to the server connect() reached: the envelope names every recipient,
    // blind copies included. A message check() refuses is not sent. Needs a connection.
    Failure send(const Message& message);

    // Forgets the server (and its password).
    void disconnect();

private:
    Tick m_tick;
    std::optional<Server> m_server;
};

}  // namespace mail
