/*
 * Runs the system Python 3 at a fixed path, either to check that modules import or to run an
 * inline script and collect its standard output.
 */
#include "Python.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

const QString python = QStringLiteral("/usr/bin/python3");

}  // namespace

bool pythonHas(const QString& modules)
{
    if (!QFileInfo(python).isExecutable())
        return false;
    QProcess p;
    // "import a,b" is one valid Python statement, so a comma-separated list checks every module at
    // once.
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + modules});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray runPython(const char* script, const QStringList& args)
{
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    const bool finished = p.waitForFinished(120000);
    const QByteArray out = p.readAllStandardOutput();
    // The output is returned even after a failure.
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return out;
}

}  // namespace testsupport
