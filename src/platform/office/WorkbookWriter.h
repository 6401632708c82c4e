#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace office {

// Writes an .xlsx workbook. Cells are kept in memory and the file is produced by close(), so a
// writer that is never closed (an export cancelled half way) leaves no partial file behind.
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString& path);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Returns the sheet index. The name is made valid for Excel (no []:*?/\, at most 31
    // characters, no leading or trailing apostrophe, not empty) and unique ignoring case.
    int addSheet(const QString& name);
    // The name addSheet() actually gave the sheet.
    QString sheetName(int sheet) const;

    void setColumnWidth(int sheet, int column, double characters);

    // Rows and columns count from 0. A later write to the same cell replaces the earlier one.
    // A write outside the sheet (bad index, beyond Excel's 1048576 rows or 16384 columns) is
    // remembered and makes close() fail, rather than silently dropping data; so does text over
    // Excel's 32767-character cell limit.
    void writeText(int sheet, int row, int column, const QString& text);
    // decimals >= 0 gives the number format 0 / 0.0 / 0.00 ...; -1 leaves Excel's General.
    void writeNumber(int sheet, int row, int column, double value, int decimals = -1);
    // A real date cell shown as yyyy-mm-dd. Excel has no dates before 1900, so those are
    // written as text; an invalid date leaves the cell blank.
    void writeDate(int sheet, int row, int column, const QDate& date);
    void writeBool(int sheet, int row, int column, bool value);
    // By type: null or invalid → blank, numbers → number, QDate → date, QDateTime → date and
    // time, bool → boolean, anything else → its text. Integers beyond 15 digits become text
    // because Excel keeps only 15 significant digits.
    void writeValue(int sheet, int row, int column, const QVariant& value);
    // Bold applies whatever value the cell holds, before or after it is written.
    void setBold(int sheet, int row, int column);

    // Writes everything to a temporary file beside the target and renames it over the target,
    // so an existing file survives any failure. Can be called once.
    bool close(QString* error = nullptr);
    QString lastError() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace office
