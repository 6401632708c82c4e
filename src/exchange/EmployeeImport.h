#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace exchange {

// Adding employees in bulk from one sheet of a workbook whose first row holds the column titles.
// Every row of the sheet becomes one employee on the staff of the chosen department. The rows are
// copied by one INSERT … SELECT that reads the sheet as an external table; the checks, the 固定工资
// rows, the short codes and the log entry follow in the same transaction, so that a sheet is
// imported whole or not at all.

// The sheets of a workbook (.xlsx or .xls), in workbook order; nullopt when it cannot be read, or
// when its path cannot be named in a statement (a path holding ']' or ';').
std::optional<QStringList> workbookSheetNames(const QString& file);

// The column titles of a sheet as the import sees them (an empty or repeated title is named as
// the engine names it); nullopt when the sheet cannot be read.
std::optional<QStringList> sheetTitles(const QString& file, const QString& sheet);

// The 员工列表 columns a sheet column can be mapped onto, in the order of the list's columns
// (自定义字段 by ID): all but the ones the import sets itself (状态, 部门编号, 部门名称).
// Empty when 自定义字段 cannot be read.
QStringList importableColumns();

// How far the import is: `done` of `total` steps, `total` 0 while unknown (ui::LongWork::reporter()).
using ImportProgress = std::function<void(int done, int total)>;

struct ColumnMapping {
    QString employeeColumn;   // a column of 员工列表
    QString sheetTitle;       // the title of a column of the sheet
};

struct ImportRequest {
    QString file;
    QString sheet;
    QList<ColumnMapping> mapping;
    QString departmentCode;
    QString departmentName;
};

struct ImportResult {
    enum class Step {
        Imported,
        NoNumberColumn,    // 编号 is not mapped: nothing to check the sheet's rows by
        BadColumn,         // an employee column that is no importable column, or one mapped twice
        UnknownTitle,      // a title the sheet does not have (the file changed since it was read)
        EmptyNumber,       // a row without 编号
        RepeatedNumber,    // a 编号 that an earlier row of the sheet has
        NumberTaken,       // a 编号 an employee of the register has
        RepeatedIdCard,    // a 身份证 that an earlier row of the sheet has
        IdCardTaken,       // a 身份证 an employee of the register has
        BeginFailed,       // the transaction could not be begun
        InsertFailed,      // the rows could not be copied (an unreadable sheet, a cell that is no date …)
        CheckFailed,       // the copied rows could not be checked
        FixedSalaryFailed, // the 固定工资 rows
        ShortCodeFailed,   // the short codes
        LogFailed,         // the log entry or the commit
    };
    Step step = Step::BeginFailed;
    int rows = 0;           // employees added
    int sheetRow = 0;       // a refused row, as the workbook numbers it (the titles are row 1)
    int earlierRow = 0;     // the row it repeats (RepeatedNumber, RepeatedIdCard)
    QString value;          // the refused 编号 or 身份证, or the unknown title or column
    QString error;          // the engine's message, for the diagnostic log

    bool ok() const { return step == Step::Imported; }
    // A refusal of the sheet, told in its own words; the failures share one message.
    bool refused() const;
};

// Imports the sheet. Nothing is stored unless every step succeeds; a refused sheet or a failed step
// leaves the register as it was.
ImportResult importEmployees(const ImportRequest& request, const ImportProgress& progress = {});

// What the window tells the user about a refusal; empty for the other results.
QString refusalText(const ImportResult& result);

}  // namespace exchange
