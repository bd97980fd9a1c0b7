/*
 * Looks up a received packet's message by its first byte, reads the rest into a record and passes
 * that to the handler stored under the same opcode. In the other direction it writes a client
 * record to bytes and pushes them to the network manager. Delayed calls go to their own queue,
 * always with the network manager's clock, so adding and running them measure time alike.
 */
#include "protocol/PacketManager.h"

#include "core/Core.h"
#include "net/NetworkManager.h"
#include "protocol/records/OpcodeTable.h"

namespace morvale
{

namespace
{

NetworkManager& Network()
{
    NetworkManager* network = Core::Instance().networkManager.get();
    if (network == nullptr)
    {
        throw std::logic_error("no network manager");
    }
    return *network;
}

} // namespace

PacketManager::PacketManager()
{
    BindServerToClientActions(*this);
}

bool PacketManager::HasServerToClientAction(uint8_t a_opcode) const
{
    // The table has 256 entries, one for each value of a uint8_t, so no opcode can index outside
    // it.
    return static_cast<bool>(m_serverToClientActions[a_opcode]);
}

void PacketManager::SetServerToClientAction(uint8_t a_opcode, ServerToClientAction a_action)
{
    if (FindServerMessage(Opcode{a_opcode}) == nullptr)
    {
        throw std::invalid_argument("no server message has opcode " + std::to_string(a_opcode));
    }
    m_serverToClientActions[a_opcode] = std::move(a_action);
}

bool PacketManager::ReceivePacketData(std::span<const uint8_t> a_packetData, _ENetPeer* a_peer)
{
    if (a_packetData.empty())
    {
        return false;
    }
    const ServerMessageEntry* entry = FindServerMessage(Opcode{a_packetData[0]});
    if (entry == nullptr)
    {
        return false;
    }
    try
    {
        WireReader reader(a_packetData.subspan(1));
        const std::shared_ptr<ServerToClientInfo> record = entry->read(reader);
        // Looked up only after the body has been read, so a malformed packet is logged even when
        // its message has no handler.
        const ServerToClientAction& action = m_serverToClientActions[entry->opcode.OpcodeData()];
        if (!action)
        {
            return false;
        }
        // A handler wrapped by `Guarded` reports its own exceptions, so true means that it was
        // run, not that it succeeded.
        action(record, a_peer);
        return true;
    }
    catch (const std::exception& failure)
    {
        Logger::Log(std::string("Fail to read packet !\n") + failure.what(), "net", EColorLog::red);
    }
    catch (...)
    {
        Logger::Log("Fail to read packet !\nUnknown exception", "net", EColorLog::red);
    }
    return false;
}

void PacketManager::SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_clientToServerInfo,
                                           int32_t a_channelId, EEnetPacketFlag a_flag)
{
    std::vector<uint8_t> bytes = WriteClientPacket(a_clientToServerInfo);
    // Taken before the call because the order in which arguments are evaluated is unspecified, and
    // the move could empty the vector first.
    const auto length = static_cast<int64_t>(bytes.size());
    Network().PushSendPacketData(a_serverType, length, std::move(bytes), a_channelId, a_flag);
}

void PacketManager::AddDelayedAction(uint8_t a_tick, DelayedActions::Action a_action,
                                     std::shared_ptr<ServerToClientInfo> a_serverToClientInf, _ENetPeer* a_peer)
{
    m_DelayedActions.Add(Network().Clock(), a_tick, {std::move(a_action), std::move(a_serverToClientInf), a_peer});
}

void PacketManager::TreatDelayedActions()
{
    m_DelayedActions.Treat(Network().Clock());
}

void PacketManager::SetPongListener(std::function<void()> a_listener)
{
    const std::lock_guard lock(m_pongMutex);
    m_pongListener = std::move(a_listener);
}

} // namespace morvale
