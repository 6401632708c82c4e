#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace report {

// The rows of one query. Values are typed: QString, qint64, double, bool, QDate or QDateTime,
// QByteArray (pictures), or a null QVariant.
struct Table {
    QStringList columns;
    std::vector<QVariantList> rows;

    // Case-insensitive; -1 when there is no such column.
    int column(const QString& name) const;
};

// Where reports get their rows; the program's is ui::ReportDataSource over the database session,
// so the engine itself knows nothing of the data layer.
class DataSource {
public:
    virtual ~DataSource() = default;
    // Runs a query with values for its :name parameters; nullopt when it fails.
    virtual std::optional<Table> run(const QString& sql, const QVariantMap& parameters) = 0;
    // Why the last run failed, for the caller's error text.
    virtual QString lastError() const { return {}; }
};

// The source of every report that has none of its own; not owned.
void setDefaultDataSource(DataSource* source);
DataSource* defaultDataSource();

}  // namespace report
