/*
 * Moves rows between Excel workbooks and the SQLite session for Jet statements that name a
 * workbook as a table. prepareSource reads one sheet and stages it as a temporary table named by
 * the table's alias, with column names and types taken from the cells. releaseSource drops that
 * table again. writeTarget writes a record set to a new workbook, with bold titles on the first
 * row. It reports each row to the thread's progress callback, which a WorkbookProgress object
 * installs for its lifetime and then restores.
 */
#include "data/WorkbookTables.h"

#include "data/SqlText.h"
#include "platform/jet/JetConvert.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/WorkbookWriter.h"

#include <QScopeGuard>
#include <algorithm>
#include <QSet>
#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace data {
namespace {

std::function<void(int, int)>& rowProgress()
{
    // The callback is thread-local, so an export reports only to the callback installed on its own
    // thread; empty means nobody listens.
    thread_local std::function<void(int, int)> progress;
    return progress;
}

void writeField(office::WorkbookWriter& writer, int sheet, int row, int column, const Field& field)
{
    switch (field.type()) {
    case Field::Type::Null:
    case Field::Type::Bytes:
        return;
    case Field::Type::Integer:
    case Field::Type::Real:
        writer.writeNumber(sheet, row, column, field.toNumber());
        return;
    case Field::Type::YesNo:
        writer.writeBool(sheet, row, column, field.toBool());
        return;
    case Field::Type::DateTime: {
        const jet::DateTime value = field.toDate();
        // A date whose SQL text is the empty date 1900-01-01 leaves the cell blank.
        if (isEmptyDateText(sqlDateText(value.date)))
            return;
        // Midnight values are written as plain dates, any others with their time.
        if (value.secs == 0)
            writer.writeDate(sheet, row, column, value.date);
        else
            writer.writeValue(sheet, row, column, value.toQDateTime());
        return;
    }
    case Field::Type::Text:
        writer.writeText(sheet, row, column, field.toText());
        return;
    }
}

QByteArray quotedName(const QString& name)
{
    QString quoted = name;
    // Doubling quotes keeps any title one SQLite identifier: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// The column names of a staged sheet, as Jet's workbook driver gives them: the titles of the first
// row, or F1…Fn; a missing or repeated title is named after its position too.
QStringList columnNames(const std::vector<office::Cell>* titles, int width)
{
    QStringList names;
    QSet<QString> taken;  // SQLite compares column names ignoring case
    for (int c = 0; c < width; ++c) {
        QString name;
        if (titles && c < int(titles->size()))
            name = (*titles)[size_t(c)].toText().trimmed();
        // Example: titles Name, (blank), name give Name, F2, F3, because the blank and the
        // case-insensitive repeat take their position's name.
        if (name.isEmpty() || taken.contains(name.toLower()))
            name = QStringLiteral("F%1").arg(c + 1);
        // A title may already read like a generated name. For example, titles F2 and (blank) make
        // the blank's F2 clash, so it becomes F2_2.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = QStringLiteral("F%1_%2").arg(c + 1).arg(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

// A column whose cells are all of one kind says so, so that reading it gives dates or yes/no.
const char* declaredType(const std::vector<std::vector<office::Cell>>& rows, size_t first, int column)
{
    using Type = office::Cell::Type;
    // Empty and error cells do not count. One differing kind leaves the column untyped, and so
    // does a column with no counted cells.
    Type kind = Type::Empty;
    for (size_t r = first; r < rows.size(); ++r) {
        if (size_t(column) >= rows[r].size())
            continue;
        const Type t = rows[r][size_t(column)].type;
        if (t == Type::Empty || t == Type::Error)
            continue;
        if (kind != Type::Empty && t != kind)
            return "";
        kind = t;
    }
    return kind == Type::Date ? " DATETIME" : kind == Type::Bool ? " YESNO" : "";
}

// Whole numbers stay integers: a phone number 13800138000 read into a text column must not become
// "13800138000.0".
int bindCell(sqlite3_stmt* s, int index, const office::Cell& cell)
{
    using Type = office::Cell::Type;
    switch (cell.type) {
    case Type::Number:
        // 2^53 bounds the doubles that hold every integer exactly, so below it the cast to qint64
        // loses nothing; fractions and larger values go in as doubles.
        if (cell.number == std::trunc(cell.number) && std::abs(cell.number) < 9007199254740992.0)
            return sqlite3_bind_int64(s, index, qint64(cell.number));
        return sqlite3_bind_double(s, index, cell.number);
    case Type::Bool:
        return sqlite3_bind_int(s, index, cell.boolean ? 1 : 0);
    case Type::Date: {
        const QByteArray text = jet::storedText(jet::DateTime::fromQDateTime(cell.date)).toUtf8();
        return sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case Type::Text: {
        const QByteArray text = cell.text.toUtf8();
        return sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case Type::Empty:
    case Type::Error:
        break;
    }
    return sqlite3_bind_null(s, index);
}

bool runSql(sqlite3* db, const QByteArray& sql, QString* error)
{
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

}  // namespace

bool WorkbookTables::prepareSource(MainDb& db, const jet::ExternalTable& table, QString* error)
{
    QString ignored;
    QString& message = error ? *error : ignored;
    if (table.file.isEmpty()) {
        message = QStringLiteral("the workbook has no file name");
        return false;
    }
    office::WorkbookReader reader;
    if (!reader.open(table.file, &message))
        return false;
    const int sheet = reader.sheetIndex(table.table);
    if (sheet < 0) {
        message = QStringLiteral("%1 has no sheet named %2").arg(table.file, table.table);
        return false;
    }
    const std::vector<std::vector<office::Cell>> rows = reader.rows(sheet);
    // A read error shows only in lastError, so it is checked after rows() returns.
    if (!reader.lastError().isEmpty()) {
        message = reader.lastError();
        return false;
    }
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    // The first row is taken as titles only when the header is asked for and the sheet has rows;
    // first is the index of the first data row.
    const bool titled = table.header && !rows.empty();
    const size_t first = titled ? 1 : 0;
    // A sheet without cells still has a column, so the statement reading it can be compiled.
    const QStringList names = columnNames(titled ? &rows[0] : nullptr, int(std::max<size_t>(width, 1)));

    sqlite3* handle = db.handle();
    const QByteArray name = "temp." + table.alias.toUtf8();
    QByteArray create = "CREATE TEMP TABLE " + table.alias.toUtf8() + " (";
    QByteArray insert = "INSERT INTO " + name + " VALUES (";
    for (int c = 0; c < names.size(); ++c) {
        create += (c ? ", " : "") + quotedName(names[c]) + declaredType(rows, first, c);
        insert += c ? ",?" : "?";
    }
    create += ")";
    insert += ")";

    // One savepoint for the rows: quick, and a failure leaves nothing behind, in a transaction or not.
    if (!runSql(handle, "DROP TABLE IF EXISTS " + name, &message) || !runSql(handle, "SAVEPOINT jet_stage", &message))
        return false;
    // From here on, every early return rolls back to the savepoint, which undoes the create and
    // any inserted rows. It then releases the savepoint so none stays open.
    auto undo = qScopeGuard([&] {
        runSql(handle, "ROLLBACK TO jet_stage", nullptr);
        runSql(handle, "RELEASE jet_stage", nullptr);
    });
    if (!runSql(handle, create, &message))
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, insert.constData(), int(insert.size()), &statement, nullptr) != SQLITE_OK) {
        message = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    const auto finalize = qScopeGuard([statement] { sqlite3_finalize(statement); });
    for (size_t r = first; r < rows.size(); ++r) {
        for (int c = 0; c < names.size(); ++c) {
            // Rows shorter than the sheet's widest row get Null for their missing cells.
            const int rc = size_t(c) < rows[r].size() ? bindCell(statement, c + 1, rows[r][size_t(c)])
                                                      : sqlite3_bind_null(statement, c + 1);
            if (rc != SQLITE_OK) {
                message = QString::fromUtf8(sqlite3_errmsg(handle));
                return false;
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            message = QString::fromUtf8(sqlite3_errmsg(handle));
            return false;
        }
        sqlite3_reset(statement);
    }
    // Releasing the savepoint keeps the staged rows, in the enclosing transaction if one is open;
    // dismissing undo stops the rollback.
    if (!runSql(handle, "RELEASE jet_stage", &message))
        return false;
    undo.dismiss();
    return true;
}

// With no open session there is nothing to drop, so this reports success.
bool WorkbookTables::releaseSource(MainDb& db, const jet::ExternalTable& table)
{
    // SQLite drops no table while another statement of the connection is part way through its rows.
    return !db.handle() || runSql(db.handle(), "DROP TABLE IF EXISTS temp." + table.alias.toUtf8(), nullptr);
}

bool WorkbookTables::writeTarget(MainDb&, const jet::ExternalTable& target, RecordSet& rows, QString* error)
{
    if (target.file.isEmpty()) {
        if (error)
            *error = QStringLiteral("the workbook has no file name");
        return false;
    }
    office::WorkbookWriter writer(target.file);
    // The sheet takes the target's table name, or Sheet1 when it has none.
    const int sheet = writer.addSheet(target.table.isEmpty() ? QStringLiteral("Sheet1") : target.table);
    const int columns = rows.columnCount();
    for (int c = 0; c < columns; ++c) {
        // Row 0 holds the titles. RecordSet columns count from 1 and sheet columns from 0, hence c
        // + 1.
        writer.writeText(sheet, 0, c, rows.columnName(c + 1));
        writer.setBold(sheet, 0, c);
    }
    // The callback is copied once, so the one in force when writing starts serves every row.
    const std::function<void(int, int)> progress = rowProgress();
    int row = 1;
    for (; !rows.atEnd(); rows.next(), ++row) {
        for (int c = 0; c < columns; ++c)
            writeField(writer, sheet, row, c, rows.field(c + 1));
        if (progress)
            progress(row, 0);
    }
    // A row that could not be made ends the rows early: no workbook is written with the rows before it.
    if (rows.failed()) {
        if (error)
            *error = rows.error();
        return false;
    }
    return writer.close(error);
}

// Swaps the new callback into the thread's slot and keeps the old one in m_outer, so nested
// objects restore in reverse order.
WorkbookProgress::WorkbookProgress(std::function<void(int, int)> progress)
    : m_outer(std::exchange(rowProgress(), std::move(progress)))
{
}

WorkbookProgress::~WorkbookProgress()
{
    // Puts back the callback that was active before this object, even an empty one.
    rowProgress() = std::move(m_outer);
}

}  // namespace data
