#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// Opens a file with the desktop's default program for its type. False when nothing could open it.
bool openWithDefaultProgram(const QString& path);

// Starts the first of the given programs that is installed, without waiting for it. False when
// none is installed or it could not be started.
bool startFirstAvailable(const QStringList& programs);

// The desktop's text editor and calculator, in the order they are tried.
const QStringList& textEditors();
const QStringList& calculators();

// What the program asks of the desktop: a file to open with its default program, or programs of
// which the first installed is to be started.
struct Launch {
    QString file;
    QStringList programs;
};
// Takes the requests instead of the desktop while set (tests, the window gallery); its answer is the
// request's result. An empty function gives them to the desktop again.
using Launcher = std::function<bool(const Launch& request)>;
void setLauncher(Launcher launcher);

}  // namespace desktop
