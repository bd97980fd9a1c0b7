#pragma once

#include "protocol/records/wire/WireFields.h"

#include <glm/vec2.hpp>

#include <compare>
#include <cstdint>

// The two bases of the message records. A record lists its fields once, in wire order, in
// `void Fields(auto& a_wire)`; that one list is read by the reader and the writer, on the client and on the stand-in
// servers alike. Each record also names its opcode (`OPCODE`) and itself (`NAME`) for the opcode table.
namespace morvale
{

/// The first byte of every packet: which message the body holds.
struct Opcode
{
    uint8_t opcodeData{};

    constexpr uint8_t OpcodeData() const { return opcodeData; }
    // The check misreads the defaulted comparison's own zero.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    constexpr auto operator<=>(const Opcode&) const = default;
};

/// Base of the records that the client sends. Each knows its own fixed opcode.
struct ClientToServerInfo
{
    ClientToServerInfo() = default;
    ClientToServerInfo(const ClientToServerInfo&) = default;
    ClientToServerInfo(ClientToServerInfo&&) = default;
    ClientToServerInfo& operator=(const ClientToServerInfo&) = default;
    ClientToServerInfo& operator=(ClientToServerInfo&&) = default;
    virtual ~ClientToServerInfo() = default;

    virtual Opcode GetOpcode() const = 0;
};

/// Base of the records that the servers send. A record belongs to the handler that receives it; the destructor is
/// virtual so that one can be held, and its kind checked, through this base.
struct ServerToClientInfo
{
    ServerToClientInfo() = default;
    ServerToClientInfo(const ServerToClientInfo&) = default;
    ServerToClientInfo(ServerToClientInfo&&) = default;
    ServerToClientInfo& operator=(const ServerToClientInfo&) = default;
    ServerToClientInfo& operator=(ServerToClientInfo&&) = default;
    virtual ~ServerToClientInfo() = default;
};

} // namespace morvale
