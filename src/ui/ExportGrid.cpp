#include "ui/ExportGrid.h"

#include "data/MainDb.h"
#include "data/WorkbookTables.h"
#include "platform/desktop/Desktop.h"
#include "platform/jet/JetConvert.h"
#include "platform/office/WorkbookWriter.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/LongWork.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

const QString kHint = u"温馨提示"_qs;
const QString kFailed = u"失败"_qs;
const QString kFilter = u"EXCEL文件|*.xlsx"_qs;

exporting::WorkbookOpener& opener()
{
    static exporting::WorkbookOpener current;
    return current;
}

// The database lies in <program directory>/data/.
QString programDirectory()
{
    const QString database = data::mainDb().path();
    if (database.isEmpty())
        return QDir::currentPath();
    QDir dir = QFileInfo(database).absoluteDir();
    return dir.cdUp() ? dir.path() : QDir::currentPath();
}

// A heading as a column name of tmp: bracketed, so any text but one holding a bracket (or nothing)
// names a column and nothing else. Empty when it cannot be a column name.
QString columnName(const QString& heading)
{
    if (heading.trimmed().isEmpty() || heading.contains(u'[') || heading.contains(u']'))
        return {};
    return u'[' + heading + u']';
}

// The sheet as the target names it: bracketed, so that it is one name whatever it holds.
QString sheetName(const QString& sheet)
{
    QString name = sheet;
    name.remove(u'[').remove(u']');
    if (name.trimmed().isEmpty())
        name = u"Sheet1"_qs;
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

void writeRow(office::WorkbookWriter& writer, int sheet, const Grid& grid, int row, const QList<int>& columns)
{
    for (int c = 0; c < columns.size(); ++c) {
        const int column = columns[c];
        const QString text = grid.text(row, column);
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
        LongWork work(parent);
        office::WorkbookWriter writer(file);
        const int sheet = writer.addSheet(sheetTitle);
        for (int row = 0; row < grid.rowCount(); ++row) {
            writeRow(writer, sheet, grid, row, columns);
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

// The grid's data rows into tmp (named columns `names`), then tmp into the workbook, in one
// transaction; the failure's message, or empty when the workbook was written.
QString copyIntoWorkbook(QWidget* parent, const Grid& grid, const QStringList& names, const QString& sheet,
                         const QString& file)
{
    const int first = grid.fixedRows();
    const int rows = grid.rowCount() - first;
    const int columns = grid.columnCount();
    // Half of the bar for the rows into tmp, half for tmp into the workbook.
    LongWork work(parent);
    data::MainDb& db = data::mainDb();
    db.beginTransaction();
    QStringList placeholders;
    for (int c = 0; c < columns; ++c)
        placeholders << u"?"_s;
    const QString insert = u"insert into tmp (" + names.join(u',') + u") values (" + placeholders.join(u',') + u')';
    for (int row = first; row < grid.rowCount(); ++row) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QString text = grid.text(row, c);
            // An empty number cell is no number; it stays empty.
            if (text.isEmpty() && grid.columnType(c) == Grid::CellType::Number)
                values << QVariant();
            else
                values << text;
        }
        if (!db.execute(insert, values)) {
            db.rollback();
            return u"导出到临时表失败。"_s;
        }
        work.progress(row - first + 1, 2 * rows);
    }
    const auto written = [&](int done, int) { work.progress(rows + done, 2 * rows); };
    if (!exporting::selectIntoWorkbook(u"*"_s, sheet, u"FROM tmp"_s, file, nullptr, written)) {
        db.rollback();
        return u"插入EXCEL文件失败。"_s;
    }
    db.commit();
    return {};
}

}  // namespace

namespace exporting {

QString chooseWorkbookFile(QWidget* parent, const QString& suggestedName)
{
    const QString folder = QDir(programDirectory()).filePath(u"execl"_qs);
    QDir().mkpath(folder);
    QString file = Dialogs::saveFile(parent, u"导出到EXCEL"_qs, kFilter, folder,
                                     suggestedName.isEmpty() ? QString() : suggestedName + u".xlsx"_qs);
    if (file.isEmpty())
        return {};
    if (file.endsWith(u".xls"_qs, Qt::CaseInsensitive))
        file += u'x';
    else if (!file.endsWith(u".xlsx"_qs, Qt::CaseInsensitive))
        file += u".xlsx"_qs;
    return file;
}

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
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size()) {
            if (error)
                *error = out.errorString();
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
                        QString* error, const Progress& progress)
{
    QTemporaryDir scratch(QDir::temp().filePath(u"shuolan-export-XXXXXX"_qs));
    const QString written = scratch.filePath(u"export.xlsx"_qs);
    if (!scratch.isValid() || !safeInStatement(written)) {
        if (error)
            *error = u"no room for the workbook in "_qs + QDir::tempPath();
        return false;
    }
    data::MainDb& db = data::mainDb();
    const QString sql = u"SELECT " + columns + u" INTO [Excel 8.0;Database=" + written + u"]." + sheetName(sheet)
        + u' ' + from;
    data::WorkbookProgress rows(progress);
    if (!db.execute(sql)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return replaceFile(written, file, error);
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
    const int columns = grid.columnCount();
    QStringList names;
    QStringList definitions;
    bool named = columns > 0;
    for (int c = 0; c < columns; ++c) {
        const QString name = columnName(grid.text(0, c));
        named = named && !name.isEmpty();
        names << name;
        definitions << name + (grid.columnType(c) == Grid::CellType::Number ? u" double"_qs : u" memo"_qs);
    }
    data::MainDb& db = data::mainDb();
    db.execute(u"drop table tmp"_qs);
    if (!named || !db.execute(u"create table tmp (" + definitions.join(u',') + u')')) {
        Messages::plain(parent, u"建立临时表失败。"_qs, kFailed);
        return false;
    }

    const QString failure = copyIntoWorkbook(parent, grid, names, sheet, file);
    if (!failure.isEmpty()) {
        Messages::plain(parent, failure, kFailed);
        return false;
    }
    exporting::openWorkbook(file);
    return true;
}

bool exportGridByAutomation(QWidget* parent, const Grid& grid)
{
    QList<int> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns << c;
    return writeCells(parent, grid, u"sheet1"_qs, columns);
}

bool exportSalaryGridByAutomation(QWidget* parent, const Grid& grid)
{
    // Grid columns from 0: 0 is the hidden ID, 1–10 编号 … 工资类别, 11–55 the slots, 56 实发合计.
    QList<int> columns;
    for (int c = 1; c <= 10 && c < grid.columnCount(); ++c)
        columns << c;
    for (int c = 11; c <= 56 && c < grid.columnCount(); ++c)
        if (grid.columnWidth(c) > 0)
            columns << c;
    return writeCells(parent, grid, u"工资表"_qs, columns);
}

}  // namespace ui
