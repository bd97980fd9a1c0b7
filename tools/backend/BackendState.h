#pragma once

#include "Accounts.h"
#include "Catalogue.h"
#include "Clans.h"
#include "LoginTokens.h"
#include "ServerTokens.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace backend
{

/// What the web API and the listeners share: the accounts, the tokens issued, the match sessions, the hands and the
/// clans. The HTTP server's threads and each listener's thread come through here, and one mutex guards it all but the
/// clans, which guard themselves. The slow work (password hashing) is done outside the lock.
class BackendState
{
public:
    struct Lifetimes
    {
        std::chrono::seconds loginToken;
        std::chrono::seconds serverToken;
    };

    struct Credentials
    {
        std::string guid;
        std::string password;
    };

    enum class ECheck
    {
        Accepted,
        UnknownAccount,
        WrongPassword,
    };

    BackendState(const std::filesystem::path& a_stateDir, Lifetimes a_lifetimes);

    static int64_t NowSeconds();

    /// A new account with a random guid and password.
    Credentials CreateAccount();
    ECheck CheckPassword(const std::string& a_guid, const std::string& a_password) const;
    std::optional<Account> FindAccount(const std::string& a_guid) const;
    /// Applies a change to an existing account and saves it; false when there is no such account.
    bool UpdateAccount(const std::string& a_guid, const std::function<void(Account&)>& a_change);

    std::string IssueLoginToken(const std::string& a_guid) const;
    /// The account that a bearer token names, when the token is sound and the account still exists.
    std::optional<std::string> AccountOfLoginToken(const std::string& a_token) const;

    std::array<uint8_t, ServerTokens::TOKEN_SIZE> IssueServerToken(const std::string& a_guid, uint16_t a_homePort);
    std::optional<ServerTokens::Grant> RedeemServerToken(uint64_t a_expireTimestamp, const ServerTokens::Nonce& a_nonce,
                                                         const ServerTokens::PrivateData& a_privateData) const;

    /// A match session token for an account: what joining a match hands the client for its game connection.
    std::string IssueSessionToken(const std::string& a_guid);
    /// The account a session token was issued for.
    std::optional<std::string> AccountOfSession(const std::string& a_session) const;

    /// Hands an account keeps for the one game mode that has hands.
    static constexpr size_t HAND_COUNT = 3;
    static constexpr size_t HAND_SLOTS = 6;

    struct Hands
    {
        uint8_t activeIndex = 0;
        /// `HAND_COUNT` hands of `HAND_SLOTS` slots; an empty slot has an empty card and variant.
        std::vector<std::vector<HandSlot>> hands;
    };

    /// The account's hands: the default hand in each until one is stored.
    Hands HandsOf(const std::string& a_accountGuid) const;
    /// The account's active hand.
    std::vector<HandSlot> HandOf(const std::string& a_accountGuid) const;
    /// Stores one of the account's hands and saves. False, and nothing stored, unless the index names one of its
    /// hands and the hand has six slots that each are empty or hold a variant the account owns.
    bool SetHand(const std::string& a_accountGuid, size_t a_index, std::vector<HandSlot> a_hand);
    /// Makes one of the account's hands the active one and saves; false for an index past its hands.
    bool SelectHand(const std::string& a_accountGuid, size_t a_index);
    /// The cards the account owns; every account owns the starting collection for now.
    std::vector<OwnedCard> OwnedCardsOf(const std::string& a_accountGuid) const;
    bool Owns(const std::string& a_accountGuid, const std::string& a_card, const std::string& a_variant) const;

    /// The clans, kept in clans.json of the state folder.
    ClanStore& Clans() { return m_clans; }
    const ClanStore& Clans() const { return m_clans; }

    /// Appends a bug report to bugs.jsonl in the state folder, one JSON object a line.
    void RecordBugReport(const std::string& a_guid, const std::string& a_matchGuid, const std::string& a_description);

private:
    mutable std::mutex m_mutex;
    std::filesystem::path m_stateDir;
    AccountStore m_accounts;
    const LoginTokens m_loginTokens;
    ServerTokens m_serverTokens;
    std::map<std::string, std::string> m_sessionAccounts;
    Hands HandsLocked(const std::string& a_accountGuid) const;
    void LoadHands();
    void SaveHands() const;

    std::map<std::string, Hands> m_hands;
    ClanStore m_clans;
};

} // namespace backend
