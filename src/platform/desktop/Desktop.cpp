/*
 * Routes two desktop requests to a launcher function that can be swapped in, or else to Qt. The
 * first request opens a file with its default program and the second starts the first installed
 * program from a list. The launcher lives in a function-local static, so it exists before first
 * use. While it holds a function, every request goes to it instead of the desktop.
 */
#include "platform/desktop/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {
namespace {

Launcher& launcher()
{
    static Launcher l;
    return l;
}

}  // namespace

void setLauncher(Launcher l)
{
    launcher() = std::move(l);
}

bool openWithDefaultProgram(const QString& path)
{
    if (launcher())
        return launcher()(Launch{path, {}});
    // A missing file is refused here rather than handed to the desktop, so the caller gets false
    // for it.
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool startFirstAvailable(const QStringList& programs)
{
    if (launcher())
        return launcher()(Launch{{}, programs});
    for (const QString& program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        // Only the first name found on the search path is started, and its start result is
        // returned as it is; later names are not tried even if that start fails.
        if (!found.isEmpty())
            return QProcess::startDetached(found, {});
    }
    return false;
}

const QStringList& textEditors()
{
    static const QStringList programs = {u"gnome-text-editor"_qs, u"gedit"_qs, u"kwrite"_qs, u"kate"_qs,
                                         u"mousepad"_qs, u"xed"_qs, u"pluma"_qs, u"featherpad"_qs,
                                         u"leafpad"_qs, u"xedit"_qs};
    return programs;
}

const QStringList& calculators()
{
    static const QStringList programs = {u"gnome-calculator"_qs, u"kcalc"_qs, u"galculator"_qs, u"mate-calc"_qs,
                                         u"qalculate-gtk"_qs, u"speedcrunch"_qs, u"xcalc"_qs};
    return programs;
}

}  // namespace desktop
