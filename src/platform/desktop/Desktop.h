#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// Opens a file with the desktop's default program for its type. False when nothing could open it.
bool openWithDefaultProgram(const QString& path);

// Starts the first of the given programs that is installed, without waiting for it. False when
// none is installed or it could not be started.
bool startFirstAvailable(const QStringList& programs);

// The desktop's text editor and calculator, in the order they are tried.
const QStringList& textEditors();
const QStringList& calculators();

}  // namespace desktop
