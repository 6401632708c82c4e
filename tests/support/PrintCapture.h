#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// Runs `print`, which must open a print preview, writes what the preview received to a real PDF
// file and returns the text of its pages (pdftotext -layout). `title` receives the preview's title.
// No pages when nothing was previewed.
QStringList printedPages(const std::function<void()>& print, QString* title = nullptr);
// As printedPages, but keeps the PDF at `pdf` for a closer look (pdfprobe::words, render). False
// when nothing was previewed.
bool printToPdf(const std::function<void()>& print, const QString& pdf, QString* title = nullptr);

}  // namespace testsupport
