/*
 * Defines the records the client sends, each pairing an opcode with a `Fields` method that lists
 * its members for a wire object. The sender fills a record and gives it to
 * `PacketManager::SendClientToServerInfo`, which has it written as a packet and queued. The
 * argument order inside `Fields` is the layout of the body, so reordering, retyping or rewrapping
 * a member there changes what the server receives. `Fields` is a template and cannot be virtual:
 * code holding only the base class must find the concrete type first, for which `GetOpcode` is
 * available.
 */
#pragma once

#include "protocol/records/MessageInfo.h"

#include <array>
#include <string>
#include <vector>

// What the client sends to the home and the game server. Arrays have an 8-bit count; the two blocks of the
// authentication messages go without a count, their sizes being fixed.
namespace morvale
{

/// Sizes of the server token's blocks that the authentication messages carry.
constexpr std::size_t NONCE_SIZE = 24;
// Part of the wire format: these blocks are sent without a count, so both ends must agree on the
// size. Together the nonce and this block take 24 + 256 = 280 bytes.
constexpr std::size_t TOKEN_DATA_SIZE = 256;

struct cts_DebugDrawPathfindingGrid : ClientToServerInfo
{
    // Opcodes fit in one byte and no two records here share one. The structs stand in ascending
    // opcode order, from 3 to 252, which makes a clash easy to spot when adding a message.
    static constexpr uint8_t OPCODE = 3;
    static constexpr const char* NAME = "cts_DebugDrawPathfindingGrid";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The empty call states that the message has no body, so the opcode alone is the request. The
    // method is still needed, since generic wire code calls `Fields` on whichever record it is
    // given.
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_SelectVariant : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 7;
    static constexpr const char* NAME = "cts_SelectVariant";

    std::string mode;
    uint8_t cardIndex{};
    std::string variantName;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The count before each text gives the receiver its end. With mode "abc", card index 2 and
    // variant "x" the body is 1 + 3, then 1, then 1 + 1 bytes, 7 in all. A count of 8 bits cannot
    // describe a text longer than 255 bytes.
    void Fields(auto& a_wire) { a_wire(Str8(mode), cardIndex, Str8(variantName)); }
};

struct cts_PlayerOption : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 23;
    static constexpr const char* NAME = "cts_PlayerOption";

    /// 0 or 1.
    uint8_t enable{};
    uint8_t optionIndex{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // Both are plain bytes and nothing here limits `enable` to its two values, so the sender has
    // to.
    void Fields(auto& a_wire) { a_wire(enable, optionIndex); }
};

struct cts_ReloadCard : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 26;
    static constexpr const char* NAME = "cts_ReloadCard";

    std::string cards;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(cards)); }
};

struct cts_UpdatePlayerInfo : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 31;
    static constexpr const char* NAME = "cts_UpdatePlayerInfo";

    std::string guid;
    std::string nickname;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // An empty text still takes its count byte, so both texts are always present in the body and
    // neither can be left out.
    void Fields(auto& a_wire) { a_wire(Str8(guid), Str8(nickname)); }
};

struct cts_JoinClan : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 52;
    static constexpr const char* NAME = "cts_JoinClan";

    std::string clanGuid;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(clanGuid)); }
};

struct cts_SpawnCard : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 55;
    static constexpr const char* NAME = "cts_SpawnCard";

    /// A one-byte counter that wraps; the answer names it.
    uint8_t requestId{};
    /// The hand slot of the card.
    uint8_t cardSlotId{};
    /// Where the card's units are placed.
    std::vector<glm::vec2> positions;
    glm::vec2 spawnDestination{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The positions are counted but the destination is not, so an empty list still sends a count
    // of 0 and the destination follows directly. At most 255 positions can be counted.
    void Fields(auto& a_wire) { a_wire(requestId, cardSlotId, Arr8(positions), spawnDestination); }
};

struct cts_UpdateHand : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 56;
    static constexpr const char* NAME = "cts_UpdateHand";

    // Not a message of its own: it has no opcode and exists only as an element of the list below,
    // its `Fields` giving the layout of one slot.
    struct Card
    {
        std::string cardName;
        std::string variantName;

        void Fields(auto& a_wire) { a_wire(Str8(cardName), Str8(variantName)); }
    };

    std::string mode;
    /// The hand's six slots in order; an empty slot is two empty texts.
    std::vector<Card> cards;
    /// The edited hand.
    uint8_t handIndex{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The vector's size is not checked here, so the sender must supply all the slots, the empty
    // ones included, for positions to keep their meaning. Six empty slots take 1 count byte and 6
    // × 2 text counts, 13 bytes.
    void Fields(auto& a_wire) { a_wire(Str8(mode), Arr8(cards), handIndex); }
};

