#include "app/Startup.h"

#include "app/Shell.h"
#include "data/ProgramDirectory.h"

#include <QApplication>
#include <QFontDatabase>

namespace app {

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(u"shuolan-hr"_qs);
    // No display name: the desktop would append it to every window title and message box.
    QApplication::setQuitOnLastWindowClosed(false);
    // Prefer the installed Chinese font so every caption renders the same on every desktop.
    for (const QString& family : {u"Noto Sans CJK SC"_qs, u"Noto Sans SC"_qs, u"WenQuanYi Micro Hei"_qs}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family);
            font.setPointSize(application.font().pointSize());
            QApplication::setFont(font);
            break;
        }
    }
}

int runApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    setUpApplication(application);
    const data::ProgramDirectory home(data::ProgramDirectory::resolve(QApplication::arguments()));
    Shell shell(home);
    int exitCode = 0;
    QObject::connect(&shell, &Shell::finished, &application, [&](int code) {
        exitCode = code;
        QApplication::exit(code);
    });
    if (!shell.start())
        return exitCode;
    const int status = application.exec();
    return status == 0 ? exitCode : status;
}

}  // namespace app
