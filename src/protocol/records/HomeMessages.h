#pragma once

#include "protocol/records/MessageInfo.h"

#include <string>
#include <vector>

// What the home server sends outside matches: the match list and match types, the answers to match creation, joining
// and matchmaking, the player's data, card collection and hands, and the clans.
namespace morvale
{

struct stc_MatchList : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 201;
    static constexpr const char* NAME = "stc_MatchList";

    /// One open match.
    struct MatchInfo
    {
        /// The match's id, sent back to join it.
        std::string guid;
        std::string map;
        std::string title;
        uint16_t flags{};
        uint8_t playerCount{};
        uint8_t maxPlayerCount{};
        /// Seconds left in the match; 0 while it waits for players.
        uint32_t remainingTime{};

        void Fields(auto& a_wire)
        {
            a_wire(Str8(guid), Str8(map), Str8(title), flags, playerCount, maxPlayerCount, remainingTime);
        }
    };

    std::vector<MatchInfo> matches;

    void Fields(auto& a_wire) { a_wire(Arr16(matches)); }
};

struct stc_MatchTypeList : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 37;
    static constexpr const char* NAME = "stc_MatchTypeList";

    /// One kind of match that the player may create.
    struct MatchTypeInfo
    {
        uint16_t id{};
        std::string map;
        std::string gametype;
        std::string title;
        uint16_t flags{};
        uint8_t maxPlayerCount{};

        void Fields(auto& a_wire) { a_wire(id, Str8(map), Str8(gametype), Str8(title), flags, maxPlayerCount); }
    };

    std::vector<MatchTypeInfo> matchTypes;

    void Fields(auto& a_wire) { a_wire(Arr16(matchTypes)); }
};

struct stc_MatchCreateSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 28;
    static constexpr const char* NAME = "stc_MatchCreateSuccess";

    uint8_t requestId{};

    void Fields(auto& a_wire) { a_wire(requestId); }
};

struct stc_MatchCreateFailure : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 218;
    static constexpr const char* NAME = "stc_MatchCreateFailure";

    uint8_t requestId{};
    /// 0 a server error, 1 the server's capacity is exceeded, anything else a reason shown by its number.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(requestId, errorId); }
};

struct stc_MatchJoinSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 221;
    static constexpr const char* NAME = "stc_MatchJoinSuccess";

    uint8_t requestId{};
    /// The game server to connect to.
    std::string address;
    uint16_t port{};
    /// The match session token that authenticates the player to that server.
    std::string token;

    void Fields(auto& a_wire) { a_wire(requestId, Str8(address), port, Str8(token)); }
};

struct stc_MatchJoinFailure : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 24;
    static constexpr const char* NAME = "stc_MatchJoinFailure";

    uint8_t requestId{};
    /// 0 a server error, 1 an invalid match, anything else a reason shown by its number.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(requestId, errorId); }
};

struct stc_MatchmakingResponse : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 47;
    static constexpr const char* NAME = "stc_MatchmakingResponse";

    std::string address;
    uint16_t port{};
    std::string token;

    void Fields(auto& a_wire) { a_wire(Str8(address), port, Str8(token)); }
};

struct stc_MatchmakingUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 87;
    static constexpr const char* NAME = "stc_MatchmakingUpdate";

    /// Seconds.
    uint16_t estimatedWaitTime{};
    /// 0 searching, 1 waiting for players, 2 found.
    uint8_t step{};
    uint16_t waitingPlayers{};
    uint64_t waitingTime{};

    void Fields(auto& a_wire) { a_wire(estimatedWaitTime, step, waitingPlayers, waitingTime); }
};

struct stc_MatchmakingFailure : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 16;
    static constexpr const char* NAME = "stc_MatchmakingFailure";

    /// 0 a server error, 1 cancelled, 2 no match found, anything else a reason shown by its number.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(errorId); }
};

struct stc_MatchmakingOptionList : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 197;
    static constexpr const char* NAME = "stc_MatchmakingOptionList";

    /// A game type and the options that a matchmaking request may name for it.
    struct Gametype
    {
        struct OptionName
        {
            std::string optionName;

            void Fields(auto& a_wire) { a_wire(Str8(optionName)); }
        };

        std::string gametypeName;
        std::vector<OptionName> options;

        void Fields(auto& a_wire) { a_wire(Str8(gametypeName), Arr8(options)); }
    };

    std::vector<Gametype> gametypes;

    void Fields(auto& a_wire) { a_wire(Arr8(gametypes)); }
};

struct stc_UpdatePlayerData : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 65;
    static constexpr const char* NAME = "stc_UpdatePlayerData";

    std::string nickname;
    /// Empty when the player has no clan.
    std::string clanGuid;
    uint16_t currentExp{};
    uint16_t previousExpStep{};
    uint16_t nextExpStep{};
    uint16_t tchotcho{};
    uint16_t thune{};
    uint16_t mojo{};
    uint8_t level{};
    std::string avatarPortrait;
    std::string avatarFrame;

    void Fields(auto& a_wire)
    {
        a_wire(Str8(nickname), Str8(clanGuid), currentExp, previousExpStep, nextExpStep, tchotcho, thune, mojo, level,
               Str8(avatarPortrait), Str8(avatarFrame));
    }
};

