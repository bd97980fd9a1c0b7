/*
 * Presents the local player's match state and turns HUD clicks into camera moves, events and mode
 * changes. Income goes from HUDPanel::SetIncome to the belt, which stores it as a target; each
 * fixed step the belt moves toward that target and shares the result out among its cells. Manage
 * refreshes the cards, once UpdateCards has set them up, and then the base's gauge and compass;
 * the compass needs the camera manager that OnDisplay stores. Card selection, the waypoint toggle
 * and the emoji row restrict one another, so a change to one has to be checked against the other
 * two.
 */
#include "match/hud/HUDPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/modes/ModeManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "match/CardManager.h"
#include "match/Hand.h"
#include "match/PlayerManager.h"
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/teams/TeamManager.h"
#include "world/camera/CameraManager.h"
#include "world/entities/Entity.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace morvale
{

namespace
{

// Income is counted in thousandths of a cost point, so a full cell holds 1000, and dividing by
// this gives whole points.
constexpr int32_t INCOME_PER_BULLET = 1000;
/// The dead zone's height is a share of half the reference height (720 / 2) when the camera's bottom bound moves.
constexpr float DEAD_ZONE_HALF_HEIGHT = 360;
constexpr const char* START_MODE = "StartMode";
constexpr const char* ATTACK_EVENT = "OnEntityClickedValidate";
constexpr const char* WAYPOINT_PARAMETER = "OnSelection";
constexpr float RADIANS_TO_DEGREES = 57.29577951f;

void SetShown(const engine::Ref<engine::Object>& a_object, bool a_shown)
{
    if (engine::Object* object = a_object.Get())
        object->SetActive(a_shown);
}

// For a component, the object that carries it is switched, not the component alone. An empty
// reference is ignored, so callers need no check of their own.
template <class T>
void SetShown(const engine::Ref<T>& a_component, bool a_shown)
{
    if (T* component = a_component.Get())
        component->GetObject().SetActive(a_shown);
}

/// Stops whatever the animation plays, then plays its default clip from the start.
void Replay(const engine::Ref<engine::Animation>& a_animation)
{
    if (engine::Animation* animation = a_animation.Get())
    {
        animation->Stop();
        animation->Play();
    }
}

/// The shortest decimal text that reads back as the same float: 1.5 gives "1.5", 2 gives "2".
std::string ShortestDecimal(float a_value)
{
    // The shortest form of a float fits well within 32 characters. std::to_chars writes no
    // terminating zero, so the string is built from the range up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), a_value);
    return std::string(buffer, result.ptr);
}

} // namespace

// ---- Bullet ----

void Bullet::Describe(engine::Class<Bullet>& a_class)
{
    a_class.Field("incomeFilled", &Bullet::incomeFilled)
        .Field("costFrame", &Bullet::costFrame)
        .Field("glow", &Bullet::glow)
        .Field("glowAnim", &Bullet::glowAnim);
}

void Bullet::SetIncome(int32_t a_value)
{
    // Both sides are cast before the division: 750 gives 0.75, where an integer division would
    // give 0.
    if (engine::Image* fill = incomeFilled.Get())
        fill->fillAmount = static_cast<float>(a_value) / static_cast<float>(INCOME_PER_BULLET);
    engine::Animation* animation = glowAnim.Get();
    // The glow plays only on the step that fills the cell, not while it stays full. Since
    // m_lastIncome starts at 1000, a cell whose first value is already full does not flash.
    if (a_value == INCOME_PER_BULLET && m_lastIncome != INCOME_PER_BULLET)
    {
        if (animation != nullptr)
            animation->Play();
    }
    else if (animation == nullptr || !animation->IsPlaying())
    {
        // Reached only when no clip is running, so a glow that has started plays to its end even
        // if the cell empties meanwhile.
        if (engine::Image* image = glow.Get())
            image->SetEnabled(false);
    }
    m_lastIncome = a_value;
}

void Bullet::DisplayCost(bool a_value)
{
    SetShown(costFrame, a_value);
}

bool Bullet::IsCostShown() const
{
    const engine::Image* frame = costFrame.Get();
    return frame != nullptr && frame->GetObject().ActiveSelf();
}

float Bullet::Fill() const
{
    const engine::Image* fill = incomeFilled.Get();
    return fill != nullptr ? fill->fillAmount : 0.0f;
}

// ---- Cartouchiere ----

void Cartouchiere::Describe(engine::Class<Cartouchiere>& a_class)
{
    a_class.Field("bullets", &Cartouchiere::bullets);
}

// Stores the target alone. The fill catches up in FixedUpdate, while SetCost reads the new target
// at once.
void Cartouchiere::SetIncome(int32_t a_value)
{
    m_targetIncome = a_value;
}

void Cartouchiere::FixedUpdate()
{
    // The step is clamped in both directions, so the last one lands exactly on the target: from 0
    // to 2500 the belt shows 600, 1200, 1800, 2400, 2500.
    m_currentIncome += std::clamp(m_targetIncome - m_currentIncome, -FILL_SPEED, FILL_SPEED);
    for (size_t i = 0; i < bullets.size(); ++i)
    {
        // Each cell takes its own thousand out of the total. At 1800, cell 0 gets 1000, cell 1
        // gets 800, and cell 2 gets -200 clamped to 0.
        const int32_t value =
            std::clamp(m_currentIncome - INCOME_PER_BULLET * static_cast<int32_t>(i), 0, INCOME_PER_BULLET);
        if (Bullet* bullet = bullets[i].Get())
            bullet->SetIncome(value);
    }
}

// Works from the target rather than the animated income, so the frames mark what can be paid now
// even while the belt is still moving. A later SetIncome does not move the frames; they stay until
// the next call.
void Cartouchiere::SetCost(int32_t a_cost)
{
    // The cells wholly covered by the income at hand; a card's cost marks the top ones of them.
    const int32_t full = m_targetIncome / INCOME_PER_BULLET;
    for (int32_t j = static_cast<int32_t>(bullets.size()) - 1; j >= 0; --j)
    {
        // With 7 full cells and a cost of 3, cells 4 to 6 are framed, the ones the card would use
        // up. When the cost takes all the full cells or more, the frames count from the bottom
        // instead: 2 full cells and a cost of 3 frame cells 0 to 2. A cost of 0 satisfies neither
        // range.
        const bool shown = full > a_cost ? (full - a_cost <= j && j < full) : j < a_cost;
        if (Bullet* bullet = bullets[static_cast<size_t>(j)].Get())
            bullet->DisplayCost(shown);
    }
}

// ---- HUDPanel ----

void HUDPanel::Describe(engine::Class<HUDPanel>& a_class)
{
    // These strings are the names by which the fields and click handlers are published, so their
    // spelling, "waypointToogle" included, has to match what the template uses.
    a_class.Field("cartouchiere", &HUDPanel::cartouchiere)
        .Field("incomeFactor", &HUDPanel::incomeFactor)
        .Field("cardsObject", &HUDPanel::cardsObject)
        .Field("emojisObject", &HUDPanel::emojisObject)
        .Field("deadZoneImage", &HUDPanel::deadZoneImage)
        .Field("hudCanvas", &HUDPanel::hudCanvas)
        .Field("spectatorCanvas", &HUDPanel::spectatorCanvas)
        .Field("attackPopup", &HUDPanel::attackPopup)
        .Field("borderHitAnim", &HUDPanel::borderHitAnim)
        .Field("gameCards", &HUDPanel::gameCards)
        .Field("emojisCards", &HUDPanel::emojisCards)
        .Field("popBatButtonObj", &HUDPanel::popBatButtonObj)
        .Field("batLifeImage", &HUDPanel::batLifeImage)
        .Field("bannerImage", &HUDPanel::bannerImage)
        .Field("compassRTrsf", &HUDPanel::compassRTrsf)
        .Field("damageAnim", &HUDPanel::damageAnim)
        .Field("waypointToogle", &HUDPanel::waypointToogle)
        .Field("waypointAnimator", &HUDPanel::waypointAnimator)
        .Field("popMax", &HUDPanel::popMax)
        .Field("emojiSwitchObj", &HUDPanel::emojiSwitchObj)
        .Operation("SwitchEmojiInterface", &HUDPanel::SwitchEmojiInterface)
        .Operation("OnWaypointToggleValueChange", &HUDPanel::OnWaypointToggleValueChange)
        .Operation("OnAttackButtonClicked", &HUDPanel::OnAttackButtonClicked)
        .Operation("OnPopBatButtonClicked", &HUDPanel::OnPopBatButtonClicked)
        .Operation("OnSpectatorQuit", &HUDPanel::OnSpectatorQuit)
        .Operation("OnQuickDefenseViewClicked", &HUDPanel::OnQuickDefenseViewClicked)
        .Operation("OnQuickAttackViewClicked", &HUDPanel::OnQuickAttackViewClicked);
}

void HUDPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    Core& core = Core::Instance();
    const PlayerManager* player = core.playerManager.get();
    SetIncome(player != nullptr ? player->remainingIncome() : 0);
    // Kept for the compass and the quick views, which read this reference instead of looking the
    // manager up again.
    m_cameraMgr = engine::Ref<CameraManager>(CameraManager::Instance());
    if (player != nullptr && core.teamManager)
        SetTeamColor(core.teamManager->GetTeamColor(player->teamId));
    if (CameraManager* camera = m_cameraMgr.Get())
    {
        const engine::Image* deadZone = deadZoneImage.Get();
        const float height = deadZone != nullptr ? deadZone->Rect().Size().y : 0.0f;
        // The offset is a ratio, not pixels: a dead zone 90 high gives 90 / 360 = 0.25. Without
        // the image the height is 0, and so is the offset.
        camera->SetCameraBoundOffset(0, 0, 0, height / DEAD_ZONE_HALF_HEIGHT, false);
    }
}

