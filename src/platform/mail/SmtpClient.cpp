/*
 * Sends composed messages over SMTP with libcurl. connect() proves the server by connecting and
 * logging in with a connect-only transfer, then remembers it; send() builds a fresh transfer to
 * that server for each message, with envelope sender, recipients and the composed bytes as upload.
 * Both take shared options from prepare() and run through run(), which drives curl's multi
 * interface and calls the tick callback between waits. No connection is kept between calls;
 * disconnect() only forgets the server.
 */
#include "platform/mail/SmtpClient.h"

#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace mail {

namespace {

void initialiseCurlOnce()
{
    // A function-local static makes curl's global setup run once, on the first client built; its
    // result is not checked.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using List = std::unique_ptr<curl_slist, ListDeleter>;

// The server's URL, its host checked by QUrl so that nothing typed in the box can add a user,
// a path or another scheme to it.
std::optional<QByteArray> serverUrl(const Server& server)
{
    // Rejected before QUrl sees it: no host, or a port outside 1 to 65535.
    if (server.host.isEmpty() || server.port <= 0 || server.port > 65535)
        return std::nullopt;
    QUrl url;
    // Port 465 speaks TLS from the start; any other port begins plain.
    url.setScheme(server.port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(server.host, QUrl::StrictMode);
    url.setPort(server.port);
    // StrictMode makes QUrl refuse a host holding anything but a host name, leaving the URL
    // invalid or its host empty.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded).toUtf8();
}

struct Transfer {
    // Null when curl cannot make a handle; every caller checks before use.
    Easy easy{curl_easy_init()};
    // Curl writes its detailed error text here; failure() reads it.
    char error[CURL_ERROR_SIZE] = {};
    QByteArray url, user, password;
};

// A transfer to the server with everything connect() and send() share: the address, TLS, login
// and the time limits. The transfer keeps the texts curl is given.
std::unique_ptr<Transfer> prepare(const Server& server)
{
    auto transfer = std::make_unique<Transfer>();
    const std::optional<QByteArray> url = serverUrl(server);
    // On failure the transfer comes back with no options set; connect() checks the URL itself
    // first, and send() only uses a server connect() accepted.
    if (!transfer->easy || !url)
        return transfer;
    CURL* easy = transfer->easy.get();
    transfer->url = *url;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.constData());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Keeps curl from using signals for its timeouts, which a multi-threaded program cannot allow.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (server.port != 465)
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!server.user.isEmpty()) {
        transfer->user = server.user.toUtf8();
        transfer->password = server.password.toUtf8();
        curl_easy_setopt(easy, CURLOPT_USERNAME, transfer->user.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, transfer->password.constData());
    }
    // Example: 30000 ms gives a 30000 ms connect limit and 30 s response and stall limits; under
    // 1000 ms the second-based limits stay at 1.
    const long ms = long(server.timeout.count());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, ms / 1000));
    // A stalled upload ends after the same time without a byte going through.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, ms / 1000));
    return transfer;
}

// Runs the transfer through a multi handle, ticking between waits.
CURLcode run(CURL* easy, const SmtpClient::Tick& tick)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running) {
        // A failed perform ends the loop; curl's own result, if any, still comes from the messages
        // read below.
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (!running)
            break;
        // Waits at most 50 ms for activity, so the tick runs at least about that often.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        if (tick)
            tick();
    }
    int left = 0;
    // The transfer's own result replaces CURLE_OK once curl reports it done.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            result = message->data.result;
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return result;
}

Failure failure(const Transfer& transfer, CURLcode code)
{
    // Curl's detailed message is preferred, the generic text for the code is the fallback; the
    // server's last reply code is appended unless already in the text.
    QString text = QString::fromUtf8(transfer.error).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(code));
    long reply = 0;
    if (transfer.easy && curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK
        && reply > 0 && !text.contains(QString::number(reply)))
        text += QStringLiteral(" (%1)").arg(reply);
    return {text};
}

struct Upload {
    QByteArray bytes;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    // Copies as much as fits in curl's buffer; once everything is given it returns 0, which ends
    // the upload.
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), upload->bytes.size() - upload->at);
    std::memcpy(buffer, upload->bytes.constData() + upload->at, size_t(n));
    upload->at += n;
    return size_t(n);
}

QByteArray angle(const QString& address)
{
    // Envelope addresses are bracketed; check() has limited them to ASCII.
    return "<" + address.toLatin1() + ">";
}

}  // namespace

SmtpClient::SmtpClient(Tick tick) : m_tick(std::move(tick))
{
    initialiseCurlOnce();
}

SmtpClient::~SmtpClient() = default;

Failure SmtpClient::connect(const Server& server)
{
    // The old server is forgotten first, so a failed connect leaves the client not connected.
    m_server.reset();
    if (!serverUrl(server))
        return {QStringLiteral("Bad server address or port")};
    std::unique_ptr<Transfer> transfer = prepare(server);
    if (!transfer->easy)
        return {QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT))};
    // Up to the end of the login, then the connection is closed with the handle.
    curl_easy_setopt(transfer->easy.get(), CURLOPT_CONNECT_ONLY, 1L);
    // Only the login has an overall time limit; a send is bounded by the stall limit from
    // prepare() instead.
    curl_easy_setopt(transfer->easy.get(), CURLOPT_TIMEOUT_MS, long(server.timeout.count()));
    const CURLcode code = run(transfer->easy.get(), m_tick);
    if (code != CURLE_OK)
        return failure(*transfer, code);
    m_server = server;
    return {};
}

Failure SmtpClient::send(const Message& message)
{
    if (!m_server)
        return {QStringLiteral("Not connected")};
    // Any refusal stops the send; the detail is not passed on.
    if (check(message))
        return {QStringLiteral("Message refused")};
    std::unique_ptr<Transfer> transfer = prepare(*m_server);
    if (!transfer->easy)
        return {QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT))};
    CURL* easy = transfer->easy.get();

    const QByteArray from = angle(message.from);
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* recipients = nullptr;
    for (const QString& address : envelopeRecipients(message))
        recipients = curl_slist_append(recipients, angle(address).constData());
    // The recipient list is freed when send() returns, after run() no longer needs it.
    const List recipientList(recipients);
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);

    // The upload lives on this stack frame for the whole run(), which reads it through
    // readUpload().
    Upload upload{compose(message)};
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    // The exact size tells curl how many bytes the message body has.
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.bytes.size()));

    const CURLcode code = run(easy, m_tick);
    if (code != CURLE_OK)
        return failure(*transfer, code);
    return {};
}

void SmtpClient::disconnect()
{
    // No connection stays open, so forgetting the server is all there is to do; send() then
    // reports not connected.
    m_server.reset();
}

}  // namespace mail
