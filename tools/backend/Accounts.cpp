/*
 * Loads the accounts from a JSON state file into a map keyed by guid, and writes the whole map
 * back after each Put. Lookups are answered from memory and do not read the file again.
 */
#include "Accounts.h"

#include "StateFile.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace backend
{

AccountStore::AccountStore(std::filesystem::path a_file) : m_file(std::move(a_file))
{
    // A missing file means a first run and leaves the store empty.
    const std::optional<std::string> text = ReadStateFile(m_file);
    if (!text)
        return;
    try
    {
        const nlohmann::json document = nlohmann::json::parse(*text);
        for (const nlohmann::json& entry : document.at("accounts"))
        {
            // The guid and password hash are required and throw when absent; the other fields fall
            // back to empty text.
            Account account{entry.at("guid"), entry.at("passwordHash"), entry.value("nickname", ""),
                            entry.value("avatarPortrait", ""), entry.value("avatarFrame", "")};
            m_accounts.emplace(account.guid, std::move(account));
        }
    }
    catch (const nlohmann::json::exception& failure)
    {
        throw std::runtime_error("Cannot read the accounts in " + m_file.string() + ": " + failure.what());
    }
}

const Account* AccountStore::Find(const std::string& a_guid) const
{
    // The pointer survives later Puts, as map nodes do not move, but a Put of the same guid
    // changes the account behind it.
    const auto found = m_accounts.find(a_guid);
    return found == m_accounts.end() ? nullptr : &found->second;
}

void AccountStore::Put(Account a_account)
{
    // Copied first, because the account is moved away in the same call.
    std::string guid = a_account.guid;
    m_accounts.insert_or_assign(std::move(guid), std::move(a_account));
    Save();
}

void AccountStore::Save() const
{
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [guid, account] : m_accounts)
    {
        accounts.push_back({{"guid", account.guid},
                            {"passwordHash", account.passwordHash},
                            {"nickname", account.nickname},
                            {"avatarPortrait", account.avatarPortrait},
                            {"avatarFrame", account.avatarFrame}});
    }
    // A text that is not UTF-8 is kept with replacement characters rather than failing the save.
    WriteStateFile(
        m_file, nlohmann::json{{"accounts", accounts}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace backend
