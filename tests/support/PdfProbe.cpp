/*
 * Reads a PDF back through poppler's command-line tools as page texts, non-blank lines, positioned
 * words, a rendered page or a font list. Each reader goes through run. When a tool fails, run
 * records a non-fatal test failure and yields empty output, so the readers return empty results
 * and the test carries on.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace pdfprobe {

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to a minute; a timeout, a crash or a non-zero exit all count as failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(program) << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

}  // namespace

QStringList pageTexts(const QString& pdf)
{
    // Pages end in form feeds, so "A\fB\f" splits into "A", "B" and an empty tail, which is
    // dropped below; a failed run leaves one empty piece and so no pages.
    QStringList pages = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                            .split(QLatin1Char('\f'));
    // The last page ends with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList lines(const QString& pageText)
{
    QStringList result;
    for (const QString& line : pageText.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            result << line.simplified();
    return result;
}

QList<Word> Words::find(const QString& text) const
{
    QList<Word> found;
    for (const Word& w : words)
        if (w.text == text)
            found << w;
    return found;
}

Words words(const QString& pdf)
{
    const QString xhtml = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    Words result;
    for (auto it = tag.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            result.pageSizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        // A word belongs to the last page tag before it, hence the count of sizes minus one; its
        // text comes HTML-escaped and is decoded here, &amp; back to &.
        result.words << Word{int(result.pageSizes.size()) - 1, QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText(),
                             QRectF(topLeft, bottomRight)};
    }
    return result;
}

QImage render(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // pdftoppm numbers pages from 1; -singlefile writes prefix.png with no page-number suffix.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page + 1),
                                     QStringLiteral("-l"), QString::number(page + 1), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    // Loaded before the temporary directory is removed at return; a failed run leaves no file, so
    // the image is null.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QStringList fonts(const QString& pdf)
{
    const QStringList out = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(QLatin1Char('\n'));
    // Skips the two heading lines of the pdffonts table and keeps only lines with a visible
    // character, which drops the trailing empty one.
    return out.mid(2).filter(QRegularExpression(QStringLiteral("\\S")));
}

}  // namespace pdfprobe
