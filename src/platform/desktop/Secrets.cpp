#include "platform/desktop/Secrets.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace desktop {

namespace {

const QString kService = QStringLiteral("shuolan-hr");

// The keyring through qtkeychain. Its jobs answer asynchronously (over D-Bus); each is waited for
// in a loop that takes no user input, so nothing the user does acts in the meantime.
class KeyringStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!finish(job))
            return std::nullopt;
        return job.textData();
    }

    bool write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        return finish(job);
    }

    bool remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        return finish(job) || job.error() == QKeychain::EntryNotFound;
    }

private:
    static bool finish(QKeychain::Job& job)
    {
        job.setAutoDelete(false);
        // Never a plain-text file in place of a keyring that is missing.
        job.setInsecureFallback(false);
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        return job.error() == QKeychain::NoError;
    }
};

std::shared_ptr<SecretStore>& storeInUse()
{
    static std::shared_ptr<SecretStore> store;
    return store;
}

}  // namespace

std::optional<QString> MemorySecretStore::read(const QString& key)
{
    const auto found = m_secrets.find(key);
    if (found == m_secrets.end())
        return std::nullopt;
    return found->second;
}

bool MemorySecretStore::write(const QString& key, const QString& secret)
{
    m_secrets[key] = secret;
    return true;
}

bool MemorySecretStore::remove(const QString& key)
{
    m_secrets.erase(key);
    return true;
}

SecretStore& secrets()
{
    std::shared_ptr<SecretStore>& store = storeInUse();
    if (!store)
        store = std::make_shared<KeyringStore>();
    return *store;
}

void setSecretStore(std::shared_ptr<SecretStore> store)
{
    storeInUse() = std::move(store);
}

}  // namespace desktop
