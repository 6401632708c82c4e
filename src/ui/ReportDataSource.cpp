#include "ui/ReportDataSource.h"

#include "data/MainDb.h"

namespace ui {

std::optional<report::Table> ReportDataSource::run(const QString& sql, const QVariantMap& parameters)
{
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(sql, parameters);
    if (!rs.isValid()) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    m_lastError.clear();
    report::Table table;
    const int count = rs.columnCount();
    for (int i = 1; i <= count; ++i)
        table.columns << rs.columnName(i);
    for (; !rs.atEnd(); rs.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 1; i <= count; ++i) {
            const data::Field field = rs.field(i);
            if (field.type() == data::Field::Type::DateTime) {
                const jet::DateTime value = field.toDate();
                row << (value.hasTime() ? QVariant(value.toQDateTime()) : QVariant(value.date));
            } else {
                row << field.toVariant();
            }
        }
        table.rows.push_back(std::move(row));
    }
    // A row that could not be made fails the report as a failed query does, rather than
    // printing the rows before it as if they were all.
    if (rs.failed()) {
        m_lastError = rs.error();
        return std::nullopt;
    }
    rs.close();
    return table;
}

void ReportDataSource::install()
{
    static ReportDataSource source;
    report::setDefaultDataSource(&source);
}

}  // namespace ui
