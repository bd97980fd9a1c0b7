/*
 * Turns drag events of a hand slot into spawn requests. A frame pass in Manage runs the cooldown
 * down and enables or disables the draggable card. Selecting checks cooldown and income, then
 * spawns a hidden preview; dragging feeds it the pointer position; dropping makes the preview
 * settle once more and, if its spot is playable, sends or holds a request. Refusals in the drop
 * path release the preview, while a placed one stays alive after the request. The selected card
 * and the request counter are shared by all slots.
 */
#include "match/cards/GameCard.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/overlays/MessageManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "match/Card.h"
#include "match/PlayerManager.h"
#include "match/cards/DraggableCard.h"
#include "match/ghost/Ghost.h"
#include "match/hud/HUDPanel.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

#include <exception>

namespace morvale
{

namespace
{

engine::Ref<GameCard> s_selectedCard;
// Shared by all slots, so consecutive requests get different ids whichever card made them. Being
// one byte, it goes from 255 to 0.
uint8_t s_spawnRequestCounter = 0;

constexpr const char* COOLDOWN_MESSAGE = "La carte n'est pas encore prête (cooldown) !";
constexpr const char* INCOME_MESSAGE = "Pas assez d'Income !";
constexpr const char* AREA_MESSAGE = "You can't spawn in this Area !";
constexpr float REFUSAL_SECONDS = 3;
constexpr float AREA_SECONDS = 2;
/// The cooldown of a slot set up without a variant.
constexpr float EMPTY_SLOT_COOLDOWN = 0.1f;
/// Below this share of the cooldown left, the gauge is hidden and the card counts as ready to show.
constexpr float COOLDOWN_SHOWN_THRESHOLD = 0.01f;
constexpr uint8_t GHOST_TEAM = 255;

void ShowMessage(const char* a_text, float a_seconds)
{
    if (MessageManager* messages = Core::Instance().messageManager.get())
        messages->DisplayNormalMessage(a_text, a_seconds);
}

void DisplayUsableAreas(ESpawnFlag a_flag)
{
    if (TerrainManager* terrain = Core::Instance().terrainManager.Get())
        terrain->DisplayUsableActionAreas(a_flag);
}

PlayerManager* Player()
{
    return Core::Instance().playerManager.get();
}

// Without a clock the step is 0, so cooldowns stand still instead of jumping.
float FrameTime()
{
    return engine::Clock::Exists() ? engine::Clock::Get().DeltaTime() : 0.0f;
}

} // namespace

void GameCard::Describe(engine::Class<GameCard>& a_class)
{
    a_class.Field("cooldownImage", &GameCard::cooldownImage)
        .Field("draggableCard", &GameCard::draggableCard)
        .Field("SlotID", &GameCard::SlotID);
}

// The variant is stored first because the cooldown is derived from it. A real card starts ready,
// with nothing left to wait; an empty slot starts with its short cooldown still to run. May be
// called again for another variant: RegisterEvents then does not subscribe a second time.
void GameCard::Init(HUDPanel* a_hudPanel, int a_slot, std::shared_ptr<CardVariant> a_variant)
{
    SetCardInfos(std::move(a_variant));
    SlotID = a_slot;
    m_hudPanelRef = engine::Ref<HUDPanel>(a_hudPanel);
    m_spawnOffset = {0, 0};
    if (cardVariantData)
    {
        // The variant gives milliseconds and the slot counts seconds: 2500 becomes 2.5.
        m_cooldown = static_cast<float>(cardVariantData->cooldown()) / 1000.0f;
        m_cooldownLeft = 0;
    }
    else
    {
        m_cooldown = EMPTY_SLOT_COOLDOWN;
        m_cooldownLeft = EMPTY_SLOT_COOLDOWN;
    }
    RefreshCooldownDisplay();
    RegisterEvents();
}

// Not clamped: the time left can drop below 0, which gives a negative share.
// RefreshCooldownDisplay treats that as finished.
float GameCard::CooldownFraction() const
{
    // A variant without a cooldown is never cooling: 0, not the NaN of 0 / 0.
    if (m_cooldown <= 0)
        return 0;
    return m_cooldownLeft / m_cooldown;
}

void GameCard::RefreshCooldownDisplay()
{
    const float fraction = CooldownFraction();
    const bool shown = fraction > COOLDOWN_SHOWN_THRESHOLD;
    if (engine::Image* image = cooldownImage.Get())
    {
        image->GetObject().SetActive(shown);
        image->fillAmount = shown ? fraction : 0;
    }
    if (DraggableCard* card = draggableCard.Get())
        card->SetCardActive(!shown && cardVariantData != nullptr);
}

// Needs to run once per frame, since it subtracts one frame's time. The factor scales the speed:
// at 2, a 4 second cooldown is over in 2 seconds. When the player manager disallows cooldowns, the
// remaining time is dropped at once, not paused.
void GameCard::Manage()
{
    const PlayerManager* player = Player();
    const bool allowed = player == nullptr || player->allowCardCooldown;
    if (allowed)
        m_cooldownLeft -= FrameTime() * (player != nullptr ? player->cooldownFactor : 1.0f);
    else
        m_cooldownLeft = 0;
    RefreshCooldownDisplay();
    // Has to come after RefreshCooldownDisplay, which also sets the active state but ignores
    // income. This later decision is the one that stands for the frame.
    if (DraggableCard* card = draggableCard.Get())
    {
        // An empty slot stays inactive: it has nothing to play.
        if (IsInCooldownState() || !cardVariantData)
            card->SetCardActive(false);
        else
            card->SetCardActive(IsAffordable());
    }
}

// Income is counted in thousandths and cost in whole points. For a cost of 3, 2000 is enough,
// because one point of credit is allowed; 1999 is not. Without a player manager income counts as
// 0, so a cost of 0 or 1 still passes.
bool GameCard::IsAffordable() const
{
    const PlayerManager* player = Player();
    const int32_t remaining = player != nullptr ? player->remainingIncome() : 0;
    return remaining >= IncomeCost() * 1000 - PRE_SPAWN_AMOUNT;
}

bool GameCard::IsInCooldownState() const
{
    const PlayerManager* player = Player();
    const bool allowed = player == nullptr || player->allowCardCooldown;
    return m_cooldownLeft > 0 && allowed;
}

void GameCard::ResetCooldown()
{
    m_cooldownLeft = m_cooldown;
    RefreshCooldownDisplay();
}

// Positive seconds shorten the wait, and taking off more than is left simply ends it. A card that
// is not cooling is left alone, so a negative value cannot put a ready card back into cooldown.
// The gauge catches up at the next refresh.
void GameCard::AdjustCooldownValue(float a_seconds)
{
    if (IsInCooldownState())
        m_cooldownLeft -= a_seconds;
}

void GameCard::SelectCard()
{
    if (DraggableCard* card = draggableCard.Get())
        card->SelectCard();
}

void GameCard::UnselectCard()
{
    if (DraggableCard* card = draggableCard.Get())
        card->UnselectCard();
}

bool GameCard::AnyCardSelected()
{
    return s_selectedCard.Get() != nullptr;
}

GameCard* GameCard::GetCardSelected()
{
    return s_selectedCard.Get();
}

uint8_t GameCard::SpawnRequestCounter()
{
    return s_spawnRequestCounter;
}

std::string GameCard::cardName() const
{
    return cardVariantData ? cardVariantData->label() : std::string();
}

std::string GameCard::ghostVisual() const
{
    return cardVariantData ? cardVariantData->ghostVisual() : std::string();
}

float GameCard::ghostRadius() const
{
    return cardVariantData ? cardVariantData->ghostRadius() : 0.0f;
}

int32_t GameCard::ghostCount() const
{
    return cardVariantData ? cardVariantData->ghostCount() : 0;
}

int32_t GameCard::IncomeCost() const
{
    return cardVariantData ? cardVariantData->incomeCost() : 0;
}

// The flag keeps handlers from being added twice, which would run each drag step twice. If there
// is no draggable card yet, the flag stays false and a later call can still subscribe.
void GameCard::RegisterEvents()
{
    DraggableCard* card = draggableCard.Get();
    if (m_eventRegistred || card == nullptr)
        return;
    card->OnCardSelected.Add(this, &GameCard::OnCardSelected);
    card->OnCardUnselected.Add(this, &GameCard::OnCardUnselected);
    card->OnCardDrag.Add(this, &GameCard::OnCardDrag);
    card->OnCardPlaced.Add(this, &GameCard::OnCardPlaced);
    m_eventRegistred = true;
}

void GameCard::UnregisterEvents()
{
    if (DraggableCard* card = draggableCard.Get())
    {
        card->OnCardSelected.Remove(this, &GameCard::OnCardSelected);
        card->OnCardUnselected.Remove(this, &GameCard::OnCardUnselected);
        card->OnCardDrag.Remove(this, &GameCard::OnCardDrag);
        card->OnCardPlaced.Remove(this, &GameCard::OnCardPlaced);
    }
    m_eventRegistred = false;
}

// The draggable card holds handlers bound to this object, so they must go before it does.
void GameCard::OnDestroy()
{
    UnregisterEvents();
}

// Can be called with no ghost, and twice in a row: the reference is emptied after the release, so
// the second call does nothing. The refusal paths rely on this, as several of them overlap.
void GameCard::ReleaseGhost()
{
    if (Ghost* current = ghost.Get())
        current->Release(true);
    ghost.Reset();
}

// The state is set last, so the card ends in Default whatever unselecting did to it.
void GameCard::RefuseSelection(const char* a_message)
{
    if (a_message != nullptr)
        ShowMessage(a_message, REFUSAL_SECONDS);
    if (DraggableCard* card = draggableCard.Get())
    {
        card->UnselectCard();
        card->SetState(EGameCardState::Default);
    }
}

// Both checks come before any change, so a refused card leaves the current selection and HUD as
// they were apart from its own unselecting. The card becomes the shared selected card only once
// its ghost exists.
void GameCard::OnCardSelected()
{
    if (IsInCooldownState())
    {
        RefuseSelection(COOLDOWN_MESSAGE);
        return;
    }
    if (!IsAffordable())
    {
        RefuseSelection(INCOME_MESSAGE);
        return;
    }
    // A ghost left from an earlier selection must go first: SpawnGhost overwrites the reference,
    // and this card could then no longer release the old one.
    ReleaseGhost();
    if (!SpawnGhost())
    {
        // Without a preview there is nothing to place: the card goes back to its slot.
        RefuseSelection(nullptr);
        return;
    }
    s_selectedCard = engine::Ref<GameCard>(this);
    HUDPanel* hud = m_hudPanelRef.Get();
    if (hud != nullptr)
        hud->CardSelected();
    DisplayUsableAreas(ghost->spawnFlag);
    if (hud != nullptr && hud->cartouchiere)
        hud->cartouchiere->SetCost(IncomeCost());
}

// Returns true only with a ghost set. A missing manager, an empty slot, a template of another type
// or an exception from spawning gives false, and the caller then puts the card back.
bool GameCard::SpawnGhost()
{
    EntityManager* entities = EntityManager::Current();
    if (entities == nullptr || !cardVariantData)
        return false;
    try
    {
        Entity* spawned =
            entities->SpawnEntity(ghostVisual(), nullptr, 0, 0, 0, 0, GHOST_TEAM, EOwnership::Player, false, 0, false);
        auto* preview = dynamic_cast<Ghost*>(spawned);
        if (preview == nullptr)
        {
            // The entity already exists in the world even though it is of the wrong type, so it is
            // released here; nothing else in this class refers to it.
            if (spawned != nullptr)
                spawned->Release(false);
            Logger::LogError("(GameCard) - " + ghostVisual() + " is not a ghost", "General", EColorLog::red);
            return false;
        }
        ghost = engine::Ref<Ghost>(preview);
    }
    catch (const std::exception& failure)
    {
        Logger::LogError(std::string("(GameCard) - No ghost: ") + failure.what(), "General", EColorLog::red);
        return false;
    }
    // The radius goes before the count because the formation spacing is computed from it. Hiding
    // comes last, since SetMultiGhostCount makes the figures visible; the ghost then stays hidden
    // until the first drag or drop gives it a position.
    ghost->SetRadius(ghostRadius());
    ghost->SetMultiGhostCount(ghostCount());
    ghost->ActiveGhostVisual(false);
    return true;
}

void GameCard::OnCardUnselected()
{
    // Another card may have been selected in the meantime; its entry must not be cleared by this
    // one.
    if (s_selectedCard.Get() == this)
        s_selectedCard.Reset();
    HUDPanel* hud = m_hudPanelRef.Get();
    if (hud != nullptr)
        hud->CardUnselected();
    DisplayUsableAreas(ESpawnFlag::None);
    if (hud != nullptr && hud->cartouchiere)
        hud->cartouchiere->SetCost(0);
}

void GameCard::UpdateGhost(const engine::PointerEventData& a_event)
{
    Ghost* current = ghost.Get();
    if (current == nullptr)
        return;
    // Until this is set, Ghost::Manage returns before moving anything, so the preview does not
    // follow a pointer position that was never given.
    current->isInit = true;
    current->ActiveGhostVisual(true);
    current->ghostPointerPos = a_event.position + m_spawnOffset;
}

void GameCard::OnCardDrag(bool a_overZone, engine::PointerEventData& a_event)
{
    if (!ghost)
        return;
    // UpdateGhost shows the ghost, so the real visibility is set after it. The pointer position is
    // also stored outside the zone, where the ghost is hidden.
    UpdateGhost(a_event);
    ghost->ActiveGhostVisual(a_overZone);
}

void GameCard::OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event)
{
    if (!a_onZone)
    {
        ReleaseGhost();
        return;
    }
    UpdateGhost(a_event);
    // The ghost's last frame pass used an older pointer position. Running it now makes
    // canSpawnHere, targetPos and the figure positions belong to the drop point before they are
    // read.
    if (Ghost* current = ghost.Get())
        current->Manage();
    if (!CheckGhostSpawn())
    {
        UnselectCard();
        OnCardSpawn(false);
    }
}

