#pragma once

namespace morvale
{

/// Starts the cipher library that seals the server connections' datagrams. The seal itself lives with each
/// connection record; this manager holds no state.
class EncryptionManager
{
public:
    /// Start-up, after the network thread has started and before any connection is asked for. Throws when the
    /// cipher library cannot start: no connection could be sealed.
    void Enter();
    void Exit() {}
};

} // namespace morvale
