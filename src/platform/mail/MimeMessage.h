#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace mail {

struct Attachment {
    QString name;       // the file name the recipient sees
    QByteArray bytes;
};

// One plain-text e-mail. Address lists are written as users type them: addresses separated by ','
// or ';'. The blind copies go into the envelope only, never into the message's headers.
struct Message {
    QString from;
    QString replyTo;    // empty: none
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    QDateTime date;
    std::vector<Attachment> attachments;
};

// The part of a message that makes it unfit to send.
enum class Field { None, From, ReplyTo, To, Cc, Bcc, Subject, AttachmentName };

struct Refusal {
    Field field = Field::None;
    QString value;          // the address refused; empty for a missing one
    bool lineBreak = false; // a header text holding a line break (which would start a header of its own)
    explicit operator bool() const { return field != Field::None; }
};

// The addresses of a list: split at ',' and ';', blanks trimmed, empty entries dropped.
QStringList splitAddresses(const QString& list);
// A bare address (local@domain) of the plain ASCII form every server takes.
bool isAddress(const QString& address);

// Why the message cannot be sent: a sender that is missing or not an address, no recipient at all,
// an address of a list that is not one, or a line break in a header text. None when it is fine.
Refusal check(const Message& message);

// Every recipient of the envelope (to, copies, blind copies), each once, in that order.
QStringList envelopeRecipients(const Message& message);

// The message as it travels, lines ending in CRLF: headers (non-ASCII texts as RFC 2047 encoded
// words), a UTF-8 text body and the attachments, both base64. Call on a message check() accepts.
QByteArray compose(const Message& message);

// A header text as folded RFC 2047 encoded words when it is not short plain ASCII; as it is otherwise.
QByteArray encodeHeaderText(const QString& text);

}  // namespace mail
