#pragma once

#include <QByteArray>

namespace print {

// Qt maps each embedded glyph back to the lowest code point that shares it, so with the Noto CJK
// fonts 人, 工, 黑, … come back from a PDF's text as the look-alike Kangxi radicals (⼈, ⼯, ⿊).
// Returns the PDF with its text maps pointing at the ideographs again; a file laid out in a way
// this does not know comes back unchanged.
QByteArray repairPdfTextMaps(const QByteArray& pdf);

}  // namespace print
