#pragma once

#include <QString>

namespace data {

// Passwords of 用户管理 are stored as Argon2id hashes (libsodium's crypto_pwhash_str form).
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
// True when the typed password matches the stored value: a hash is verified; an old plain value
// is compared exactly (an empty stored value matches only an empty entry).
bool passwordMatches(const QString& stored, const QString& typed);

}  // namespace data
