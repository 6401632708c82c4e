/*
 * Tests the data layer's password helpers. hashPassword turns a password into an Argon2id text,
 * isPasswordHash tells such texts apart from plain stored values, and passwordMatches checks a
 * typed password against either kind: it verifies against a hash and compares a plain value
 * exactly. An Argon2i hash made directly with libsodium shows that older hash texts are still
 * accepted. A death test runs hashing in a child process under a tight address-space limit, to
 * show that a failed hash comes back as an empty optional and not as an empty text.
 */
#include "data/Passwords.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/resource.h>

#include <QFile>

using data::hashPassword;
using data::isPasswordHash;
using data::passwordMatches;

namespace {

TEST(Passwords, HashesVerifyTheirPasswordAndNothingElse)
{
    // Each password is paired with a near miss: a changed letter case, a changed last digit, a
    // dropped trailing space, or, for a null password, a single space.
    const struct {
        QString password;
        QString wrong;
    } cases[] = {
        {u"secret"_qs, u"Secret"_qs},
        {u"人事管理2024"_qs, u"人事管理2025"_qs},
        {u"带 空格 的口令 "_qs, u"带 空格 的口令"_qs},
        {QString(), u" "_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const std::optional<QString> hashed = hashPassword(c.password);
        ASSERT_TRUE(hashed.has_value());
        const QString hash = *hashed;
        EXPECT_TRUE(hash.startsWith(u"$argon2id$")) << hash.toStdString();
        EXPECT_TRUE(isPasswordHash(hash));
        EXPECT_TRUE(passwordMatches(hash, c.password));
        EXPECT_FALSE(passwordMatches(hash, c.wrong));
        // Typing the stored hash itself must fail, so a value recognised as a hash is never also
        // compared as plain text.
        EXPECT_FALSE(passwordMatches(hash, hash)) << "the hash itself is not the password";
    }
}

TEST(Passwords, TwoHashesOfOnePasswordDiffer)
{
    const QString first = hashPassword(u"管理员"_qs).value_or(QString());
    const QString second = hashPassword(u"管理员"_qs).value_or(QString());
    // The two hashes of one password differ, yet each of them verifies.
    EXPECT_NE(first, second);
    EXPECT_TRUE(passwordMatches(first, u"管理员"_qs));
    EXPECT_TRUE(passwordMatches(second, u"管理员"_qs));
}

TEST(Passwords, OlderArgon2iHashesAreRecognisedToo)
{
    // sodium_init gives 0 on first success, 1 when already initialised and -1 on failure, hence
    // the check for >= 0.
    ASSERT_GE(sodium_init(), 0);
    const QByteArray password = QStringLiteral("旧系统口令").toUtf8();
    char out[crypto_pwhash_argon2i_STRBYTES];
    ASSERT_EQ(crypto_pwhash_argon2i_str(out, password.constData(), quint64(password.size()),
                                        crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE),
              0);
    const QString hash = QString::fromLatin1(out);
    ASSERT_TRUE(hash.startsWith(u"$argon2i$"));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(passwordMatches(hash, u"旧系统口令"_qs));
    // A leading part of the password is not enough.
    EXPECT_FALSE(passwordMatches(hash, u"旧系统"_qs));
}

TEST(Passwords, PlainStoredValuesCompareExactly)
{
    const struct {
        QString stored;
        QString typed;
        bool matches;
    } cases[] = {
        {u"abc123"_qs, u"abc123"_qs, true},
        {u"abc123"_qs, u"ABC123"_qs, false},
        {u"abc123"_qs, u"abc123 "_qs, false},
        {u"管理员"_qs, u"管理员"_qs, true},
        {QString(), QString(), true},
        {QString(), u""_qs, true},
        {QString(), u"x"_qs, false},
        {u"x"_qs, QString(), false},
        // Look like hashes but are not: kept and compared as typed.
        {u"$argon2id$not-a-hash"_qs, u"$argon2id$not-a-hash"_qs, true},
        {u"$argon2id$not-a-hash"_qs, u"not-a-hash"_qs, false},
        {u"$2y$10$abcdefghijklmnopqrstuv"_qs, u"$2y$10$abcdefghijklmnopqrstuv"_qs, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " / " + c.typed.toStdString());
        // None of these values counts as a hash, not even the ones that start like an Argon2id or
        // a bcrypt text, so all of them go through exact comparison, where a null and an empty
        // text are equal.
        EXPECT_FALSE(isPasswordHash(c.stored));
        EXPECT_EQ(passwordMatches(c.stored, c.typed), c.matches);
    }
}

// The program's address space, in bytes, from /proc.
rlim_t addressSpaceInUse()
{
    QFile statm(u"/proc/self/statm"_qs);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The first field of statm is the total program size in pages; for example, 50000 pages of
    // 4096 bytes give 204800000 bytes. An unreadable file gives 0.
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Hashes under an address-space limit 16 MiB above what the process holds (Argon2id wants
// 64 MiB) and ends: 0 when hashing said it failed, 1 when it gave a text, 2 when no limit was set.
[[noreturn]] void hashUnderAMemoryLimit()
{
    const rlim_t inUse = addressSpaceInUse();
    // 16 << 20 is 16777216 bytes. The hard limit asks for RLIM_INFINITY, so setrlimit fails, and
    // the child exits with 2, wherever the current hard limit is lower.
    const rlimit limit{inUse + (rlim_t(16) << 20), RLIM_INFINITY};
    if (inUse == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(2);
    const std::optional<QString> hash = hashPassword(u"口令"_qs);
    // _Exit ends the child at once, without running destructors or atexit handlers.
    std::_Exit(hash ? 1 : 0);
}

TEST(PasswordsDeathTest, UnderAMemoryLimitHashingFailsInsteadOfGivingAnEmptyText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only exit code 0, meaning hashing reported failure, passes; 1 (a text came back) and 2 (no
    // limit was set) both fail the test.
    EXPECT_EXIT(hashUnderAMemoryLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