bool GameCard::CheckGhostSpawn()
{
    Ghost* current = ghost.Get();
    // The destination is the pointer's own point, while the positions are those the terrain may
    // have moved. They can therefore differ for the same drop.
    if (current != nullptr && current->canSpawnHere)
        return SpawnCard({current->targetPos.x, current->targetPos.y}, current->GetSpawnPos());
    ReleaseGhost();
    ShowMessage(AREA_MESSAGE, AREA_SECONDS);
    if (HUDPanel* hud = m_hudPanelRef.Get())
        hud->UnselectAllCards();
    return false;
}

bool GameCard::SpawnCard(engine::Vec2 a_destination, const std::vector<engine::Vec2>& a_positions)
{
    // During a drop the selected card is this one; a tap on the map reaches it the same way.
    const int32_t reserve = IncomeCost() * 1000;
    PlayerManager* player = Player();
    const int32_t remaining = player != nullptr ? player->remainingIncome() : 0;
    // With a cost of 3 the reserve is 3000: 1999 is refused here, 2500 passes and is held through
    // PreSpawnCard below, and 3000 is sent at once. Both comparisons use the same income reading,
    // so they cannot disagree.
    if (remaining < reserve - PRE_SPAWN_AMOUNT)
    {
        ShowMessage(INCOME_MESSAGE, REFUSAL_SECONDS);
        ReleaseGhost();
        return false;
    }
    if (IsInCooldownState())
    {
        ShowMessage(COOLDOWN_MESSAGE, REFUSAL_SECONDS);
        ReleaseGhost();
        return false;
    }
    // Counted only after both refusals, so a refused attempt uses up no id.
    ++s_spawnRequestCounter;
    if (DraggableCard* card = draggableCard.Get())
        card->SetState(EGameCardState::Placed);
    Ghost* current = ghost.Get();
    // Freezes the ghost: its Manage stops following the pointer, and it stays at the positions put
    // in the request.
    if (current != nullptr)
        current->isPlaced = true;

    cts_SpawnCard request;
    request.cardSlotId = static_cast<uint8_t>(SlotID & 0xff);
    request.positions = a_positions;
    request.spawnDestination = a_destination;
    request.requestId = s_spawnRequestCounter;
    if (player == nullptr)
        return true;
    if (remaining < reserve)
    {
        player->PreSpawnCard(request, current, this, reserve);
    }
    else
    {
        player->SpawnCard(request, current, this);
        Logger::Log("SpawnCard -> SendClientToServerInfo : " + (current ? current->entityName : std::string()) +
                        " (requestId #" + std::to_string(request.requestId) + ")",
                    "General", EColorLog::grey);
    }
    return true;
}

// On success the ghost is kept, as it waits for its spawned entity and releases itself. The active
// state set here leaves out income, which the next Manage takes into account.
void GameCard::OnCardSpawn(bool a_success)
{
    if (!a_success)
        ReleaseGhost();
    if (DraggableCard* card = draggableCard.Get())
    {
        card->SetState(EGameCardState::Default);
        card->SetCardActive(!IsInCooldownState() && cardVariantData != nullptr);
    }
}

} // namespace morvale
