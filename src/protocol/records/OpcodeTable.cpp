/*
 * Maps opcodes to the functions that read and write each record, and uses them to turn packets
 * into records and client records into packets. Each direction has one table, built from its
 * message list on first use and unchanged afterwards, so the entry pointers and spans handed out
 * last until static destruction. The first byte of a packet picks the entry, whose function
 * handles the fields that follow.
 */
#include "protocol/records/OpcodeTable.h"

#include "protocol/records/MessageLists.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace morvale
{

namespace
{

template <class Base, class T>
std::unique_ptr<Base> ReadBody(WireReader& a_reader)
{
    auto record = std::make_unique<T>();
    a_reader.Read(*record);
    return record;
}

template <class Base, class T>
void WriteBody(WireWriter& a_writer, const Base& a_record)
{
    // The pointer form of the cast gives null on a mismatch instead of throwing std::bad_cast, so
    // the failure can be reported as a WireError.
    const auto* record = dynamic_cast<const T*>(&a_record);
    if (record == nullptr)
    {
        throw WireError(EWireFailure::WrongMessage, std::string("record given to the writer of ") + T::NAME);
    }
    a_writer.Write(*record);
}

/// The entries of one direction by ascending opcode, and an index of all 256 byte values into them.
template <class Entry>
struct Table
{
    std::vector<Entry> entries;
    std::array<const Entry*, 256> byOpcode{};
};

template <class Entry, class Base, class List>
Table<Entry> BuildTable(List a_list)
{
    Table<Entry> table;
    ForEachMessage(a_list,
                   [&]<class T>() {
                       table.entries.push_back({Opcode{T::OPCODE}, T::NAME, &ReadBody<Base, T>, &WriteBody<Base, T>});
                   });
    // Sorting has to come before the index is filled: it moves entries about, and pointers taken
    // earlier would then lead to the wrong ones.
    std::sort(table.entries.begin(), table.entries.end(),
              [](const Entry& a_left, const Entry& a_right) { return a_left.opcode < a_right.opcode; });
    for (const Entry& entry : table.entries)
    {
        // An opcode is never reused; the tests hold the lists to that.
        table.byOpcode[entry.opcode.OpcodeData()] = &entry;
    }
    // Moving a vector keeps its heap buffer, so the pointers in `byOpcode` survive the return. A
    // copied Table would still point into its source.
    return table;
}

const Table<ServerMessageEntry>& ServerTable()
{
    static const Table<ServerMessageEntry> table = BuildTable<ServerMessageEntry, ServerToClientInfo>(ServerMessages{});
    return table;
}

const Table<ClientMessageEntry>& ClientTable()
{
    static const Table<ClientMessageEntry> table = BuildTable<ClientMessageEntry, ClientToServerInfo>(ClientMessages{});
    return table;
}

template <class Entry>
auto ReadWith(const Table<Entry>& a_table, std::span<const uint8_t> a_packet)
    -> decltype(std::declval<const Entry&>().read(std::declval<WireReader&>()))
{
    if (a_packet.empty())
    {
        return nullptr;
    }
    // A byte cannot exceed 255, so the index is always in range. In the server table 93 finds
    // stc_MatchData, whose fields are read from the second byte on.
    const Entry* entry = a_table.byOpcode[a_packet[0]];
    if (entry == nullptr)
    {
        return nullptr;
    }
    WireReader reader(a_packet.subspan(1));
    return entry->read(reader);
}

} // namespace

std::span<const ServerMessageEntry> ServerToClientOpcodes()
{
    return ServerTable().entries;
}

std::span<const ClientMessageEntry> ClientToServerOpcodes()
{
    return ClientTable().entries;
}

const ServerMessageEntry* FindServerMessage(Opcode a_opcode)
{
    return ServerTable().byOpcode[a_opcode.OpcodeData()];
}

const ClientMessageEntry* FindClientMessage(Opcode a_opcode)
{
    return ClientTable().byOpcode[a_opcode.OpcodeData()];
}

std::unique_ptr<ServerToClientInfo> ReadServerPacket(std::span<const uint8_t> a_packet)
{
    return ReadWith(ServerTable(), a_packet);
}

std::unique_ptr<ClientToServerInfo> ReadClientPacket(std::span<const uint8_t> a_packet)
{
    return ReadWith(ClientTable(), a_packet);
}

// Throws std::out_of_range if no entry has the record's opcode, and WireError if the entry found
// belongs to another record type.
std::vector<uint8_t> WriteClientPacket(const ClientToServerInfo& a_record)
{
    const Opcode opcode = a_record.GetOpcode();
    const ClientMessageEntry* entry = FindClientMessage(opcode);
    if (entry == nullptr)
    {
        throw std::out_of_range("no client message has opcode " + std::to_string(opcode.OpcodeData()));
    }
    WireWriter writer;
    writer.PutByte(opcode.OpcodeData());
    entry->write(writer, a_record);
    return writer.TakeBytes();
}

} // namespace morvale
