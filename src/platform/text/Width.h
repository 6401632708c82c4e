#pragma once

#include <QString>

namespace text {

// The printable ASCII characters 0x21–0x7E map to the full-width forms U+FF01–U+FF5E, the space to
// the ideographic space U+3000; every other character is left alone, so the two are inverse on
// those ranges.
QString toFullWidth(const QString& text);
QString toHalfWidth(const QString& text);

}  // namespace text
