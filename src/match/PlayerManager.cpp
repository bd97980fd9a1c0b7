#include "match/PlayerManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/platform/Prefs.h"
#include "engine/services/SecretStore.h"

namespace morvale
{

namespace
{
constexpr const char* APPLICATION_ID = "morvale";
constexpr const char* AVATAR_BUNDLE = "scriptableobjects";
} // namespace

PlayerManager::PlayerManager() = default;

PlayerManager::PlayerManager(std::unique_ptr<engine::SecretStore> a_secrets) : m_secrets(std::move(a_secrets)) {}

PlayerManager::~PlayerManager() = default;

engine::SecretStore& PlayerManager::Secrets()
{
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
    return Secrets().Load(PASSWORD_KEY).value_or(std::string());
}

void PlayerManager::playerPassword(const std::string& a_password)
{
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

void PlayerManager::RefreshClanCache()
{
    if (clan)
    {
        clanMemberRef = clan->GetMember(playerGuid());
        clanGuid = clan->guid;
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
    isAdmin = false;
    clan = nullptr;
    RefreshClanCache();
}

} // namespace morvale
