#pragma once

#include "HookReset.h"

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// Every row of a query on `db`, its fields as text joined by '|'; a failed query fails the test.
QStringList rowsOf(data::MainDb& db, const QString& sql);

// Gives each test its own program directory with a fresh database, opened as the program's session,
// and the program's hooks as a program that installed none has them.
class ProgramDirFixture : public ::testing::Test {
protected:
    ProgramDirFixture();
    void SetUp() override;
    void TearDown() override;

    data::MainDb& db() { return data::mainDb(); }
    const data::ProgramDirectory& home() const { return *m_home; }
    // Runs a statement that must succeed; fails the test with the engine's message otherwise.
    void exec(const QString& sql);
    // The first field of the first row, as text.
    QString scalar(const QString& sql);
    // Every row, its fields as text joined by '|'.
    QStringList rows(const QString& sql);
    // Makes the engine refuse a statement (event INSERT, UPDATE or DELETE) on `table` whose row
    // meets the condition, as a full disk or a broken file would.
    void refuse(const char* event, const char* table, const char* condition);
    // Undoes every refuse().
    void stopRefusing();

private:
    // First made and last gone: hooks are reset before a derived fixture's members set theirs and
    // again after its windows have closed.
    HookReset m_hooks;
    QTemporaryDir m_dir;
    std::unique_ptr<data::ProgramDirectory> m_home;
};

}  // namespace testsupport
