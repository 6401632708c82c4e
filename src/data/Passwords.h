#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace data {

// Passwords of 用户管理 are stored as Argon2id hashes (libsodium's crypto_pwhash_str form).
// nullopt when hashing failed (libsodium could not get the memory it needs): the caller then
// stores nothing, for an empty stored value would admit an empty entry.
std::optional<QString> hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
// True when the typed password matches the stored value: a hash is verified; an old plain value
// is compared exactly (an empty stored value matches only an empty entry).
bool passwordMatches(const QString& stored, const QString& typed);

// Replaces the hashing while set (tests make it fail with it); an empty function puts libsodium
// back.
using PasswordHasher = std::function<std::optional<QString>(const QString& password)>;
void setPasswordHasher(PasswordHasher hasher);

}  // namespace data
