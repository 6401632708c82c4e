/*
 * Runs the SQL console on the command-line arguments over the standard streams, flushing output
 * and error before returning its status.
 */
#include "data/SqlConsole.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = data::runSqlConsole(QCoreApplication::arguments(), in, out, err);
    out.flush();
    err.flush();
    return status;
}
