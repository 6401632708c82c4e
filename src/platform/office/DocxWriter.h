#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace office {

// How a piece of text is set: the font by name (a name the reader's word processor knows, such as
// 黑体; it is written as the font of Latin and of East Asian text alike), the size in points.
struct CharFormat {
    QString font;
    double points = 12;
    bool bold = false;
};

enum class Alignment { Left, Centre, Right };

// Page margins in points.
struct PageMargins {
    double top = 72;
    double bottom = 72;
    double left = 90;
    double right = 90;
};

// Writes a Word document (.docx) of plain paragraphs on A4 pages: each paragraph with its
// alignment and runs of text, each run in its own font, size and weight. The whole document is
// kept in memory and written at once by save().
class DocxWriter {
public:
    void setPageMargins(const PageMargins& margins) { m_margins = margins; }

    // Starts a new paragraph. The format is that of its paragraph mark, which is what gives an empty
    // paragraph its height.
    void startParagraph(Alignment alignment, const CharFormat& format);
    // Text at the end of the paragraph last started (a left-aligned one is started when there is
    // none). A line break in the text breaks the line within the paragraph; a tab stays a tab;
    // characters a document cannot hold (other control characters) are left out.
    void addText(const QString& text, const CharFormat& format);

    // The document as the bytes of a .docx package; empty when it could not be made.
    QByteArray package(QString* error = nullptr) const;
    // Writes the package to a temporary file beside `path` and renames it over `path`, so an
    // existing file survives any failure.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    struct Run {
        QString text;
        CharFormat format;
    };
    struct Paragraph {
        Alignment alignment = Alignment::Left;
        CharFormat mark;
        std::vector<Run> runs;
    };

    QByteArray documentXml() const;

    PageMargins m_margins;
    std::vector<Paragraph> m_paragraphs;
};

}  // namespace office
