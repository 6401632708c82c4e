#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace office {

struct Cell {
    enum class Type { Empty, Text, Number, Bool, Date, Error };
    Type type = Type::Empty;
    QString text;        // Text: the string; Error: Excel's code such as "#N/A"
    double number = 0;   // Number; Date: the serial as stored, when the file stored one
    bool boolean = false;
    // Date: the date and time as the sheet shows them. Excel has no time zones, so this is
    // Qt::UTC: no daylight-saving rule can shift it, and it is cheap to build. Use date.date()
    // and date.time() rather than comparing with local QDateTimes.
    QDateTime date;
    // What a user would type: numbers without float noise, dates as yyyy-MM-dd (with
    // hh:mm:ss when there is a time), booleans as TRUE / FALSE.
    QString toText() const;
};

// Reads workbooks: .xlsx (Office Open XML, transitional or strict, whatever the writer's namespace
// prefixes) and the old binary .xls (BIFF), told apart by what the file holds, not by its name.
// An .xls stores booleans as the numbers 1 and 0 and errors as nothing, so they read so.
class WorkbookReader {
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(WorkbookReader&&) noexcept;
    WorkbookReader& operator=(WorkbookReader&&) noexcept;

    bool open(const QString& path, QString* error = nullptr);
    QStringList sheetNames() const;
    // Every row of a sheet as cells (rows and columns from 0; missing cells are Empty). Rows are
    // trimmed of trailing empty cells and the sheet of trailing empty rows. An unknown or damaged
    // sheet gives no rows and sets lastError().
    std::vector<std::vector<Cell>> rows(const QString& sheet) const;
    std::vector<std::vector<Cell>> rows(int sheet) const;
    // Exact name first, then ignoring case as Excel does; -1 when there is no such sheet.
    int sheetIndex(const QString& name) const;
    QString lastError() const;

private:
    std::vector<std::vector<Cell>> xlsRows(int sheet) const;

    struct Private;
    std::unique_ptr<Private> d;
    mutable QString m_error;
};

} // namespace office
