#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

class Grid;

// Exports of lists to Excel workbooks (.xlsx). Every export writes the new workbook completely
// first and only then puts it in place of the chosen file, so a failed export never costs the
// file that was there. While the rows are written, the parent's window shows a bar and its
// commands rest (ui::LongWork).

// Copies every column and data row of the grid through the temporary table tmp into the sheet
// (the sheet "Sheet1" when none is given): asks for the file (in the program directory's execl
// folder), tells the user about every failure and opens the written workbook. True when the
// workbook was written. Columns of the number kind arrive as numbers, all others as texts.
bool exportGridToExcel(QWidget* parent, const Grid& grid, const QString& sheet = {});

// Cell by cell, without the database: every row (the header row first) and column of the grid into
// the sheet "sheet1" of the chosen file, which is then opened. Nothing happens when the user
// cancels; a workbook that cannot be written is reported.
bool exportGridByAutomation(QWidget* parent, const Grid& grid);
// The same for a salary grid into the sheet "工资表": 编号 … 工资类别, then the slots and 实发合计
// that are visible (width greater than 0), that is the slots in use.
bool exportSalaryGridByAutomation(QWidget* parent, const Grid& grid);

// The building blocks the exports share.
namespace exporting {

// The save dialog of the exports, on the program directory's execl folder (made when missing);
// the name ends in .xlsx (a typed .xls becomes .xlsx). Empty when the user cancelled.
QString chooseWorkbookFile(QWidget* parent, const QString& suggestedName = {});

// data::selectIntoWorkbook: "SELECT <columns> INTO [Excel 8.0;Database=<workbook>].<sheet> <from>"
// into a workbook of its own that then replaces `file`.
bool selectIntoWorkbook(const QString& columns, const QString& sheet, const QString& from, const QString& file,
                        QString* error = nullptr, const std::function<void(int done, int total)>& progress = {});

// Opens a written workbook; by default with the desktop's program for it. Tests replace it.
using WorkbookOpener = std::function<void(const QString& path)>;
void setWorkbookOpener(WorkbookOpener opener);
void openWorkbook(const QString& path);

}  // namespace exporting

}  // namespace ui
