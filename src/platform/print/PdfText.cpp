/*
 * Rewrites the ToUnicode maps of a PDF whose map streams are uncompressed, so that codes mapped to
 * CJK radical look-alikes map to the ideographs drawn with the same glyph. repairPdfTextMaps finds
 * the map streams, repairCMap walks their bfrange and bfchar sections, repairRanges and
 * repairChars send each destination through ideograph(), and the edited streams are spliced back
 * with their /Length values and the cross-reference table shifted to match. Any layout the parser
 * does not recognise makes it return the input bytes unchanged.
 */
#include "platform/print/PdfText.h"

#include "platform/print/Sheet.h"

#include <QFont>
#include <QHash>
#include <QRawFont>

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace print {

namespace {

// Radicals drawn with the same glyph as an ideograph, learnt from the fonts the sheets map the
// Chinese font names to; Kangxi radicals also say so in their Unicode decomposition.
const QHash<char32_t, char32_t>& radicalTable()
{
    // Built once, on first use: for each font, every ideograph from U+4E00 to U+9FFF is indexed by
    // glyph, keeping the lowest code point per glyph, and each code in U+2E80–U+2FDF whose glyph
    // is in that index maps to that ideograph.
    static const QHash<char32_t, char32_t> table = [] {
        QHash<char32_t, char32_t> radicals;
        QString ideographs;
        for (char32_t c = 0x4E00; c <= 0x9FFF; ++c)
            ideographs += QChar(c);
        QString lookAlikes;
        for (char32_t c = 0x2E80; c <= 0x2FDF; ++c)
            lookAlikes += QChar(c);
        for (const QString& family : {resolveFontFamily(QStringLiteral("黑体")), resolveFontFamily(QStringLiteral("宋体"))}) {
            const QRawFont font = QRawFont::fromFont(QFont(family));
            // A font that is missing, or was replaced by another family, is skipped; with neither
            // font present the table is empty and only Unicode decompositions repair codes.
            if (!font.isValid() || font.familyName() != family)
                continue;
            QHash<quint32, char32_t> byGlyph;
            const QList<quint32> glyphs = font.glyphIndexesForString(ideographs);
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                if (glyphs[i] != 0 && !byGlyph.contains(glyphs[i]))
                    byGlyph.insert(glyphs[i], char32_t(0x4E00 + i));
            const QList<quint32> radicalGlyphs = font.glyphIndexesForString(lookAlikes);
            for (qsizetype i = 0; i < radicalGlyphs.size(); ++i) {
                const auto it = byGlyph.constFind(radicalGlyphs[i]);
                if (radicalGlyphs[i] != 0 && it != byGlyph.constEnd())
                    radicals.insert(char32_t(0x2E80 + i), it.value());
            }
        }
        return radicals;
    }();
    return table;
}

// The ideograph a radical look-alike stands for, or the code itself.
char32_t ideograph(char32_t code)
{
    if (code < 0x2E80 || code > 0x2FDF)
        return code;
    const QString decomposed = QChar::decomposition(code);
    // A single-character decomposition names the ideograph outright, so the font table is only
    // asked about radicals without one.
    if (decomposed.size() == 1)
        return decomposed.front().unicode();
    return radicalTable().value(code, code);
}

QByteArray hex4(char32_t code)
{
    // Upper-case hex padded to four digits: 0x41 gives "0041".
    return QByteArray::number(uint(code), 16).toUpper().rightJustified(4, '0');
}

// A destination string of the map: UTF-16 code units in hex.
QByteArray repairDestination(const QByteArray& hex)
{
    // Destinations are four-digit UTF-16 units; any other length is left alone. Surrogate units
    // lie outside the radical range, so characters beyond the BMP pass through.
    if (hex.size() % 4 != 0)
        return hex;
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        bool ok = false;
        const char32_t unit = hex.mid(i, 4).toUInt(&ok, 16);
        out += ok ? hex4(ideograph(unit)) : hex.mid(i, 4);
    }
    return out;
}

QByteArray repairRanges(const QByteArray& section)
{
    // "<first> <last> [<code> …]" or "<first> <last> <code of first>".
    static const QRegularExpression entry(
        QStringLiteral(R"re(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(?:\[([^\]]*)\]|<([0-9A-Fa-f]+)>))re"));
    static const QRegularExpression hexToken(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString text = QString::fromLatin1(section);
    QByteArray out;
    qsizetype pos = 0;
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(pos, m.capturedStart(0) - pos).toLatin1();
        pos = m.capturedEnd(0);
        const QByteArray sources = '<' + m.captured(1).toLatin1() + "> <" + m.captured(2).toLatin1() + "> ";
        QByteArray list;
        // Array form, also taken for empty brackets, where neither code group captured: each
        // listed destination is repaired and the entry rewritten with single spaces.
        if (m.capturedLength(3) > 0 || m.capturedLength(4) == 0) {
            for (auto t = hexToken.globalMatch(m.captured(3)); t.hasNext();)
                list += '<' + repairDestination(t.next().captured(1).toLatin1()) + "> ";
            out += sources + '[' + list.trimmed() + ']';
            continue;
        }
        // A run of codes: written out one by one when any of them changes.
        const uint first = m.captured(1).toUInt(nullptr, 16);
        const uint last = m.captured(2).toUInt(nullptr, 16);
        const uint base = m.captured(4).toUInt(nullptr, 16);
        bool touched = false;
        // Only a four-digit base over at most 256 codes is expanded: <0010> <0012> <2F00> checks
        // 2F00, 2F01 and 2F02, and if any maps elsewhere the entry becomes a three-item array.
        // Other runs are kept as written.
        if (m.capturedLength(4) == 4 && last >= first && last - first < 0x100) {
            for (uint g = first; g <= last; ++g) {
                const char32_t code = base + (g - first);
                touched = touched || ideograph(code) != code;
                list += '<' + hex4(ideograph(code)) + "> ";
            }
        }
        out += touched ? sources + '[' + list.trimmed() + ']' : m.captured(0).toLatin1();
    }
    out += text.mid(pos).toLatin1();
    return out;
}

QByteArray repairChars(const QByteArray& section)
{
    static const QRegularExpression pair(QStringLiteral(R"re(<([0-9A-Fa-f]+)>(\s*)<([0-9A-Fa-f]+)>)re"));
    const QString text = QString::fromLatin1(section);
    QByteArray out;
    qsizetype pos = 0;
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(pos, m.capturedStart(0) - pos).toLatin1();
        // The source code and the whitespace between the pair are copied as found; only the
        // destination changes.
        out += '<' + m.captured(1).toLatin1() + '>' + m.captured(2).toLatin1() + '<'
               + repairDestination(m.captured(3).toLatin1()) + '>';
        pos = m.capturedEnd(0);
    }
    out += text.mid(pos).toLatin1();
    return out;
}

