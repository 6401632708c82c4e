#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace desktop {

// Where the program keeps its secrets (the mail server's password): the desktop's keyring, never a
// file of the program's own.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // nullopt when the store holds nothing under the key, or cannot be reached.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the store cannot keep it (no keyring on this desktop).
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual bool remove(const QString& key) = 0;
};

// A store kept in memory for the run only, for a program that runs without a desktop session.
class MemorySecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    std::map<QString, QString> m_secrets;
};

// The store in use: the desktop keyring unless another was set.
SecretStore& secrets();
// Replaces the store (tests, the window gallery); nullptr puts the desktop keyring back.
void setSecretStore(std::shared_ptr<SecretStore> store);

}  // namespace desktop