struct stc_UpdateCardCollection : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 39;
    static constexpr const char* NAME = "stc_UpdateCardCollection";

    /// A card and the variants of it that the player owns.
    struct Card
    {
        struct Variant
        {
            std::string variantName;

            void Fields(auto& a_wire) { a_wire(Str8(variantName)); }
        };

        std::string cardName;
        std::vector<Variant> ownedVariants;

        void Fields(auto& a_wire) { a_wire(Str8(cardName), Arr8(ownedVariants)); }
    };

    std::vector<Card> cardCollection;
    uint8_t cardOrderingMethod{};

    void Fields(auto& a_wire) { a_wire(Arr16(cardCollection), cardOrderingMethod); }
};

struct stc_UpdateHands : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 220;
    static constexpr const char* NAME = "stc_UpdateHands";

    struct Card
    {
        std::string cardName;
        std::string variantName;

        void Fields(auto& a_wire) { a_wire(Str8(cardName), Str8(variantName)); }
    };

    /// A hand's position in its mode's list is its number.
    struct Hand
    {
        std::vector<Card> cards;

        void Fields(auto& a_wire) { a_wire(Arr8(cards)); }
    };

    /// The hands of one game mode and which of them is active.
    struct HandsByMode
    {
        std::string mode;
        std::vector<Hand> hands;
        uint8_t activeHandIndex{};

        void Fields(auto& a_wire) { a_wire(Str8(mode), Arr8(hands), activeHandIndex); }
    };

    std::vector<HandsByMode> handsByMode;

    void Fields(auto& a_wire) { a_wire(Arr8(handsByMode)); }
};

struct stc_GetClanInfoSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 1;
    static constexpr const char* NAME = "stc_GetClanInfoSuccess";

    /// One member of the clan.
    struct Player
    {
        std::string guid;
        std::string name;
        std::string portrait;
        /// An `EClanRole`.
        uint8_t role{};
        uint8_t level{};

        void Fields(auto& a_wire) { a_wire(Str8(guid), Str8(name), Str8(portrait), role, level); }
    };

    std::string clanGuid;
    std::string name;
    std::string localization;
    std::string blazon;
    uint8_t minLevel{};
    uint8_t averageLevel{};
    uint8_t memberCount{};
    bool isPrivate{};
    std::vector<Player> players;

    void Fields(auto& a_wire)
    {
        a_wire(Str8(clanGuid), Str8(name), Str8(localization), Str8(blazon), minLevel, averageLevel, memberCount,
               isPrivate, Arr8(players));
    }
};

struct stc_GetClansSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 128;
    static constexpr const char* NAME = "stc_GetClansSuccess";

    /// One clan of a search result: the same fields as the head of `stc_GetClanInfoSuccess`.
    struct Clan
    {
        std::string guid;
        std::string name;
        std::string localization;
        std::string blazon;
        uint8_t minLevel{};
        uint8_t averageLevel{};
        uint8_t memberCount{};
        bool isPrivate{};

        void Fields(auto& a_wire)
        {
            a_wire(Str8(guid), Str8(name), Str8(localization), Str8(blazon), minLevel, averageLevel, memberCount,
                   isPrivate);
        }
    };

    std::vector<Clan> clans;

    void Fields(auto& a_wire) { a_wire(Arr8(clans)); }
};

struct stc_CreateClanSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 203;
    static constexpr const char* NAME = "stc_CreateClanSuccess";

    std::string clanGuid;

    void Fields(auto& a_wire) { a_wire(Str8(clanGuid)); }
};

struct stc_JoinClanSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 59;
    static constexpr const char* NAME = "stc_JoinClanSuccess";

    std::string clanGuid;

    void Fields(auto& a_wire) { a_wire(Str8(clanGuid)); }
};

struct stc_ExcludeFromClanSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 149;
    static constexpr const char* NAME = "stc_ExcludeFromClanSuccess";

    std::string clanGuid;
    std::string playerGuid;

    void Fields(auto& a_wire) { a_wire(Str8(clanGuid), Str8(playerGuid)); }
};

struct stc_ChangeClanRoleSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 205;
    static constexpr const char* NAME = "stc_ChangeClanRoleSuccess";

    std::string playerGuid;
    /// An `EClanRole`.
    uint8_t newRole{};

    void Fields(auto& a_wire) { a_wire(Str8(playerGuid), newRole); }
};

struct stc_ClanRequestFailure : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 246;
    static constexpr const char* NAME = "stc_ClanRequestFailure";

    /// An `EClanError`.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(errorId); }
};

} // namespace morvale
