#include "Application.h"

#include <QApplication>

namespace testsupport {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "shuolan-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals are gone before function-local statics would be.
    static QApplication* app = new QApplication(argc, argv);
    Q_UNUSED(app);
}

}  // namespace testsupport
