#pragma once

#include "protocol/records/MessageInfo.h"
#include "protocol/records/wire/WireReader.h"
#include "protocol/records/wire/WireWriter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The one table of every message's opcode, name, reader and writer, in both directions. A packet is its opcode byte
// followed by the body. What a message does when it arrives is not here: the packet manager pairs each server entry
// with its handler by opcode (or by type, through `ForEachMessage` on `ServerMessages`).
namespace morvale
{

/// The two server messages that the network thread handles itself, as soon as they arrive.
enum class EEnetOpcodes : uint8_t
{
    Pong = 38,
    TimeSyncResp = 116,
};

/// One message the servers send.
struct ServerMessageEntry
{
    Opcode opcode;
    const char* name;
    /// Reads the body from a reader just past the opcode byte; throws `WireError` when the body cannot be read.
    std::unique_ptr<ServerToClientInfo> (*read)(WireReader& a_reader);
    /// Writes the body of a record of this message; a record of another message is a `WrongMessage` failure.
    void (*write)(WireWriter& a_writer, const ServerToClientInfo& a_record);
};

/// One message the client sends.
struct ClientMessageEntry
{
    Opcode opcode;
    const char* name;
    std::unique_ptr<ClientToServerInfo> (*read)(WireReader& a_reader);
    void (*write)(WireWriter& a_writer, const ClientToServerInfo& a_record);
};

/// The 83 server messages, by ascending opcode.
std::span<const ServerMessageEntry> ServerToClientOpcodes();
/// The 34 client messages, by ascending opcode.
std::span<const ClientMessageEntry> ClientToServerOpcodes();

/// The entry of a server opcode, or null when no server message has it.
const ServerMessageEntry* FindServerMessage(Opcode a_opcode);
const ClientMessageEntry* FindClientMessage(Opcode a_opcode);

/// Whether a packet that starts with this byte is handled on the network thread.
constexpr bool IsNetworkThreadOpcode(uint8_t a_opcode)
{
    return a_opcode == static_cast<uint8_t>(EEnetOpcodes::Pong) ||
           a_opcode == static_cast<uint8_t>(EEnetOpcodes::TimeSyncResp);
}

/// A received packet read into its record. Null, with nothing read, for a packet with no bytes or whose first byte
/// is no server opcode; a body that cannot be read throws `WireError`. Bytes after the last field are ignored.
std::unique_ptr<ServerToClientInfo> ReadServerPacket(std::span<const uint8_t> a_packet);
/// The same for a packet the client sent, as a server reads it.
std::unique_ptr<ClientToServerInfo> ReadClientPacket(std::span<const uint8_t> a_packet);

/// The packet that carries a client record: its opcode, then its body. Throws `WireError` when a text or an array
/// does not fit its count, and std::out_of_range when no client message has the record's opcode.
std::vector<uint8_t> WriteClientPacket(const ClientToServerInfo& a_record);

/// The packet that carries a record of either direction, by its type.
template <class T>
std::vector<uint8_t> WritePacket(const T& a_record)
{
    WireWriter writer;
    writer.PutByte(T::OPCODE);
    writer.Write(a_record);
    return writer.TakeBytes();
}

/// A packet read as the record of type T; its first byte must be T's opcode.
template <class T>
T ReadPacket(std::span<const uint8_t> a_packet)
{
    if (a_packet.empty() || a_packet[0] != T::OPCODE)
    {
        throw WireError(EWireFailure::WrongMessage, std::string("packet is not a ") + T::NAME);
    }
    WireReader reader(a_packet.subspan(1));
    T record;
    reader.Read(record);
    return record;
}

} // namespace morvale