struct cts_CreateClan : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 69;
    static constexpr const char* NAME = "cts_CreateClan";

    std::string creatorGuid;
    std::string name;
    std::string localization;
    std::string blazon;
    uint8_t minLevel{};
    bool isPrivate{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire)
    {
        // The emblem text comes before the level here, whereas `cts_UpdateClanInfo` sends the
        // level first, so the two layouts are not interchangeable.
        a_wire(Str8(creatorGuid), Str8(name), Str8(localization), Str8(blazon), minLevel, isPrivate);
    }
};

struct cts_Wipe : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 71;
    static constexpr const char* NAME = "cts_Wipe";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // No field narrows or confirms the request: sending the message is all there is to it.
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_UpdateClanInfo : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 74;
    static constexpr const char* NAME = "cts_UpdateClanInfo";

    std::string localization;
    // Signed here but unsigned in `cts_CreateClan`. Values from 0 to 127 have the same byte in
    // both; 200 would fit there and not here.
    int8_t minLevel{};
    std::string blazon;
    bool isPrivate{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(localization), minLevel, Str8(blazon), isPrivate); }
};

struct cts_QueryMatchList : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 88;
    static constexpr const char* NAME = "cts_QueryMatchList";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_AuthWithConnectToken : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 89;
    static constexpr const char* NAME = "cts_AuthWithConnectToken";

    /// The server token's fields, unchanged.
    uint64_t expireTimestamp{};
    std::array<uint8_t, NONCE_SIZE> nonce{};
    std::array<uint8_t, TOKEN_DATA_SIZE> tokenPrivateData{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // `Fixed` marks the blocks that go out whole and without a count. The arrays start zeroed, so
    // a block the sender does not fill is still sent at its full length.
    void Fields(auto& a_wire) { a_wire(expireTimestamp, Fixed(nonce), Fixed(tokenPrivateData)); }
};

struct cts_PingMapRequest : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 90;
    static constexpr const char* NAME = "cts_PingMapRequest";

    glm::vec2 position{};
    /// An `EPingEmojiType`.
    uint8_t type{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(position, type); }
};

struct cts_Command : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 94;
    static constexpr const char* NAME = "cts_Command";

    /// The one client text with a 16-bit count.
    std::string command;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The wider count allows up to 65535 bytes where `Str8` stops at 255. The two are not
    // compatible on the wire: "go" takes 4 bytes here and would take 3 with `Str8`.
    void Fields(auto& a_wire) { a_wire(Str16(command)); }
};

struct cts_MatchmakingRequest : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 95;
    static constexpr const char* NAME = "cts_MatchmakingRequest";

    std::string gametype;
    std::string option;
    uint8_t ranked{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(gametype), Str8(option), ranked); }
};

struct cts_ExcludeFromClan : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 100;
    static constexpr const char* NAME = "cts_ExcludeFromClan";

    std::string playerGuid;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(playerGuid)); }
};

struct cts_ClickEntity : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 108;
    static constexpr const char* NAME = "cts_ClickEntity";

    uint32_t entityId{};
    uint8_t actionId{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The action byte qualifies the entity, and both default to 0, so a record sent unfilled still
    // names an entity id and an action.
    void Fields(auto& a_wire) { a_wire(entityId, actionId); }
};

struct cts_GetClans : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 113;
    static constexpr const char* NAME = "cts_GetClans";

    std::string name;
    std::string localization;
    /// Each i8 filter is -1 when it is not used.
    int8_t minLevel{};
    // A new record holds 0 in these filters, not -1, so the sender must set -1 in each one it does
    // not use. This is also why `isFull` and `isPrivate` are int8_t: a bool has no third value for
    // "not used".
    int8_t averageLevel{};
    int8_t minMemberCount{};
    int8_t isFull{};
    int8_t isPrivate{};
    int32_t firstIndex{};
    int32_t clanCount{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire)
    {
        // The five filters are one byte each and have no separators. With both texts empty,
        // `firstIndex` starts at byte 1 + 1 + 5 = 7 of the body.
        a_wire(Str8(name), Str8(localization), minLevel, averageLevel, minMemberCount, isFull, isPrivate, firstIndex,
               clanCount);
    }
};

