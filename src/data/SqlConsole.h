#pragma once

#include <QStringList>
#include <QTextStream>

namespace data {

// The administrators' console: runs Jet statements on the program directory's database, given as
// arguments or read from standard input (one per line, or several separated by ';'). Rows are
// written as tab-separated text under a header line. The first failing statement ends the run
// with status 1 and the engine's message on the error stream.
int runSqlConsole(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err);

// Splits a script into statements at ';' and line ends outside quotes, brackets and #dates#.
QStringList splitStatements(const QString& script);

}  // namespace data
