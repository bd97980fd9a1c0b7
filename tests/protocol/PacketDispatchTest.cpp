/*
 * Feeds packets to PacketManager::ReceivePacketData and checks its answer, which tells whether the
 * packet could be read and not whether its handler succeeded. Handlers are bound per opcode
 * through SetServerToClientAction. Guarded wraps a typed handler: it passes on records of its own
 * type only and keeps the handler's exceptions inside.
 */
#include "Sample.h"

#include "protocol/PacketManager.h"
#include "protocol/records/MessageLists.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>

namespace morvale::test
{

namespace
{

TEST(PacketDispatchTest, EveryServerMessageIsReadAndHandled)
{
    // One manager takes all messages in turn, so a failing handler must not spoil the packets
    // after it.
    PacketManager packets;
    size_t accepted = 0;
    ForEachMessage(ServerMessages{},
                   [&]<class T>()
                   {
                       EXPECT_TRUE(packets.HasServerToClientAction(T::OPCODE)) << T::NAME << " has its own handler";
                       // Handlers that need the network manager fail inside their guard: the packet still counts
                       // as read.
                       EXPECT_TRUE(packets.ReceivePacketData(WritePacket(Sample<T>()), nullptr)) << T::NAME;
                       ++accepted;
                   });
    // Guards against a message list that has become shorter, which the loop alone would not
    // notice.
    EXPECT_EQ(accepted, 83u);
}

TEST(PacketDispatchTest, RefusesWhatCannotBeRead)
{
    PacketManager packets;
    // The rows cover both kinds of refusal: first bytes that name no server message, and a known
    // message that lacks one or both of its fields. Either way the answer is false and no
    // exception reaches the caller.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> rows = {
        {"no bytes", {}},
        {"opcode 0", {0}},
        {"opcode 2", {2, 1, 2, 3}},
        {"opcode 255", {255}},
        {"a client opcode", {55}},
        {"card spawn reject without its two bytes", {5}},
        {"card spawn reject cut short", {5, 1}},
    };
    for (const auto& [name, bytes] : rows)
    {
        EXPECT_FALSE(packets.ReceivePacketData(bytes, nullptr)) << name;
    }
    // Bytes after the last field are ignored.
    EXPECT_TRUE(packets.ReceivePacketData(std::vector<uint8_t>{5, 1, 2, 3, 4}, nullptr));
}

TEST(PacketDispatchTest, ABoundHandlerGetsItsRecordAndItsFailureStaysInside)
{
    PacketManager packets;
    std::vector<uint8_t> seen;
    packets.SetServerToClientAction(stc_CardSpawnReject::OPCODE,
                                    PacketManager::Guarded<stc_CardSpawnReject>(
                                        [&](const stc_CardSpawnReject& a_record, _ENetPeer*)
                                        {
                                            // Recorded before the throw, so seen proves that the
                                            // handler ran although its exception is swallowed.
                                            seen.push_back(a_record.requestId);
                                            throw std::runtime_error("the handler fails after its first step");
                                        }));
    stc_CardSpawnReject reject;
    reject.requestId = 9;
    EXPECT_TRUE(packets.ReceivePacketData(WritePacket(reject), nullptr));
    EXPECT_EQ(seen, std::vector<uint8_t>{9});

    // A record of another message never reaches the handler.
    const auto guarded =
        PacketManager::Guarded<stc_CardSpawnReject>([&](const stc_CardSpawnReject&, _ENetPeer*) { seen.push_back(0); });
    // Called directly, without the manager, since through the table a pong would never reach a
    // handler bound to another opcode. The wrapper has to check the type of the record itself, and
    // seen stays at one entry.
    guarded(std::make_shared<stc_Pong>(), nullptr);
    EXPECT_EQ(seen.size(), 1u);

    // 55 is a client opcode, and a handler can be bound to server messages only.
    EXPECT_THROW(packets.SetServerToClientAction(55, guarded), std::invalid_argument);
}

} // namespace

} // namespace morvale::test
