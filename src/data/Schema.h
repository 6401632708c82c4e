#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct sqlite3;

namespace data {

// Creates a new database file with every table, index and seed row, from the built-in resources, in one transaction.
// Fails (false, with a short English reason in *error) when the file exists already or cannot be written; leaves no half-made file behind.
bool createDatabase(const QString& path, QString* error = nullptr);

// Brings a file made by an earlier version of the program up to what new files have: the index
// the list by status reads its rows through, a 员工工资.部门 wide enough for a long department, and
// one attendance row per employee and month.
// Idempotent; false with the reason when the file cannot take a change (each change is whole or
// not made; the program still works, only slower or refusing a long department in payroll).
bool upgradeOlderFile(sqlite3* db, QString* error = nullptr);

// The tables every database of this program has (used by the restore check).
const QStringList& requiredTables();

// True when the file, opened read-only, holds every table of the built-in schema with every one of
// its columns, and nothing beyond the program's tables and their indexes (no trigger, no view): a
// database of this program, of this version or one upgradeOlderFile brings up to it.
bool holdsProgramTables(const QString& path);

// A new database file holding only these tables of the built-in schema, with their indexes and no
// rows, marked as a file of one kind by `applicationId` (the file header's application id). Fails
// as createDatabase does, and when a table is not in the schema; leaves no half-made file behind.
bool createTablesFile(const QString& path, const QStringList& tables, qint32 applicationId, QString* error = nullptr);

// True when the file, opened read-only, carries `applicationId` and holds these tables of the
// built-in schema with every one of their columns, and besides them nothing but their indexes (no
// other table, no trigger, no view).
bool holdsOnlyTables(const QString& path, const QStringList& tables, qint32 applicationId);

} // namespace data
