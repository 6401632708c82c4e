#pragma once

// A register with a few departments and employees who have a row in every table of the full
// export, and ways to read any database file's rows independently of the code under test.

#include "ProgramDirFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace exchangetest {

// Every row of the table in the file, read straight from SQLite: the fields (but the named ones)
// as text joined by '|', blobs in hex, Null as "∅", sorted. `where` limits the rows.
QStringList fileRows(const QString& path, const QString& table, const QStringList& skipped = {},
                     const QString& where = {});
// Runs statements on a file straight through SQLite; fails the test when one fails.
void execOnFile(const QString& path, const QString& sql);
QString scalarOfFile(const QString& path, const QString& sql);

// The photo of an employee, different for each.
QByteArray photoOf(const QString& number);

class ExchangeFixture : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override;

    // An employee of the register with one row in each of the fourteen record tables, his photo and
    // a picture; returns his ID.
    qint64 addEmployee(const QString& number, const QString& name, const QString& departmentCode);
    QString livePath() const;
    // A path for a file in the test's own folder.
    QString path(const QString& name) const { return m_files.filePath(name); }
    // An exchange file made by the program, empty.
    QString newExchangeFile(const QString& name);
    // The rows of the fifteen tables in the file, table by table, without IDs.
    QStringList snapshot(const QString& file, const QStringList& skipped = {});

    QTemporaryDir m_files;
};

}  // namespace exchangetest
