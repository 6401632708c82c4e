#include "app/Startup.h"

#include "app/MainWindow.h"
#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QApplication>
#include <QMessageBox>

namespace app {

int runApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shuolan-hr"));
    const data::ProgramDirectory home(data::ProgramDirectory::resolve(QApplication::arguments()));
    QString error;
    data::MainDb& db = data::mainDb();
    if (!home.layOut(&error) || !db.open(home.databasePath())) {
        QMessageBox::critical(nullptr, QStringLiteral("失败"),
                              QStringLiteral("打开数据库失败,请检查原因。\n") + home.databasePath());
        return 1;
    }
    db.setDiagnosticLog(home.diagnosticLogPath());
    MainWindow window;
    window.show();
    const int status = application.exec();
    db.close();
    return status;
}

}  // namespace app