// Repairs every bf section of a CMap.
QByteArray repairCMap(const QByteArray& cmap)
{
    QByteArray out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype range = cmap.indexOf("beginbfrange", pos);
        const qsizetype chars = cmap.indexOf("beginbfchar", pos);
        if (range < 0 && chars < 0)
            break;
        // Sections are handled in file order, whichever kind starts first.
        const bool isRange = chars < 0 || (range >= 0 && range < chars);
        const QByteArray begin = isRange ? "beginbfrange" : "beginbfchar";
        const QByteArray end = isRange ? "endbfrange" : "endbfchar";
        const qsizetype start = (isRange ? range : chars) + begin.size();
        const qsizetype stop = cmap.indexOf(end, start);
        // A section with no end keyword leaves the whole map as it was, never half repaired.
        if (stop < 0)
            return cmap;
        out += cmap.mid(pos, start - pos);
        const QByteArray section = cmap.mid(start, stop - start);
        out += isRange ? repairRanges(section) : repairChars(section);
        // pos stops at the end keyword, so the keyword is copied with the next stretch of
        // untouched text.
        pos = stop;
    }
    out += cmap.mid(pos);
    return out;
}

struct Change {
    qsizetype from;   // in the original file
    qsizetype length;
    QByteArray replacement;
};

}  // namespace

