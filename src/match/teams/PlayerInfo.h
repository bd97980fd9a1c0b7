#pragma once

#include "engine/scene/Event.h"
#include "protocol/records/MatchSetupMessages.h"

#include <cstdint>
#include <memory>
#include <string>

namespace morvale
{

class AvatarFrame;
class AvatarPortrait;
class Hand;

/// A player of the current match as the client knows them, made from one connected-player record. Only the content of
/// the hand changes afterwards: the local player's is the active hand of the card manager, shared, and another
/// player's starts empty until the server sends it.
class PlayerInfo
{
public:
    /// Avatar assets live in this bundle; an empty name in the record stands for the account defaults.
    static constexpr const char* AVATAR_BUNDLE = "scriptableobjects";

    explicit PlayerInfo(const stc_UpdateConnectedPlayers::PlayerData& a_data);

    const std::string& guid() const { return m_guid; }
    const std::string& clanGuid() const { return m_clanGuid; }
    const std::string& name() const { return m_name; }
    uint8_t level() const { return m_level; }
    uint8_t teamId() const { return m_teamId; }
    const std::shared_ptr<Hand>& hand() const { return m_hand; }
    bool isMe() const { return m_isMe; }
    /// None when the asset is missing.
    const std::shared_ptr<AvatarPortrait>& avatarPortrait() const { return m_avatarPortrait; }
    const std::shared_ptr<AvatarFrame>& avatarFrame() const { return m_avatarFrame; }

    /// Raised once the player's hand was refilled.
    engine::Event<> OnHandChanged;
    /// Raised when the player leaves the match, before the register forgets them.
    engine::Event<> OnDisconnected;

private:
    std::string m_guid;
    std::string m_clanGuid;
    std::string m_name;
    uint8_t m_level = 0;
    uint8_t m_teamId = 0;
    std::shared_ptr<Hand> m_hand;
    bool m_isMe = false;
    std::shared_ptr<AvatarPortrait> m_avatarPortrait;
    std::shared_ptr<AvatarFrame> m_avatarFrame;
};

} // namespace morvale
