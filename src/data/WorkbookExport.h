#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace data {

// The statements of the Excel exports, on the program's session. The windows read their grids
// into typed rows and leave the tables and the workbook to these.

using ExportProgress = std::function<void(int done, int total)>;

// Runs "SELECT <columns> INTO [Excel 8.0;Database=<workbook>].<sheet> <from>" into a workbook of
// its own, then replaces `file` with it. The statement never sees the chosen path. False with the
// engine's or the file system's reason in *error. `progress` hears each row written as (rows so
// far, 0).
bool selectIntoWorkbook(const QString& columns, const QString& sheet, const QString& from, const QString& file,
                        QString* error = nullptr, const ExportProgress& progress = {});

// Puts `written` in place of `target` in one step (the old target stays until then).
bool replaceFile(const QString& written, const QString& target, QString* error = nullptr);

// A column of an exported table: its heading names it, and it holds numbers or texts.
struct ExportColumn {
    QString heading;
    bool number = false;
};

enum class RowsExport {
    Written,
    TableFailed,      // a heading cannot name a column (empty, or holding a bracket), or tmp was not made
    RowsFailed,       // a row did not go into tmp; nothing was written
    WorkbookFailed,   // tmp did not go into the workbook; the chosen file is as it was
};
// The rows into the scratch table tmp (made anew: one column per heading, numbers as double, texts
// as memo), then tmp into `sheet` of `file`, the rows in one transaction. A row holds one value per
// column; a Null number stays empty. `progress` hears the rows into tmp as the first half of the
// work and the rows into the workbook as the second.
RowsExport exportRowsToWorkbook(const QList<ExportColumn>& columns, const std::vector<QVariantList>& rows,
                                const QString& sheet, const QString& file, const ExportProgress& progress = {});

}  // namespace data
