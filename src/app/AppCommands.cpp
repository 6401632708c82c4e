/*
 * Registers the handlers for the 关于系统, 使用手册, 程序日志, 记事本 and 计算器 commands on a ui::CommandHost. The
 * dialogs open modally with the host's window as parent. The manual is looked up in a list of
 * folders, taking the first one that has the index file. Each lambda captures the host by
 * reference, so the host must outlive its handlers.
 */
#include "app/AppCommands.h"

#include "app/AboutDialog.h"
#include "app/ProgramLogDialog.h"
#include "data/DataHelpers.h"
#include "platform/desktop/Desktop.h"
#include "ui/CommandHost.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace app {
namespace {

// The installed manual first, then the one this build laid out.
QStringList manualFolders()
{
    // The path is relative to the executable's folder, so it follows wherever the program is
    // installed.
    QStringList folders{QCoreApplication::applicationDirPath() + u"/../share/shuolan-hr/manual"_s};
#ifdef SHUOLAN_BUILD_MANUAL_DIR
    folders << QString::fromUtf8(SHUOLAN_BUILD_MANUAL_DIR);
#endif
    return folders;
}

QString manualIndex(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString index = QDir(folder).filePath(kManualIndex);
        if (QFileInfo(index).isFile())
            return QDir::cleanPath(QFileInfo(index).absoluteFilePath());
    }
    return {};
}

}  // namespace

void openManual(const QStringList& folders, QWidget* parent)
{
    const QString index = manualIndex(folders);
    if (index.isEmpty())
        ui::Messages::hint(parent, u"找不到使用手册，请重新安装本系统。"_s);
    else if (!desktop::openWithDefaultProgram(index))
        ui::Messages::hint(parent, u"没有找到打开使用手册的程序。使用手册在：\n"_s + QDir::toNativeSeparators(index));
}

void installAppCommands(ui::CommandHost& host)
{
    host.setHandler(u"关于系统"_s, [&host] {
        AboutDialog about(host.window());
        ui::openModal(&about);
    });
    host.setHandler(u"使用手册"_s, [&host] { openManual(manualFolders(), host.window()); });
    host.setHandler(u"程序日志"_s, [&host] {
        ProgramLogDialog log(host.programDirectory(), host.window());
        ui::openModal(&log);
        // Logged only after openModal returns, once the log window has been closed.
        data::logAction(u"查看程序日志！"_s);
    });
    // A missing editor or calculator is not reported.
    host.setHandler(u"记事本"_s, [] { desktop::startFirstAvailable(desktop::textEditors()); });
    host.setHandler(u"计算器"_s, [] { desktop::startFirstAvailable(desktop::calculators()); });
}

}  // namespace app
