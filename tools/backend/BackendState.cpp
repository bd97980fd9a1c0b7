/*
 * Keeps the backend's shared state behind one mutex and saves hands and bug reports in the state
 * folder. A change to hands follows one path: copy the account's hands or the defaults, alter the
 * copy, put it back in the map and rewrite the file, all under the same lock. A login token counts
 * only while its account is still in the store. Session tokens live in a map in memory, so a
 * restart forgets them.
 */
#include "BackendState.h"

#include "Encoding.h"
#include "StateFile.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace backend
{

namespace
{

// The smallest cost libsodium allows: the stand-in's accounts guard nothing of value, and tests create many.
constexpr unsigned long long HASH_OPS_LIMIT = crypto_pwhash_OPSLIMIT_MIN;
constexpr size_t HASH_MEMORY_LIMIT = crypto_pwhash_MEMLIMIT_MIN;
constexpr size_t PASSWORD_BYTES = 24;
constexpr size_t SESSION_BYTES = 24;
constexpr const char* HANDS_FILE = "hands.json";

} // namespace

namespace
{

// Made before the stores that write into it: the clans are written at once in a new folder.
const std::filesystem::path& MadeFolder(const std::filesystem::path& a_folder)
{
    std::filesystem::create_directories(a_folder);
    return a_folder;
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// m_stateDir stands before m_accounts and m_clans there, so the folder exists when those stores
// are built on paths inside it.
BackendState::BackendState(const std::filesystem::path& a_stateDir, Lifetimes a_lifetimes)
    : m_stateDir(MadeFolder(a_stateDir)), m_accounts(a_stateDir / "accounts.json"),
      m_loginTokens(a_lifetimes.loginToken), m_serverTokens(a_lifetimes.serverToken), m_clans(a_stateDir / "clans.json")
{
    LoadHands();
}

int64_t BackendState::NowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

BackendState::Credentials BackendState::CreateAccount()
{
    Credentials credentials{RandomGuid(), Base64Url(RandomBytes(PASSWORD_BYTES))};
    // libsodium writes a zero-terminated text that carries its own salt and cost, so CheckPassword
    // needs neither the limits above nor a stored salt.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, credentials.password.data(), credentials.password.size(), HASH_OPS_LIMIT,
                          HASH_MEMORY_LIMIT) != 0)
        throw std::runtime_error("Cannot hash a password");
    // Taken after the slow hash, so other threads do not wait for it. The account keeps the hash;
    // the plain password leaves through the return value.
    const std::lock_guard lock(m_mutex);
    m_accounts.Put(Account{credentials.guid, hash, {}, {}, {}});
    return credentials;
}

BackendState::ECheck BackendState::CheckPassword(const std::string& a_guid, const std::string& a_password) const
{
    std::string hash;
    {
        const std::lock_guard lock(m_mutex);
        const Account* account = m_accounts.Find(a_guid);
        if (account == nullptr)
            return ECheck::UnknownAccount;
        // Copied out because the account pointer must not be used once the lock is gone, and the
        // verification below runs unlocked.
        hash = account->passwordHash;
    }
    return crypto_pwhash_str_verify(hash.c_str(), a_password.data(), a_password.size()) == 0 ? ECheck::Accepted
                                                                                             : ECheck::WrongPassword;
}

std::optional<Account> BackendState::FindAccount(const std::string& a_guid) const
{
    const std::lock_guard lock(m_mutex);
    const Account* account = m_accounts.Find(a_guid);
    return account ? std::optional<Account>(*account) : std::nullopt;
}

bool BackendState::UpdateAccount(const std::string& a_guid, const std::function<void(Account&)>& a_change)
{
    const std::lock_guard lock(m_mutex);
    const Account* account = m_accounts.Find(a_guid);
    if (account == nullptr)
        return false;
    Account changed = *account;
    // The callback runs with m_mutex held, and std::mutex is not recursive, so it must not call a
    // method of this class that locks. It works on a copy: if it throws, the stored account stays
    // as it was.
    a_change(changed);
    // Undoes a change of guid by the callback, so the result is stored under the account that was
    // looked up.
    changed.guid = a_guid;
    m_accounts.Put(std::move(changed));
    return true;
}

std::string BackendState::IssueLoginToken(const std::string& a_guid) const
{
    return m_loginTokens.Issue(a_guid, NowSeconds());
}

std::optional<std::string> BackendState::AccountOfLoginToken(const std::string& a_token) const
{
    std::optional<std::string> guid = m_loginTokens.Verify(a_token, NowSeconds());
    if (!guid)
        return std::nullopt;
    // A token can outlive its account, so a verified guid is still looked up in the store.
    const std::lock_guard lock(m_mutex);
    return m_accounts.Find(*guid) ? guid : std::nullopt;
}

std::array<uint8_t, ServerTokens::TOKEN_SIZE> BackendState::IssueServerToken(const std::string& a_guid,
                                                                             uint16_t a_homePort)
{
    const std::lock_guard lock(m_mutex);
    return m_serverTokens.Issue(a_guid, a_homePort, NowSeconds());
}

std::optional<ServerTokens::Grant> BackendState::RedeemServerToken(uint64_t a_expireTimestamp,
                                                                   const ServerTokens::Nonce& a_nonce,
                                                                   const ServerTokens::PrivateData& a_privateData) const
{
    const std::lock_guard lock(m_mutex);
    return m_serverTokens.Redeem(a_expireTimestamp, a_nonce, a_privateData, NowSeconds());
}

std::string BackendState::IssueSessionToken(const std::string& a_guid)
{
    std::string session = Base64Url(RandomBytes(SESSION_BYTES));
    const std::lock_guard lock(m_mutex);
    m_sessionAccounts.insert_or_assign(session, a_guid);
    return session;
}

std::optional<std::string> BackendState::AccountOfSession(const std::string& a_session) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessionAccounts.find(a_session);
    return found == m_sessionAccounts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

BackendState::Hands BackendState::HandsOf(const std::string& a_accountGuid) const
{
    const std::lock_guard lock(m_mutex);
    return HandsLocked(a_accountGuid);
}

// The caller must hold m_mutex. An account with nothing stored gets three default hands and index
// 0, and the map gains no entry until a change is stored.
BackendState::Hands BackendState::HandsLocked(const std::string& a_accountGuid) const
{
    const auto found = m_hands.find(a_accountGuid);
    return found == m_hands.end() ? Hands{0, std::vector(HAND_COUNT, DefaultHand())} : found->second;
}

std::vector<HandSlot> BackendState::HandOf(const std::string& a_accountGuid) const
{
    // One copy taken under the lock, so the index and the hands belong together. at() finds a hand
    // because SelectHand and LoadHands keep the index below HAND_COUNT.
    const Hands hands = HandsOf(a_accountGuid);
    return hands.hands.at(hands.activeIndex);
}

bool BackendState::SetHand(const std::string& a_accountGuid, size_t a_index, std::vector<HandSlot> a_hand)
{
    if (a_index >= HAND_COUNT || a_hand.size() != HAND_SLOTS)
        return false;
    for (const HandSlot& slot : a_hand)
    {
        // Both names must be empty for an empty slot: an empty card with variant "Base" goes on to
        // Owns and is refused.
        const bool empty = slot.card.empty() && slot.variant.empty();
        if (!empty && !Owns(a_accountGuid, slot.card, slot.variant))
            return false;
    }
    // Owns takes no lock, so the slots are checked before this one. From here the read, the change
    // and the save are one step, so two calls for the same account cannot lose each other's hand.
    const std::lock_guard lock(m_mutex);
    Hands hands = HandsLocked(a_accountGuid);
    hands.hands[a_index] = std::move(a_hand);
    m_hands.insert_or_assign(a_accountGuid, std::move(hands));
    SaveHands();
    return true;
}

bool BackendState::SelectHand(const std::string& a_accountGuid, size_t a_index)
{
    if (a_index >= HAND_COUNT)
        return false;
    const std::lock_guard lock(m_mutex);
    Hands hands = HandsLocked(a_accountGuid);
    hands.activeIndex = static_cast<uint8_t>(a_index);
    m_hands.insert_or_assign(a_accountGuid, std::move(hands));
    SaveHands();
    return true;
}

void BackendState::LoadHands()
{
    const std::filesystem::path file = m_stateDir / HANDS_FILE;
    const std::optional<std::string> text = ReadStateFile(file);
    if (!text)
        return;
    try
    {
        // Named: a range over a member of a temporary would outlive the temporary.
        const nlohmann::json document = nlohmann::json::parse(*text);
        for (const nlohmann::json& entry : document.at("accounts"))
        {
            Hands hands{entry.at("active"), {}};
            for (const nlohmann::json& hand : entry.at("hands"))
            {
                std::vector<HandSlot> slots;
                for (const nlohmann::json& slot : hand)
                    slots.push_back({slot.at(0), slot.at(1)});
                if (slots.size() != HAND_SLOTS)
                    throw std::runtime_error("a hand without six slots");
                hands.hands.push_back(std::move(slots));
            }
            // A file from a version that kept fewer hands keeps its hands; the others are the default one.
            hands.hands.resize(HAND_COUNT, DefaultHand());
            // Keeps the index valid for HandOf: a stored 3, with three hands, becomes 0.
            if (hands.activeIndex >= HAND_COUNT)
                hands.activeIndex = 0;
            m_hands.insert_or_assign(entry.at("guid").get<std::string>(), std::move(hands));
        }
    }
    catch (const std::exception& failure)
    {
        throw std::runtime_error("Cannot read the hands in " + file.string() + ": " + failure.what());
    }
}

void BackendState::SaveHands() const
{
    // The caller must hold m_mutex, as this walks the whole map. Starting from an explicit array
    // makes an empty map save as [] and not as null.
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [guid, hands] : m_hands)
    {
        nlohmann::json list = nlohmann::json::array();
        for (const std::vector<HandSlot>& hand : hands.hands)
        {
            nlohmann::json slots = nlohmann::json::array();
            for (const HandSlot& slot : hand)
                slots.push_back({slot.card, slot.variant});
            list.push_back(std::move(slots));
        }
        accounts.push_back({{"guid", guid}, {"active", hands.activeIndex}, {"hands", std::move(list)}});
    }
    // With the replace handler, bytes that are not valid UTF-8 are written as the replacement
    // character; the default handler would throw and the file would not be written.
    WriteStateFile(m_stateDir / HANDS_FILE, nlohmann::json{{"accounts", accounts}}.dump(
                                                1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<OwnedCard> BackendState::OwnedCardsOf(const std::string&) const
{
    return StartingCollection();
}

bool BackendState::Owns(const std::string& a_accountGuid, const std::string& a_card, const std::string& a_variant) const
{
    for (const OwnedCard& owned : OwnedCardsOf(a_accountGuid))
    {
        // Card names are unique in the catalogue, so the first match settles it: Card_Gunslinger
        // with "Veteran" returns false here without looking further.
        if (owned.card == a_card)
            return std::find(owned.variants.begin(), owned.variants.end(), a_variant) != owned.variants.end();
    }
    return false;
}

void BackendState::RecordBugReport(const std::string& a_guid, const std::string& a_matchGuid,
                                   const std::string& a_description)
{
    // Compact output and JSON's escaping of line breaks keep a description of several lines on one
    // line of the file. The lock below keeps two reports from mixing.
    const std::string line = nlohmann::json{
        {"guid", a_guid},
        {"matchGuid", a_matchGuid},
        {"description", a_description},
        {"time", NowSeconds()}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::lock_guard lock(m_mutex);
    std::ofstream out(m_stateDir / "bugs.jsonl", std::ios::app);
    out << line << '\n';
}

} // namespace backend