struct cts_MatchCreateRequest : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 120;
    static constexpr const char* NAME = "cts_MatchCreateRequest";

    uint8_t requestId{};
    /// The chosen match type's index.
    uint8_t id{};
    std::string title;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // Two bytes of fixed position come first and the text last, so both numbers can be found
    // without knowing the title's length.
    void Fields(auto& a_wire) { a_wire(requestId, id, Str8(title)); }
};

struct cts_QueryMatchmakingOptionList : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 133;
    static constexpr const char* NAME = "cts_QueryMatchmakingOptionList";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_GetClanInfo : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 143;
    static constexpr const char* NAME = "cts_GetClanInfo";

    std::string clanGuid;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(clanGuid)); }
};

struct cts_ForceTeam : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 150;
    static constexpr const char* NAME = "cts_ForceTeam";

    uint8_t team{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(team); }
};

struct cts_TimeSyncFinished : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 161;
    static constexpr const char* NAME = "cts_TimeSyncFinished";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // Carries neither a time nor a request id, so it cannot say which exchange it concludes.
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_QueryMatchTypeList : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 165;
    static constexpr const char* NAME = "cts_QueryMatchTypeList";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_MatchJoinRequest : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 185;
    static constexpr const char* NAME = "cts_MatchJoinRequest";

    uint8_t requestId{};
    std::string matchGuid;

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(requestId, Str8(matchGuid)); }
};

struct cts_ChangeClanRole : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 189;
    static constexpr const char* NAME = "cts_ChangeClanRole";

    std::string playerGuid;
    /// An `EClanRole`.
    uint8_t role{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The role follows a text of varying length, so its offset is the length of the guid plus 1.
    void Fields(auto& a_wire) { a_wire(Str8(playerGuid), role); }
};

struct cts_Ping : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 199;
    static constexpr const char* NAME = "cts_Ping";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // Has no id, and the client's handler for `stc_Pong` uses nothing from its record, so a pong
    // cannot be matched to a particular ping.
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_UpdateVisibility : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 202;
    static constexpr const char* NAME = "cts_UpdateVisibility";

    /// The visibility cell at the centre of the view; 65535 asks for everything again.
    uint16_t centerTile{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(centerTile); }
};

struct cts_DebugDrawColliders : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 206;
    static constexpr const char* NAME = "cts_DebugDrawColliders";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(); }
};

struct cts_SelectHand : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 230;
    static constexpr const char* NAME = "cts_SelectHand";

    std::string mode;
    uint8_t activeHandIndex{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(Str8(mode), activeHandIndex); }
};

struct cts_TimeSyncReq : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 232;
    static constexpr const char* NAME = "cts_TimeSyncReq";

    // The answer brings an id back with the server time, and `stc_TimeSyncResp_Action` passes both
    // to the network manager. The type must stay wide enough for the ids the sender hands out, as
    // it wraps after 65535.
    uint16_t requestId{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    void Fields(auto& a_wire) { a_wire(requestId); }
};

struct cts_AuthWithSession : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 249;
    static constexpr const char* NAME = "cts_AuthWithSession";

    /// The match session token that the home server gave with the match.
    std::string playerSession;
    /// The server token's fields, unchanged.
    uint64_t expireTimestamp{};
    std::array<uint8_t, NONCE_SIZE> nonce{};
    std::array<uint8_t, TOKEN_DATA_SIZE> tokenPrivateData{};

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // The same token fields as `cts_AuthWithConnectToken`, but behind a text, so their offsets
    // depend on its length: with a session of 36 bytes the timestamp starts at byte 37 of the
    // body.
    void Fields(auto& a_wire) { a_wire(Str8(playerSession), expireTimestamp, Fixed(nonce), Fixed(tokenPrivateData)); }
};

struct cts_CancelMatchmaking : ClientToServerInfo
{
    static constexpr uint8_t OPCODE = 252;
    static constexpr const char* NAME = "cts_CancelMatchmaking";

    Opcode GetOpcode() const override { return Opcode{OPCODE}; }
    // Names no request to cancel, so the receiver has only the connection to tell whose
    // matchmaking is meant.
    void Fields(auto& a_wire) { a_wire(); }
};

} // namespace morvale
