#pragma once

#include "match/GenericCard.h"

#include <memory>
#include <vector>

namespace engine
{
class Button;
class Label;
class Object;
} // namespace engine

namespace morvale
{

class Hand;
class PlayerInfo;

/// A card of the lobby. On the local player's line its button changes the slot's variant.
class LobbyCard : public GenericCard
{
public:
    engine::Ref<engine::Button> button;

    void SetCardInfos(std::shared_ptr<CardVariant> a_variant) override;
    /// Bound to the card's button with its slot number: the next owned variant of the card, if any, takes the slot.
    void OnCardClick(int a_slotId);

    static void Describe(engine::Class<LobbyCard>& a_class);
};

/// One player of a lobby box: the name in the team's colour and the hand. The local player's line can change its
/// cards' variants and switch hands; an enemy's line opens the one enemy-hand pop-up, and its cards are that pop-up's.
class LobbyPlayerLine : public engine::Component
{
public:
    static constexpr int CARD_COUNT = 6;

    engine::Ref<engine::Label> playerName;
    std::vector<engine::Ref<LobbyCard>> lobbyCards;
    /// None on the lines of the local team.
    engine::Ref<engine::Object> enemyHandPopup;
    engine::Ref<engine::Label> enemyNamePopup;

    /// Taking the player already shown changes nothing.
    void SetPlayerInfo(std::shared_ptr<PlayerInfo> a_player);
    const std::shared_ptr<PlayerInfo>& GetPlayerInfo() const { return m_playerInfo; }
    void OnHandUpdate();
    void SetHand(const std::shared_ptr<Hand>& a_hand);
    void SetCardInSlot(std::shared_ptr<CardVariant> a_variant, int a_slot);

    // Bound to the line's buttons.
    void OnSwapHandButtonClicked();
    void DisplayEnemyHand();

    void HideEnemyHandDisplayer();
    void OnPlayerDisconnected();
    /// The player whose hand the enemy-hand pop-up shows, or none.
    static std::shared_ptr<PlayerInfo> DisplayedEnemy() { return s_enemyDisplayedHand.lock(); }

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::Class<LobbyPlayerLine>& a_class);

private:
    void Unsubscribe();

    std::shared_ptr<PlayerInfo> m_playerInfo;

    // One enemy hand at a time, for every line: the player shown and the line that subscribed to their leaving.
    static inline std::weak_ptr<PlayerInfo> s_enemyDisplayedHand;
    static inline engine::Ref<LobbyPlayerLine> s_enemyDisplayLine;
};

} // namespace morvale
