/*
 * Builds a .docx from the paragraphs that startParagraph() and addText() collect in m_paragraphs.
 * documentXml() turns them into the WordprocessingML body with pugixml; package() sets that beside
 * four fixed parts and zips all five in memory with libzip; save() hands the bytes to QSaveFile.
 * Nothing is written until package() or save() runs, and each call rebuilds the XML from the
 * current paragraphs, so text can still be added between saves. Every run and every paragraph mark
 * carries its own font and size, so the fixed styles part only sets the language defaults and the
 * spacing.
 */
#include "platform/office/DocxWriter.h"

#include <QtCore/QSaveFile>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace office {
namespace {

// The content types part gives .rels and .xml entries generic types by extension and overrides the
// two word parts with their own types; a part added to package() under another name needs an
// Override here.
constexpr char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)";

// Package-level relationships, which lead a reader to word/document.xml as the main part.
constexpr char kPackageRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// The main part's relationships: rId1 ties document.xml to styles.xml, which is how the defaults
// in kStyles take effect.
constexpr char kDocumentRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Chinese text by default, and paragraphs without the space after them that word processors add
// on their own; every run carries its own font and size.
constexpr char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val="en-US" w:eastAsia="zh-CN"/></w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(</w:styles>)";

// A4, in twentieths of a point.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;

// Points to twentieths of a point, rounded to the nearest: the default 72-point top margin becomes
// "1440" and the 90-point side margins become "1800".
std::string twips(double points)
{
    return std::to_string(std::lround(points * 20));
}

// Maps the alignment to a w:jc value; Left, and any value outside the three named ones, gives
// "left".
const char* alignmentValue(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Left:
        break;
    }
    return "left";
}

// Appends a w:rPr under parent; documentXml() uses it for each run and, inside w:pPr, for the
// paragraph mark. An empty font name writes no w:rFonts, so the run falls back to the document
// defaults.
void addRunProperties(pugi::xml_node parent, const CharFormat& format)
{
    pugi::xml_node properties = parent.append_child("w:rPr");
    if (!format.font.isEmpty()) {
        const std::string font = format.font.toStdString();
        pugi::xml_node fonts = properties.append_child("w:rFonts");
        for (const char* script : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
            fonts.append_attribute(script) = font.c_str();
        fonts.append_attribute("w:hint") = "eastAsia";
    }
    if (format.bold) {
        properties.append_child("w:b");
        properties.append_child("w:bCs");
    }
    // Sizes are in half points.
    const std::string halfPoints = std::to_string(std::max(1L, std::lround(format.points * 2)));
    // For example 12 points gives "24" and 10.5 gives "21"; a size that rounds below one half
    // point, such as 0.2, still writes 1.
    properties.append_child("w:sz").append_attribute("w:val") = halfPoints.c_str();
    properties.append_child("w:szCs").append_attribute("w:val") = halfPoints.c_str();
}

// Characters XML 1.0 cannot carry at all.
bool isCarried(char16_t c)
{
    // Works on single UTF-16 units: below U+0020 only tab and line feed pass, and at or above it
    // only U+FFFE and U+FFFF are dropped.
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n';
}

// Each piece gets xml:space="preserve" so leading, trailing and repeated spaces survive in the
// reader.
void appendText(pugi::xml_node run, const QString& text)
{
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(text.toStdString().c_str());
}

// The run's text as w:t pieces with w:br at line breaks and w:tab at tabs.
void addRunText(pugi::xml_node run, QString text)
{
    // Carriage returns become line feeds first, so "\r\n", a lone "\r" and "\n" each make exactly
    // one w:br.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QString piece;
    // Traced for "a\r\nb\tc": w:t "a", w:br, w:t "b", w:tab, w:t "c". Dropped characters simply
    // vanish from the current piece, so the text on either side of them joins, and consecutive
    // breaks give consecutive w:br with no empty w:t between them.
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        if (!isCarried(u))
            continue;
        if (u != u'\n' && u != u'\t') {
            piece += c;
            continue;
        }
        if (!piece.isEmpty())
            appendText(run, piece);
        piece.clear();
        run.append_child(u == u'\n' ? "w:br" : "w:tab");
    }
    // The text after the last break or tab is still held in piece; without this flush it would be
    // lost.
    if (!piece.isEmpty())
        appendText(run, piece);
}

