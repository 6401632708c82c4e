#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// Debian's /usr/bin/python3, for writing and reading files the way other programs do.
// True when it is there and can import every module named (comma-separated: "openpyxl,xlwt").
bool pythonHas(const QString& modules);
// Runs a script with arguments and gives its standard output; fails the test on a non-zero exit.
QByteArray runPython(const char* script, const QStringList& args);

}  // namespace testsupport
