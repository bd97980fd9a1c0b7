/*
 * Applies the server's answers about clans and the player's own data. Creating or joining a clan,
 * or a data update that names one, gives the player a Clan made from its guid alone; the details
 * answer later fills it in. The player manager's clan and clanGuid decide whether an answer
 * concerns the player's own clan. Results reach the menus as events, or by direct calls on panels
 * that are loaded at that moment.
 */
#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "engine/render/Texture.h"
#include "handlers/HandlerGroups.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanInfoPopupPanel.h"
#include "menus/clans/ClanInfoSubTab.h"
#include "menus/clans/ClanTabPanel.h"
#include "menus/clans/ListClanSubTab.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/HomeMessages.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace morvale
{

namespace
{

/// Every clan shows the same shield: the message's blazon is not drawn.
constexpr const char* CLAN_SHIELD = "Clan_Shield";
constexpr const char* UI_BUNDLE = "graphics/ui";

/// The names of the clan request failures, by number from 1.
constexpr std::array<const char*, 21> CLAN_ERROR_NAMES = {
    "CreateClanDBQueryErrorId",
    "CreateClanPlayerDoesntExistErrorId",
    "CreateClanPlayerUpdateErrorId",
    "GetClansDBQueryErrorId",
    "GetClanInfoDBQueryErrorId",
    "GetClanInfoClanDoesntExistErrorId",
    "JoinClanDBQueryErrorId",
    "JoinClanClanDoesntExistErrorId",
    "JoinClanPlayerDoesntExistErrorId",
    "JoinClanIsPrivateErrorId",
    "JoinClanMaxMemberErrorId",
    "JoinClanMinLevelErrorId",
    "ChangeClanRoleDBQueryErrorId",
    "ChangeClanRolePlayerDoesntExistErrorId",
    "ExcludeFromClanDBQueryErrorId",
    "ExcludeFromClanPlayerDoesntExistErrorId",
    "ExcludeFromClanPlayerRoleErrorId",
    "UpdateClanInfoDBQueryErrorId",
    "UpdateClanInfoClanDoesntExistErrorId",
    "UpdateClanInfoPlayerDoesntExistErrorId",
    "UpdateClanInfoPlayerRoleErrorId",
};

// Throws rather than returning null, so the handlers can use the result without a test of their
// own.
PlayerManager& Player()
{
    PlayerManager* player = Core::Instance().playerManager.get();
    if (!player)
        throw std::runtime_error("A clan answer arrived before the player manager");
    return *player;
}

EventManager& Events()
{
    EventManager* events = Core::Instance().eventManager.get();
    if (!events)
        throw std::runtime_error("A clan answer arrived before the event manager");
    return *events;
}

/// The loaded panel of that name, or none: the clan panels exist only in the menus.
template <class T>
T* LoadedPanel(const char* a_name)
{
    // Both a missing UI manager and a panel that is not loaded give null, which callers take as
    // nothing to refresh.
    UIManager* ui = Core::Instance().uiManager.get();
    return ui && ui->IsLoaded(a_name) ? ui->GetPanel<T>(a_name) : nullptr;
}

std::shared_ptr<engine::Sprite> ClanShield()
{
    // Without an asset loader the shield is null, and the clan is left without an icon.
    AssetLoader* loader = Core::Instance().assetLoader.get();
    return loader ? loader->GetAssetFromBundle<engine::Sprite>(CLAN_SHIELD, UI_BUNDLE) : nullptr;
}

} // namespace

void BindClanHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_UpdatePlayerData_Action);
    Bind(a_packets, &PacketManager::stc_CreateClanSuccess_Action);
    Bind(a_packets, &PacketManager::stc_JoinClanSuccess_Action);
    Bind(a_packets, &PacketManager::stc_ExcludeFromClanSuccess_Action);
    Bind(a_packets, &PacketManager::stc_ChangeClanRoleSuccess_Action);
    Bind(a_packets, &PacketManager::stc_GetClanInfoSuccess_Action);
    Bind(a_packets, &PacketManager::stc_GetClansSuccess_Action);
    Bind(a_packets, &PacketManager::stc_ClanRequestFailure_Action);
}

void PacketManager::stc_UpdatePlayerData_Action(const stc_UpdatePlayerData& a_message, _ENetPeer*)
{
    PlayerManager* manager = Core::Instance().playerManager.get();
    EventManager* events = Core::Instance().eventManager.get();
    // Both managers are checked before the first change, so a missing event manager cannot leave
    // the player's data updated without the event that announces it.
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
    // Fired last, so listeners read the new name, clan and amounts.
    events->FireEvent("PlayerDataUpdate");
}

void PacketManager::stc_CreateClanSuccess_Action(const stc_CreateClanSuccess& a_message, _ENetPeer*)
{
    Player().SetClan(std::make_shared<Clan>(a_message.clanGuid));
    // stc_ClanRequestFailure_Action fires the same event with false, so one listener hears both
    // outcomes.
    Events().FireEvent("ClanCreationResult", EventArgs(true));
}

