#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Class.h"
#include "menus/clans/Clan.h"
#include "protocol/records/ClientMessages.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SecretStore;
}

namespace morvale
{

class Entity;
class GameCard;
class Ghost;
class HUDPanel;

/// One spawn request of the player: the packet as the card built it, when it was sent, its ghost and its card.
struct SpawnRequestData
{
    SpawnRequestData(cts_SpawnCard a_packet, engine::Ref<Ghost> a_ghost, engine::Ref<GameCard> a_card);

    cts_SpawnCard packet;
    /// Server milliseconds.
    uint64_t sendTime = 0;
    engine::Ref<Ghost> ghost;
    engine::Ref<GameCard> card;

    void SetSendTime();
};

/// A portrait the player may wear; the asset's name is what the account stores.
class AvatarPortrait : public engine::Reflected
{
public:
    std::shared_ptr<engine::Sprite> portrait;

    static void Describe(engine::Class<AvatarPortrait>& a_class)
    {
        a_class.Field("portrait", &AvatarPortrait::portrait);
    }
};

/// A portrait frame with its background; the asset's name is what the account stores.
class AvatarFrame : public engine::Reflected
{
public:
    std::shared_ptr<engine::Sprite> frame;
    std::shared_ptr<engine::Sprite> background;

    static void Describe(engine::Class<AvatarFrame>& a_class)
    {
        a_class.Field("frame", &AvatarFrame::frame).Field("background", &AvatarFrame::background);
    }
};

/// The local player for the whole process: the account kept on the device, the profile the home server sends and
/// the clan, and per match the team, the session token, the income gauge, the card cooldown settings and the spawn
/// requests (the one held until income suffices, and those sent and waiting for their answer). The account is read from
/// storage on every call and written at once, so nothing is cached: the password in the secret store under
/// "PlayerPassword", the rest in the settings store. Main thread only.
class PlayerManager
{
public:
    static constexpr const char* NAME_KEY = "PlayerName";
    static constexpr const char* GUID_KEY = "PlayerGUID";
    static constexpr const char* PASSWORD_KEY = "PlayerPassword";
    static constexpr const char* PORTRAIT_KEY = "PlayerAvatarPortrait";
    static constexpr const char* FRAME_KEY = "PlayerAvatarFrame";
    static constexpr const char* DEFAULT_PORTRAIT = "Portrait_Farmer_Stun";
    static constexpr const char* DEFAULT_FRAME = "Frame_Normal";

    /// Without a store, the first access to the password opens one in the client's data folder.
    PlayerManager();
    explicit PlayerManager(std::unique_ptr<engine::SecretStore> a_secrets);
    ~PlayerManager();

    std::string playerName() const;
    void playerName(const std::string& a_name);
    std::string playerGuid() const;
    void playerGuid(const std::string& a_guid);
    /// Empty when none is stored. Throws engine::SecretStoreError when a stored password cannot be read: that is never
    /// taken for "no account".
    std::string playerPassword();
    /// Storing the empty text erases the password.
    void playerPassword(const std::string& a_password);
    std::string playerAvatarPortrait() const;
    void playerAvatarPortrait(const std::string& a_name);
    std::string playerAvatarFrame() const;
    void playerAvatarFrame(const std::string& a_name);

    /// From bundle "scriptableobjects"; an empty stored name is first replaced by the default.
    std::shared_ptr<AvatarPortrait> GetAvatarPortrait();
    std::shared_ptr<AvatarFrame> GetAvatarFrame();

    void UpdatePlayerData(uint16_t a_currentExp, uint16_t a_previousExpStep, uint16_t a_nextExpStep,
                          uint16_t a_tchotcho, uint16_t a_thune, uint16_t a_mojo, uint8_t a_level);

    /// Stores the clan and refreshes the cached clan fields.
    void SetClan(std::shared_ptr<Clan> a_clan);
    void RefreshClanCache();

    /// Once at start-up.
    void Enter();
    /// Each frame, before the mode manager: drives the HUD, sends the held request once income allows, and drops
    /// the waiting requests that the server clock has gone back behind.
    void Manage();
    void FixedManage() {}
    void Exit() {}

