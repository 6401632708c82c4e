/*
 * Converts between half-width and full-width by a fixed offset, and counts the code-page bytes of
 * a text per UTF-16 unit or surrogate pair so blank-padded columns line up. For example, '!'
 * (0x21) plus 0xFEE0 gives U+FF01, and 'A' (0x41) gives U+FF21.
 */
#include "platform/text/Width.h"

namespace text {

namespace {

constexpr char16_t kWideOffset = 0xFEE0;
constexpr char16_t kIdeographicSpace = 0x3000;

}  // namespace

QString toFullWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == u' ')
            c = QChar(kIdeographicSpace);
        else if (u >= 0x21 && u <= 0x7E)
            c = QChar(char16_t(u + kWideOffset));
    }
    return out;
}

QString toHalfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == kIdeographicSpace)
            c = QChar(u' ');
        else if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - kWideOffset));
    }
    return out;
}

int codePageBytes(const QString& text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            bytes += 1;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            // A lone surrogate counts two bytes, like any other non-ASCII unit.
            bytes += 2;
        }
    }
    return bytes;
}

QString padToCodePageBytes(const QString& text, int bytes)
{
    // "张三ab" takes 2+2+1+1 = 6 bytes, so padding it to 8 appends two blanks.
    const int missing = bytes - codePageBytes(text);
    return missing > 0 ? text + QString(missing, u' ') : text;
}

}  // namespace text