// Hands each of the six slots its card variant from the active hand. Before a mode is active there
// is no hand to read, so the call changes nothing and can be made again later.
void HUDPanel::UpdateCards()
{
    CardManager* cards = Core::Instance().cardManager.get();
    if (cards == nullptr || cards->activeModeName().empty())
        return;
    const std::shared_ptr<ModeHands> hands = cards->GetCurrentModeHands();
    const std::shared_ptr<Hand> hand = hands->GetHandById(hands->activeHandIndex);
    for (int slot = 0; slot < CARD_SLOT_COUNT; ++slot)
    {
        // A template with fewer slots is a fault of the template: following the missing reference fails here.
        const engine::Ref<GameCard>& card = gameCards.at(static_cast<size_t>(slot));
        card->Init(this, slot, hand->GetCardVariantInSlot(slot));
    }
    // Set after the last Init, because Manage starts to run the cards as soon as it is true.
    areCardsInitialized = true;
}

// The base's gauge and compass are refreshed even while the cards are not yet set up.
void HUDPanel::Manage()
{
    if (areCardsInitialized)
        for (const engine::Ref<GameCard>& card : gameCards)
            if (GameCard* view = card.Get())
                view->Manage();
    ManagePopBatButton();
}

void HUDPanel::ManagePopBatButton()
{
    PlayerManager* player = Core::Instance().playerManager.get();
    Entity* base = player != nullptr ? player->baseEntity() : nullptr;
    // Without a base, the gauge and the needle keep what they last showed.
    if (base == nullptr)
        return;
    // A base without maximum health reads as empty rather than NaN.
    SetBatLife(base->maxHealth > 0 ? static_cast<float>(base->currentHealth) / static_cast<float>(base->maxHealth)
                                   : 0.0f);

    engine::RectTransform* needle = compassRTrsf.Get();
    const CameraManager* cameras = m_cameraMgr.Get();
    const engine::Camera* camera = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
    if (needle == nullptr || camera == nullptr)
        return;
    // The needle's own position is taken as a screen point and carried into the world, so that
    // both ends of the vector are in the same space before they are subtracted.
    const engine::Vec2 from = camera->ScreenToWorld(engine::Vec2(needle->WorldPosition()));
    const engine::Vec2 to = engine::Vec2(base->GetTransform().WorldPosition()) - from;
    // With the base exactly under the needle there is no direction, so the last angle stays.
    if (to.x == 0 && to.y == 0)
        return;
    // Minus the signed angle from the vector to up is the angle from up to the vector: the needle's up points at it.
    const float fromVectorToUp = std::atan2(to.x, to.y) * RADIANS_TO_DEGREES;
    // The arguments of atan2 are x then y, which measures from up instead of from the right. A
    // base straight to the right, (1, 0), gives 90, and the needle is set to -90.
    needle->SetWorldAngle(-fromVectorToUp);
}

