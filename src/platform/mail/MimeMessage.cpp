/*
 * Validates and composes plain-text e-mails for SMTP. check() refuses a message with a bad sender
 * or reply address, a bad list entry, no recipient at all, or a line break in the subject or an
 * attachment name. compose() then writes the headers and a multipart/mixed body: a base64 UTF-8
 * text part, then one base64 part per attachment, every line ending in CRLF. Address lists go
 * through splitAddresses() both when checked and when written, so headers and envelope see the
 * same entries.
 */
#include "platform/mail/MimeMessage.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace mail {

namespace {

// Base64 lines of bodies and attachments are cut at this length.
constexpr qsizetype kLineLength = 76;
// Bytes of UTF-8 in one encoded word: 60 base64 characters, 72 with the word's frame.
constexpr qsizetype kWordBytes = 45;

// Besides CR and LF this catches the Unicode line and paragraph separators and NEL, so none of
// them reaches a header line.
bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0x2028))
        || text.contains(QChar(0x2029)) || text.contains(QChar(0x85));
}

bool isPlainShortAscii(const QString& text)
{
    // Longer texts go out as encoded words, which encodedWords() spreads over folded lines.
    if (text.size() > 70)
        return false;
    // Only printable ASCII from 0x20 to 0x7E counts as plain; a tab or any non-ASCII character
    // forces encoding.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    // Something that merely looks like an encoded word is encoded too, so it reads back as typed.
    return !text.contains(u"=?");
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    // Room for a CRLF after each full line plus one for the last, possibly short, line.
    out.reserve(encoded.size() + encoded.size() / kLineLength * 2 + 2);
    // Empty input gives an empty result, not a blank line.
    for (qsizetype at = 0; at < encoded.size(); at += kLineLength) {
        out += encoded.mid(at, kLineLength);
        out += "\r\n";
    }
    return out;
}

// Encoded words never split a character: each holds whole code points, at most kWordBytes of UTF-8.
QList<QByteArray> encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character so its UTF-8 stays whole; a high surrogate at
        // the very end is taken alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        // Example: with 44 bytes in the chunk, a 3-byte character would make 47, so the word is
        // closed first and the character starts the next one.
        if (chunk.size() + character.size() > kWordBytes)
            flush();
        chunk += character;
        i += length;
    }
    flush();
    return words;
}

QByteArray addressHeader(const char* name, const QStringList& addresses)
{
    // Each address after the first goes on a continuation line opened by a space; toLatin1 loses
    // nothing because isAddress only accepts ASCII.
    return QByteArray(name) + ": " + addresses.join(u",\r\n ").toLatin1() + "\r\n";
}

