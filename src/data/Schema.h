#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct sqlite3;

namespace data {

// Creates a new database file with every table, index and seed row, from the built-in resources, in one transaction.
// Fails (false, with a short English reason in *error) when the file exists already or cannot be written; leaves no half-made file behind.
bool createDatabase(const QString& path, QString* error = nullptr);

// Adds the indexes that later versions of the program added to their new databases, to a file
// made before them (the list by status reads its rows through one). Idempotent; false with the
// reason when the file cannot take them (the program still works, only slower).
bool addLaterIndexes(sqlite3* db, QString* error = nullptr);

// The tables every database of this program has (used by the restore check).
const QStringList& requiredTables();

} // namespace data
