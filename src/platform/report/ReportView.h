#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;

namespace print {
class Printable;
}

namespace report {

class Report;

// Shows a report's pages inside a window, as the print preview would lay them out, and shows them
// afresh on request. The printable is not owned and must outlive its use by the view.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // A report's query runs again at every refresh.
    void setReport(Report* report);
    // Any other printable is painted again as it is.
    void setPrintable(print::Printable* printable);
    print::Printable* printable() const { return m_printable; }

    // Re-runs the report's query and paints its pages again; false with the reason when the query
    // fails (the pages then show the report's titles only).
    bool refresh(QString* error = nullptr);
    // Paints again without running anything.
    void repaintPages();

    int pageCount() const;
    QPrintPreviewWidget* previewWidget() const { return m_preview; }

private:
    void paintPages(QPrinter* printer);
    void followPrintable();

    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    print::Printable* m_printable = nullptr;
    Report* m_report = nullptr;
};

}  // namespace report