// An RFC 5322 date: "Mon, 14 Dec 2026 16:05:09 +0800".
QByteArray dateText(const QDateTime& date)
{
    // An invalid date falls back to the epoch in UTC, so the header always holds a well-formed
    // date.
    const QDateTime when = date.isValid() ? date : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    // Minutes east of UTC, split into sign and size: -330 gives size 330, then 5 hours and 30
    // minutes, so "-0530".
    const int offset = when.offsetFromUtc() / 60;
    const int size = offset < 0 ? -offset : offset;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(size / 60, 2, 10, QChar(u'0'))
                             .arg(size % 60, 2, 10, QChar(u'0'));
    // The C locale keeps English day and month names whatever the user's locale.
    return (QLocale::c().toString(when, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// Gives twice `bytes` hex digits, drawn from the global generator.
QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, '\0');
    for (char& c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

// A file name parameter: quoted when it is plain ASCII, RFC 2231 UTF-8 otherwise.
QByteArray nameParameter(const char* parameter, const QString& name)
{
    // Any character outside printable ASCII switches to the RFC 2231 form, where QUrl
    // percent-encodes the UTF-8 bytes.
    bool ascii = true;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            ascii = false;
    if (ascii) {
        QByteArray quoted = name.toLatin1();
        quoted.replace("\\", "\\\\").replace("\"", "\\\"");
        return QByteArray(parameter) + "=\"" + quoted + "\"";
    }
    return QByteArray(parameter) + "*=UTF-8''" + QUrl::toPercentEncoding(name);
}

// The first entry that is not an address is refused; an empty list passes here.
Refusal checkList(Field field, const QString& list)
{
    for (const QString& address : splitAddresses(list))
        if (!isAddress(address))
            return {field, address, hasLineBreak(address)};
    return {};
}

}  // namespace

QStringList splitAddresses(const QString& list)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList addresses;
    for (const QString& part : list.split(separators)) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

bool isAddress(const QString& address)
{
    // Dot-atoms on both sides: letters, digits and the few marks a bare address may hold.
    static const QRegularExpression form(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$)"));
    // 254 characters is the cap on the whole address; the pattern also makes every domain label
    // start and end with a letter or digit.
    return address.size() <= 254 && form.match(address).hasMatch();
}

Refusal check(const Message& message)
{
    // An empty sender fails isAddress, so a missing From is refused with an empty value.
    if (!isAddress(message.from))
        return {Field::From, message.from, hasLineBreak(message.from)};
    if (!message.replyTo.isEmpty() && !isAddress(message.replyTo))
        return {Field::ReplyTo, message.replyTo, hasLineBreak(message.replyTo)};
    for (const auto& [field, list] : {std::pair{Field::To, &message.to}, std::pair{Field::Cc, &message.cc},
                                      std::pair{Field::Bcc, &message.bcc}})
        if (Refusal refusal = checkList(field, *list))
            return refusal;
    // Bad entries are reported before this, so the user sees the faulty address first; a message
    // with only blind copies passes, and an empty value marks the missing recipient.
    if (splitAddresses(message.to).isEmpty() && splitAddresses(message.cc).isEmpty()
        && splitAddresses(message.bcc).isEmpty())
        return {Field::To, {}, false};
    if (hasLineBreak(message.subject))
        return {Field::Subject, message.subject, true};
    // Attachment names are written into the Content-Type and Content-Disposition headers, hence
    // the same line-break rule plus a ban on blank names.
    for (const Attachment& attachment : message.attachments)
        if (attachment.name.trimmed().isEmpty() || hasLineBreak(attachment.name))
            return {Field::AttachmentName, attachment.name, hasLineBreak(attachment.name)};
    return {};
}

QStringList envelopeRecipients(const Message& message)
{
    QStringList recipients;
    for (const QString* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& address : splitAddresses(*list))
            if (!recipients.contains(address, Qt::CaseInsensitive))
                recipients << address;
    return recipients;
}

QByteArray encodeHeaderText(const QString& text)
{
    if (isPlainShortAscii(text))
        return text.toLatin1();
    return encodedWords(text).join("\r\n ");
}

QByteArray compose(const Message& message)
{
    // The boundary holds '_', which standard base64 never produces, so it cannot occur inside any
    // encoded part.
    const QByteArray boundary = "=_part_" + randomHex(12);
    // The Message-ID takes its domain from the text after the sender's '@'.
    const QByteArray domain = message.from.section(u'@', 1).toLatin1();

    QByteArray out;
    out += "Date: " + dateText(message.date) + "\r\n";
    out += "From: " + message.from.toLatin1() + "\r\n";
    if (!message.replyTo.isEmpty())
        out += "Reply-To: " + message.replyTo.toLatin1() + "\r\n";
    // Bcc is never written into the headers; it reaches only the envelope.
    if (const QStringList to = splitAddresses(message.to); !to.isEmpty())
        out += addressHeader("To", to);
    if (const QStringList cc = splitAddresses(message.cc); !cc.isEmpty())
        out += addressHeader("Cc", cc);
    out += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    out += "Message-ID: <" + randomHex(16) + "@" + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    out += "\r\n";

    QString body = message.body;
    // CRLF is collapsed first so it is not doubled: "a\r\nb\rc" becomes "a\nb\nc" and then
    // "a\r\nb\r\nc".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(body.toUtf8());

    const QMimeDatabase types;
    for (const Attachment& attachment : message.attachments) {
        // The type comes from the file extension alone; QMimeDatabase falls back to
        // application/octet-stream for an unknown one.
        const QByteArray type = types.mimeTypeForFile(attachment.name, QMimeDatabase::MatchExtension).name().toLatin1();
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + type + "; " + nameParameter("name", attachment.name) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + nameParameter("filename", attachment.name) + "\r\n\r\n";
        out += base64Lines(attachment.bytes);
    }
    // The closing delimiter ends the multipart body after the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace mail
