#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace print {

// Anything that lays itself out on pages: a printed table, a banded report.
class Printable {
public:
    virtual ~Printable() = default;
    // The paper, orientation and margins it wants.
    virtual QPageLayout pageLayout() const = 0;
    // Paints every page; the device's page layout is already set, device.newPage() starts the next
    // page. The painter is active on the device.
    virtual void paint(QPainter& painter, QPagedPaintDevice& device) = 0;
    // The name a printer queue or a PDF file shows.
    virtual QString documentTitle() const { return {}; }
};

// Writes the pages to a PDF file (written beside the target first, then renamed into place).
bool writePdf(Printable& printable, const QString& path, QString* error = nullptr);
// Prints on a printer the user has chosen.
void printTo(Printable& printable, QPrinter& printer);

// Opens the print preview over `parent`, from which the user prints or saves a PDF ("导出PDF").
// With a handler installed (tests, the window gallery) the handler receives the printable instead.
void showPreview(Printable& printable, QWidget* parent, const QString& title);
using PreviewHandler = std::function<void(Printable& printable, const QString& title)>;
void setPreviewHandler(PreviewHandler handler);

// Asks where "导出PDF" writes; the ui layer sets its own file dialog. Empty: cancelled.
// An empty function restores the plain Qt file dialog.
using PdfFileChooser = std::function<QString(QWidget* parent)>;
void setPdfFileChooser(PdfFileChooser chooser);

}  // namespace print
