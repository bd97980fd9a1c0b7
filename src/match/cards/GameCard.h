#pragma once

#include "engine/base/Math.h"
#include "engine/ui/UIEvents.h"
#include "match/GenericCard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Image;
}

namespace morvale
{

class DraggableCard;
class Ghost;
class HUDPanel;

/// One of the six hand slots of the HUD: a card view with a cooldown gauge. Decides whether the card may be played
/// (cooldown, and income with one cost point of credit), spawns and steers its placement ghost, and builds the spawn
/// request that the player manager sends or holds.
class GameCard : public GenericCard
{
public:
    /// Thousandths of credit below the cost at which a card may still be played, as a held request.
    static constexpr int32_t PRE_SPAWN_AMOUNT = 1000;

    engine::Ref<engine::Image> cooldownImage;
    engine::Ref<DraggableCard> draggableCard;
    int32_t SlotID = 0;
    /// The card's current placement ghost, or none.
    engine::Ref<Ghost> ghost;

    void Init(HUDPanel* a_hudPanel, int a_slot, std::shared_ptr<CardVariant> a_variant);
    void Manage();
    bool IsInCooldownState() const;
    void ResetCooldown();
    void AdjustCooldownValue(float a_seconds);
    void SelectCard();
    void UnselectCard();
    static bool AnyCardSelected();
    static GameCard* GetCardSelected();
    void OnCardSpawn(bool a_success);

    /// The variant's label; empty without a variant.
    std::string cardName() const;
    std::string ghostVisual() const;
    float ghostRadius() const;
    int32_t ghostCount() const;
    int32_t IncomeCost() const;
    /// Seconds of cooldown still to run; may be below 0.
    float CooldownLeft() const { return m_cooldownLeft; }
    /// The share of the cooldown still to run; 0 for a card without a cooldown.
    float CooldownFraction() const;
    /// Remaining income covers the cost, less one point of credit.
    bool IsAffordable() const;

    void OnCardSelected();
    void OnCardUnselected();
    void OnCardDrag(bool a_overZone, engine::PointerEventData& a_event);
    void OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event);
    void RegisterEvents();
    void UnregisterEvents();
    /// Follows the pointer with the ghost, shown.
    void UpdateGhost(const engine::PointerEventData& a_event);
    /// Makes the request from the ghost's spot, or refuses a spot that cannot be played.
    bool CheckGhostSpawn();
    /// Builds the request and hands it to the player manager; false, with the ghost released, when the card is
    /// cooling or income is short.
    bool SpawnCard(engine::Vec2 a_destination, const std::vector<engine::Vec2>& a_positions);

    /// The request id of the last spawn request; wraps from 255 to 0.
    static uint8_t SpawnRequestCounter();

    void OnDestroy() override;

    static void Describe(engine::Class<GameCard>& a_class);

private:
    void RefreshCooldownDisplay();
    bool SpawnGhost();
    void ReleaseGhost();
    /// Shows the message (when given) and puts the card back in its slot, unselected.
    void RefuseSelection(const char* a_message);

    float m_cooldownLeft = 0;
    float m_cooldown = 0;
    engine::Ref<HUDPanel> m_hudPanelRef;
    engine::Vec2 m_spawnOffset{0, 0};
    bool m_eventRegistred = false;
};

} // namespace morvale
