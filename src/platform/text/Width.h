#pragma once

#include <QString>

namespace text {

// The printable ASCII characters 0x21–0x7E map to the full-width forms U+FF01–U+FF5E, the space to
// the ideographic space U+3000; every other character is left alone, so the two are inverse on
// those ranges.
QString toFullWidth(const QString& text);
QString toHalfWidth(const QString& text);

// The bytes a text takes in the Chinese system code page (GBK, GB18030): one for an ASCII
// character, two for any other of the basic plane, four beyond it. Layouts typed with blanks
// count their columns this way.
int codePageBytes(const QString& text);
// The text followed by blanks up to `bytes` bytes of the code page; a longer text stays as it is.
QString padToCodePageBytes(const QString& text, int bytes);

}  // namespace text
