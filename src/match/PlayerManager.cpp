/*
 * Keeps the player's stored identity, clan, income and card-play requests. Income is not counted
 * up by a timer: it is computed on demand from an amount, the server time it was valid at and the
 * refill speed. A play either goes straight through SpawnCard or is held by PreSpawnCard until
 * Manage finds enough income. Once sent, it waits in m_spawnCardWaitingMap under its request id
 * until CardSpawned, CardAbord or a clock jump ends it, and its card is told the result. Manage is
 * meant to run repeatedly, since it refreshes the HUD and advances the held request.
 */
#include "match/PlayerManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "core/platform/Prefs.h"
#include "engine/services/SecretStore.h"
#include "match/cards/GameCard.h"
#include "match/ghost/Ghost.h"
#include "match/hud/HUDPanel.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "world/entities/EntityManager.h"

#include <cmath>
#include <limits>

namespace morvale
{

namespace
{
constexpr const char* APPLICATION_ID = "morvale";
constexpr const char* AVATAR_BUNDLE = "scriptableobjects";
// A waiting request sent this far ahead of the server clock means the clock went back: the match was left or
// the clock synchronised again earlier.
constexpr uint64_t CLOCK_BACK_TOLERANCE_MS = 3000;
} // namespace

SpawnRequestData::SpawnRequestData(cts_SpawnCard a_packet, engine::Ref<Ghost> a_ghost, engine::Ref<GameCard> a_card)
    : packet(std::move(a_packet)), ghost(a_ghost), card(a_card)
{
}

void SpawnRequestData::SetSendTime()
{
    NetworkManager* network = Core::Instance().networkManager.get();
    // Without a network the time is 0, which the clock check in Manage never takes for a request
    // from the future.
    sendTime = network != nullptr ? network->ServerTime() : 0;
}

PlayerManager::PlayerManager() = default;

PlayerManager::PlayerManager(std::unique_ptr<engine::SecretStore> a_secrets) : m_secrets(std::move(a_secrets)) {}

PlayerManager::~PlayerManager() = default;

engine::SecretStore& PlayerManager::Secrets()
{
    // The store is opened on first use, so the data folder has to be set by then. A store passed
    // to the constructor is used as it is and the folder is not consulted.
    if (!m_secrets)
    {
        const std::filesystem::path& folder = Core::Instance().launch.dataDir;
        if (folder.empty())
            throw engine::SecretStoreError("No data folder for the account password");
        m_secrets = std::make_unique<engine::SecretStore>(folder, APPLICATION_ID);
    }
    return *m_secrets;
}

std::string PlayerManager::playerName() const
{
    return Prefs::GetString(NAME_KEY, "");
}

void PlayerManager::playerName(const std::string& a_name)
{
    Prefs::SetString(NAME_KEY, a_name);
}

std::string PlayerManager::playerGuid() const
{
    return Prefs::GetString(GUID_KEY, "");
}

void PlayerManager::playerGuid(const std::string& a_guid)
{
    Prefs::SetString(GUID_KEY, a_guid);
}

std::string PlayerManager::playerPassword()
{
    // A password that was never stored reads as an empty string, the same as one that was erased.
    return Secrets().Load(PASSWORD_KEY).value_or(std::string());
}

void PlayerManager::playerPassword(const std::string& a_password)
{
    // Setting an empty password removes the entry, so no empty secret is kept.
    if (a_password.empty())
        Secrets().Erase(PASSWORD_KEY);
    else
        Secrets().Store(PASSWORD_KEY, a_password);
}

std::string PlayerManager::playerAvatarPortrait() const
{
    return Prefs::GetString(PORTRAIT_KEY, DEFAULT_PORTRAIT);
}

void PlayerManager::playerAvatarPortrait(const std::string& a_name)
{
    Prefs::SetString(PORTRAIT_KEY, a_name);
}

std::string PlayerManager::playerAvatarFrame() const
{
    return Prefs::GetString(FRAME_KEY, DEFAULT_FRAME);
}

void PlayerManager::playerAvatarFrame(const std::string& a_name)
{
    Prefs::SetString(FRAME_KEY, a_name);
}

std::shared_ptr<AvatarPortrait> PlayerManager::GetAvatarPortrait()
{
    // An absent key already reads as the default. This handles a name stored as empty, and writes
    // the default back so that later reads find it.
    if (playerAvatarPortrait().empty())
        playerAvatarPortrait(DEFAULT_PORTRAIT);
    AssetLoader* loader = Core::Instance().assetLoader.get();
    return loader ? loader->GetAssetFromBundle<AvatarPortrait>(playerAvatarPortrait(), AVATAR_BUNDLE) : nullptr;
}

std::shared_ptr<AvatarFrame> PlayerManager::GetAvatarFrame()
{
    if (playerAvatarFrame().empty())
        playerAvatarFrame(DEFAULT_FRAME);
    AssetLoader* loader = Core::Instance().assetLoader.get();
    return loader ? loader->GetAssetFromBundle<AvatarFrame>(playerAvatarFrame(), AVATAR_BUNDLE) : nullptr;
}

void PlayerManager::UpdatePlayerData(uint16_t a_currentExp, uint16_t a_previousExpStep, uint16_t a_nextExpStep,
                                     uint16_t a_tchotcho, uint16_t a_thune, uint16_t a_mojo, uint8_t a_level)
{
    experience = a_currentExp;
    previousExpStep = a_previousExpStep;
    nextExpStep = a_nextExpStep;
    tchotcho = a_tchotcho;
    thune = a_thune;
    mojo = a_mojo;
    level = a_level;
}

void PlayerManager::SetClan(std::shared_ptr<Clan> a_clan)
{
    clan = std::move(a_clan);
    RefreshClanCache();
}

// Copies what is often asked about the clan into plain members. It has to run again after the clan
// or the player's guid changes, because nothing here watches them.
void PlayerManager::RefreshClanCache()
{
    if (clan)
    {
        clanMemberRef = clan->GetMember(playerGuid());
        clanGuid = clan->guid;
        // A clan whose member list lacks this player still sets hasClan, with the role Solitary
        // and a null member.
        clanRole = clanMemberRef ? clanMemberRef->role : EClanRole::Solitary;
        hasClan = true;
        return;
    }
    clanMemberRef = nullptr;
    clanGuid.clear();
    clanRole = EClanRole::Solitary;
    hasClan = false;
}

void PlayerManager::Enter()
{
    cooldownFactor = 1;
    allowCardCooldown = true;
    // Entries are discarded without telling their cards or releasing their ghosts;
    // DropSpawnRequests is the call that does both.
    m_spawnCardWaitingMap.clear();
    isAdmin = false;
    clan = nullptr;
    RefreshClanCache();
}

uint64_t PlayerManager::ServerTime() const
{
    NetworkManager* network = Core::Instance().networkManager.get();
    return network != nullptr ? network->ServerTime() : 0;
}

void PlayerManager::Manage()
{
    if (HUDPanel* hud = hudPanelRef.Get())
    {
        // The reserved part is shown as already spent. It can be negative while a held request
        // waits: 2500 with 3000 reserved shows -500.
        hud->SetIncome(income() - m_reservedIncome);
        hud->Manage();
    }

    if (m_preSpawnRequestData && income() >= m_reservedIncome)
    {
        // Works on a copy, so the packet passed by reference does not live inside the member that
        // is reset afterwards. The reservation is lifted only after sending.
        SpawnRequestData held = *m_preSpawnRequestData;
        SpawnCard(held.packet, held.ghost.Get(), held.card.Get());
        ResetPreSpawn();
    }

    const uint64_t now = ServerTime();
    std::vector<int32_t> dropped;
    for (auto& [requestId, request] : m_spawnCardWaitingMap)
    {
        // With the clock at 10000, a request stamped 13000 is kept and one stamped 13001 is
        // dropped. The tolerance is added to now because subtracting it from an unsigned stamp
        // below 3000 would wrap.
        if (request.sendTime > now + CLOCK_BACK_TOLERANCE_MS)
        {
            if (Ghost* ghost = request.ghost.Get())
                ghost->Release(true);
            // Ids are collected first, since erasing inside the loop would invalidate its
            // iterator.
            dropped.push_back(requestId);
        }
    }
    for (int32_t requestId : dropped)
    {
        // A dropped request's card goes back to its slot.
        engine::Ref<GameCard> card = m_spawnCardWaitingMap.at(requestId).card;
        // The card reference was copied out above, so the entry can go before the card is told and
        // the card no longer finds its old request.
        m_spawnCardWaitingMap.erase(requestId);
        if (GameCard* view = card.Get())
            view->OnCardSpawn(false);
    }
}

Entity* PlayerManager::baseEntity()
{
    // A pooled entity may have been handed out again under another id: the cache counts only while it is in use
    // under the base's id.
    Entity* cached = m_baseEntity.Get();
    if (cached != nullptr && cached->Used && cached->Id == baseEntityId)
        return cached;
    EntityManager* entities = EntityManager::Current();
    Entity* found = entities != nullptr ? entities->GetEntityWithId(baseEntityId) : nullptr;
    // A failed lookup is stored as null, so the next call searches again and finds the base once
    // it exists.
    m_baseEntity = engine::Ref<Entity>(found);
    return found;
}

Entity* PlayerManager::GetDefenseEntity(int32_t a_index) const
{
    if (a_index < 0 || a_index >= GetDefenseEntityCount())
        return nullptr;
    // A valid index can still give null when the entity behind the reference is gone.
    return m_defenseEntities[static_cast<size_t>(a_index)].Get();
}

Entity* PlayerManager::GetAttackEntity(int32_t a_index) const
{
    if (a_index < 0 || a_index >= GetAttackEntityCount())
        return nullptr;
    return m_attackEntities[static_cast<size_t>(a_index)].Get();
}

// Adds the whole thousandths refilled since m_incomeTime to m_incomeAt. At 2 ms per thousandth,
// 2000 held and 501 ms elapsed give 2000 + 250 = 2250; the fraction is cut off, and the result is
// kept between 0 and INCOME_MAX.
int32_t PlayerManager::income() const
{
    const uint64_t now = ServerTime();
    // Subtract before converting: the server clock is too large for a float to resolve milliseconds.
    const uint64_t elapsed = now > m_incomeTime ? now - m_incomeTime : 0;
    double refill = std::trunc(static_cast<double>(elapsed) / static_cast<double>(m_incomeLoadingSpeed));
    // 0 divided by 0 is not a number, and converting that to an integer would be undefined.
    if (std::isnan(refill))
        refill = 0;
    const double total = std::clamp(static_cast<double>(m_incomeAt) + refill, 0.0, static_cast<double>(INCOME_MAX));
    return static_cast<int32_t>(total);
}

void PlayerManager::SetIncome(int32_t a_value, uint64_t a_serverTime)
{
    m_incomeAt = a_value;
    // A time of 0 means "now". Amount and time belong together: the refill counts from this
    // moment.
    m_incomeTime = a_serverTime != 0 ? a_serverTime : ServerTime();
}

void PlayerManager::RemoveIncome(int32_t a_value, uint64_t a_serverTime)
{
    // Must be read before m_incomeTime moves, or the refill earned so far would be lost from the
    // sum.
    const int32_t current = income();
    m_incomeTime = a_serverTime != 0 ? a_serverTime : ServerTime();
    m_incomeAt = current - a_value;
}

void PlayerManager::SetIncomeFactor(float a_factor)
{
    incomeFactor = a_factor;
    // A factor of 0 gives an infinite time per thousandth: the refill stops.
    m_incomeLoadingSpeed = a_factor != 0 ? oneBulletLoadingTime / a_factor : std::numeric_limits<float>::infinity();
    if (HUDPanel* hud = hudPanelRef.Get())
        hud->SetIncomeFactor(a_factor);
}

void PlayerManager::EnableCardCooldown(bool a_value)
{
    allowCardCooldown = a_value;
    // The cards are reset whichever way the switch goes, so none keeps a cooldown started under
    // the other setting.
    if (HUDPanel* hud = hudPanelRef.Get())
        for (const engine::Ref<GameCard>& card : hud->gameCards)
            if (card)
                card->ResetCooldown();
}

void PlayerManager::SetCooldownFactor(float a_factor, uint64_t a_sinceTime)
{
    if (HUDPanel* hud = hudPanelRef.Get())
    {
        // Since a_sinceTime the cards ran down at the old factor while the new one applied: take the difference off.
        const uint64_t now = ServerTime();
        const double seconds = now > a_sinceTime ? static_cast<double>(now - a_sinceTime) / 1000.0 : 0.0;
        // Uses the old factor, so cooldownFactor may only be overwritten below. Going from 1 to 2
        // with 1500 ms passed gives (2 - 1) * 1.5 = 1.5 seconds.
        const float correction = static_cast<float>((a_factor - cooldownFactor) * seconds);
        for (const engine::Ref<GameCard>& card : hud->gameCards)
            if (card && card->IsInCooldownState())
                card->AdjustCooldownValue(correction);
    }
    cooldownFactor = a_factor;
}

void PlayerManager::GiveBeltIncome(int32_t a_value)
{
    // Changes only the displayed value; the amount that income() computes is untouched.
    if (HUDPanel* hud = hudPanelRef.Get())
        hud->SetIncome(a_value);
}

void PlayerManager::PreSpawnCard(const cts_SpawnCard& a_packet, Ghost* a_ghost, GameCard* a_card,
                                 int32_t a_reservedIncome)
{
    if (m_preSpawnRequestData)
    {
        // Only one request is held: the new one is ignored, and its card goes back to its slot.
        if (a_card != nullptr)
            a_card->OnCardSpawn(false);
        else if (a_ghost != nullptr)
            a_ghost->Release(true);
        return;
    }
    m_preSpawnRequestData.emplace(a_packet, engine::Ref<Ghost>(a_ghost), engine::Ref<GameCard>(a_card));
    m_reservedIncome = a_reservedIncome;
    // Shows the reservation at once instead of waiting for the next Manage.
    GiveBeltIncome(income() - m_reservedIncome);
}

void PlayerManager::ResetPreSpawn()
{
    m_preSpawnRequestData.reset();
    m_reservedIncome = 0;
    GiveBeltIncome(income());
}

void PlayerManager::SpawnCard(const cts_SpawnCard& a_packet, Ghost* a_ghost, GameCard* a_card)
{
    SpawnRequestData request(a_packet, engine::Ref<Ghost>(a_ghost), engine::Ref<GameCard>(a_card));
    // Stamped before the map takes its copy, as Manage compares the stored stamp with the clock.
    request.SetSendTime();
    // A second request under an id already waiting is sent, but the older entry keeps the id.
    m_spawnCardWaitingMap.try_emplace(a_packet.requestId, request);
    // Sent after the entry is in the map, so that an answer finds its request. Income is not
    // deducted here.
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SendClientToServerInfo(EServerType::Game, a_packet, 0, EEnetPacketFlag::Reliable);
}

SpawnRequestData* PlayerManager::GetSpawnRequestData(int32_t a_requestId)
{
    auto found = m_spawnCardWaitingMap.find(a_requestId);
    // The pointer leads into the map and is valid only until that request ends.
    return found != m_spawnCardWaitingMap.end() ? &found->second : nullptr;
}

void PlayerManager::CardSpawned(int32_t a_requestId)
{
    EndSpawnRequest(a_requestId, true);
}

void PlayerManager::CardAbord(int32_t a_requestId)
{
    EndSpawnRequest(a_requestId, false);
}

void PlayerManager::AbortWaitingRequests()
{
    // The ids first: a card told of its failure may play again, and so add to the map.
    std::vector<int32_t> waiting;
    waiting.reserve(m_spawnCardWaitingMap.size());
    for (const auto& [requestId, request] : m_spawnCardWaitingMap)
        waiting.push_back(requestId);
    for (const int32_t requestId : waiting)
        CardAbord(requestId);
}

void PlayerManager::EndSpawnRequest(int32_t a_requestId, bool a_spawned)
{
    // An id that is unknown or already ended is ignored, so a repeated answer does not reach the
    // card twice.
    auto found = m_spawnCardWaitingMap.find(a_requestId);
    if (found == m_spawnCardWaitingMap.end())
        return;
    engine::Ref<GameCard> card = found->second.card;
    m_spawnCardWaitingMap.erase(found);
    if (GameCard* view = card.Get())
        view->OnCardSpawn(a_spawned);
}

void PlayerManager::DropSpawnRequests()
{
    // The ghosts and cards belonged to the match that ended; the cards go back to their slots if they still exist.
    auto drop = [](SpawnRequestData& a_request)
    {
        if (GameCard* card = a_request.card.Get())
            card->OnCardSpawn(false);
        if (Ghost* ghost = a_request.ghost.Get())
            ghost->Release(true);
    };
    if (m_preSpawnRequestData)
        drop(*m_preSpawnRequestData);
    // The held request and its reservation go together, or Manage would go on subtracting income
    // for a play that no longer exists.
    m_preSpawnRequestData.reset();
    m_reservedIncome = 0;
    for (auto& [requestId, request] : m_spawnCardWaitingMap)
        drop(request);
    m_spawnCardWaitingMap.clear();
}

} // namespace morvale
