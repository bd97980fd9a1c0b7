#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Class.h"
#include "menus/clans/Clan.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class SecretStore;
}

namespace morvale
{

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
/// the clan, and per match the team and the session token. The account is read from storage on every call and
/// written at once, so nothing is cached: the password in the secret store under "PlayerPassword", the rest in the
/// settings store. Main thread only.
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
    void FixedManage() {}
    void Exit() {}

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

    std::unique_ptr<engine::SecretStore> m_secrets;
};

} // namespace morvale
