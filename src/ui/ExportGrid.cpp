#include "ui/ExportGrid.h"

#include "data/MainDb.h"
#include "platform/desktop/Desktop.h"
#include "platform/jet/JetConvert.h"
#include "platform/office/WorkbookWriter.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ui {
namespace {

const QString kHint = u"温馨提示"_qs;
const QString kFailed = u"失败"_qs;
const QString kFilter = u"EXCEL文件|*.xlsx"_qs;
// Rows between two looks at the window's pending paint events.
constexpr int kRowsBetweenEvents = 500;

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

bool writeCells(QWidget* parent, const Grid& grid, const QString& sheetTitle, const QList<int>& columns)
{
    const QString file = exporting::chooseWorkbookFile(parent);
    if (file.isEmpty())
        return false;
    office::WorkbookWriter writer(file);
    const int sheet = writer.addSheet(sheetTitle);
    for (int row = 0; row < grid.rowCount(); ++row) {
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
    if (!writer.close()) {
        Messages::plain(parent, u"创建EXCEL文件失败。"_qs, kFailed);
        return false;
    }
    exporting::openWorkbook(file);
    return true;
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
                        QString* error)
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
    QStringList placeholders;
    bool named = columns > 0;
    for (int c = 0; c < columns; ++c) {
        const QString name = columnName(grid.text(0, c));
        named = named && !name.isEmpty();
        names << name;
        definitions << name + (grid.columnType(c) == Grid::CellType::Number ? u" double"_qs : u" memo"_qs);
        placeholders << u"?"_qs;
    }
    data::MainDb& db = data::mainDb();
    db.execute(u"drop table tmp"_qs);
    if (!named || !db.execute(u"create table tmp (" + definitions.join(u',') + u')')) {
        Messages::plain(parent, u"建立临时表失败。"_qs, kFailed);
        return false;
    }

    db.beginTransaction();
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
            Messages::plain(parent, u"导出到临时表失败。"_qs, kFailed);
            return false;
        }
        if ((row - first + 1) % kRowsBetweenEvents == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!exporting::selectIntoWorkbook(u"*"_qs, sheet, u"FROM tmp"_qs, file)) {
        db.rollback();
        Messages::plain(parent, u"插入EXCEL文件失败。"_qs, kFailed);
        return false;
    }
    db.commit();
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
    QList<int> columns;
    for (int c = 2; c <= 11 && c < grid.columnCount(); ++c)
        columns << c;
    for (int c = 12; c <= 58 && c < grid.columnCount(); ++c)
        if (grid.columnWidth(c) > 0)
            columns << c;
    return writeCells(parent, grid, u"工资表"_qs, columns);
}

}  // namespace ui
