#include "PrintCapture.h"

#include "PdfProbe.h"

#include "platform/print/Preview.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

QStringList printedPages(const std::function<void()>& print, QString* title)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"printed.pdf"_qs);
    bool previewed = false;
    print::setPreviewHandler([&](print::Printable& printable, const QString& previewTitle) {
        previewed = true;
        if (title)
            *title = previewTitle;
        QString error;
        EXPECT_TRUE(print::writePdf(printable, pdf, &error)) << error.toStdString();
    });
    print();
    print::setPreviewHandler({});
    return previewed ? pdfprobe::pageTexts(pdf) : QStringList();
}

}  // namespace testsupport
