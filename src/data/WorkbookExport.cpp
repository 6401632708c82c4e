/*
 * Exports data to Excel workbooks through Jet SELECT … INTO statements on the program's session.
 * selectIntoWorkbook writes a fresh workbook in a temporary folder, then copies it over the chosen
 * file with replaceFile, so the chosen path never enters SQL text. exportRowsToWorkbook recreates
 * the scratch table tmp from the columns and inserts the rows inside one transaction. It then
 * exports tmp through selectIntoWorkbook and commits only once the workbook is written.
 */
#include "data/WorkbookExport.h"

#include "data/MainDb.h"
#include "data/Transaction.h"
#include "data/WorkbookTables.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace data {
namespace {

// A heading as a column name of tmp: bracketed, so any text but one holding a bracket (or nothing)
// names a column and nothing else. Empty when it cannot be a column name.
QString columnName(const QString& heading)
{
    // A bracket would end the bracketed name early, and a blank heading names nothing; both give
    // empty, which makes the export return TableFailed.
    if (heading.trimmed().isEmpty() || heading.contains(u'[') || heading.contains(u']'))
        return {};
    return u'[' + heading + u']';
}

// The sheet as the target names it: bracketed, so that it is one name whatever it holds.
QString sheetName(const QString& sheet)
{
    QString name = sheet;
    // Brackets are removed rather than rejected: sheet A[1] becomes [A1], and a name left blank
    // becomes [Sheet1].
    name.remove(u'[').remove(u']');
    if (name.trimmed().isEmpty())
        name = u"Sheet1"_s;
    return u'[' + name + u']';
}

// Nothing in a path the statement names may end its bracket or its settings early.
bool safeInStatement(const QString& path)
{
    for (const QChar c : path)
        if (c == u'[' || c == u']' || c == u';' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

}  // namespace

bool replaceFile(const QString& written, const QString& target, QString* error)
{
    QFile source(written);
    QSaveFile out(target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = source.isOpen() ? out.errorString() : source.errorString();
        return false;
    }
    while (!source.atEnd()) {
        // The copy goes in blocks of 1 MiB; an empty read before the end counts as a read failure.
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size()) {
            if (error)
                *error = out.errorString();
            // QSaveFile writes to a temporary file beside the target; cancelling discards it and
            // leaves the old target untouched.
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool selectIntoWorkbook(const QString& columns, const QString& sheet, const QString& from, const QString& file,
                        QString* error, const ExportProgress& progress)
{
    // QTemporaryDir removes the folder and the scratch workbook when it leaves scope, which
    // happens after replaceFile has copied it.
    QTemporaryDir scratch(QDir::temp().filePath(u"shuolan-export-XXXXXX"_s));
    const QString written = scratch.filePath(u"export.xlsx"_s);
    if (!scratch.isValid() || !safeInStatement(written)) {
        if (error)
            *error = u"no room for the workbook in "_s + QDir::tempPath();
        return false;
    }
    MainDb& db = mainDb();
    const QString sql = u"SELECT " + columns + u" INTO [Excel 8.0;Database=" + written + u"]." + sheetName(sheet)
        + u' ' + from;
    // Installs progress as this thread's row progress while the statement runs; the previous
    // callback returns when rows goes out of scope.
    WorkbookProgress rows(progress);
    if (!db.execute(sql)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return replaceFile(written, file, error);
}

RowsExport exportRowsToWorkbook(const QList<ExportColumn>& columns, const std::vector<QVariantList>& rows,
                                const QString& sheet, const QString& file, const ExportProgress& progress)
{
    QStringList names;
    QStringList definitions;
    bool named = !columns.isEmpty();
    for (const ExportColumn& column : columns) {
        const QString name = columnName(column.heading);
        named = named && !name.isEmpty();
        names << name;
        definitions << name + (column.number ? u" double"_s : u" memo"_s);
    }
    MainDb& db = mainDb();
    // Clears any tmp left by an earlier export; the failure when none exists is ignored.
    db.execute(u"drop table tmp"_s);
    if (!named || !db.execute(u"create table tmp (" + definitions.join(u',') + u')'))
        return RowsExport::TableFailed;

    const int total = int(rows.size());
    const auto report = [&](int done) {
        if (progress)
            progress(done, 2 * total);
    };
    // Every early return below leaves this guard to roll back the rows inserted into tmp; commit
    // happens only after the workbook is written.
    Transaction transaction(db);
    QStringList placeholders;
    for (qsizetype c = 0; c < columns.size(); ++c)
        placeholders << u"?"_s;
    const QString insert = u"insert into tmp (" + names.join(u',') + u") values (" + placeholders.join(u',') + u')';
    for (int row = 0; row < total; ++row) {
        if (!db.execute(insert, rows[size_t(row)]))
            return RowsExport::RowsFailed;
        report(row + 1);
    }
    // Workbook rows are reported after the tmp rows. With 10 rows, tmp gives (1,20)…(10,20) and
    // the workbook gives (11,20)…(20,20); the 0 total it hears is ignored.
    const auto written = [&](int done, int) { report(total + done); };
    if (!selectIntoWorkbook(u"*"_s, sheet, u"FROM tmp"_s, file, nullptr, written))
        return RowsExport::WorkbookFailed;
    transaction.commit();
    return RowsExport::Written;
}

}  // namespace data
