#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/UIEvents.h"

#include <cstdint>

namespace engine
{
class Canvas;
class RectTransform;
} // namespace engine

namespace morvale
{

/// Where a card of the HUD stands in its play.
enum class EGameCardState : int32_t
{
    Default = 0, ///< resting in its slot
    Dragged = 1,
    Selected = 2, ///< raised
    Placed = 3,   ///< played; shrunk away
};

/// Turns the pointer's events on one HUD card into select, drag and place events for the card's owner, and eases the
/// card between its resting, lowered and raised places. At most one draggable card is selected at a time, across the
/// hand and the emoji cards. A card is "on the map" when the pointer's ray-cast hit is the object named "TouchZone".
class DraggableCard : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler
{
public:
    static constexpr const char* TOUCH_ZONE_NAME = "TouchZone";
    /// The easing speed, per second.
    static constexpr float CARD_SPEED_ANIM_FACTOR = 10.0f;
    /// Canvas units between the resting place and the raised or lowered one, at the reference height.
    static constexpr float CARD_TRAVEL = 50.0f;

    engine::Ref<engine::Canvas> canvasScaler;
    engine::Ref<engine::RectTransform> rTrsf;

    engine::Event<> OnCardSelected;
    engine::Event<> OnCardUnselected;
    engine::Event<bool, engine::PointerEventData&> OnCardDrag;
    engine::Event<bool, engine::PointerEventData&> OnCardPlaced;

    EGameCardState CardState = EGameCardState::Default;
    engine::Vec2 targetPos{0, 0};

    void OnPointerDown(engine::PointerEventData& a_event) override;
    void OnPointerUp(engine::PointerEventData& a_event) override;
    void OnPointerClick(engine::PointerEventData& a_event) override;
    void OnBeginDrag(engine::PointerEventData& a_event) override;
    void OnDrag(engine::PointerEventData& a_event) override;
    void OnEndDrag(engine::PointerEventData& a_event) override;

    void SetState(EGameCardState a_state);
    void SetCardActive(bool a_active);
    bool IsCardActive() const { return m_isCardActive; }
    void SelectCard();
    void UnselectCard();
    static bool AnyCardSelected();
    static DraggableCard* SelectedCard();
    void ForceCardPosition();
    void OnGameTouchZoneClicked(engine::PointerEventData& a_event);

    /// The resting, lowered and raised places, in the card's parent's units.
    engine::Vec2 DefaultPosition() const;
    engine::Vec2 InactivePosition() const;
    engine::Vec2 SelectedPosition() const;
    engine::Vec3 TargetScale() const { return m_targetScale; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Class<DraggableCard>& a_class);

private:
    engine::RectTransform* Rect() const;
    /// The distance between the resting place and the raised or lowered one, in the parent's units: CARD_TRAVEL at
    /// the reference height, growing with the screen's height.
    float Travel() const;

    engine::Vec2 m_defaultPos{0, 0};
    engine::Vec2 m_inactivePos{0, 0};
    engine::Vec2 m_selectedPos{0, 0};
    engine::Vec3 m_targetScale{1, 1, 1};
    bool m_isCardActive = true;
    bool m_isInit = false;
};

/// The kind of a ping on the map; sent as one byte.
enum class EPingEmojiType : int32_t
{
    Defense = 0,
    Ping = 1,
    Attack = 2,
};

class HUDPanel;

/// A card of the HUD's emoji row: dropped or tapped on the map, it sends a ping of its kind to the game server and
/// brings the hand back.
class EmojiCard : public engine::Component
{
public:
    engine::Ref<DraggableCard> draggableCard;
    EPingEmojiType emojiType = EPingEmojiType::Ping;

    void OnCardSelected();
    void OnCardUnselected();
    void OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event);
    void SpawnCard(float a_x, float a_y);
    void RegisterEvents();
    void UnregisterEvents();
    static EmojiCard* SelectedCard();
    /// Pings this card has sent.
    int PingsSent() const { return m_pingsSent; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Class<EmojiCard>& a_class);

private:
    engine::Ref<HUDPanel> m_hudPanelRef;
    bool m_eventRegistred = false;
    int m_pingsSent = 0;
};

} // namespace morvale
