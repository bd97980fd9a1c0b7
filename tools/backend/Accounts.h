#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace backend
{

/// One player account of the web API. The password itself is never kept, only its hash.
struct Account
{
    std::string guid;
    std::string passwordHash;
    std::string nickname;
    std::string avatarPortrait;
    std::string avatarFrame;
};

/// The accounts, kept in one JSON file of the state folder and rewritten whole (to a temporary file, then renamed over
/// the old one) after every change, so that a crash leaves either the old file or the new one. Not thread-safe: the
/// backend's shared state guards it.
class AccountStore
{
public:
    /// Reads the file when it exists. Throws when it exists but cannot be read.
    explicit AccountStore(std::filesystem::path a_file);

    const Account* Find(const std::string& a_guid) const;
    /// Adds or replaces the account of that guid and saves.
    void Put(Account a_account);
    size_t Count() const { return m_accounts.size(); }

private:
    void Save() const;

    std::filesystem::path m_file;
    std::map<std::string, Account> m_accounts;
};

} // namespace backend
