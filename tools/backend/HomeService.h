#pragma once

#include "SessionService.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace backend
{

class BackendState;
class MatchRegistry;
struct ClanMember;

/// What the home listener's authenticated connections ask of the menus' server. On authentication it sends the
/// player's data (with the player's clan), card collection and hands, and the last two again with the matchmaking
/// options. It answers the match types, the list of created matches, match creation and joining, the matchmaking
/// options, and matchmaking: a queue per game type and option, where two players are put in one match and a player left
/// alone for the alone wait plays the computer. Joining and matchmaking hand the client the game listener's address and
/// a game session of the match. It keeps each edited hand and the choice of the active hand. It answers the clan
/// requests: creation, search, details, joining, leaving and exclusion, roles and settings; a change to a clan is told
/// to every member who is connected. Runs on the home listener's thread only.
class HomeService : public SessionService
{
public:
    static constexpr const char* GAME_ADDRESS = "127.0.0.1";
    static constexpr const char* HAND_MODE = "Skirmish";
    /// Open matches a player may create before creation fails for capacity.
    static constexpr size_t MAX_OPEN_MATCHES = 64;
    /// `stc_MatchCreateFailure`, `stc_MatchJoinFailure` and `stc_MatchmakingFailure` reasons.
    static constexpr uint8_t ERROR_SERVER = 0;
    static constexpr uint8_t ERROR_CAPACITY = 1;
    static constexpr uint8_t ERROR_INVALID_MATCH = 1;
    static constexpr uint8_t ERROR_MATCHMAKING_CANCELED = 1;
    /// `stc_MatchmakingUpdate` steps.
    static constexpr uint8_t STEP_WAITING_FOR_PLAYERS = 1;
    static constexpr uint8_t STEP_FOUND = 2;

    HomeService(BackendState& a_state, MatchRegistry& a_matches, std::chrono::milliseconds a_aloneWait);

    /// The game listener's port; set once it is bound, which may be after the home listener has started.
    void SetGamePort(uint16_t a_port) { m_gamePort = a_port; }

    void Attach(SessionSender& a_sender) override { m_sender = &a_sender; }
    void OnAuthenticated(uint32_t a_connection, const std::string& a_accountGuid, const std::string&) override;
    void OnMessage(uint32_t a_connection, const std::vector<uint8_t>& a_packet) override;
    void OnDisconnected(uint32_t a_connection) override;
    void Tick(uint64_t a_serverTimeMs) override;

private:
    struct Waiting
    {
        uint32_t connection;
        std::string accountGuid;
        std::string gametype;
        std::string option;
        /// Server milliseconds: when the player entered the queue, and when it was last told its progress.
        uint64_t since;
        uint64_t lastUpdate;
    };

    template <class T>
    void Send(uint32_t a_connection, const T& a_message);
    void Dispatch(uint32_t a_connection, const std::string& a_account, const std::vector<uint8_t>& a_packet);
    /// The collection, then the hands.
    void SendCards(uint32_t a_connection, const std::string& a_account);
    void SendHands(uint32_t a_connection, const std::string& a_account);
    void SendMatchList(uint32_t a_connection);
    void CreateMatch(uint32_t a_connection, uint8_t a_requestId, uint8_t a_typeIndex, const std::string& a_title);
    void JoinMatch(uint32_t a_connection, const std::string& a_account, uint8_t a_requestId,
                   const std::string& a_token);
    void EnterQueue(uint32_t a_connection, const std::string& a_account, const std::string& a_gametype,
                    const std::string& a_option);
    /// Takes the connection out of the queue; false when it was not in it.
    bool LeaveQueue(uint32_t a_connection);
    void SendProgress(Waiting& a_waiting, uint64_t a_now);
    /// Puts the players in a new match of their game type and hands each its game session.
    void StartMatch(const std::vector<Waiting>& a_players);

    void CreateClan(uint32_t a_connection, const std::string& a_account, const std::vector<uint8_t>& a_packet);
    void SearchClans(uint32_t a_connection, const std::vector<uint8_t>& a_packet);
    void SendClanInfo(uint32_t a_connection, const std::string& a_clanGuid);
    void JoinClan(uint32_t a_connection, const std::string& a_account, const std::string& a_clanGuid);
    void ExcludeFromClan(uint32_t a_connection, const std::string& a_account, const std::string& a_target);
    void ChangeClanRole(uint32_t a_connection, const std::string& a_account, const std::string& a_target,
                        uint8_t a_role);
    void UpdateClanInfo(uint32_t a_connection, const std::string& a_account, const std::vector<uint8_t>& a_packet);
    void SendClanFailure(uint32_t a_connection, uint8_t a_error);
    /// To every connection of these accounts.
    template <class T>
    void SendToAccounts(const std::vector<std::string>& a_accounts, const T& a_message);
    /// How a clan's member is shown: an account by its nickname and avatar, the others by their stored name.
    void DescribeMember(const ClanMember& a_member, std::string& a_name, std::string& a_portrait) const;

    BackendState& m_state;
    MatchRegistry& m_matches;
    const std::chrono::milliseconds m_aloneWait;
    std::atomic<uint16_t> m_gamePort{0};
    SessionSender* m_sender = nullptr;
    std::map<uint32_t, std::string> m_accounts;
    std::vector<Waiting> m_queue;
    uint64_t m_now = 0;
    int m_matchmadeCount = 0;
    /// Matches made by matchmaking: never listed, so that nobody takes a seat the computer plays.
    std::set<std::string> m_matchmade;
};

} // namespace backend
