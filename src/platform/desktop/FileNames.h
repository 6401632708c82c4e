#pragma once

#include <QString>

namespace desktop {

// A text (a subject, a unit's name) made fit to be part of a file's name: path separators,
// characters Windows reserves in names (: * ? " < > |) and control characters become '_', so the
// name stays one name in its folder on any disk the file may be copied to.
QString fileNamePart(const QString& text);

// The longest start of `text` that takes at most `bytes` bytes in the encoding of file names,
// cut between whole characters.
QString cutToFileNameBytes(const QString& text, int bytes);
int fileNameBytes(const QString& text);

// File names are kept this short, so that the temporary name a file is written under first (the
// name and a few characters more) stays within the file system's 255 bytes too.
inline constexpr int kMaxFileNameBytes = 240;

}  // namespace desktop