// The gauge's own fill serves as the memory of the last value. An equal value returns early, so
// calling this every frame does not restart the animations. A fall from 0.75 to 0.5 plays both of
// them; a rise only moves the gauge.
void HUDPanel::SetBatLife(float a_value)
{
    engine::Image* gauge = batLifeImage.Get();
    const float current = gauge != nullptr ? gauge->fillAmount : 1.0f;
    if (a_value == current)
        return;
    if (a_value < current)
    {
        Replay(damageAnim);
        Replay(borderHitAnim);
    }
    if (gauge != nullptr)
        gauge->fillAmount = a_value;
}

void HUDPanel::DisplayParts(bool a_displayCards, bool a_displayIncome, bool a_displayPopBatButton, bool)
{
    // The waypoint toggle's visibility belongs to the debug panel: its flag changes nothing here.
    // The emoji row stands in the hand's place: it closes when the hand goes, and its switch goes with the hand, so
    // that neither the row nor the hand comes back over the strategic map, and the row never stands over the hand.
    if (!a_displayCards)
        CloseEmojiInterface();
    // Has to follow CloseEmojiInterface, which can show the hand again as it closes the row; in
    // the other order the hand would stay visible after being hidden.
    SetShown(cardsObject, a_displayCards);
    SetShown(emojiSwitchObj, a_displayCards);
    // The team's banner is the hand's backing: it goes with the cards.
    SetShown(bannerImage, a_displayCards);
    SetShown(cartouchiere, a_displayIncome);
    SetShown(popBatButtonObj, a_displayPopBatButton);
}

