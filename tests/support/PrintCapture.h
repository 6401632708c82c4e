#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// Runs `print`, which must open a print preview, writes what the preview received to a real PDF
// file and returns the text of its pages (pdftotext -layout). `title` receives the preview's title.
// No pages when nothing was previewed.
QStringList printedPages(const std::function<void()>& print, QString* title = nullptr);

}  // namespace testsupport
