#include "app/AppCommands.h"

#include "app/AboutDialog.h"
#include "app/ProgramLogDialog.h"
#include "data/DataHelpers.h"
#include "platform/desktop/Desktop.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace app {
namespace {

void openManual(const QString& programDirectory)
{
    // Our manual ships inside the program and is laid out beside the database when first asked for.
    const QString path = QDir(programDirectory).filePath(u"使用手册.html"_s);
    if (!QFile::exists(path))
        QFile::copy(u":/manual/使用手册.html"_s, path);
    desktop::openWithDefaultProgram(path);
}

}  // namespace

void installAppCommands(ui::CommandHost& host)
{
    host.setHandler(u"关于系统"_s, [&host] {
        AboutDialog about(host.window());
        ui::openModal(&about);
    });
    host.setHandler(u"使用手册"_s, [&host] { openManual(host.programDirectory()); });
    host.setHandler(u"程序日志"_s, [&host] {
        ProgramLogDialog log(host.programDirectory(), host.window());
        ui::openModal(&log);
        data::logAction(u"查看程序日志！"_s);
    });
    // A missing editor or calculator is not reported.
    host.setHandler(u"记事本"_s, [] { desktop::startFirstAvailable(desktop::textEditors()); });
    host.setHandler(u"计算器"_s, [] { desktop::startFirstAvailable(desktop::calculators()); });
}

}  // namespace app
