/*
 * Gives the clan screens one way to send a home request, reach the player manager and format an
 * average.
 */
#include "menus/clans/ClanViews.h"

#include "core/Core.h"
#include "match/PlayerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/MessageInfo.h"

#include <fmt/format.h>

#include <stdexcept>

namespace morvale::clanviews
{

void SendHome(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, a_record, 0, EEnetPacketFlag::Reliable);
}

PlayerManager& Player()
{
    PlayerManager* player = Core::Instance().playerManager.get();
    // Callers use the result as a reference without a test, so a missing manager throws here.
    if (!player)
        throw std::runtime_error("No player manager");
    return *player;
}

std::string OneDecimal(double a_value)
{
    return fmt::format("{:.1f}", a_value);
}

} // namespace morvale::clanviews
