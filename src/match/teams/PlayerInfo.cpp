/*
 * Builds a player's entry from the data the server sends: identity is copied, avatar art is looked
 * up by name, and the hand depends on whether the player is the local one.
 */
#include "match/teams/PlayerInfo.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "match/CardManager.h"
#include "match/Hand.h"
#include "match/PlayerManager.h"

namespace morvale
{

namespace
{

/// A missing loader or bundle leaves the player without art rather than out of the match.
template <class T>
std::shared_ptr<T> FindAvatarAsset(const std::string& a_name, const char* a_default)
{
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader || !loader->IsBundleLoaded(PlayerInfo::AVATAR_BUNDLE))
        return nullptr;
    // An empty name selects the default asset; a name that is given is looked up as it stands.
    return loader->GetAssetFromBundle<T>(a_name.empty() ? std::string(a_default) : a_name, PlayerInfo::AVATAR_BUNDLE);
}

} // namespace

PlayerInfo::PlayerInfo(const stc_UpdateConnectedPlayers::PlayerData& a_data)
    : m_guid(a_data.guid), m_clanGuid(a_data.clanGuid), m_name(a_data.name), m_level(a_data.level),
      m_teamId(a_data.team)
{
    m_avatarPortrait = FindAvatarAsset<AvatarPortrait>(a_data.portrait, PlayerManager::DEFAULT_PORTRAIT);
    m_avatarFrame = FindAvatarAsset<AvatarFrame>(a_data.frame, PlayerManager::DEFAULT_FRAME);

    Core& core = Core::Instance();
    // Decided once, at construction: without a player manager at that moment, the player counts as
    // someone else.
    m_isMe = core.playerManager && m_guid == core.playerManager->playerGuid();
    // The local player takes the current mode's active hand; others, or a local player without a
    // card manager, get a new Hand of their own.
    if (m_isMe && core.cardManager)
        m_hand = core.cardManager->GetCurrentModeHands()->GetActiveHand();
    else
        m_hand = std::make_shared<Hand>();
}

} // namespace morvale
