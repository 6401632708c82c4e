/*
 * Renders a Printable to a PDF file, a printer or a print preview dialog; each path sets a page
 * layout, begins a QPainter on the device and hands it to printable.paint. PDF output is built in
 * memory, passed through repairPdfTextMaps and then saved through QSaveFile. Two replaceable
 * hooks, set by setPreviewHandler and setPdfFileChooser, take the place of the preview dialog and
 * the save dialog whenever they are set.
 */
#include "platform/print/Preview.h"

#include "platform/print/PdfText.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

namespace print {

namespace {

PreviewHandler& previewHandler()
{
    static PreviewHandler handler;
    return handler;
}

PdfFileChooser& pdfFileChooser()
{
    static PdfFileChooser chooser;
    return chooser;
}

QString choosePdfFile(QWidget* parent)
{
    if (pdfFileChooser()) {
        // Copied before the call, so a chooser that replaces the hook while it runs does not
        // destroy itself.
        const PdfFileChooser chooser = pdfFileChooser();
        return chooser(parent);
    }
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出PDF"), {}, QStringLiteral("PDF文件 (*.pdf)"));
    // An empty path means the user cancelled; a name with any suffix, such as "staff.v2", keeps it
    // and gets no .pdf added.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

bool writePdfWithLayout(Printable& printable, const QPageLayout& layout, const QString& path, QString* error)
{
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(layout);
        writer.setTitle(printable.documentTitle());
        writer.setCreator(QStringLiteral("朔岚人事管理系统"));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("无法开始写PDF。"));
        printable.paint(painter, writer);
        painter.end();
    }
    // QSaveFile writes beside the target and renames on commit, so a failed run leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray repaired = repairPdfTextMaps(pdf);
    // A short write discards the temporary file, leaving the target as it was.
    if (file.write(repaired) != repaired.size()) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

}  // namespace

bool writePdf(Printable& printable, const QString& path, QString* error)
{
    return writePdfWithLayout(printable, printable.pageLayout(), path, error);
}

void printTo(Printable& printable, QPrinter& printer)
{
    printer.setPageLayout(printable.pageLayout());
    // A document name the caller already set on the printer is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(printable.documentTitle());
    QPainter painter;
    // If the printer cannot be started nothing is printed and no error is reported.
    if (!painter.begin(&printer))
        return;
    printable.paint(painter, printer);
    painter.end();
}

void showPreview(Printable& printable, QWidget* parent, const QString& title)
{
    if (previewHandler()) {
        // Copied before the call for the same reason as the file chooser.
        const PreviewHandler handler = previewHandler();
        handler(printable, title);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(printable.pageLayout());
    printer.setDocName(title.isEmpty() ? printable.documentTitle() : title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : title);
    // The printer's page set-up is what the user chose in the preview; the pages follow it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // Runs each time the preview needs its pages again, such as after the user changes paper
        // or orientation, painting onto the printer it is given.
        QPainter painter;
        if (painter.begin(target)) {
            printable.paint(painter, *target);
            painter.end();
        }
    });
    // The export button goes on the dialog's first toolbar; without one the preview offers no
    // export.
    if (QToolBar* toolBar = dialog.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* exportPdf = toolBar->addAction(QStringLiteral("导出PDF"));
        QObject::connect(exportPdf, &QAction::triggered, &dialog, [&] {
            const QString path = choosePdfFile(&dialog);
            if (path.isEmpty())
                return;
            QString error;
            // Exports with the layout chosen in the preview, not the printable's own layout that
            // writePdf uses.
            if (!writePdfWithLayout(printable, printer.pageLayout(), path, &error))
                QMessageBox::critical(&dialog, QStringLiteral("失败"), QStringLiteral("导出PDF失败：") + error);
        });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

void setPreviewHandler(PreviewHandler handler)
{
    previewHandler() = std::move(handler);
}

void setPdfFileChooser(PdfFileChooser chooser)
{
    pdfFileChooser() = std::move(chooser);
}

}  // namespace print
