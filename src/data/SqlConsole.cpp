/*
 * Runs SQL statements, given on the command line or read from standard input, against the
 * program's main database and prints each result as tab-separated text. runSqlConsole parses the
 * arguments, lays out the program directory, opens MainDb with workbook tables attached, and hands
 * each statement to runOne. splitStatements cuts a script into statements, and printRows with
 * cellText turns a record set into lines. The first failing statement ends the run with exit code
 * 1.
 */
#include "data/SqlConsole.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/WorkbookTables.h"
#include "platform/jet/JetConvert.h"

namespace data {
namespace {

// Dates use their stored text form, yes/no prints as true/false, and binary data shows only its
// size. Backslashes are escaped before tabs and newlines, so a cell stays on one line: a real tab
// prints as "\t", while a backslash followed by t prints as "\\t".
QString cellText(const Field& field)
{
    switch (field.type()) {
    case Field::Type::DateTime:
        return jet::storedText(field.toDate());
    case Field::Type::YesNo:
        return field.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Field::Type::Bytes:
        return QStringLiteral("<%1 bytes>").arg(field.toBytes().size());
    default: {
        QString text = field.toText();
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
        return text;
    }
    }
}

// Rows are written as they come; a row that fails (a division by zero) ends the output there.
void printRows(RecordSet& rows, QTextStream& out)
{
    QStringList header;
    for (int c = 1; c <= rows.columnCount(); ++c)
        header << rows.columnName(c);
    out << header.join(u'\t') << '\n';
    for (rows.first(); !rows.atEnd(); rows.next()) {
        QStringList cells;
        for (int c = 1; c <= rows.columnCount(); ++c)
            cells << cellText(rows.field(c));
        out << cells.join(u'\t') << '\n';
    }
}

}  // namespace

// Outside quotes, both ';' and a newline end a statement. Inside a pair of ', " or #, or inside [
// ], they are kept. "SELECT 'a;b'; SELECT 2" gives two statements, the first keeping 'a;b'. A
// quote left open runs to the end of the script.
QStringList splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    QChar closing;
    for (QChar c : script) {
        if (!closing.isNull()) {
            current += c;
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (c == u';' || c == u'\n') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'#')
            closing = c;
        else if (c == u'[')
            closing = u']';
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int runSqlConsole(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    QStringList statements;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The value after "--home" is skipped here because ProgramDirectory::resolve reads it from
        // the same arguments. Every argument that is not an option is a statement.
        if (a == u"--home") {
            ++i;
        } else if (a.startsWith(u"--home=")) {
        } else if (a == u"--help" || a == u"-h") {
            out << "usage: shuolan-sql [--home DIR] [STATEMENT...]\n"
                   "Runs statements in the program's SQL dialect on DIR/data/zuvi.mdb; without statements,\n"
                   "reads them from standard input, one per line or separated by ';'.\n";
            return 0;
        } else {
            statements << a;
        }
    }
    const ProgramDirectory home(ProgramDirectory::resolve(arguments));
    QString error;
    if (!home.layOut(&error)) {
        err << error << '\n';
        return 1;
    }
    // Sheets of workbooks are read and written as the program does; the session goes first.
    WorkbookTables workbooks;
    MainDb db;
    if (!db.open(home.databasePath())) {
        err << db.lastError() << '\n';
        return 1;
    }
    db.setDiagnosticLog(home.diagnosticLogPath());
    setProgramDirectory(home.root());
    db.setExternalTables(&workbooks);
    auto runOne = [&](const QString& sql) {
        // SELECT … INTO a workbook gives no rows here: it writes them.
        const jet::Translation t = db.translation(sql);
        // A statement with a target goes through execute, which writes the rows instead of
        // returning them.
        if (t.ok() && t.target) {
            if (db.execute(sql))
                return true;
            err << db.lastError() << '\n';
            return false;
        }
        RecordSet rows = db.query(sql);
        if (!rows.isValid()) {
            err << db.lastError() << '\n';
            return false;
        }
        // A statement without result columns prints nothing, not even a header.
        if (rows.columnCount() > 0)
            printRows(rows, out);
        const bool failed = rows.failed();
        rows.close();
        if (failed) {
            err << db.lastError() << '\n';
            return false;
        }
        return true;
    };
    if (statements.isEmpty()) {
        const QStringList script = splitStatements(in.readAll());
        // Output is flushed after each statement, and before exiting on a failure, so each result
        // appears before the next statement runs.
        for (const QString& sql : script) {
            if (!runOne(sql)) {
                out.flush();
                return 1;
            }
            out.flush();
        }
        return 0;
    }
    for (const QString& sql : statements)
        if (!runOne(sql))
            return 1;
    return 0;
}

}  // namespace data
