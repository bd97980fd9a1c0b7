/*
 * Turns pointer events on a HUD card into state changes and into events for its owner, while
 * Update eases the card towards the target place and scale that SetState chose. A press or a drag
 * passes through SelectCard, which fills the shared selection; later steps act only while that
 * selection is still this card. A release or a tap on the map sets Placed, raises OnCardPlaced,
 * then unselects, so handlers of the placing still find the card selected. EmojiCard listens to
 * those events, sends a ping at the world point under the pointer and puts its card back in the
 * slot.
 */
#include "match/cards/DraggableCard.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/hud/HUDPanel.h"
#include "match/input/InputManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "world/camera/CameraManager.h"

#include <cmath>

namespace morvale
{

namespace
{

// Shared by every draggable card: at most one is selected, across the hand and the emoji row.
engine::Ref<DraggableCard> s_selectedCard;
// Follows s_selectedCard through the select and unselect events, so it is set only while an emoji
// card holds the selection.
engine::Ref<EmojiCard> s_selectedEmoji;

constexpr float POSITION_EPSILON = 0.01f;
// Compared with a squared length: easing stops once the scale is within 0.1 of its target, which
// for a uniform scale is about 0.058 per axis.
constexpr float SCALE_EPSILON_SQUARED = 0.01f;

bool IsOverTouchZone(const engine::PointerEventData& a_event)
{
    // The hit may be null when the pointer is over nothing, which counts as off the map. Renaming
    // the zone's object breaks every drop and tap.
    const engine::Object* hit = a_event.pointerCurrent.Get();
    return hit != nullptr && hit->name == DraggableCard::TOUCH_ZONE_NAME;
}

void SetCameraDragMode(EDragMode a_mode)
{
    if (CameraManager* camera = CameraManager::Instance())
        camera->ChangeDragMode(a_mode);
}

InputManager* Input()
{
    return Core::Instance().inputManager.Get();
}

float UnscaledFrameTime()
{
    // Unscaled time keeps cards moving when game time is slowed or stopped. Without a clock the
    // step is 0 and cards stay where they are.
    return engine::Clock::Exists() ? engine::Clock::Get().UnscaledDeltaTime() : 0.0f;
}

} // namespace

void DraggableCard::Describe(engine::Class<DraggableCard>& a_class)
{
    a_class.Field("canvasScaler", &DraggableCard::canvasScaler)
        .Field("rTrsf", &DraggableCard::rTrsf)
        .Field("targetPos", &DraggableCard::targetPos);
}

engine::RectTransform* DraggableCard::Rect() const
{
    // The assigned rTrsf wins; otherwise the card's own transform serves, and the result is null
    // if that is not a RectTransform, so callers must test it.
    if (engine::RectTransform* rect = rTrsf.Get())
        return rect;
    return dynamic_cast<engine::RectTransform*>(&GetTransform());
}

float DraggableCard::Travel() const
{
    // CARD_TRAVEL of the card's own units times the screen's height over the reference height: on a screen twice
    // the reference height the card rises twice as many units, which the root canvas then scales to pixels as well.
    const engine::Canvas* root = engine::Canvas::RootOf(GetObject());
    if (root == nullptr)
        return CARD_TRAVEL;
    // Canvas units times pixel scale give the height in pixels. With a height of 1620 over a
    // reference of 1080, the travel is 50 * 1620 / 1080 = 75 units.
    const float screenHeight = root->Rect().Size().y * root->PixelScale();
    const engine::Canvas* scaler = canvasScaler ? canvasScaler.Get() : root;
    const float referenceHeight = scaler->referenceResolution.y;
    // Guards the division, and keeps a canvas that has no size yet from giving a travel of 0.
    if (referenceHeight <= 0 || screenHeight <= 0)
        return CARD_TRAVEL;
    return CARD_TRAVEL * screenHeight / referenceHeight;
}

engine::Vec2 DraggableCard::DefaultPosition() const
{
    return m_defaultPos;
}

engine::Vec2 DraggableCard::InactivePosition() const
{
    return m_defaultPos - engine::Vec2{0, Travel()};
}

engine::Vec2 DraggableCard::SelectedPosition() const
{
    return m_defaultPos + engine::Vec2{0, Travel()};
}

void DraggableCard::Start()
{
    // The place laid out in the scene becomes the resting place, and the lowered and raised places
    // are computed from it, so it must be read before anything moves the card.
    if (engine::RectTransform* rect = Rect())
        m_defaultPos = rect->AnchoredPosition();
    targetPos = m_defaultPos;
    // Must be set before the call below, which does nothing until then. Update waits for it too,
    // or it would ease the card towards the initial target of {0, 0}.
    m_isInit = true;
    ForceCardPosition();
    if (InputManager* input = Input())
        input->OnPointerClickAction.Add(this, &DraggableCard::OnGameTouchZoneClicked);
}

void DraggableCard::OnDestroy()
{
    // The touch input outlives the HUD.
    if (InputManager* input = Input())
        input->OnPointerClickAction.Remove(this, &DraggableCard::OnGameTouchZoneClicked);
}

void DraggableCard::Update()
{
    engine::RectTransform* rect = Rect();
    if (rect == nullptr || !m_isInit)
        return;
    // The share of the remaining way covered this frame: about 0.17 at 60 frames per second. The
    // cap of 1 makes a frame of 0.1 s or longer land on the target instead of overshooting it.
    const float blend = std::min(1.0f, CARD_SPEED_ANIM_FACTOR * UnscaledFrameTime());
    const engine::Vec2 position = rect->AnchoredPosition();
    if (std::abs(position.x - targetPos.x) > POSITION_EPSILON || std::abs(position.y - targetPos.y) > POSITION_EPSILON)
        rect->SetAnchoredPosition(position + (targetPos - position) * blend);
    const engine::Vec3 scale = rect->LocalScale();
    const engine::Vec3 difference = scale - m_targetScale;
    if (glm::dot(difference, difference) > SCALE_EPSILON_SQUARED)
        rect->SetLocalScale(scale + (m_targetScale - scale) * blend);
}

void DraggableCard::ForceCardPosition()
{
    engine::RectTransform* rect = Rect();
    if (!m_isInit || rect == nullptr)
        return;
    // Jumps to the target without easing. The local position is read back afterwards, so x and y
    // keep what the anchored position gave and only z is flattened to 0.
    rect->SetAnchoredPosition(targetPos);
    rect->SetLocalPosition(engine::Vec3{rect->LocalPosition().x, rect->LocalPosition().y, 0});
    rect->SetLocalScale(m_targetScale);
}

void DraggableCard::SetState(EGameCardState a_state)
{
    switch (a_state)
    {
    case EGameCardState::Default:
        // An inactive card rests lowered. Returning to Default is what applies a change of
        // activity made while the card was in another state.
        targetPos = m_isCardActive ? DefaultPosition() : InactivePosition();
        m_targetScale = {1, 1, 1};
        break;
    // Leaves targetPos alone: OnDrag sets it on each move, depending on whether the pointer is
    // over the map.
    case EGameCardState::Dragged:
        m_targetScale = {1, 1, 1};
        break;
    case EGameCardState::Selected:
        targetPos = SelectedPosition();
        m_targetScale = {1, 1, 1};
        break;
    case EGameCardState::Placed:
        m_targetScale = {0, 0, 0};
        if (engine::RectTransform* rect = Rect())
        {
            // Written at once rather than eased, so the card vanishes on the spot. On a later
            // return to Default it grows again from scale 0.
            rect->SetAnchoredPosition(m_defaultPos);
            rect->SetLocalScale({0, 0, 0});
        }
        break;
    default:
        break;
    }
    CardState = a_state;
}

void DraggableCard::SetCardActive(bool a_active)
{
    m_isCardActive = a_active;
    // A selected, dragged or placed card keeps its current target; the new flag takes effect at
    // its next return to Default.
    if (CardState == EGameCardState::Default)
        SetState(EGameCardState::Default);
}

void DraggableCard::SelectCard()
{
    DraggableCard* previous = s_selectedCard.Get();
    if (previous != nullptr && previous != this)
        previous->SetState(EGameCardState::Default);
    // The selection and the state are set before the event, because a handler may refuse by
    // unselecting the card, and setting them afterwards would undo the refusal.
    s_selectedCard = engine::Ref<DraggableCard>(this);
    SetState(EGameCardState::Selected);
    OnCardSelected.Raise();
}

void DraggableCard::UnselectCard()
{
    // Cleared before the event, so handlers asking AnyCardSelected get the new answer. The state
    // is not touched here; callers set it themselves.
    if (s_selectedCard.Get() == this)
        s_selectedCard.Reset();
    OnCardUnselected.Raise();
}

bool DraggableCard::AnyCardSelected()
{
    return s_selectedCard.Get() != nullptr;
}

DraggableCard* DraggableCard::SelectedCard()
{
    return s_selectedCard.Get();
}

void DraggableCard::OnPointerDown(engine::PointerEventData&) {}

void DraggableCard::OnPointerUp(engine::PointerEventData&) {}

void DraggableCard::OnPointerClick(engine::PointerEventData&)
{
    DraggableCard* selected = s_selectedCard.Get();
    if (selected != this)
    {
        if (selected != nullptr)
        {
            // The previous card is sent back and its owner told before this one is selected, so
            // owners hear the unselect first. Clicking an inactive card still drops the other
            // selection but selects nothing.
            selected->SetState(EGameCardState::Default);
            selected->UnselectCard();
        }
        if (m_isCardActive)
            SelectCard();
    }
    else
    {
        // A card being dragged or already placed is ended by OnEndDrag or the placing code, so a
        // click arriving meanwhile must not unselect it.
        if (CardState == EGameCardState::Dragged || CardState == EGameCardState::Placed)
            return;
        UnselectCard();
        SetState(EGameCardState::Default);
    }
    SetCameraDragMode(EDragMode::SimpleDrag);
}

void DraggableCard::OnBeginDrag(engine::PointerEventData& a_event)
{
    if (CardState != EGameCardState::Placed && m_isCardActive)
    {
        SelectCard();
        // The owner may refuse the selection (a card that cannot be played): it is then back in its slot already.
        if (s_selectedCard.Get() == this)
        {
            SetCameraDragMode(EDragMode::BorderDrag);
            SetState(EGameCardState::Dragged);
        }
    }
    // Passed on even when the card refused the drag, so the touch input sees the whole gesture
    // from begin to end.
    if (InputManager* input = Input())
        input->OnBeginDrag(a_event);
}

void DraggableCard::OnDrag(engine::PointerEventData& a_event)
{
    if (s_selectedCard.Get() != this)
    {
        // Only the mode: the camera's other drag state is left as it is.
        SetCameraDragMode(EDragMode::None);
    }
    else if (CardState != EGameCardState::Placed)
    {
        const bool over = IsOverTouchZone(a_event);
        // The card does not follow the pointer: it rises while the pointer is over the map and
        // sinks to its slot otherwise. The owner learns which through OnCardDrag.
        targetPos = over ? SelectedPosition() : DefaultPosition();
        OnCardDrag.Raise(over, a_event);
    }
    if (InputManager* input = Input())
        input->OnDrag(a_event);
}

void DraggableCard::OnEndDrag(engine::PointerEventData& a_event)
{
    if (s_selectedCard.Get() == this)
    {
        if (CardState != EGameCardState::Placed)
        {
            const bool onZone = IsOverTouchZone(a_event);
            // The state is set before the event so that a handler can replace it, as EmojiCard
            // does by going straight back to Default. A release off the map raises the event too,
            // with false.
            SetState(onZone ? EGameCardState::Placed : EGameCardState::Default);
            OnCardPlaced.Raise(onZone, a_event);
        }
        UnselectCard();
    }
    SetCameraDragMode(EDragMode::SimpleDrag);
    if (InputManager* input = Input())
        input->OnEndDrag(a_event);
}

void DraggableCard::OnGameTouchZoneClicked(engine::PointerEventData& a_event)
{
    // Every started card hears this click, so only the selected one may act. Once it has
    // unselected itself, the cards called after it find no match and return.
    if (!IsOverTouchZone(a_event) || s_selectedCard.Get() != this)
        return;
    SetState(EGameCardState::Placed);
    OnCardPlaced.Raise(true, a_event);
    UnselectCard();
}

// ---- Emoji cards ----

void EmojiCard::Describe(engine::Class<EmojiCard>& a_class)
{
    a_class.Field("draggableCard", &EmojiCard::draggableCard).Field("emojiType", &EmojiCard::emojiType);
}

EmojiCard* EmojiCard::SelectedCard()
{
    return s_selectedEmoji.Get();
}

void EmojiCard::Start()
{
    if (UIManager* ui = Core::Instance().uiManager.get())
        m_hudPanelRef = engine::Ref<HUDPanel>(ui->GetPanel<HUDPanel>(HUDPanel::PANEL_NAME));
    RegisterEvents();
}

void EmojiCard::OnDestroy()
{
    UnregisterEvents();
}

void EmojiCard::RegisterEvents()
{
    DraggableCard* card = draggableCard.Get();
    // The flag keeps a repeated call from adding the handlers twice. With no card assigned it
    // stays false, so a later call can still subscribe.
    if (m_eventRegistred || card == nullptr)
        return;
    card->OnCardSelected.Add(this, &EmojiCard::OnCardSelected);
    card->OnCardUnselected.Add(this, &EmojiCard::OnCardUnselected);
    card->OnCardPlaced.Add(this, &EmojiCard::OnCardPlaced);
    m_eventRegistred = true;
}

void EmojiCard::UnregisterEvents()
{
    if (DraggableCard* card = draggableCard.Get())
    {
        card->OnCardSelected.Remove(this, &EmojiCard::OnCardSelected);
        card->OnCardUnselected.Remove(this, &EmojiCard::OnCardUnselected);
        card->OnCardPlaced.Remove(this, &EmojiCard::OnCardPlaced);
    }
    m_eventRegistred = false;
}

void EmojiCard::OnCardSelected()
{
    s_selectedEmoji = engine::Ref<EmojiCard>(this);
    if (HUDPanel* hud = m_hudPanelRef.Get())
        hud->CardSelected();
}

void EmojiCard::OnCardUnselected()
{
    // Cleared only if it still names this card, so a late unselect cannot wipe the selection of
    // another emoji card.
    if (s_selectedEmoji.Get() == this)
        s_selectedEmoji.Reset();
    if (HUDPanel* hud = m_hudPanelRef.Get())
        hud->CardUnselected();
}

void EmojiCard::OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event)
{
    if (a_onZone)
    {
        const CameraManager* cameras = CameraManager::Instance();
        const engine::Camera* camera = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
        if (camera != nullptr)
        {
            // The ping is sent in world coordinates, so the pointer's screen position goes through
            // the main camera first.
            const engine::Vec2 world = camera->ScreenToWorld(a_event.position);
            SpawnCard(world.x, world.y);
        }
        else
        {
            Logger::LogWarning("(EmojiCard) - No main camera: the ping is not sent", "General", EColorLog::orange);
        }
    }
    if (DraggableCard* card = draggableCard.Get())
    {
        // Undoes the shrinking of Placed, since an emoji card can be used again and again.
        // Activating it afterwards re-applies Default, which brings a lowered card up to its
        // resting place.
        card->SetState(EGameCardState::Default);
        card->SetCardActive(true);
    }
}

void EmojiCard::SpawnCard(float a_x, float a_y)
{
    cts_PingMapRequest request;
    request.position = {a_x, a_y};
    // The enumerators run from 0 to 2 and fit the byte; values added later must stay below 256.
    request.type = static_cast<uint8_t>(emojiType);
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SendClientToServerInfo(EServerType::Game, request, 0, EEnetPacketFlag::Reliable);
    ++m_pingsSent;
    if (HUDPanel* hud = m_hudPanelRef.Get())
        hud->DisplayEmojiInterface(false);
}

} // namespace morvale