QByteArray repairPdfTextMaps(const QByteArray& pdf)
{
    static const QRegularExpression toUnicode(QStringLiteral(R"re(/ToUnicode\s+(\d+)\s+0\s+R)re"));
    static const QRegularExpression lengthKey(QStringLiteral(R"re(/Length\s+(\d+)(\s+\d+\s+R)?)re"));
    // Latin-1 gives one character per byte, so positions found in text are byte offsets in pdf.
    const QString text = QString::fromLatin1(pdf);

    QSet<int> objects;
    for (auto it = toUnicode.globalMatch(text); it.hasNext();)
        objects.insert(it.next().captured(1).toInt());

    QList<Change> changes;
    for (int object : std::as_const(objects)) {
        // The leading newline keeps object 12 from matching inside "112 0 obj".
        const QByteArray head = '\n' + QByteArray::number(object) + " 0 obj";
        const qsizetype at = pdf.indexOf(head);
        if (at < 0)
            continue;
        const qsizetype streamKey = pdf.indexOf("stream", at + head.size());
        if (streamKey < 0)
            continue;
        const QString dictionary = text.mid(at + head.size(), streamKey - at - head.size());
        const QRegularExpressionMatch length = lengthKey.match(dictionary);
        // Only a direct /Length on an unfiltered stream can be read and resized here; compressed
        // or indirectly sized maps are skipped.
        if (!length.hasMatch() || !length.captured(2).isEmpty() || dictionary.contains(QLatin1String("/Filter")))
            continue;
        // Stream data starts after the keyword and its CRLF or LF; anything else is not treated as
        // a stream.
        qsizetype data = streamKey + 6;
        if (pdf.mid(data, 2) == "\r\n")
            data += 2;
        else if (pdf.mid(data, 1) == "\n")
            data += 1;
        else
            continue;
        const qsizetype size = length.captured(1).toLongLong();
        if (data + size > pdf.size())
            continue;
        const QByteArray cmap = pdf.mid(data, size);
        const QByteArray repaired = repairCMap(cmap);
        if (repaired == cmap)
            continue;
        const qsizetype lengthAt = at + head.size() + length.capturedStart(1);
        // Two edits per map, the /Length digits and the stream body; they never overlap and both
        // lie inside the object.
        changes.append({lengthAt, length.capturedLength(1), QByteArray::number(repaired.size())});
        changes.append({data, size, repaired});
    }
    if (changes.isEmpty())
        return pdf;
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });

    // The cross-reference table must follow the objects that moved.
    static const QRegularExpression tail(QStringLiteral(R"re(startxref\s+(\d+)\s*%%EOF\s*$)re"));
    const QRegularExpressionMatch end = tail.match(text);
    if (!end.hasMatch())
        return pdf;
    const qsizetype xref = end.captured(1).toLongLong();
    static const QRegularExpression section(QStringLiteral(R"re(^xref\s*\n0 (\d+)\s*\n)re"));
    const QRegularExpressionMatch table = section.match(text.mid(xref, 64));
    // Only a classic table with one subsection starting at object 0 is handled, and every edit
    // must come before it, because the bytes from the table on are copied without shifting.
    if (!table.hasMatch() || changes.last().from >= xref)
        return pdf;
    const int entries = table.captured(1).toInt();
    const qsizetype first = xref + table.capturedEnd(0);
    // Each entry is 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space, n or f,
    // and a two-byte end of line.
    if (first + qsizetype(entries) * 20 > pdf.size())
        return pdf;
    const auto moved = [&](qsizetype offset) {
        // Adds the size change of every edit starting before offset: a map grown from 120 to 135
        // bytes, with "120" becoming "135", moves every later object by 15.
        qsizetype shift = 0;
        for (const Change& c : std::as_const(changes))
            if (c.from < offset)
                shift += c.replacement.size() - c.length;
        return offset + shift;
    };

    QByteArray out;
    out.reserve(pdf.size() + 1024);
    qsizetype pos = 0;
    for (const Change& c : std::as_const(changes)) {
        out += pdf.mid(pos, c.from - pos);
        out += c.replacement;
        pos = c.from + c.length;
    }
    out += pdf.mid(pos, first - pos);
    for (int i = 0; i < entries; ++i) {
        QByteArray entry = pdf.mid(first + qsizetype(i) * 20, 20);
        if (entry.size() != 20 || entry.at(10) != ' ')
            return pdf;
        // Only in-use entries hold byte offsets; free entries are copied untouched.
        if (entry.at(17) == 'n') {
            const qsizetype offset = entry.left(10).toLongLong();
            entry.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
        }
        out += entry;
    }
    const qsizetype afterTable = first + qsizetype(entries) * 20;
    const qsizetype startxref = end.capturedStart(0);
    out += pdf.mid(afterTable, startxref - afterTable);
    // The trailer between table and startxref is copied as is; only the table's own offset moves.
    out += "startxref\n" + QByteArray::number(moved(xref)) + "\n%%EOF\n";
    return out;
}

}  // namespace print
