#include "Sample.h"

#include "protocol/records/MessageLists.h"
#include "protocol/records/OpcodeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Every record of both directions, filled with a sample that leaves no array or text empty: each cut of its packet is
// refused, and the whole packet reads back into a record that writes the same bytes.
namespace morvale
{
namespace
{

using Bytes = std::vector<uint8_t>;

template <class Base, class T, class Read, class Entry>
void CheckRecord(Read a_read, const Entry* a_entry)
{
    SCOPED_TRACE(T::NAME);
    ASSERT_NE(a_entry, nullptr);
    const Bytes packet = WritePacket(test::Sample<T>());
    for (std::size_t length = 1; length < packet.size(); ++length)
    {
        const Bytes cut(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(length));
        try
        {
            a_read(cut);
            ADD_FAILURE() << "read from " << length << " of " << packet.size() << " bytes";
        }
        catch (const WireError& error)
        {
            EXPECT_EQ(error.failure, EWireFailure::ShortBody) << length;
        }
    }
    std::unique_ptr<Base> read = a_read(packet);
    ASSERT_NE(dynamic_cast<T*>(read.get()), nullptr);
    WireWriter writer;
    writer.PutByte(T::OPCODE);
    a_entry->write(writer, *read);
    EXPECT_THAT(writer.Bytes(), ::testing::ElementsAreArray(packet));
}

TEST(RoundTrip, EveryServerRecord)
{
    std::size_t checked = 0;
    ForEachMessage(ServerMessages{},
                   [&]<class T>()
                   {
                       CheckRecord<ServerToClientInfo, T>([](const Bytes& a_packet)
                                                          { return ReadServerPacket(a_packet); },
                                                          FindServerMessage(Opcode{T::OPCODE}));
                       ++checked;
                   });
    EXPECT_EQ(checked, 83u);
}

TEST(RoundTrip, EveryClientRecord)
{
    std::size_t checked = 0;
    ForEachMessage(ClientMessages{},
                   [&]<class T>()
                   {
                       CheckRecord<ClientToServerInfo, T>([](const Bytes& a_packet)
                                                          { return ReadClientPacket(a_packet); },
                                                          FindClientMessage(Opcode{T::OPCODE}));
                       // The table's writer and the typed one agree.
                       EXPECT_EQ(WriteClientPacket(test::Sample<T>()), WritePacket(test::Sample<T>())) << T::NAME;
                       ++checked;
                   });
    EXPECT_EQ(checked, 34u);
}

} // namespace
} // namespace morvale
