/*
 * Handles the messages of signed-in clients outside a match: cards and hands, clans, the match
 * list and matchmaking. OnAuthenticated must bind a connection to an account before OnMessage
 * accepts anything from it; Dispatch then picks a handler by the packet's first byte. Lasting data
 * is reached through the backend state and the match registry, while the service itself holds the
 * connections, the matchmaking queue and its clock. Tick advances that clock, pairs waiting
 * players and hands them to StartMatch. OnDisconnected removes both the queue entry and the
 * binding.
 */
#include "HomeService.h"

#include "BackendState.h"
#include "MatchRegistry.h"
#include "MatchTypes.h"

#include "protocol/records/ClientMessages.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <algorithm>

namespace backend
{

namespace
{

morvale::stc_ChangeClanRoleSuccess RoleAnswer(const std::string& a_player, uint8_t a_role)
{
    morvale::stc_ChangeClanRoleSuccess answer;
    answer.playerGuid = a_player;
    answer.newRole = a_role;
    return answer;
}

constexpr uint8_t RELIABLE_CHANNEL = 0;
// The least time between two progress messages that Tick sends to the same waiting player.
constexpr uint64_t PROGRESS_INTERVAL_MS = 1000;
constexpr size_t MAX_TITLE_LENGTH = 255;
constexpr uint8_t TEAM_COUNT = 2;

// A new player's profile: levels, experience and currencies are not kept yet.
constexpr uint8_t START_LEVEL = 1;
constexpr uint16_t FIRST_LEVEL_EXPERIENCE = 100;
constexpr const char* DEFAULT_PORTRAIT = "Portrait_Farmer_Stun";
constexpr const char* DEFAULT_FRAME = "Frame_Normal";

// Rounds up, so that the countdown reaches 0 only when the wait is really over: 28500 ms of a
// 30000 ms limit leaves 1500 ms, shown as 2 seconds. A wait past the limit gives 0 instead of
// wrapping below zero, and a very long limit is capped at what 16 bits can hold.
uint16_t SecondsLeft(uint64_t a_waitedMs, std::chrono::milliseconds a_limit)
{
    const uint64_t limit = static_cast<uint64_t>(a_limit.count());
    const uint64_t left = a_waitedMs >= limit ? 0 : limit - a_waitedMs;
    return static_cast<uint16_t>(std::min<uint64_t>((left + 999) / 1000, UINT16_MAX));
}

} // namespace

HomeService::HomeService(BackendState& a_state, MatchRegistry& a_matches, std::chrono::milliseconds a_aloneWait)
    : m_state(a_state), m_matches(a_matches), m_aloneWait(a_aloneWait)
{
}

// Without a sender the message is dropped silently, so handlers may run, and change state, before
// one is set.
template <class T>
void HomeService::Send(uint32_t a_connection, const T& a_message)
{
    if (m_sender != nullptr)
        m_sender->Send(a_connection, morvale::WritePacket(a_message), RELIABLE_CHANNEL, true);
}

void HomeService::OnAuthenticated(uint32_t a_connection, const std::string& a_accountGuid, const std::string&)
{
    m_accounts[a_connection] = a_accountGuid;
    // An account that is not found becomes an empty one: the client still gets its profile, with
    // the default portrait and frame.
    const Account account = m_state.FindAccount(a_accountGuid).value_or(Account{});

    morvale::stc_UpdatePlayerData player;
    player.nickname = account.nickname;
    player.level = START_LEVEL;
    player.nextExpStep = FIRST_LEVEL_EXPERIENCE;
    player.avatarPortrait = account.avatarPortrait.empty() ? DEFAULT_PORTRAIT : account.avatarPortrait;
    player.avatarFrame = account.avatarFrame.empty() ? DEFAULT_FRAME : account.avatarFrame;
    player.clanGuid = m_state.Clans().ClanOf(a_accountGuid);
    Send(a_connection, player);
    SendCards(a_connection, a_accountGuid);
}

// Sends the collection and then the hands, in that order, since the hands refer to cards by the
// names that the collection lists. Both the sign-in and the main menu's query come through here.
void HomeService::SendCards(uint32_t a_connection, const std::string& a_account)
{
    morvale::stc_UpdateCardCollection collection;
    for (const OwnedCard& owned : m_state.OwnedCardsOf(a_account))
    {
        morvale::stc_UpdateCardCollection::Card card;
        card.cardName = owned.card;
        for (const std::string& variant : owned.variants)
            card.ownedVariants.push_back({variant});
        collection.cardCollection.push_back(std::move(card));
    }
    Send(a_connection, collection);
    SendHands(a_connection, a_account);
}

// Tells the client the hands as the server holds them. It doubles as the answer to a refused hand
// change, putting the client back in step with the server.
void HomeService::SendHands(uint32_t a_connection, const std::string& a_account)
{
    const BackendState::Hands kept = m_state.HandsOf(a_account);
    morvale::stc_UpdateHands::HandsByMode mode{HAND_MODE, {}, kept.activeIndex};
    // The hands keep their stored order, because activeIndex and the index in a later hand update
    // both count positions in this list.
    for (const std::vector<HandSlot>& slots : kept.hands)
    {
        morvale::stc_UpdateHands::Hand hand;
        for (const HandSlot& slot : slots)
            hand.cards.push_back({slot.card, slot.variant});
        mode.hands.push_back(std::move(hand));
    }
    morvale::stc_UpdateHands hands;
    hands.handsByMode.push_back(std::move(mode));
    Send(a_connection, hands);
}

void HomeService::OnMessage(uint32_t a_connection, const std::vector<uint8_t>& a_packet)
{
    // A connection that has not signed in, or has already gone, is ignored without an answer.
    const auto account = m_accounts.find(a_connection);
    if (account == m_accounts.end())
        return;
    try
    {
        // The account is passed on as a reference into m_accounts, so no handler may erase this
        // connection's entry while it runs.
        Dispatch(a_connection, account->second, a_packet);
    }
    catch (const std::exception&)
    {
        // A message that does not read as its record is dropped, as the client drops one.
    }
}

void HomeService::Dispatch(uint32_t a_connection, const std::string& a_account, const std::vector<uint8_t>& a_packet)
{
    using namespace morvale;
    // An empty packet makes at() throw, which OnMessage catches, so it is dropped like a malformed
    // one.
    switch (a_packet.at(0))
    {
    case cts_QueryMatchTypeList::OPCODE:
    {
        stc_MatchTypeList list;
        const auto& types = MatchTypes();
        // The position in MatchTypes() is the id the client sends back to create a match, so
        // CreateMatch must index the same list in the same order. The last number is the capacity
        // of both teams: 5 per team gives 10.
        for (size_t index = 0; index < types.size(); ++index)
            list.matchTypes.push_back({static_cast<uint16_t>(index), types[index].map, types[index].gametype,
                                       types[index].title, 0, static_cast<uint8_t>(types[index].playersPerTeam * 2)});
        Send(a_connection, list);
        break;
    }
    case cts_QueryMatchList::OPCODE:
        SendMatchList(a_connection);
        break;
    case cts_MatchCreateRequest::OPCODE:
    {
        const auto request = ReadPacket<cts_MatchCreateRequest>(a_packet);
        CreateMatch(a_connection, request.requestId, request.id, request.title);
        break;
    }
    case cts_MatchJoinRequest::OPCODE:
    {
        const auto request = ReadPacket<cts_MatchJoinRequest>(a_packet);
        JoinMatch(a_connection, a_account, request.requestId, request.matchGuid);
        break;
    }
    case cts_QueryMatchmakingOptionList::OPCODE:
    {
        // Asked on every entry of the main menu. The client names owned cards and hand slots by its catalogue, which
        // it rebuilds, unowned, with each login token and may not yet hold when the sign-in's cards arrive: they
        // come again here, once the menus are up.
        SendCards(a_connection, a_account);
        stc_MatchmakingOptionList list;
        for (const MatchType& type : MatchTypes())
        {
            stc_MatchmakingOptionList::Gametype gametype;
            gametype.gametypeName = type.gametype;
            for (const std::string& option : type.matchmakingOptions)
                gametype.options.push_back({option});
            list.gametypes.push_back(std::move(gametype));
        }
        Send(a_connection, list);
        break;
    }
    case cts_MatchmakingRequest::OPCODE:
    {
        const auto request = ReadPacket<cts_MatchmakingRequest>(a_packet);
        EnterQueue(a_connection, a_account, request.gametype, request.option);
        break;
    }
    case cts_CancelMatchmaking::OPCODE:
    {
        // Told also when it was not waiting: the answer is what closes the client's waiting panel.
        LeaveQueue(a_connection);
        stc_MatchmakingFailure canceled;
        canceled.errorId = ERROR_MATCHMAKING_CANCELED;
        Send(a_connection, canceled);
        break;
    }
    case cts_UpdateHand::OPCODE:
    {
        // A hand of another mode or past the account's hands, or with a card the account lacks, is refused, and the
        // client is told the hands the server keeps.
        const auto request = ReadPacket<cts_UpdateHand>(a_packet);
        std::vector<HandSlot> hand;
        for (const auto& card : request.cards)
            hand.push_back({card.cardName, card.variantName});
        // The mode is tested first, so a hand of another mode never reaches the stored hands. A
        // hand that is accepted gets no answer.
        if (request.mode != HAND_MODE || !m_state.SetHand(a_account, request.handIndex, std::move(hand)))
            SendHands(a_connection, a_account);
        break;
    }
    case cts_SelectHand::OPCODE:
    {
        const auto request = ReadPacket<cts_SelectHand>(a_packet);
        // The resent hands carry the active index too, which undoes a refused selection on the
        // client.
        if (request.mode != HAND_MODE || !m_state.SelectHand(a_account, request.activeHandIndex))
            SendHands(a_connection, a_account);
        break;
    }
    case cts_CreateClan::OPCODE:
        CreateClan(a_connection, a_account, a_packet);
        break;
    case cts_GetClans::OPCODE:
        SearchClans(a_connection, a_packet);
        break;
    case cts_GetClanInfo::OPCODE:
        SendClanInfo(a_connection, ReadPacket<cts_GetClanInfo>(a_packet).clanGuid);
        break;
    case cts_JoinClan::OPCODE:
        JoinClan(a_connection, a_account, ReadPacket<cts_JoinClan>(a_packet).clanGuid);
        break;
    case cts_ExcludeFromClan::OPCODE:
        ExcludeFromClan(a_connection, a_account, ReadPacket<cts_ExcludeFromClan>(a_packet).playerGuid);
        break;
    case cts_ChangeClanRole::OPCODE:
    {
        const auto request = ReadPacket<cts_ChangeClanRole>(a_packet);
        ChangeClanRole(a_connection, a_account, request.playerGuid, request.role);
        break;
    }
    case cts_UpdateClanInfo::OPCODE:
        UpdateClanInfo(a_connection, a_account, a_packet);
        break;
    // An opcode without a case is ignored, and the client gets no answer.
    default:
        break;
    }
}

// Goes through connections rather than accounts: an account signed in twice is told on both
// connections, and one that is offline is skipped. Clan members without an account match no
// connection.
template <class T>
void HomeService::SendToAccounts(const std::vector<std::string>& a_accounts, const T& a_message)
{
    for (const auto& [connection, account] : m_accounts)
    {
        if (std::find(a_accounts.begin(), a_accounts.end(), account) != a_accounts.end())
            Send(connection, a_message);
    }
}

void HomeService::SendClanFailure(uint32_t a_connection, uint8_t a_error)
{
    morvale::stc_ClanRequestFailure failure;
    failure.errorId = a_error;
    Send(a_connection, failure);
}

void HomeService::CreateClan(uint32_t a_connection, const std::string& a_account, const std::vector<uint8_t>& a_packet)
{
    const auto request = morvale::ReadPacket<morvale::cts_CreateClan>(a_packet);
    // A clan is created for the player who asks, never on another's behalf.
    if (request.creatorGuid != a_account || !m_state.FindAccount(a_account))
        return SendClanFailure(a_connection, ClanError::CREATE_PLAYER_UNKNOWN);
    // Levels are not kept, so each creator counts as START_LEVEL. The store checks the name and an
    // existing membership, and its error goes back to the client unchanged.
    const ClanChange change = m_state.Clans().Create(a_account, START_LEVEL, request.name, request.localization,
                                                     request.blazon, request.minLevel, request.isPrivate);
    if (change.error != 0)
        return SendClanFailure(a_connection, change.error);
    morvale::stc_CreateClanSuccess success;
    success.clanGuid = change.clanGuid;
    Send(a_connection, success);
}

void HomeService::SearchClans(uint32_t a_connection, const std::vector<uint8_t>& a_packet)
{
    const auto request = morvale::ReadPacket<morvale::cts_GetClans>(a_packet);
    // The values are matched to ClanFilter's fields by position. Many neighbours are whole
    // numbers, so reordering the fields there without doing so here could compile and filter by
    // the wrong thing.
    const ClanFilter filter{request.name,         request.localization,   request.minLevel,
                            request.averageLevel, request.minMemberCount, request.isFull,
                            request.isPrivate,    request.firstIndex,     request.clanCount};
    const auto found = m_state.Clans().Search(filter);
    if (!found)
        return SendClanFailure(a_connection, ClanError::SEARCH_QUERY);
    morvale::stc_GetClansSuccess answer;
    // The member count fits its byte because a clan is full at 50 members, and the store's limit
    // of 255 clans keeps the array within what the answer can hold.
    for (const ClanRecord& clan : *found)
        answer.clans.push_back({clan.guid, clan.name, clan.localization, clan.blazon, clan.minLevel,
                                clan.AverageLevel(), static_cast<uint8_t>(clan.members.size()), clan.isPrivate});
    Send(a_connection, answer);
}

// A member with an account is shown by its current nickname, not by the name stored in the clan.
// Without an account the stored name is used, and a missing portrait falls back to the default.
void HomeService::DescribeMember(const ClanMember& a_member, std::string& a_name, std::string& a_portrait) const
{
    const std::optional<Account> account = m_state.FindAccount(a_member.guid);
    a_name = account ? account->nickname : a_member.name;
    a_portrait = account && !account->avatarPortrait.empty() ? account->avatarPortrait : DEFAULT_PORTRAIT;
}

// Answers a request for a clan's details and also serves as the confirmation of UpdateClanInfo. An
// unknown guid gets a failure instead of empty details.
void HomeService::SendClanInfo(uint32_t a_connection, const std::string& a_clanGuid)
{
    const std::optional<ClanRecord> clan = m_state.Clans().Find(a_clanGuid);
    if (!clan)
        return SendClanFailure(a_connection, ClanError::INFO_CLAN_UNKNOWN);
    morvale::stc_GetClanInfoSuccess info;
    info.clanGuid = clan->guid;
    info.name = clan->name;
    info.localization = clan->localization;
    info.blazon = clan->blazon;
    info.minLevel = clan->minLevel;
    info.averageLevel = clan->AverageLevel();
    info.memberCount = static_cast<uint8_t>(clan->members.size());
    info.isPrivate = clan->isPrivate;
    // The highest ranks first; among equals, who joined first.
    std::vector<ClanMember> members = clan->members;
    // The sort must be stable to keep the joining order within a rank: roles 1, 100, 10, 1 become
    // 100, 10, 1, 1, with the earlier recruit still ahead. It works on a copy, so the order among
    // the clan's own members is untouched.
    std::stable_sort(members.begin(), members.end(),
                     [](const ClanMember& a_left, const ClanMember& a_right) { return a_left.role > a_right.role; });
    for (const ClanMember& member : members)
    {
        morvale::stc_GetClanInfoSuccess::Player player;
        player.guid = member.guid;
        DescribeMember(member, player.name, player.portrait);
        player.role = member.role;
        player.level = member.level;
        info.players.push_back(std::move(player));
    }
    Send(a_connection, info);
}

void HomeService::JoinClan(uint32_t a_connection, const std::string& a_account, const std::string& a_clanGuid)
{
    if (!m_state.FindAccount(a_account))
        return SendClanFailure(a_connection, ClanError::JOIN_PLAYER_UNKNOWN);
    // The minimum level of the clan is compared with START_LEVEL, the same for every player.
    // Privacy, room and an existing membership are judged by the store, whose error code is passed
    // on.
    const ClanChange change = m_state.Clans().Join(a_account, START_LEVEL, a_clanGuid);
    if (change.error != 0)
        return SendClanFailure(a_connection, change.error);
    morvale::stc_JoinClanSuccess success;
    success.clanGuid = change.clanGuid;
    Send(a_connection, success);
}

// Covers both leaving, when the target is the asker itself, and excluding another member. A
// refusal is told to the asker alone, a success to the whole clan.
void HomeService::ExcludeFromClan(uint32_t a_connection, const std::string& a_account, const std::string& a_target)
{
    const ClanChange change = m_state.Clans().Exclude(a_account, a_target);
    if (change.error != 0)
        return SendClanFailure(a_connection, change.error);
    morvale::stc_ExcludeFromClanSuccess success;
    success.clanGuid = change.clanGuid;
    success.playerGuid = a_target;
    // The list dates from before the change, so it still includes the player who is out and who
    // needs this message as well.
    SendToAccounts(change.members, success);
    // A leader who left has handed the clan on.
    std::vector<std::string> remaining = change.members;
    // The one who left no longer takes part in the clan, so role changes go to the others only. If
    // leader A leaves lieutenant B behind, both hear of the exclusion, but only B hears of its new
    // role 100.
    std::erase(remaining, a_target);
    for (const auto& [guid, role] : change.roles)
        SendToAccounts(remaining, RoleAnswer(guid, role));
}

void HomeService::ChangeClanRole(uint32_t a_connection, const std::string& a_account, const std::string& a_target,
                                 uint8_t a_role)
{
    const ClanChange change = m_state.Clans().ChangeRole(a_account, a_target, a_role);
    if (change.error != 0)
        return SendClanFailure(a_connection, change.error);
    // One request can change two roles: when a leader promotes another member to leader, the old
    // leader's step down to lieutenant is in the list too. Each change is its own message, sent in
    // the order the store made them.
    for (const auto& [guid, role] : change.roles)
        SendToAccounts(change.members, RoleAnswer(guid, role));
}

void HomeService::UpdateClanInfo(uint32_t a_connection, const std::string& a_account,
                                 const std::vector<uint8_t>& a_packet)
{
    const auto request = morvale::ReadPacket<morvale::cts_UpdateClanInfo>(a_packet);
    const ClanChange change = m_state.Clans().UpdateSettings(a_account, request.localization, request.minLevel,
                                                             request.blazon, request.isPrivate);
    if (change.error != 0)
        return SendClanFailure(a_connection, change.error);
    // Nothing answers a change of settings; the clan's details, sent again, show it took.
    SendClanInfo(a_connection, change.clanGuid);
}

// Lists the matches that players may pick by hand. Those made by matchmaking are in the registry
// as well but are left out, as their seats are meant for the players who were paired.
void HomeService::SendMatchList(uint32_t a_connection)
{
    morvale::stc_MatchList list;
    for (const MatchEntry& entry : m_matches.List())
    {
        if (m_matchmade.contains(entry.guid))
            continue;
        morvale::stc_MatchList::MatchInfo info;
        // The client names the match by this when it joins.
        info.guid = entry.token;
        const MatchType* type = FindMatchType(entry.matchType);
        // A match type that is not in the catalogue shows its own name in place of a map.
        info.map = type ? type->map : entry.matchType;
        info.title = entry.name;
        info.playerCount = static_cast<uint8_t>(std::min<size_t>(entry.seats.size(), UINT8_MAX));
        info.maxPlayerCount = static_cast<uint8_t>(entry.playersPerTeam * TEAM_COUNT);
        // The registry keeps no clock of the match: every line reads as waiting.
        info.remainingTime = 0;
        list.matches.push_back(std::move(info));
    }
    Send(a_connection, list);
}

// Opens a match but seats nobody, not even its creator, who has to join it with a separate
// request. The request id is echoed in either answer so that the client can tell which request it
// belongs to.
void HomeService::CreateMatch(uint32_t a_connection, uint8_t a_requestId, uint8_t a_typeIndex,
                              const std::string& a_title)
{
    const auto& types = MatchTypes();
    uint8_t failure = ERROR_SERVER;
    // Only a valid type can fail for capacity; an index past the list keeps ERROR_SERVER even when
    // the registry is full. The count takes in the matches made by matchmaking, which the match
    // list hides.
    if (a_typeIndex < types.size() && m_matches.List().size() >= MAX_OPEN_MATCHES)
        failure = ERROR_CAPACITY;
    else if (a_typeIndex < types.size())
    {
        const MatchType& type = types[a_typeIndex];
        const std::string title = a_title.empty() ? type.title : a_title.substr(0, MAX_TITLE_LENGTH);
        m_matches.Create(title, type.gametype, type.playersPerTeam);
        morvale::stc_MatchCreateSuccess success;
        success.requestId = a_requestId;
        Send(a_connection, success);
        return;
    }
    morvale::stc_MatchCreateFailure answer;
    answer.requestId = a_requestId;
    answer.errorId = failure;
    Send(a_connection, answer);
}

void HomeService::JoinMatch(uint32_t a_connection, const std::string& a_account, uint8_t a_requestId,
                            const std::string& a_token)
{
    // The token is the value that SendMatchList put in the guid field. Whatever the reason for
    // getting no seat, the client sees the same invalid-match error.
    const std::optional<MatchSeat> seat = m_matches.Join(a_token, a_account);
    if (!seat)
    {
        morvale::stc_MatchJoinFailure failure;
        failure.requestId = a_requestId;
        failure.errorId = ERROR_INVALID_MATCH;
        Send(a_connection, failure);
        return;
    }
    morvale::stc_MatchJoinSuccess success;
    success.requestId = a_requestId;
    success.address = GAME_ADDRESS;
    success.port = m_gamePort;
    // The seat's own session goes out here, not the match token, so each player gets the token of
    // its own seat.
    success.token = seat->session;
    Send(a_connection, success);
}

void HomeService::EnterQueue(uint32_t a_connection, const std::string& a_account, const std::string& a_gametype,
                             const std::string& a_option)
{
    // Leaving first keeps a connection to one queue entry at most. Asking again restarts the wait,
    // and a request that is then refused still ends the earlier one.
    LeaveQueue(a_connection);
    const MatchType* type = FindMatchType(a_gametype);
    if (type == nullptr || std::find(type->matchmakingOptions.begin(), type->matchmakingOptions.end(), a_option) ==
                               type->matchmakingOptions.end())
    {
        morvale::stc_MatchmakingFailure failure;
        failure.errorId = ERROR_SERVER;
        Send(a_connection, failure);
        return;
    }
    // New entries go to the back, which keeps the queue in order of arrival; Tick relies on this
    // to serve the longest wait first.
    m_queue.push_back({a_connection, a_account, a_gametype, a_option, m_now, m_now});
    SendProgress(m_queue.back(), m_now);
    // Matched at once when someone else waits for the same; the next tick would do it too, only later.
    Tick(m_now);
}

bool HomeService::LeaveQueue(uint32_t a_connection)
{
    const auto before = m_queue.size();
    std::erase_if(m_queue, [&](const Waiting& a_waiting) { return a_waiting.connection == a_connection; });
    return m_queue.size() != before;
}

// Reports one player's wait and notes the time, which holds back the next report. The count
// includes the player itself, so someone waiting alone sees 1. The estimate is in seconds and the
// elapsed time in milliseconds: after 12000 ms of a 30000 ms limit they are 18 and 12000.
void HomeService::SendProgress(Waiting& a_waiting, uint64_t a_now)
{
    morvale::stc_MatchmakingUpdate update;
    update.step = STEP_WAITING_FOR_PLAYERS;
    update.waitingPlayers = static_cast<uint16_t>(std::count_if(m_queue.begin(), m_queue.end(),
                                                                [&](const Waiting& a_other) {
                                                                    return a_other.gametype == a_waiting.gametype &&
                                                                           a_other.option == a_waiting.option;
                                                                }));
    update.estimatedWaitTime = SecondsLeft(a_now - a_waiting.since, m_aloneWait);
    update.waitingTime = a_now - a_waiting.since;
    a_waiting.lastUpdate = a_now;
    Send(a_waiting.connection, update);
}

void HomeService::OnDisconnected(uint32_t a_connection)
{
    // Without this, Tick could pair a waiting player with a connection that is gone.
    LeaveQueue(a_connection);
    m_accounts.erase(a_connection);
}

void HomeService::Tick(uint64_t a_serverTimeMs)
{
    // The clock never runs backwards, even if an older time is passed in. The waits are unsigned
    // differences from it, so a step back would turn them into huge numbers and start matches at
    // once.
    m_now = std::max(m_now, a_serverTimeMs);
    // The oldest waiting player first: with a partner of the same game type and option if one waits, else alone
    // once it has waited long enough.
    for (size_t first = 0; first < m_queue.size();)
    {
        const Waiting& waiting = m_queue[first];
        // Looking only behind the current entry is enough, since an earlier one that fitted would
        // already have been paired. Two connections of the same account are never partners.
        const auto partner = std::find_if(m_queue.begin() + static_cast<std::ptrdiff_t>(first) + 1, m_queue.end(),
                                          [&](const Waiting& a_other)
                                          {
                                              return a_other.gametype == waiting.gametype &&
                                                     a_other.option == waiting.option &&
                                                     a_other.accountGuid != waiting.accountGuid;
                                          });
        // The players are copied because waiting and partner point into m_queue, and the removal
        // below invalidates both.
        std::vector<Waiting> players;
        if (partner != m_queue.end())
            players = {waiting, *partner};
        else if (m_now - waiting.since >= static_cast<uint64_t>(m_aloneWait.count()))
            players = {waiting};
        if (players.empty())
        {
            ++first;
            continue;
        }
        for (const Waiting& player : players)
            LeaveQueue(player.connection);
        // The index stays where it is, as the removal has moved the next entry into its place.
        // With A and C waiting for one option and B for another, A pairs with C and B is then
        // examined at index 0.
        StartMatch(players);
    }
    // Runs after the pairing, so players who were just matched get no further waiting message and
    // the counts cover only those still in the queue.
    for (Waiting& waiting : m_queue)
    {
        if (m_now - waiting.lastUpdate >= PROGRESS_INTERVAL_MS)
            SendProgress(waiting, m_now);
    }
}

// Creates the match and seats each player; Tick has already taken them off the queue. They share a
// game type and option, so the first player's entry speaks for all. An unknown type falls back to
// its raw name and one player per team.
void HomeService::StartMatch(const std::vector<Waiting>& a_players)
{
    const MatchType* type = FindMatchType(a_players.front().gametype);
    const std::string title =
        (type ? type->title : a_players.front().gametype) + " #" + std::to_string(++m_matchmadeCount);
    const MatchEntry match = m_matches.Create(title, a_players.front().gametype, type ? type->playersPerTeam : 1);
    // Marked before anyone is seated, so that SendMatchList leaves the match out.
    m_matchmade.insert(match.guid);
    for (const Waiting& player : a_players)
    {
        const std::optional<MatchSeat> seat = m_matches.Join(match.token, player.accountGuid);
        // A player without a seat is told of the failure and is not put back in the queue, while
        // the others still get theirs.
        if (!seat)
        {
            morvale::stc_MatchmakingFailure failure;
            failure.errorId = ERROR_SERVER;
            Send(player.connection, failure);
            continue;
        }
        // The found step goes out before the address and session, so the client's waiting display
        // is updated before it is told where to connect.
        morvale::stc_MatchmakingUpdate found;
        found.step = STEP_FOUND;
        found.waitingPlayers = static_cast<uint16_t>(a_players.size());
        found.waitingTime = m_now - player.since;
        Send(player.connection, found);
        morvale::stc_MatchmakingResponse response;
        response.address = GAME_ADDRESS;
        response.port = m_gamePort;
        response.token = seat->session;
        Send(player.connection, response);
    }
}

} // namespace backend
