/*
 * Pins the exact bytes that WriteClientPacket produces: the opcode first, then the fields in
 * order, with numbers and floats in big-endian. Texts and arrays carry a one-byte count in front,
 * except for the two-byte count of cts_Command, while fixed blocks have none. One test also sends
 * a packet back through ReadClientPacket, and the last one checks what happens at the limit of a
 * count.
 */
#include "protocol/records/ClientMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

// Client messages written through the opcode table and compared with bytes written by hand.
namespace morvale
{
namespace
{

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAreArray;

TEST(ClientMessageBytes, SmallMessages)
{
    // The packets are written while the table is being built, so an exception from one writer ends
    // the test before any row is compared.
    struct Case
    {
        const char* name;
        Bytes written;
        Bytes expected;
    };
    cts_TimeSyncReq timeSync;
    // 258 is 0x0102, and its two different bytes make the byte order visible: 1, 2 as a 16-bit id
    // here, and 0, 0, 1, 2 as the 32-bit entity id below.
    timeSync.requestId = 258;
    cts_ClickEntity click;
    click.entityId = 258;
    cts_UpdateVisibility visibility;
    visibility.centerTile = 65535;
    cts_Command command;
    command.command = "hi";
    cts_GetClans clans;
    clans.name = "N";
    clans.minLevel = 3;
    // Each of the four fields set to -1 takes one byte, 0xFF. The clan count comes last and ends
    // the packet with 25.
    clans.averageLevel = -1;
    clans.minMemberCount = -1;
    clans.isFull = -1;
    clans.isPrivate = -1;
    clans.clanCount = 25;
    cts_CreateClan created;
    created.creatorGuid = "g";
    // The accented letter is two bytes in UTF-8 but leaves as a single '?', so the written length
    // is 3 and not 4.
    created.name = "Cl\xC3\xA9";
    created.minLevel = 4;
    created.isPrivate = true;
    cts_UpdateClanInfo info;
    // A signed byte travels in two's complement: -2 becomes 0xFE.
    info.minLevel = -2;
    info.blazon = "b";
    cts_PingMapRequest ping;
    // 1.0 and -1.0 differ only in the sign bit of the first byte, 0x3F against 0xBF.
    ping.position = {1.0f, -1.0f};
    ping.type = 2;

    const Case cases[] = {
        {"no fields", WriteClientPacket(cts_CancelMatchmaking{}), {252}},
        {"time sync 258", WriteClientPacket(timeSync), {232, 1, 2}},
        {"click entity 258", WriteClientPacket(click), {108, 0, 0, 1, 2, 0}},
        {"visibility 65535", WriteClientPacket(visibility), {202, 255, 255}},
        {"str16 command", WriteClientPacket(command), {94, 0, 2, 'h', 'i'}},
        {"clan search", WriteClientPacket(clans), {113, 1, 'N', 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 25}},
        {"accented clan name", WriteClientPacket(created), {69, 1, 'g', 3, 'C', 'l', '?', 0, 0, 4, 1}},
        {"signed level", WriteClientPacket(info), {74, 0, 0xFE, 1, 'b', 0}},
        {"map ping", WriteClientPacket(ping), {90, 0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0, 2}},
    };
    for (const Case& row : cases)
    {
        EXPECT_THAT(row.written, ElementsAreArray(row.expected)) << row.name;
    }
}

TEST(ClientMessageBytes, SpawnCardCountsItsPositions)
{
    cts_SpawnCard spawn;
    spawn.requestId = 255;
    spawn.cardSlotId = 3;
    // Three positions of two floats take 24 bytes behind a one-byte count. The destination follows
    // as 8 bytes without a count, which makes 1 + 2 + 1 + 24 + 8 = 36 bytes in all.
    spawn.positions = {{1, 2}, {0.5f, 0}, {-1, 4}};
    spawn.spawnDestination = {2, 2};
    // clang-format off
    const Bytes expected{
        55, 0xFF, 0x03, 0x03,
        0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, // (1, 2)
        0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // (0.5, 0)
        0xBF, 0x80, 0x00, 0x00, 0x40, 0x80, 0x00, 0x00, // (-1, 4)
        0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, // destination (2, 2)
    };
    // clang-format on
    EXPECT_EQ(expected.size(), 1u + 2 + 1 + 24 + 8);
    EXPECT_THAT(WriteClientPacket(spawn), ElementsAreArray(expected));
}

TEST(ClientMessageBytes, UpdateHandWritesEachCardAsTwoTexts)
{
    cts_UpdateHand hand;
    hand.mode = "M";
    // The second card has two empty texts. Each still writes its zero length, so a card never
    // vanishes from the packet; the final 2 is the hand index.
    hand.cards = {{"a", "b"}, {"", ""}};
    hand.handIndex = 2;
    EXPECT_THAT(WriteClientPacket(hand), ElementsAreArray(Bytes{56, 1, 'M', 2, 1, 'a', 1, 'b', 0, 0, 2}));
}

TEST(ClientMessageBytes, AuthenticationBlocksGoWithoutACount)
{
    cts_AuthWithConnectToken home;
    // Eight different bytes, so any swap in the 64-bit order would show.
    home.expireTimestamp = 0x0102030405060708;
    // The nonce runs from 0xA0 to 0xB7 and the private data through all values from 0 to 255, so a
    // shifted or shortened block cannot match by chance.
    std::iota(home.nonce.begin(), home.nonce.end(), uint8_t{0xA0});
    std::iota(home.tokenPrivateData.begin(), home.tokenPrivateData.end(), uint8_t{0});

    Bytes expected{89, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 24; ++i)
    {
        expected.push_back(static_cast<uint8_t>(0xA0 + i));
    }
    for (int i = 0; i < 256; ++i)
    {
        expected.push_back(static_cast<uint8_t>(i));
    }
    const Bytes homePacket = WriteClientPacket(home);
    // Opcode, 8 bytes of time, 24 of nonce and 256 of private data. A count in front of either
    // block would make the packet longer.
    EXPECT_EQ(homePacket.size(), 1u + 288);
    EXPECT_THAT(homePacket, ElementsAreArray(expected));

    cts_AuthWithSession game;
    game.playerSession = "tok";
    game.expireTimestamp = home.expireTimestamp;
    game.nonce = home.nonce;
    game.tokenPrivateData = home.tokenPrivateData;
    Bytes gameExpected{249, 3, 't', 'o', 'k'};
    // Skips the first opcode and reuses the rest: after the session text, both messages have the
    // same body.
    gameExpected.insert(gameExpected.end(), expected.begin() + 1, expected.end());
    const Bytes gamePacket = WriteClientPacket(game);
    EXPECT_EQ(gamePacket.size(), 1u + 289 + 3);
    EXPECT_THAT(gamePacket, ElementsAreArray(gameExpected));

    const auto read = ReadClientPacket(gamePacket);
    // The cast pointer refers to the record owned by read, so read has to live until the last
    // check.
    const auto* readGame = dynamic_cast<const cts_AuthWithSession*>(read.get());
    ASSERT_NE(readGame, nullptr);
    EXPECT_EQ(readGame->nonce, home.nonce);
    EXPECT_EQ(readGame->tokenPrivateData, home.tokenPrivateData);
}

TEST(ClientMessageBytes, WhatItsCountCannotHoldFailsTheSender)
{
    cts_JoinClan join;
    // 255 is the largest length one byte can hold: 1 + 1 + 255 = 257 bytes. One character more has
    // to throw, because a length of 256 cut to a byte would be written as 0.
    join.clanGuid = std::string(255, 'g');
    EXPECT_EQ(WriteClientPacket(join).size(), 257u);
    join.clanGuid.push_back('g');
    EXPECT_THROW(WriteClientPacket(join), WireError);

    cts_SpawnCard spawn;
    spawn.positions.resize(256);
    EXPECT_THROW(WriteClientPacket(spawn), WireError);

    cts_Command command;
    // The command's two-byte length takes 300 characters without trouble: 1 + 2 + 300 = 303 bytes.
    command.command = std::string(300, 'c');
    EXPECT_EQ(WriteClientPacket(command).size(), 303u);
}

} // namespace
} // namespace morvale
