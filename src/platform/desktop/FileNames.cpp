/*
 * Makes user text usable inside a file name and trims it to a byte budget measured in the encoding
 * QFile uses for file names. cutToFileNameBytes grows a prefix one character at a time and
 * re-encodes it at each step, so its cost grows with the square of the text's length.
 */
#include "platform/desktop/FileNames.h"

#include <QFile>

namespace desktop {

QString fileNamePart(const QString& text)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString part = text;
    for (QChar& c : part)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c))
            c = u'_';
    return part;
}

int fileNameBytes(const QString& text)
{
    return int(QFile::encodeName(text).size());
}

QString cutToFileNameBytes(const QString& text, int bytes)
{
    // Text that already fits, empty text included, comes back unchanged.
    if (fileNameBytes(text) <= bytes)
        return text;
    QString cut;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair of surrogates is one character.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = cut + text.mid(i, length);
        if (fileNameBytes(next) > bytes)
            break;
        cut = next;
        i += length - 1;
    }
    return cut;
}

}  // namespace desktop
