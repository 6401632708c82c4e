#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Reads PDF files back through poppler's command-line tools, so tests check what was really written.
namespace pdfprobe {

// 0.1 mm in PDF points.
inline double points(double tenthsOfMm)
{
    return tenthsOfMm * 72.0 / 254.0;
}

// The text of each page as `pdftotext -layout` gives it.
QStringList pageTexts(const QString& pdf);
// A page's lines that hold more than blanks, with runs of blanks made one.
QStringList lines(const QString& pageText);

struct Word {
    int page;       // from 0
    QString text;
    QRectF box;     // points, from the page's top-left
};
struct Words {
    QList<QSizeF> pageSizes;   // points
    QList<Word> words;
    QList<Word> find(const QString& text) const;
};
Words words(const QString& pdf);

// One page (from 0) rendered at `dpi`.
QImage render(const QString& pdf, int page, int dpi);

// The fonts the file names (pdffonts), with whether each is embedded.
QStringList fonts(const QString& pdf);

}  // namespace pdfprobe
