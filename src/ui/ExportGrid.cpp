/*
 * Exports a grid to an .xlsx workbook in two ways. exportGridToExcel describes one column per grid
 * column, named from row 0, and hands the data rows to data::exportRowsToWorkbook, with a message
 * for each failure kind. The automation exports write cell by cell through office::WorkbookWriter,
 * heading rows included. Both take the file from chooseWorkbookFile and, once it is written, open
 * it through the settable opener or else the desktop's default program.
 */
#include "ui/ExportGrid.h"

#include "data/ProgramDirectory.h"
#include "data/WorkbookExport.h"
#include "platform/desktop/Desktop.h"
#include "platform/jet/JetConvert.h"
#include "platform/office/WorkbookWriter.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

const QString kHint = u"温馨提示"_qs;
const QString kFailed = u"失败"_qs;
const QString kFilter = u"EXCEL文件|*.xlsx"_qs;

// An empty opener makes openWorkbook fall back to the desktop's default program.
exporting::WorkbookOpener& opener()
{
    static exporting::WorkbookOpener current;
    return current;
}

// Sheet column c takes grid column columns[c], so skipped grid columns leave no gap. Sheet rows
// match grid rows.
void writeRow(office::WorkbookWriter& writer, int sheet, const Grid& grid, int row, const QList<int>& columns)
{
    for (int c = 0; c < columns.size(); ++c) {
        const int column = columns[c];
        const QString text = grid.text(row, column);
        // Only Number cells of data rows are tried as numbers. Headings and text that does not
        // parse are written as text, and empty text leaves the cell blank.
        const auto number = row >= grid.fixedRows() && grid.cellType(row, column) == Grid::CellType::Number
            ? jet::parseNumber(text)
            : std::nullopt;
        if (number)
            writer.writeNumber(sheet, row, c, *number);
        else if (!text.isEmpty())
            writer.writeText(sheet, row, c, text);
    }
}

bool writeCells(QWidget* parent, const Grid& grid, const QString& sheetTitle, const QList<int>& columns)
{
    const QString file = exporting::chooseWorkbookFile(parent);
    if (file.isEmpty())
        return false;
    bool written = false;
    {
        // LongWork and the writer live only inside this block, so both are gone before the failure
        // message or the opening of the workbook.
        LongWork work(parent);
        office::WorkbookWriter writer(file);
        const int sheet = writer.addSheet(sheetTitle);
        for (int row = 0; row < grid.rowCount(); ++row) {
            writeRow(writer, sheet, grid, row, columns);
            // Counts rows done out of all rows, e.g. row 9 of 20 reports 10 of 20.
            work.progress(row + 1, grid.rowCount());
        }
        written = writer.close();
    }
    if (!written) {
        Messages::plain(parent, u"创建EXCEL文件失败。"_qs, kFailed);
        return false;
    }
    exporting::openWorkbook(file);
    return true;
}

// The grid's data rows as the export's rows: a cell's text, an empty number cell as no number.
std::vector<QVariantList> dataRows(const Grid& grid)
{
    std::vector<QVariantList> rows;
    const int columns = grid.columnCount();
    // Starts after the fixed rows, because headings become column names and not data.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QString text = grid.text(row, c);
            // Empty text in a Number column becomes a null variant, so the export stores no number
            // instead of an empty text.
            if (text.isEmpty() && grid.columnType(c) == Grid::CellType::Number)
                values << QVariant();
            else
                values << text;
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

}  // namespace

namespace exporting {

QString chooseWorkbookFile(QWidget* parent, const QString& suggestedName)
{
    // Without a program directory no folder is offered: never one where the program happens to run.
    const QString home = data::programDirectory();
    // With a program directory the "execl" folder under it is created, so the dialog can open in
    // it.
    const QString folder = home.isEmpty() ? QString() : QDir(home).filePath(u"execl"_qs);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QString file = Dialogs::saveFile(parent, u"导出到EXCEL"_qs, kFilter, folder,
                                     suggestedName.isEmpty() ? QString() : suggestedName + u".xlsx"_qs);
    if (file.isEmpty())
        return {};
    // ".xls" becomes ".xlsx", and any other ending gets ".xlsx" added, e.g. "pay.csv" gives
    // "pay.csv.xlsx".
    if (file.endsWith(u".xls"_qs, Qt::CaseInsensitive))
        file += u'x';
    else if (!file.endsWith(u".xlsx"_qs, Qt::CaseInsensitive))
        file += u".xlsx"_qs;
    return file;
}

bool selectIntoWorkbook(const QString& columns, const QString& sheet, const QString& from, const QString& file,
                        QString* error, const Progress& progress)
{
    return data::selectIntoWorkbook(columns, sheet, from, file, error, progress);
}

void setWorkbookOpener(WorkbookOpener opener)
{
    ui::opener() = std::move(opener);
}

void openWorkbook(const QString& path)
{
    if (ui::opener())
        ui::opener()(path);
    else
        desktop::openWithDefaultProgram(path);
}

}  // namespace exporting

bool exportGridToExcel(QWidget* parent, const Grid& grid, const QString& sheet)
{
    const int first = grid.fixedRows();
    // With only heading rows there is nothing to export, so no file is asked for.
    if (grid.rowCount() <= first) {
        Messages::plain(parent, u"当前列表没有可导出的数据。"_qs, kHint);
        return false;
    }
    const QString file = exporting::chooseWorkbookFile(parent);
    if (file.isEmpty()) {
        Messages::plain(parent, u"已取消导出到EXCEL"_qs, kHint);
        return false;
    }

    // tmp: one column per grid column, named by its heading; numbers where the grid holds numbers,
    // texts of any length elsewhere.
    QList<data::ExportColumn> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns.append({grid.text(0, c), grid.columnType(c) == Grid::CellType::Number});
    data::RowsExport exported;
    {
        LongWork work(parent);
        exported = data::exportRowsToWorkbook(columns, dataRows(grid), sheet, file, work.reporter());
    }
    // Each failure shows its own message and returns false; only Written goes on to open the file.
    switch (exported) {
    case data::RowsExport::Written:
        break;
    case data::RowsExport::TableFailed:
        Messages::plain(parent, u"建立临时表失败。"_qs, kFailed);
        return false;
    case data::RowsExport::RowsFailed:
        Messages::plain(parent, u"导出到临时表失败。"_qs, kFailed);
        return false;
    case data::RowsExport::WorkbookFailed:
        Messages::plain(parent, u"插入EXCEL文件失败。"_qs, kFailed);
        return false;
    }
    exporting::openWorkbook(file);
    return true;
}

bool exportGridByAutomation(QWidget* parent, const Grid& grid)
{
    QList<int> columns;
    // Every column in grid order, whatever its width.
    for (int c = 0; c < grid.columnCount(); ++c)
        columns << c;
    return writeCells(parent, grid, u"sheet1"_qs, columns);
}

bool exportSalaryGridByAutomation(QWidget* parent, const Grid& grid)
{
    // Grid columns from 0: 0 is the hidden ID, 1–10 编号 … 工资类别, 11–55 the slots, 56 实发合计.
    QList<int> columns;
    // Columns 1–10 go regardless of width, up to the grid's column count. Of 11–56, only columns
    // wider than zero go, so hidden slots are left out.
    for (int c = 1; c <= 10 && c < grid.columnCount(); ++c)
        columns << c;
    for (int c = 11; c <= 56 && c < grid.columnCount(); ++c)
        if (grid.columnWidth(c) > 0)
            columns << c;
    return writeCells(parent, grid, u"工资表"_qs, columns);
}

}  // namespace ui
