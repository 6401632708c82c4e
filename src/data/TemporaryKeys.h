#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace data {

class MainDb;

// A set of text keys that statements can name as a table, for copying or deleting many rows in one
// statement rather than one statement per key: while it lives, `temp.<name>` holds one column 键 with
// each key once, and a Jet statement reads it as "… where 员工编号 in (select 键 from <name>)".
// The keys go in as bound values; the table is dropped when the object goes. Made before a
// transaction or inside it, as the caller likes: a rollback of the transaction it was made in takes
// the table with it, and the drop then has nothing to do.
class TemporaryKeys {
public:
    // `name` is letters, digits and '_' and names no table of the session; else ok() is false.
    TemporaryKeys(MainDb& db, const QString& name, const QStringList& keys);
    // Each key with a value: the table has a second column 值, for one statement that gives many rows
    // each its own value: "… set 简码=(select 值 from <name> where 键=员工列表.编号)". A key that
    // comes again keeps its first value.
    TemporaryKeys(MainDb& db, const QString& name, const QList<std::pair<QString, QString>>& pairs);
    ~TemporaryKeys();
    TemporaryKeys(const TemporaryKeys&) = delete;
    TemporaryKeys& operator=(const TemporaryKeys&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    // Why the table could not be made; the session's lastError() says so too.
    QString error() const { return m_error; }
    QString name() const { return m_name; }

private:
    // Makes the table with or without 值 and fills it with `count` rows, row i from `row(i)`.
    void make(bool withValues, qsizetype count, const std::function<std::pair<QString, QString>(qsizetype)>& row);

    MainDb& m_db;
    QString m_name;
    QString m_error;
    bool m_made = false;
};

}  // namespace data
