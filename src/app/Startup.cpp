#include "app/Startup.h"

#include "app/Shell.h"
#include "data/ProgramDirectory.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QTextStream>

namespace app {

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(u"shuolan-hr"_qs);
    // No display name: the desktop would append it to every window title and message box.
    QApplication::setQuitOnLastWindowClosed(false);
    // Our icon in every size the desktop asks for; the desktop file's name lets a Wayland desktop
    // find the installed entry (and its icon) for the program's windows.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/%1x%1/apps/shuolan-hr.png"_qs.arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(u"io.github.shuolan.hr"_qs);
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
    // For installation checks: with SHUOLAN_REPORT_LOGIN_SHOWN set, the program writes the login
    // window's title once the window has been painted, and ends.
    if (qEnvironmentVariableIsSet("SHUOLAN_REPORT_LOGIN_SHOWN")) {
        LoginDialog* login = shell.loginDialog();
        QObject::connect(login, &LoginDialog::firstPainted, &application, [login] {
            QTextStream(stdout) << u"shown: "_qs << login->windowTitle() << '\n';
            QApplication::exit(0);
        }, Qt::QueuedConnection);
    }
    const int status = application.exec();
    return status == 0 ? exitCode : status;
}

}  // namespace app
