/*
 * Exercises the preview, printing and PDF-writing entry points on a small two-row A5 landscape
 * sheet, then reads the resulting PDFs back through pdfprobe. The export test swaps the PDF file
 * chooser for a lambda that records its parent and returns a fixed path. A QTimer started before
 * showPreview polls for the modal preview while that call runs, triggers the export action and
 * closes the dialog. The chooser is reset to an empty function afterwards so it does not leak into
 * later tests.
 */
#include "platform/print/Preview.h"

#include "Application.h"
#include "PdfProbe.h"
#include "platform/print/Sheet.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Row 1 holds a title in its first cell and leaves the second cell empty. Row 2 holds two numbers,
// which read back as one line joined by a space.
print::Sheet notice()
{
    print::Sheet sheet(2, 2);
    sheet.setText(1, 1, QStringLiteral("Notice"));
    sheet.setText(2, 1, QStringLiteral("12345"));
    sheet.setText(2, 2, QStringLiteral("67890"));
    sheet.setPaper(print::Paper::A5);
    sheet.setOrientation(QPageLayout::Landscape);
    return sheet;
}

TEST(PreviewTest, ExportActionWritesWhereTheChooserSays)
{
    testsupport::ensureApplication();
    print::Sheet sheet = notice();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("导出.pdf"));
    QWidget* askedOver = nullptr;
    // Records the widget the chooser was asked over, so the test can require that the preview
    // passes a parent.
    print::setPdfFileChooser([&](QWidget* parent) {
        askedOver = parent;
        return target;
    });

    // Once the preview is up: press 导出PDF and close it. Gives up after a few seconds.
    bool exported = false;
    // After 100 ticks of 50 ms (about 5 s) without a preview, every top-level dialog is rejected
    // on each later tick. showPreview then returns, and the test fails instead of hanging.
    int tries = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) {
            if (++tries > 100) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* stuck = qobject_cast<QDialog*>(w))
                        stuck->reject();
            }
            return;
        }
        // Stopping first keeps the export from being triggered again on a later tick.
        timer.stop();
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("导出PDF")) {
                action->trigger();
                exported = true;
            }
        }
        // Rejecting the preview closes it, which lets showPreview return to the test.
        preview->reject();
    });
    timer.start();
    print::showPreview(sheet, nullptr, QStringLiteral("通知"));
    timer.stop();
    print::setPdfFileChooser({});

    ASSERT_TRUE(exported) << "no 导出PDF action in the preview";
    EXPECT_NE(askedOver, nullptr);
    const QStringList pages = pdfprobe::pageTexts(target);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pdfprobe::lines(pages[0]), (QStringList{"Notice", "12345 67890"}));
    const pdfprobe::Words words = pdfprobe::words(target);
    ASSERT_EQ(words.pageSizes.size(), 1);
    // The landscape orientation set in notice() must reach the exported page: it is wider than it
    // is high.
    EXPECT_GT(words.pageSizes[0].width(), words.pageSizes[0].height());
}

// printTo on a high-resolution PDF printer must produce one page of A5 landscape. pdfprobe::points
// takes 0.1 mm, so 2100 × 1480 is 210 × 148 mm.
TEST(PreviewTest, PrintingUsesThePrintablesPage)
{
    testsupport::ensureApplication();
    print::Sheet sheet = notice();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("打印.pdf")));
    print::printTo(sheet, printer);

    EXPECT_EQ(pdfprobe::lines(pdfprobe::pageTexts(printer.outputFileName()).value(0)),
              (QStringList{"Notice", "12345 67890"}));
    const pdfprobe::Words words = pdfprobe::words(printer.outputFileName());
    ASSERT_EQ(words.pageSizes.size(), 1);
    EXPECT_NEAR(words.pageSizes[0].width(), pdfprobe::points(2100), 1.0);
    EXPECT_NEAR(words.pageSizes[0].height(), pdfprobe::points(1480), 1.0);
}

TEST(PreviewTest, WritingIntoAMissingFolderFailsWithAReason)
{
    testsupport::ensureApplication();
    print::Sheet sheet = notice();
    QTemporaryDir dir;
    QString error;
    // The target's parent folder does not exist, so writing must fail and fill in the error text.
    EXPECT_FALSE(print::writePdf(sheet, dir.filePath(QStringLiteral("无此目录/表.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
