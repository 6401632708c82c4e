#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace installcheck {

struct Outcome {
    int status = -1;   // -1 when the program crashed or did not finish
    QString out;
    QString err;

    // Both outputs, for a failure's message.
    std::string text() const { return QString(out + err).toStdString(); }
};

// Runs a program to its end (at most `timeoutMs`) and gives its exit status and output.
inline Outcome run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& workingDirectory = {}, int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, program + QStringLiteral(" did not finish: ") + process.errorString()};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace installcheck