void HUDPanel::ChooseCanvas(bool a_hud, bool a_spectator)
{
    SetShown(hudCanvas, a_hud);
    SetShown(spectatorCanvas, a_spectator);
}

void HUDPanel::SetTeamColor(engine::Color a_color)
{
    if (engine::Image* banner = bannerImage.Get())
        banner->color = a_color;
}

void HUDPanel::SetIncome(int32_t a_value)
{
    if (Cartouchiere* belt = cartouchiere.Get())
        belt->SetIncome(a_value);
}

void HUDPanel::SetIncomeFactor(float a_value)
{
    if (engine::Label* label = incomeFactor.Get())
        label->SetText("x" + ShortestDecimal(a_value));
}

// A selected card and the waypoint toggle exclude each other: this turns the toggle off, and
// turning the toggle on unselects the cards. The toggle's handler leaves the cards alone when it
// is off, so the two do not undo each other.
void HUDPanel::CardSelected()
{
    if (engine::Toggle* toggle = waypointToogle.Get())
        toggle->SetIsOn(false);
    SetShown(deadZoneImage, true);
}

void HUDPanel::CardUnselected()
{
    // Another card may still be selected, for instance when the choice moves from one card to the
    // next, and the dead zone must then stay.
    if (!GameCard::AnyCardSelected())
        SetShown(deadZoneImage, false);
}

void HUDPanel::UnselectAllCards()
{
    for (const engine::Ref<GameCard>& card : gameCards)
        if (GameCard* view = card.Get())
            view->UnselectCard();
}

GameCard* HUDPanel::GetCard(int a_slotID) const
{
    if (a_slotID < 0 || static_cast<size_t>(a_slotID) >= gameCards.size())
        return nullptr;
    return gameCards[static_cast<size_t>(a_slotID)].Get();
}

// Refused while a card is selected, so that the row holding it is not swapped away in the middle
// of a choice.
void HUDPanel::SwitchEmojiInterface()
{
    if (!DraggableCard::AnyCardSelected())
        DisplayEmojiInterface(!m_displayEmojis);
}

