/*
 * Tests data::Transaction as a scope guard on the program's session. Each case opens a guard,
 * writes through the fixture's exec, and then checks which rows survive once the guard's scope
 * ends. It also checks that db() is never left inside a transaction. SetUp builds 甲表 before every
 * test through raw, which hands SQL straight to the engine.
 */
#include "ProgramDirFixture.h"

#include "data/Transaction.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class TransactionTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // Runs after the base SetUp, because raw needs the db() handle that the base SetUp
        // provides.
        raw("create table 甲表(ID integer primary key, 名称 text)");
    }
    // Statements the program's dialect has no words for, straight to the engine.
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

// What a guard leaves in the table, by the way its scope ends.
TEST_F(TransactionTest, KeepsWritesOnlyWhenCommitted)
{
    struct Case {
        const char* what;
        bool commit;
        bool rollBackFirst;
        QStringList kept;
    };
    // In the third case the insert is rolled back before the commit, so commit must return false
    // and the table must stay empty.
    const Case cases[] = {
        {"committed", true, false, {u"甲"_s}},
        {"left without a commit", false, false, {}},
        {"rolled back, then committed", true, true, {}},
    };
    for (const Case& c : cases) {
        // Empties the table so that kept describes the whole table left by this case alone.
        exec(u"delete from 甲表"_s);
        {
            data::Transaction transaction;
            ASSERT_TRUE(transaction.isOpen()) << c.what;
            exec(u"insert into 甲表(名称) values('甲')"_s);
            if (c.rollBackFirst)
                transaction.rollBack();
            if (c.commit) {
                // A commit succeeds only when nothing was rolled back first: true for "committed",
                // false after rollBack.
                EXPECT_EQ(transaction.commit(), !c.rollBackFirst) << c.what;
            }
        }
        // However the scope ends (commit, rollback, or neither), the guard's end must leave no
        // transaction open.
        EXPECT_FALSE(db().inTransaction()) << c.what;
        EXPECT_EQ(rows(u"select 名称 from 甲表"_s), c.kept) << c.what;
    }
}

TEST_F(TransactionTest, RefusedCommitLeavesNothingOpen)
{
    // A deferred foreign-key breach makes COMMIT fail; the guard must not leave the transaction open.
    raw("create table 乙表(ID integer, 甲 integer references 甲表(ID) deferrable initially deferred)");
    // With foreign keys on, the deferred check runs at COMMIT, and ID 99 matches no row in the
    // empty 甲表.
    raw("pragma foreign_keys=on");
    {
        data::Transaction transaction;
        exec(u"insert into 乙表 values(1, 99)"_s);
        EXPECT_FALSE(transaction.commit());
        EXPECT_FALSE(db().inTransaction());
    }
    raw("pragma foreign_keys=off");
    // A count of 0 shows that the refused commit also discarded the insert, and the next guard
    // proves a new transaction can begin.
    EXPECT_EQ(scalar(u"select count(*) from 乙表"_s), u"0");
    data::Transaction next;
    EXPECT_TRUE(next.isOpen());
}

TEST_F(TransactionTest, SecondGuardInsideOneIsNotOpen)
{
    data::Transaction outer;
    ASSERT_TRUE(outer.isOpen());
    // A second guard made while one is open does not open a nested transaction, and its commit
    // fails while leaving the outer one open.
    data::Transaction inner;
    EXPECT_FALSE(inner.isOpen());
    EXPECT_FALSE(inner.commit());
    EXPECT_TRUE(db().inTransaction());
}

}  // namespace
