#include "data/WorkbookTables.h"

#include "data/SqlText.h"
#include "platform/office/WorkbookWriter.h"

#include <utility>

namespace data {
namespace {

std::function<void(int, int)>& rowProgress()
{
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
        if (isEmptyDateText(sqlDateText(value.date)))
            return;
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

}  // namespace

bool WorkbookTables::prepareSource(MainDb&, const jet::ExternalTable& table, QString* error)
{
    if (error)
        *error = QStringLiteral("reading %1 is not available").arg(table.file);
    return false;
}

void WorkbookTables::releaseSource(MainDb&, const jet::ExternalTable&) {}

bool WorkbookTables::writeTarget(MainDb&, const jet::ExternalTable& target, RecordSet& rows, QString* error)
{
    if (target.file.isEmpty()) {
        if (error)
            *error = QStringLiteral("the workbook has no file name");
        return false;
    }
    office::WorkbookWriter writer(target.file);
    const int sheet = writer.addSheet(target.table.isEmpty() ? QStringLiteral("Sheet1") : target.table);
    const int columns = rows.columnCount();
    for (int c = 0; c < columns; ++c) {
        writer.writeText(sheet, 0, c, rows.columnName(c + 1));
        writer.setBold(sheet, 0, c);
    }
    const std::function<void(int, int)> progress = rowProgress();
    int row = 1;
    for (; !rows.atEnd(); rows.next(), ++row) {
        for (int c = 0; c < columns; ++c)
            writeField(writer, sheet, row, c, rows.field(c + 1));
        if (progress)
            progress(row, 0);
    }
    return writer.close(error);
}

WorkbookProgress::WorkbookProgress(std::function<void(int, int)> progress)
    : m_outer(std::exchange(rowProgress(), std::move(progress)))
{
}

WorkbookProgress::~WorkbookProgress()
{
    rowProgress() = std::move(m_outer);
}

}  // namespace data
