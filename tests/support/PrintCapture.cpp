/*
 * Captures what a print action sends to the preview by installing a preview handler for the length
 * of the call, writing each previewed printable to the given PDF file and then removing the
 * handler.
 */
#include "PrintCapture.h"

#include "PdfProbe.h"

#include "platform/print/Preview.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

bool printToPdf(const std::function<void()>& print, const QString& pdf, QString* title)
{
    bool previewed = false;
    print::setPreviewHandler([&](print::Printable& printable, const QString& previewTitle) {
        previewed = true;
        if (title)
            *title = previewTitle;
        QString error;
        EXPECT_TRUE(print::writePdf(printable, pdf, &error)) << error.toStdString();
    });
    print();
    // Cleared so a later preview cannot reach the lambda's references to this call's locals.
    print::setPreviewHandler({});
    return previewed;
}

QStringList printedPages(const std::function<void()>& print, QString* title)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"printed.pdf"_qs);
    return printToPdf(print, pdf, title) ? pdfprobe::pageTexts(pdf) : QStringList();
}

}  // namespace testsupport
