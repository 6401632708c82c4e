#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace data {

// Creates a new database file with every table, index and seed row, from the built-in resources, in one transaction.
// Fails (false, with a short English reason in *error) when the file exists already or cannot be written; leaves no half-made file behind.
bool createDatabase(const QString& path, QString* error = nullptr);

// The tables every database of this program has (used by the restore check).
const QStringList& requiredTables();

} // namespace data