    /// The cached base entity while it is still in use under baseEntityId, else looked up again.
    Entity* baseEntity();
    int32_t GetDefenseEntityCount() const { return static_cast<int32_t>(m_defenseEntities.size()); }
    Entity* GetDefenseEntity(int32_t a_index) const;
    int32_t GetAttackEntityCount() const { return static_cast<int32_t>(m_attackEntities.size()); }
    Entity* GetAttackEntity(int32_t a_index) const;

    // Income, in thousandths: 1000 pay one cost point, the gauge holds at most INCOME_MAX.
    static constexpr int32_t INCOME_MAX = 10000;
    int32_t income() const;
    /// Income less what the held request reserves; negative while it reserves more than there is.
    int32_t remainingIncome() const { return income() - m_reservedIncome; }
    /// A new checkpoint; a server time of 0 stands for now.
    void SetIncome(int32_t a_value, uint64_t a_serverTime);
    void RemoveIncome(int32_t a_value, uint64_t a_serverTime);
    void SetIncomeFactor(float a_factor);
    int32_t ReservedIncome() const { return m_reservedIncome; }

    void EnableCardCooldown(bool a_value);
    void SetCooldownFactor(float a_factor, uint64_t a_sinceTime);

    void PreSpawnCard(const cts_SpawnCard& a_packet, Ghost* a_ghost, GameCard* a_card, int32_t a_reservedIncome);
    void SpawnCard(const cts_SpawnCard& a_packet, Ghost* a_ghost, GameCard* a_card);
    void ResetPreSpawn();
    /// None when no request of that id waits.
    SpawnRequestData* GetSpawnRequestData(int32_t a_requestId);
    bool HasPreSpawnRequest() const { return m_preSpawnRequestData.has_value(); }
    size_t WaitingRequestCount() const { return m_spawnCardWaitingMap.size(); }
    void CardSpawned(int32_t a_requestId);
    void CardAbord(int32_t a_requestId);
    /// Ends every waiting request as refused: each card goes back to its slot and its preview is released. For a game
    /// connection made anew, since an answer travels only on the connection its request came by.
    void AbortWaitingRequests();
    /// Drops the held and the waiting requests, releasing their ghosts; at the end of a match.
    void DropSpawnRequests();

    /// Milliseconds per thousandth at factor 1: one cost point per 2000 ms.
    float oneBulletLoadingTime = 2;
    /// The match HUD, set by the match mode; empty once the panel is unloaded.
    engine::Ref<HUDPanel> hudPanelRef;
    /// Id of the player's base entity.
    uint32_t baseEntityId = 0;
    float incomeFactor = 1;
    bool allowCardCooldown = true;
    float cooldownFactor = 1;

    /// Token of the match chosen in a match list; not read back.
    std::string matchToken;
    /// The match guid in text form.
    std::string matchGuid;
    /// Session token for the game server, sent with its authentication.
    std::string matchSessionToken;
    /// The local player's team in the current match.
    uint8_t teamId = 0;

    std::shared_ptr<Clan> clan;
    std::shared_ptr<Clan::Member> clanMemberRef;
    std::string clanGuid;
    bool hasClan = false;
    EClanRole clanRole = EClanRole::Solitary;

    uint16_t experience = 0;
    uint16_t previousExpStep = 0;
    uint16_t nextExpStep = 0;
    uint16_t tchotcho = 0;
    uint16_t thune = 0;
    uint16_t mojo = 0;
    uint8_t level = 0;
    /// Panels show their admin-only objects when set; cleared on entry and set by nothing else.
    bool isAdmin = false;

private:
    engine::SecretStore& Secrets();
    uint64_t ServerTime() const;
    void GiveBeltIncome(int32_t a_value);
    /// Forgets the waiting request and tells its card whether the server spawned it.
    void EndSpawnRequest(int32_t a_requestId, bool a_spawned);

    std::unique_ptr<engine::SecretStore> m_secrets;
    engine::Ref<Entity> m_baseEntity;
    std::vector<engine::Ref<Entity>> m_defenseEntities;
    std::vector<engine::Ref<Entity>> m_attackEntities;
    int32_t m_incomeAt = 0;
    uint64_t m_incomeTime = 0;
    int32_t m_reservedIncome = 0;
    float m_incomeLoadingSpeed = 2;
    std::optional<SpawnRequestData> m_preSpawnRequestData;
    std::map<int32_t, SpawnRequestData> m_spawnCardWaitingMap;
};

} // namespace morvale
