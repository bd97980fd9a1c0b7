/*
 * Checks the two opcode tables and the functions that look up, read and write through them. Server
 * and client messages share one range of byte values, so an opcode alone tells the direction.
 * ReadServerPacket has two ways to refuse: it returns null when the first byte names no server
 * message, and throws WireError when a known message is cut short.
 */
#include "protocol/records/OpcodeTable.h"
#include "protocol/records/MessageLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace morvale
{
namespace
{

using Bytes = std::vector<uint8_t>;

TEST(OpcodeTable, EveryMessageHasItsOwnOpcodeInOneNumberSpace)
{
    ASSERT_EQ(ServerToClientOpcodes().size(), 83u);
    ASSERT_EQ(ClientToServerOpcodes().size(), 34u);

    // Both sets are kept across the two loops, so a clash between a server and a client message is
    // found as well as one within a table.
    std::set<uint8_t> used;
    std::set<std::string> names;
    for (const ServerMessageEntry& entry : ServerToClientOpcodes())
    {
        EXPECT_TRUE(used.insert(entry.opcode.OpcodeData()).second) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_EQ(std::string(entry.name).substr(0, 4), "stc_");
        // Compares addresses: the lookup has to return the table's own entry and not an equal one.
        EXPECT_EQ(FindServerMessage(entry.opcode), &entry);
        EXPECT_EQ(FindClientMessage(entry.opcode), nullptr) << entry.name;
    }
    for (const ClientMessageEntry& entry : ClientToServerOpcodes())
    {
        EXPECT_TRUE(used.insert(entry.opcode.OpcodeData()).second) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_EQ(std::string(entry.name).substr(0, 4), "cts_");
        EXPECT_EQ(FindClientMessage(entry.opcode), &entry);
    }
    // 83 + 34 = 117 opcodes, all different. The values 0 and 255 stay unused.
    EXPECT_EQ(used.size(), 117u);
    EXPECT_EQ(used.count(0), 0u);
    EXPECT_EQ(used.count(255), 0u);
}

TEST(OpcodeTable, EachClientRecordFindsItsWriter)
{
    ForEachMessage(ClientMessages{},
                   []<class T>()
                   {
                       // A default record is enough here, because only the first byte of the
                       // packet is compared.
                       const T record{};
                       EXPECT_EQ(record.GetOpcode().OpcodeData(), T::OPCODE) << T::NAME;
                       const Bytes packet = WriteClientPacket(record);
                       ASSERT_FALSE(packet.empty()) << T::NAME;
                       EXPECT_EQ(packet[0], T::OPCODE) << T::NAME;
                   });
}

TEST(OpcodeTable, NetworkThreadOpcodesAreThePongAndTheTimeSyncAnswer)
{
    EXPECT_EQ(static_cast<uint8_t>(EEnetOpcodes::Pong), 38);
    EXPECT_EQ(static_cast<uint8_t>(EEnetOpcodes::TimeSyncResp), 116);
    EXPECT_STREQ(FindServerMessage(Opcode{38})->name, "stc_Pong");
    EXPECT_STREQ(FindServerMessage(Opcode{116})->name, "stc_TimeSyncResp");
    // Goes through all 256 byte values, so a third opcode that slipped into the fast path would be
    // counted, even one that belongs to no message.
    int fastPath = 0;
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        fastPath += IsNetworkThreadOpcode(static_cast<uint8_t>(opcode)) ? 1 : 0;
    }
    EXPECT_EQ(fastPath, 2);
}

TEST(OpcodeTable, PacketsThatAreNoServerMessageAreNotRead)
{
    EXPECT_EQ(ReadServerPacket({}), nullptr);
    // 55 belongs to cts_SpawnCard: a client message must not be read as one from the server. The
    // four zeros show that the refusal comes from the opcode and not from a lack of bytes.
    for (const uint8_t opcode : {0, 2, 255, 55})
    {
        const Bytes packet{opcode, 0, 0, 0, 0};
        EXPECT_EQ(ReadServerPacket(packet), nullptr) << int(opcode);
    }
}

TEST(OpcodeTable, ServerPacketsOfOneByte)
{
    // Messages without fields are complete with their opcode alone.
    for (const uint8_t opcode : {131, 38})
    {
        const Bytes packet{opcode};
        EXPECT_NE(ReadServerPacket(packet), nullptr) << int(opcode);
    }
    EXPECT_NE(dynamic_cast<stc_AuthSuccess*>(ReadServerPacket(Bytes{131}).get()), nullptr);
    EXPECT_NE(dynamic_cast<stc_Pong*>(ReadServerPacket(Bytes{38}).get()), nullptr);
    // Two u8 fields are missing.
    EXPECT_THROW(ReadServerPacket(Bytes{5}), WireError);
}

TEST(OpcodeTable, BytesAfterTheLastFieldAreIgnored)
{
    const auto pong = ReadServerPacket(Bytes{38, 1, 2, 3});
    EXPECT_NE(dynamic_cast<stc_Pong*>(pong.get()), nullptr);

    // The two fields take 7 and 4, and the trailing 0xEE bytes must not leak into them.
    const auto reject = ReadServerPacket(Bytes{5, 7, 4, 0xEE, 0xEE});
    const auto* record = dynamic_cast<stc_CardSpawnReject*>(reject.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->requestId, 7);
    EXPECT_EQ(record->errorId, 4);
}

TEST(OpcodeTable, AWriterRefusesARecordOfAnotherMessage)
{
    const ClientMessageEntry* spawn = FindClientMessage(Opcode{cts_SpawnCard::OPCODE});
    ASSERT_NE(spawn, nullptr);
    WireWriter writer;
    // Caught by hand because EXPECT_THROW would check the type of the exception but not which
    // failure it carries.
    try
    {
        spawn->write(writer, cts_Ping{});
        ADD_FAILURE() << "no failure";
    }
    catch (const WireError& error)
    {
        EXPECT_EQ(error.failure, EWireFailure::WrongMessage);
    }
    // The record's type is checked before the first byte is put, so a refused record leaves no
    // partial message in the writer.
    EXPECT_TRUE(writer.Bytes().empty());
}

} // namespace
} // namespace morvale
