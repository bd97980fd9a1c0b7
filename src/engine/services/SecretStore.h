#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine
{

enum class ESecretBackend
{
    /// The backend this data folder used before; else the Secret Service if a session bus is set, answering within a
    /// short time; else the sealed file.
    Auto,
    /// The desktop's Secret Service over D-Bus (a keyring).
    SecretService,
    /// A file in the data folder sealed under a random key kept in a second file, both readable by the owner only.
    File,
};

/// A secret that may exist but cannot be reached or opened: a locked or absent keyring, a damaged file, a lost key.
/// Never read as "no secret", which would silently log the player out or let a new secret replace the old one.
class SecretStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Keeps small secrets, such as the account password, out of plain files. Secrets are told apart by name, and by data
/// folder, so that two data folders are two players.
class SecretStore
{
public:
    /// a_applicationId tells this program's secrets from others' in a shared keyring.
    SecretStore(const std::filesystem::path& a_dataFolder, std::string a_applicationId,
                ESecretBackend a_backend = ESecretBackend::Auto);

    /// Throws SecretStoreError if the secret cannot be kept.
    void Store(std::string_view a_name, std::string_view a_secret);
    /// nullopt only when the secret is definitely not stored. Throws SecretStoreError when it cannot be known.
    std::optional<std::string> Load(std::string_view a_name);
    /// Succeeds when no such secret exists. Throws SecretStoreError if it cannot be removed.
    void Erase(std::string_view a_name);

    /// The backend in use: never Auto.
    ESecretBackend Backend() const { return m_backend; }

private:
    std::filesystem::path KeyPath() const { return m_dataFolder / "secrets.key"; }
    std::filesystem::path SealedPath() const { return m_dataFolder / "secrets.sealed"; }
    std::filesystem::path BackendPath() const { return m_dataFolder / "secrets.backend"; }

    void RememberBackend() const;
    std::string ReadSealed() const;
    void WriteSealed(const std::string& a_plain);

    std::filesystem::path m_dataFolder;
    std::string m_applicationId;
    ESecretBackend m_backend;
};

} // namespace engine
