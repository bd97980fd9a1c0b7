#pragma once

#include "protocol/records/MessageInfo.h"

#include <string>

// What the servers say about the connection itself: the authentication result, the server's version, a fatal error,
// the clock answer and the pong.
namespace morvale
{

struct stc_AuthFailure : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 70;
    static constexpr const char* NAME = "stc_AuthFailure";

    /// Why the server refused the authentication.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(errorId); }
};

struct stc_AuthSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 131;
    static constexpr const char* NAME = "stc_AuthSuccess";

    void Fields(auto& a_wire) { a_wire(); }
};

struct stc_FatalError : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 45;
    static constexpr const char* NAME = "stc_FatalError";

    std::string error;

    void Fields(auto& a_wire) { a_wire(Str8(error)); }
};

struct stc_Version : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 247;
    static constexpr const char* NAME = "stc_Version";

    std::string version;

    void Fields(auto& a_wire) { a_wire(Str8(version)); }
};

/// Handled on the network thread as soon as it arrives.
struct stc_TimeSyncResp : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 116;
    static constexpr const char* NAME = "stc_TimeSyncResp";

    /// The number of the time-sync request it answers.
    uint16_t requestId{};
    /// Milliseconds on the server's clock when it answered.
    uint64_t serverTime{};

    void Fields(auto& a_wire) { a_wire(requestId, serverTime); }
};

/// Handled on the network thread as soon as it arrives.
struct stc_Pong : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 38;
    static constexpr const char* NAME = "stc_Pong";

    void Fields(auto& a_wire) { a_wire(); }
};

} // namespace morvale
