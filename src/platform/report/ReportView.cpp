#include "platform/report/ReportView.h"

#include "platform/report/Report.h"

#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace report {

ReportView::ReportView(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("reportPages"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportView::paintPages);
}

// The preview widget refers to the printer until it is gone; it goes with this widget's children,
// before the members.
ReportView::~ReportView()
{
    delete m_preview;
}

void ReportView::setReport(Report* report)
{
    m_report = report;
    m_printable = report;
    followPrintable();
}

void ReportView::setPrintable(print::Printable* printable)
{
    m_report = nullptr;
    m_printable = printable;
    followPrintable();
}

bool ReportView::refresh(QString* error)
{
    bool ok = true;
    if (m_report)
        ok = m_report->run(error);
    repaintPages();
    return ok;
}

void ReportView::repaintPages()
{
    followPrintable();
    m_preview->updatePreview();
}

// A report's paper turns with its columns, so the page follows the printable before every paint
// (the first one included, which comes when the view is shown).
void ReportView::followPrintable()
{
    if (!m_printable)
        return;
    m_printer->setPageLayout(m_printable->pageLayout());
    m_printer->setDocName(m_printable->documentTitle());
}

int ReportView::pageCount() const
{
    return m_preview->pageCount();
}

void ReportView::paintPages(QPrinter* printer)
{
    if (!m_printable)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    m_printable->paint(painter, *printer);
    painter.end();
}

}  // namespace report
