#pragma once

#include "data/MainDb.h"
#include "data/ProgramDirectory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// Gives each test its own program directory with a fresh database, opened as the program's session.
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
    // Makes the engine refuse a statement (event INSERT, UPDATE or DELETE) on `table` whose row
    // meets the condition, as a full disk or a broken file would.
    void refuse(const char* event, const char* table, const char* condition);
    // Undoes every refuse().
    void stopRefusing();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::ProgramDirectory> m_home;
};

}  // namespace testsupport
