/*
 * Connects server messages to their handlers in the packet manager: the session messages directly,
 * the others through one binding function per group.
 */
#include "handlers/HandlerGroups.h"
#include "protocol/records/SessionMessages.h"

namespace morvale
{

// The one place where every server message meets its handler, group by group.
void BindServerToClientActions(PacketManager& a_packets)
{
    // Session.
    Bind(a_packets, &PacketManager::stc_AuthFailure_Action);
    Bind(a_packets, &PacketManager::stc_AuthSuccess_Action);
    Bind(a_packets, &PacketManager::stc_Version_Action);
    Bind(a_packets, &PacketManager::stc_FatalError_Action);
    Bind(a_packets, &PacketManager::stc_TimeSyncResp_Action);
    Bind(a_packets, &PacketManager::stc_Pong_Action);

    // A group's handlers are bound only when its function runs, so a new group also needs its call
    // in this list.
    BindMatchSetupHandlers(a_packets);
    BindEntityHandlers(a_packets);
    BindCombatHandlers(a_packets);
    BindCardHandlers(a_packets);
    BindHudHandlers(a_packets);
    BindMatchFlowHandlers(a_packets);
    BindMatchmakingHandlers(a_packets);
    BindClanHandlers(a_packets);
    BindDebugHandlers(a_packets);
}

} // namespace morvale
