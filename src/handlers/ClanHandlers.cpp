#include "core/Core.h"
#include "core/events/EventManager.h"
#include "handlers/HandlerGroups.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "protocol/records/HomeMessages.h"

#include <memory>
#include <stdexcept>

namespace morvale
{

// Clans and the player's data. The clan answers are not bound yet, so each is read and dropped.
void BindClanHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_UpdatePlayerData_Action);
}

void PacketManager::stc_UpdatePlayerData_Action(const stc_UpdatePlayerData& a_message, _ENetPeer*)
{
    PlayerManager* manager = Core::Instance().playerManager.get();
    EventManager* events = Core::Instance().eventManager.get();
    if (!manager || !events)
        throw std::runtime_error("The player's data arrived before the player and event managers");
    PlayerManager& player = *manager;
    player.playerName(a_message.nickname);
    player.playerAvatarPortrait(a_message.avatarPortrait);
    player.playerAvatarFrame(a_message.avatarFrame);
    // The clan's details and members follow in its own answer; an empty guid leaves the clan as it is.
    if (!a_message.clanGuid.empty())
        player.SetClan(std::make_shared<Clan>(a_message.clanGuid));
    player.UpdatePlayerData(a_message.currentExp, a_message.previousExpStep, a_message.nextExpStep, a_message.tchotcho,
                            a_message.thune, a_message.mojo, a_message.level);
    events->FireEvent("PlayerDataUpdate");
}

} // namespace morvale
