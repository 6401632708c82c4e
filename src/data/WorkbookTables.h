#pragma once

#include "data/MainDb.h"

#include <functional>

namespace data {

// Serves "SELECT … INTO [Excel 8.0;Database=F].sheet": the statement's rows become one sheet of a
// new workbook F, headed by the column names. F is written completely beside itself and only then
// renamed over an existing file, so a failed write leaves the old file as it was. Numbers stay
// numbers, yes/no becomes TRUE/FALSE, dates become date cells (the empty date 1900-01-01 a blank
// cell, as every window shows it), texts stay texts; pictures are left out.
// Serves "[Excel 8.0;HDR=yes;Database=F].[sheet$]" as a source too: the sheet of F (.xlsx or .xls)
// is copied into a temporary table named by the statement's alias. With HDR=yes the first row
// gives the column names, else they are F1…Fn. Whole numbers are integers, other numbers reals,
// booleans yes/no, dates their stored text, empty cells Null.
class WorkbookTables : public ExternalTables {
public:
    bool prepareSource(MainDb& db, const jet::ExternalTable& table, QString* error) override;
    bool releaseSource(MainDb& db, const jet::ExternalTable& table) override;
    bool writeTarget(MainDb& db, const jet::ExternalTable& target, RecordSet& rows, QString* error) override;
};

// While it lives, every row written into a workbook target on this thread is reported to
// `progress` as (rows written so far, 0): the number of rows is not known before the last one.
// Scopes nest; the innermost one hears the rows.
class WorkbookProgress {
public:
    explicit WorkbookProgress(std::function<void(int done, int total)> progress);
    ~WorkbookProgress();
    WorkbookProgress(const WorkbookProgress&) = delete;
    WorkbookProgress& operator=(const WorkbookProgress&) = delete;

private:
    std::function<void(int, int)> m_outer;
};

}  // namespace data