void PacketManager::stc_JoinClanSuccess_Action(const stc_JoinClanSuccess& a_message, _ENetPeer*)
{
    Player().SetClan(std::make_shared<Clan>(a_message.clanGuid));
    // The record set above knows only its guid. This asks for the rest, which
    // stc_GetClanInfoSuccess_Action writes into that record when the guids match.
    cts_GetClanInfo request;
    request.clanGuid = a_message.clanGuid;
    SendClientToServerInfo(EServerType::Home, request, 0, EEnetPacketFlag::Reliable);
    Events().FireEvent(ClanInfoPopupPanel::JOINED_EVENT);
}

void PacketManager::stc_ExcludeFromClanSuccess_Action(const stc_ExcludeFromClanSuccess& a_message, _ENetPeer*)
{
    PlayerManager& player = Player();
    // When the player is the one excluded, the whole clan record goes and there is no member list
    // left to edit, hence the early return.
    if (a_message.playerGuid == player.playerGuid())
    {
        player.SetClan(nullptr);
        Events().FireEvent("OnClanQuit");
        return;
    }
    // Another member leaves the list only if the message is about the clan the player holds; the
    // clan pointer is tested first because it is null for a player without one.
    if (player.clan && a_message.clanGuid == player.clanGuid)
        player.clan->RemoveMember(a_message.playerGuid);
}

// Changes the member's role in the clan record the player holds; a player without a clan ignores
// the message.
void PacketManager::stc_ChangeClanRoleSuccess_Action(const stc_ChangeClanRoleSuccess& a_message, _ENetPeer*)
{
    // The player's own cached role is refreshed by the next details answer.
    if (const std::shared_ptr<Clan> clan = Player().clan)
        clan->SetMemberRole(a_message.playerGuid, static_cast<EClanRole>(a_message.newRole));
}

void PacketManager::stc_GetClanInfoSuccess_Action(const stc_GetClanInfoSuccess& a_message, _ENetPeer*)
{
    PlayerManager& player = Player();
    // Only a clan record that the player holds is updated in place: without one, even an empty guid that matches the
    // cleared clan guid is another clan's details.
    const bool own = player.clan && a_message.clanGuid == player.clanGuid;
    // Details of another clan go into a new record, so looking at a clan in the popup never alters
    // the player's own.
    const std::shared_ptr<Clan> clan = own ? player.clan : std::make_shared<Clan>(a_message.clanGuid);
    clan->name = a_message.name;
    clan->localization = a_message.localization;
    clan->minLevel = a_message.minLevel;
    clan->averageLevel = a_message.averageLevel;
    clan->memberCount = a_message.memberCount;
    clan->isPrivate = a_message.isPrivate;
    clan->icon = ClanShield();
    for (const stc_GetClanInfoSuccess::Player& member : a_message.players)
        clan->UpdateMember(member.guid, nullptr, member.name, static_cast<EClanRole>(member.role), member.level, 0);

    // The popup takes whichever clan was answered, while the clan tab below is updated only for
    // the player's own.
    if (auto* popup = LoadedPanel<ClanInfoPopupPanel>(ClanInfoPopupPanel::PANEL_NAME))
        popup->UpdateClanInfo(clan);
    if (own)
    {
        // Runs after the member loop, so that what the player caches from the clan, such as the
        // own role, comes from the new details.
        player.RefreshClanCache();
        if (auto* tab = LoadedPanel<ClanTabPanel>(ClanTabPanel::PANEL_NAME))
            tab->yourClanInfoSubTab->UpdateClanInfo(clan);
    }
    Events().FireEvent("PlayerClanUpdated");
}

void PacketManager::stc_GetClansSuccess_Action(const stc_GetClansSuccess& a_message, _ENetPeer*)
{
    // The list is not stored here: if the tab is not loaded, the answer is dropped.
    if (auto* tab = LoadedPanel<ClanTabPanel>(ClanTabPanel::PANEL_NAME))
        tab->listClanSubTab->UpdateList(a_message.clans);
}

void PacketManager::stc_ClanRequestFailure_Action(const stc_ClanRequestFailure& a_message, _ENetPeer*)
{
    // Ids follow the order of CLAN_ERROR_NAMES, counted from 1. Ids 1 to 3 report a failed
    // creation and 5 and 6 a failed details request; the others in the table are only logged by
    // name. Id 11, for example, reads index 10, "JoinClanMaxMemberErrorId". An id of 0 or above 21
    // matches no branch, which keeps id - 1 inside the table.
    const uint8_t id = a_message.errorId;
    if (id >= 1 && id <= 3)
        Events().FireEvent("ClanCreationResult", EventArgs(false));
    else if (id == 5 || id == 6)
        Events().FireEvent("ClanInfoResult", EventArgs(false));
    else if (id >= 1 && id <= CLAN_ERROR_NAMES.size())
        Logger::Log(CLAN_ERROR_NAMES[id - 1], "General", "008000ff");
}

} // namespace morvale