void HUDPanel::DisplayEmojiInterface(bool a_value)
{
    m_displayEmojis = a_value;
    SetShown(cardsObject, !a_value);
    SetShown(emojisObject, a_value);
    // Both rows are put back in position, the one just hidden as well as the one just shown.
    for (const engine::Ref<GameCard>& card : gameCards)
        if (GameCard* view = card.Get())
            if (DraggableCard* draggable = view->draggableCard.Get())
                draggable->ForceCardPosition();
    for (const engine::Ref<EmojiCard>& card : emojisCards)
        if (EmojiCard* view = card.Get())
            if (DraggableCard* draggable = view->draggableCard.Get())
                draggable->ForceCardPosition();
}

void HUDPanel::CloseEmojiInterface()
{
    // An emoji waiting for its tap on the map would otherwise still take the next one.
    if (DraggableCard* selected = DraggableCard::SelectedCard())
        for (const engine::Ref<EmojiCard>& card : emojisCards)
            if (const EmojiCard* view = card.Get(); view && view->draggableCard.Get() == selected)
            {
                selected->SetState(EGameCardState::Default);
                selected->UnselectCard();
                break;
            }
    // Without this test, closing a row that is not open would still show the hand, since
    // DisplayEmojiInterface(false) does so.
    if (m_displayEmojis)
        DisplayEmojiInterface(false);
}

void HUDPanel::OnWaypointToggleValueChange()
{
    const engine::Toggle* toggle = waypointToogle.Get();
    const bool on = toggle != nullptr && toggle->IsOn();
    if (engine::Animator* animator = waypointAnimator.Get())
        animator->SetBool(WAYPOINT_PARAMETER, on);
    if (on)
        UnselectAllCards();
}

void HUDPanel::OnAttackButtonClicked()
{
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(ATTACK_EVENT);
}

void HUDPanel::OnPopBatButtonClicked()
{
    PlayerManager* player = Core::Instance().playerManager.get();
    Entity* base = player != nullptr ? player->baseEntity() : nullptr;
    // The stored reference is set by OnDisplay; until then the click falls back to the current
    // manager.
    CameraManager* camera = m_cameraMgr ? m_cameraMgr.Get() : CameraManager::Instance();
    if (base != nullptr && camera != nullptr)
        camera->SetTarget(*base);
}

void HUDPanel::OnSpectatorQuit()
{
    if (ModeManager* modes = Core::Instance().modeManager.get())
        modes->ChangeMode(START_MODE);
}

namespace
{

/// One click of a quick view: the next entity of the list, from the start again past its end.
void CycleQuickView(int32_t& a_index, int32_t a_count, Entity* (PlayerManager::*a_get)(int32_t) const,
                    CameraManager* a_camera)
{
    // Checked before use, because the count is read anew at each click and the list may have
    // shrunk. With 3 entities the clicks visit 0, 1, 2 and then 0 again; an index of 4 in a list
    // now 2 long also restarts at 0.
    if (a_index >= a_count)
        a_index = 0;
    const PlayerManager* player = Core::Instance().playerManager.get();
    Entity* entity = player != nullptr ? (player->*a_get)(a_index) : nullptr;
    if (entity != nullptr && a_camera != nullptr)
        a_camera->SetTarget(*entity);
    // Moves on even when no entity was found, so one empty place does not hold up the cycle.
    ++a_index;
}

} // namespace

// The defense and attack views keep separate indices, so using one button does not lose the place
// of the other.
void HUDPanel::OnQuickDefenseViewClicked()
{
    const PlayerManager* player = Core::Instance().playerManager.get();
    CycleQuickView(m_quickDefenseViewIndex, player != nullptr ? player->GetDefenseEntityCount() : 0,
                   &PlayerManager::GetDefenseEntity, m_cameraMgr.Get());
}

void HUDPanel::OnQuickAttackViewClicked()
{
    const PlayerManager* player = Core::Instance().playerManager.get();
    CycleQuickView(m_quickAttackViewIndex, player != nullptr ? player->GetAttackEntityCount() : 0,
                   &PlayerManager::GetAttackEntity, m_cameraMgr.Get());
}

} // namespace morvale
