/*
 * Hashes and checks user passwords in libsodium's Argon2 string form. A replacement function set
 * through setPasswordHasher takes over hashing while it is non-empty. sodium_init runs once, on
 * first use. passwordMatches verifies stored hashes and compares any other stored value exactly.
 */
#include "data/Passwords.h"

#include <sodium.h>

#include <cstring>

namespace data {

namespace {

bool sodiumReady()
{
    // A negative result is kept for the whole run: every later hashPassword then gives nullopt and
    // isPasswordHash false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

PasswordHasher& hasher()
{
    static PasswordHasher current;
    return current;
}

}  // namespace

void setPasswordHasher(PasswordHasher replacement)
{
    hasher() = std::move(replacement);
}

std::optional<QString> hashPassword(const QString& password)
{
    // A set replacement does all the hashing; libsodium is not initialised or called here.
    if (hasher())
        return hasher()(password);
    if (!sodiumReady())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return std::nullopt;   // out of memory
    // crypto_pwhash_str ends the hash with a NUL inside out, and strlen finds that end.
    return QString::fromLatin1(out, qsizetype(std::strlen(out)));
}

bool isPasswordHash(const QString& stored)
{
    // Only the Argon2 prefixes go on to libsodium; any other text counts as an old plain password.
    if (!stored.startsWith(u"$argon2id$") && !stored.startsWith(u"$argon2i$"))
        return false;
    if (!sodiumReady())
        return false;
    const QByteArray text = stored.toUtf8();
    // -1 means libsodium cannot read the string as a hash at all.
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != -1;
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (isPasswordHash(stored)) {
        const QByteArray hash = stored.toUtf8();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
            == 0;
    }
    return stored == typed;
}

}  // namespace data