// format_raw writes no indentation or line breaks between elements.
QByteArray xmlBytes(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string text = out.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString zipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// The parts packed into a zip archive in memory, in their order.
QByteArray zipped(const std::vector<std::pair<const char*, QByteArray>>& parts, QString& problem)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable in-memory source with no initial data; the archive is written into it
    // when it closes.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        problem = zipMessage(&error);
        zip_error_fini(&error);
        return {};
    }
    // The archive frees its source when it closes; the bytes are read from it afterwards.
    zip_source_keep(buffer);
    // ZIP_TRUNCATE starts an empty archive in the buffer source.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // When the archive cannot be made, the source is freed here.
    if (!archive) {
        problem = zipMessage(&error);
        zip_error_fini(&error);
        zip_source_free(buffer);
        return {};
    }
    zip_error_fini(&error);
    for (const auto& [name, bytes] : parts) {
        // With its last argument 0, zip_source_buffer refers to the bytes without taking them, and
        // libzip reads them at zip_close, so the parts vector owned by package() must stay alive
        // until then.
        zip_source_t* part = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // zip_file_add leaves the source to the caller when it fails, hence the free of part
        // below; ZIP_FL_ENC_UTF_8 marks the entry names as UTF-8.
        if (!part || zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            problem = QString::fromUtf8(zip_strerror(archive));
            if (part)
                zip_source_free(part);
            // zip_discard drops the archive without writing it; the extra reference that
            // zip_source_keep added is released by the zip_source_free that follows.
            zip_discard(archive);
            zip_source_free(buffer);
            return {};
        }
    }
    // The parts are compressed and written into buffer only here, so write failures surface at
    // this call.
    if (zip_close(archive) < 0) {
        problem = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    QByteArray result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // After the close, buffer holds the finished archive; its size comes from stat, and the source
    // must be opened before it can be read.
    if (zip_source_stat(buffer, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) < 0) {
        problem = QString::fromUtf8(zip_error_strerror(zip_source_error(buffer)));
        zip_source_free(buffer);
        return {};
    }
    result.resize(qsizetype(stat.size));
    // Reads the whole archive in one call; a short read counts as failure and empties the result,
    // which callers take as the failure signal.
    const zip_int64_t read = zip_source_read(buffer, result.data(), stat.size);
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        problem = QString::fromUtf8(zip_error_strerror(zip_source_error(buffer)));
        result.clear();
    }
    // Closes the source and releases the reference kept by zip_source_keep.
    zip_source_close(buffer);
    zip_source_free(buffer);
    return result;
}

}  // namespace

// Each call appends a paragraph with no runs; the format applies to its mark only, not to later
// addText() calls.
void DocxWriter::startParagraph(Alignment alignment, const CharFormat& format)
{
    m_paragraphs.push_back({alignment, format, {}});
}

// When no paragraph exists yet, one is started left-aligned with this run's format for its mark.
// Each call adds its own run; runs with equal formats are not merged.
void DocxWriter::addText(const QString& text, const CharFormat& format)
{
    if (m_paragraphs.empty())
        startParagraph(Alignment::Left, format);
    m_paragraphs.back().runs.push_back({text, format});
}

QByteArray DocxWriter::documentXml() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node root = document.append_child("w:document");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    pugi::xml_node body = root.append_child("w:body");
    for (const Paragraph& paragraph : m_paragraphs) {
        pugi::xml_node p = body.append_child("w:p");
        // Each w:pPr holds w:jc followed by the mark's w:rPr.
        pugi::xml_node properties = p.append_child("w:pPr");
        properties.append_child("w:jc").append_attribute("w:val") = alignmentValue(paragraph.alignment);
        addRunProperties(properties, paragraph.mark);
        for (const Run& run : paragraph.runs) {
            // Each run writes its w:rPr before its text.
            pugi::xml_node r = p.append_child("w:r");
            addRunProperties(r, run.format);
            addRunText(r, run.text);
        }
    }
    // w:sectPr is added after every paragraph, as the last child of w:body; it carries the A4 size
    // and the margins converted by twips().
    pugi::xml_node section = body.append_child("w:sectPr");
    pugi::xml_node size = section.append_child("w:pgSz");
    size.append_attribute("w:w") = kPageWidth;
    size.append_attribute("w:h") = kPageHeight;
    pugi::xml_node margins = section.append_child("w:pgMar");
    margins.append_attribute("w:top") = twips(m_margins.top).c_str();
    margins.append_attribute("w:right") = twips(m_margins.right).c_str();
    margins.append_attribute("w:bottom") = twips(m_margins.bottom).c_str();
    margins.append_attribute("w:left") = twips(m_margins.left).c_str();
    // The header, footer and gutter distances are fixed values and are not taken from m_margins.
    margins.append_attribute("w:header") = "851";
    margins.append_attribute("w:footer") = "992";
    margins.append_attribute("w:gutter") = "0";
    return xmlBytes(document);
}

QByteArray DocxWriter::package(QString* error) const
{
    // The parts are zipped in this order, so [Content_Types].xml is the first entry; document.xml
    // is generated anew on every call.
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml", QByteArray(kContentTypes)},
        {"_rels/.rels", QByteArray(kPackageRelations)},
        {"word/_rels/document.xml.rels", QByteArray(kDocumentRelations)},
        {"word/styles.xml", QByteArray(kStyles)},
        {"word/document.xml", documentXml()},
    };
    QString problem;
    QByteArray bytes = zipped(parts, problem);
    // The error is written even on success, when problem stays empty, so an older message held by
    // the caller is cleared.
    if (error)
        *error = problem;
    return bytes;
}

bool DocxWriter::save(const QString& path, QString* error) const
{
    QString problem;
    const QByteArray bytes = package(&problem);
    // An empty result is the only failure signal from package(); the generic message covers an
    // empty result that came without a libzip message.
    if (bytes.isEmpty()) {
        if (error)
            *error = problem.isEmpty() ? QStringLiteral("The document could not be packed.") : problem;
        return false;
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and only commit() replaces path; a short write is
    // treated as failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        // Discards the temporary file, leaving whatever was at path unchanged.
        file.cancelWriting();
        return false;
    }
    // On success the caller's error string is cleared.
    if (error)
        error->clear();
    return true;
}

}  // namespace office
