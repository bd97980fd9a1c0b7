/*
 * Draws the hand editor: collection tiles, the slots of the active hand, the average cost, the
 * filters and the replace marker. AddCardToList builds the tiles and keeps them both by full name
 * in m_loadedCard and in order of creation in m_entryOrder. DisplayCardVariantInSlot changes a
 * slot and uses the name lookup to darken or restore the matching tile, so tiles should exist
 * before a hand is displayed. Choices of hand or mode leave as events, and clearing a selection
 * goes to the current HandEditTabState.
 */
#include "menus/hands/HandEditTabPanel.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/log/Logger.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "menus/hands/CardInfoPopupPanel.h"
#include "menus/hands/HandEditTabState.h"
#include "menus/hands/HandEditWidgets.h"
#include "menus/hands/UICardHandEdit.h"

#include <fmt/format.h>

#include <algorithm>

namespace morvale
{

namespace
{

/// The average divides by the slot count whatever the number of filled slots.
constexpr float SLOT_COUNT = 6;

CardManager& Cards()
{
    return *Core::Instance().cardManager;
}

// Lets callers pass the result of GetUICardHandEdit directly, which is null for a name without a
// tile.
void SetMode(UICardHandEdit* a_tile, GenericCard::EDisplayMode a_mode)
{
    if (a_tile)
        a_tile->SetDisplayMode(a_mode);
}

} // namespace

void HandEditTabPanel::Describe(engine::Class<HandEditTabPanel>& a_class)
{
    a_class.Field("ownedCardGroup", &HandEditTabPanel::ownedCardGroup)
        .Field("notOwnedCardGroup", &HandEditTabPanel::notOwnedCardGroup)
        .Field("CardGroupContainer", &HandEditTabPanel::CardGroupContainer)
        .Field("cardTemplate", &HandEditTabPanel::cardTemplate)
        .Field("handSelectorButtons", &HandEditTabPanel::handSelectorButtons)
        .Field("modeDropdown", &HandEditTabPanel::modeDropdown)
        .Field("averageCostText", &HandEditTabPanel::averageCostText)
        .Field("replaceCardObj", &HandEditTabPanel::replaceCardObj)
        .Field("replaceCardPopOverPinRTrsf", &HandEditTabPanel::replaceCardPopOverPinRTrsf)
        .Field("replaceCardPopOverPinBgRTrsf", &HandEditTabPanel::replaceCardPopOverPinBgRTrsf)
        .Field("selectedCard", &HandEditTabPanel::selectedCard)
        .Field("filterControl", &HandEditTabPanel::filterControl)
        .Field("filterMultiTarget", &HandEditTabPanel::filterMultiTarget)
        .Field("filterSingleTarget", &HandEditTabPanel::filterSingleTarget)
        .Field("filterSummoner", &HandEditTabPanel::filterSummoner)
        .Field("filterSupport", &HandEditTabPanel::filterSupport)
        .Field("filterSwarm", &HandEditTabPanel::filterSwarm)
        .Field("filterTank", &HandEditTabPanel::filterTank)
        .Operation("OnFilterUpdate", &HandEditTabPanel::ClearFilter)
        .Operation("OnSelectedHandChange", &HandEditTabPanel::OnSelectedHandChange)
        .Operation("OnSelectedModeHandChange", &HandEditTabPanel::OnSelectedModeHandChange)
        .Operation("FilterBy", &HandEditTabPanel::FilterByNumber)
        .Operation("UnselectCardInList", &HandEditTabPanel::UnselectCardInList);
}

HandEditTabState* HandEditTabPanel::State() const
{
    // The state lives in the start mode's scene and the panel in a bundle, so the panel finds it as the mode's
    // current state; the panel is shown only while it is.
    const ModeManager* modes = Core::Instance().modeManager.get();
    // Null without a mode manager or when the current state is of another type, so callers must
    // test the result.
    return modes ? dynamic_cast<HandEditTabState*>(modes->CurrentState()) : nullptr;
}

void HandEditTabPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // The list is kept because OnSelectedModeHandChange reads it by dropdown position, so it must
    // stay in the order of the dropdown's options.
    modeOptions = Cards().GetModeList();
    if (engine::Dropdown* dropdown = modeDropdown.Get())
    {
        dropdown->options.clear();
        for (const std::string& mode : modeOptions)
            dropdown->options.push_back({mode, nullptr});
        // The mode name is fixed, so there is nothing to set when it reads empty.
        const auto found = std::find(modeOptions.begin(), modeOptions.end(), Cards().activeModeName());
        if (found != modeOptions.end())
            dropdown->SetValue(static_cast<int>(found - modeOptions.begin()));
        dropdown->RefreshShownValue();
    }
    ShowAverageCost();
}

// The information pop-up is hidden through the UI manager and not through its ClosePopup, so its
// close event is not fired from here. The base class's hide comes last.
void HandEditTabPanel::OnHide()
{
    for (const auto& tile : m_entryOrder)
        if (UICardHandEdit* card = tile.Get())
            card->ResetPos();
    for (const auto& tile : selectedCard)
        if (UICardHandEdit* card = tile.Get())
            card->ResetPos();
    // The card information belongs to the editor: it does not stay over the next screen.
    if (UIManager* ui = Core::Instance().uiManager.get())
        ui->HidePanel(CARD_INFO_PANEL);
    UIPanel::OnHide();
}

void HandEditTabPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    // The average is shown inside a localized text, so a language change has to write it again;
    // m_averageCost supplies the figure without a recount.
    LocalizationManager::Instance().OnLanguageChange.Add(this, &HandEditTabPanel::ShowAverageCost);
}

void HandEditTabPanel::UnregisterEvents()
{
    LocalizationManager::Instance().OnLanguageChange.Remove(this, &HandEditTabPanel::ShowAverageCost);
    UIPanel::UnregisterEvents();
}

// Adds one tile per variant, in the owned or the not-owned group according to the ownership at
// this moment. Without a card or a template it does nothing.
void HandEditTabPanel::AddCardToList(const std::shared_ptr<Card>& a_card)
{
    if (!a_card || !cardTemplate)
        return;
    for (int index = 0; index < a_card->variantCount(); ++index)
    {
        const std::shared_ptr<CardVariant> variant = a_card->GetVariant(index);
        if (!variant)
            continue;
        // Two cards can spell one full name ("A_B" + "C" and "A" + "B_C"); the first keeps the tile, so that the
        // collection still opens.
        if (m_loadedCard.contains(variant->fullName()))
        {
            Logger::LogWarning("A collection tile already shows " + variant->fullName(), "General", "ff7500ff");
            continue;
        }
        const bool owned = variant->owned();
        engine::Object& group = owned ? *ownedCardGroup : *notOwnedCardGroup;
        engine::Object& copy = engine::World::Get().Copy(cardTemplate->GetObject(), &group);
        UICardHandEdit* tile = copy.Get<UICardHandEdit>();
        // -1 lies outside the slot range, which marks the tile as part of the collection rather
        // than the hand.
        tile->slotId = -1;
        tile->isInHand = false;
        tile->SetCardInfos(variant);
        copy.GetTransform().SetParent(&group.GetTransform());
        copy.GetTransform().SetLocalScale({1, 1, 1});
        copy.SetActive(true);
        tile->SetDisplayMode(owned ? GenericCard::EDisplayMode::Normal : GenericCard::EDisplayMode::Locked);
        const engine::Ref<UICardHandEdit> ref(tile);
        // Both containers take the same reference: the map answers lookups by name, and the vector
        // gives filtering and sorting a fixed starting order.
        m_loadedCard.emplace(variant->fullName(), ref);
        m_entryOrder.push_back(ref);
    }
}

UICardHandEdit* HandEditTabPanel::GetUICardHandEdit(const std::string& a_fullName) const
{
    const auto found = m_loadedCard.find(a_fullName);
    return found == m_loadedCard.end() ? nullptr : found->second.Get();
}

// Puts a variant, or none, into a slot, then updates the collection tiles and the average. The old
// variant's tile is restored before the new one's is darkened, so showing the same variant again
// leaves it darkened. An index outside the slots or an unbound slot changes nothing.
void HandEditTabPanel::DisplayCardVariantInSlot(const std::shared_ptr<CardVariant>& a_variant, int a_slot)
{
    if (a_slot < 0 || a_slot >= static_cast<int>(selectedCard.size()))
        return;
    UICardHandEdit* slot = selectedCard[static_cast<size_t>(a_slot)].Get();
    if (!slot)
        return;
    if (const std::shared_ptr<CardVariant> previous = slot->cardVariantData)
    {
        using E = GenericCard::EDisplayMode;
        // A variant still held by another slot stays darkened. When a hand A, B becomes B, A, slot
        // 0 releases A and darkens B; slot 1 then finds B in slot 0, keeps it dark, and darkens A
        // again.
        const E mode = IsCardVariantInOtherSlots(previous, a_slot) ? E::blackened
                       : previous->owned()                         ? E::Normal
                                                                   : E::Locked;
        SetMode(GetUICardHandEdit(previous->fullName()), mode);
    }
    // An emptied slot shows the placeholder card; it counts for nothing in the average and marks no tile.
    slot->SetCardInfos(a_variant);
    if (a_variant)
        SetMode(GetUICardHandEdit(a_variant->fullName()), GenericCard::EDisplayMode::blackened);

    // Recounted from all slots rather than adjusted. Costs of 3, 4 and 2 with the other slots
    // empty give 9 / 6, shown as 1.5.
    float total = 0;
    for (const auto& tile : selectedCard)
        if (const UICardHandEdit* shown = tile.Get(); shown && shown->cardVariantData)
            total += shown->cardVariantData->incomeCost();
    m_averageCost = total / SLOT_COUNT;
    ShowAverageCost();
}

void HandEditTabPanel::ShowAverageCost()
{
    // The number is formatted to one decimal first and passed in as text, so the localized pattern
    // only needs a plain placeholder.
    if (engine::Label* label = averageCostText.Get())
        label->SetText(fmt::format(fmt::runtime(LocalizationManager::Instance().GetLoc(AVERAGE_COST_KEY)),
                                   fmt::format("{:.1f}", m_averageCost)));
}

bool HandEditTabPanel::IsCardVariantInOtherSlots(const std::shared_ptr<CardVariant>& a_variant, int a_slot) const
{
    if (!a_variant)
        return false;
    for (int slot = 0; slot < static_cast<int>(selectedCard.size()); ++slot)
    {
        const UICardHandEdit* tile = selectedCard[static_cast<size_t>(slot)].Get();
        // Compares pointers, so it relies on one shared object per variant. The slot a_slot is
        // left out because it still holds the variant being replaced.
        if (slot != a_slot && tile && tile->cardVariantData == a_variant)
            return true;
    }
    return false;
}

void HandEditTabPanel::DisplayActiveHand()
{
    // Goes slot by slot through the same path as a single change, so tiles and average are brought
    // up to date at each step. A current mode with an active hand is a precondition.
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    const std::shared_ptr<Hand> hand = hands->GetHandById(hands->activeHandIndex);
    for (int slot = 0; slot < Hand::cardCount; ++slot)
        DisplayCardVariantInSlot(hand->GetCardVariantInSlot(slot), slot);
}

void HandEditTabPanel::DisplayCardInfo(const std::shared_ptr<CardVariant>& a_variant)
{
    if (!a_variant)
        return;
    UIManager& ui = *Core::Instance().uiManager;
    ui.DisplayPanel(CARD_INFO_PANEL);
    if (auto* popup = ui.GetPanel<CardInfoPopupPanel>(CARD_INFO_PANEL))
        popup->SetCardVariantToDisplay(a_variant);
}

std::shared_ptr<CardVariant> HandEditTabPanel::GetCardVariantFromSlotId(int a_slot) const
{
    if (a_slot < 0 || a_slot >= static_cast<int>(selectedCard.size()))
        return nullptr;
    const UICardHandEdit* tile = selectedCard[static_cast<size_t>(a_slot)].Get();
    return tile ? tile->cardVariantData : nullptr;
}

void HandEditTabPanel::UnselectCardInList()
{
    // Does nothing unless the hand editor's state is current.
    if (HandEditTabState* state = State())
        state->ClickedCard(nullptr);
}

// Points the replace marker at a slot. An index without a tile, such as -1, hides it instead.
void HandEditTabPanel::DisplayReplaceCardPopOver(int a_slot)
{
    engine::Object* marker = replaceCardObj.Get();
    if (!marker)
        return;
    const UICardHandEdit* tile = a_slot >= 0 && a_slot < static_cast<int>(selectedCard.size())
                                     ? selectedCard[static_cast<size_t>(a_slot)].Get()
                                     : nullptr;
    if (!tile)
    {
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    // Only x follows the slot: pin and background each pass back their own y, and the background
    // is shifted by PIN_BACKGROUND_OFFSET.
    const float x = tile->GetTransform().WorldPosition().x;
    if (engine::RectTransform* pin = replaceCardPopOverPinRTrsf.Get())
        pin->MovePivotTo({x, pin->WorldPosition().y});
    if (engine::RectTransform* background = replaceCardPopOverPinBgRTrsf.Get())
        background->MovePivotTo({x + PIN_BACKGROUND_OFFSET, background->WorldPosition().y});
}

// Sorts the tiles and carries the order over to the scene; despite the name it hides nothing.
// Visibility is set in OnFilterUpdate.
void HandEditTabPanel::FilterBy(EFilterMode a_mode)
{
    std::vector<UICardHandEdit*> tiles;
    // Tiles without a variant are left out, which lets the comparators read cardVariantData
    // without a test.
    for (const auto& tile : m_entryOrder)
        if (UICardHandEdit* card = tile.Get(); card && card->cardVariantData)
            tiles.push_back(card);
    const auto cost = [](const UICardHandEdit* a_tile) { return a_tile->cardVariantData->incomeCost(); };
    // Archetype order falls back on cost, and cost order on the full name. The sort is stable, so
    // tiles equal in both keys keep their order from m_entryOrder.
    if (a_mode == EFilterMode::Archetype)
        std::stable_sort(tiles.begin(), tiles.end(),
                         [&](const UICardHandEdit* a_left, const UICardHandEdit* a_right)
                         {
                             const auto left = static_cast<int32_t>(a_left->cardVariantData->archetype());
                             const auto right = static_cast<int32_t>(a_right->cardVariantData->archetype());
                             return left != right ? left < right : cost(a_left) < cost(a_right);
                         });
    else
        std::stable_sort(tiles.begin(), tiles.end(),
                         [&](const UICardHandEdit* a_left, const UICardHandEdit* a_right)
                         {
                             if (cost(a_left) != cost(a_right))
                                 return cost(a_left) < cost(a_right);
                             return a_left->cardVariantData->fullName() < a_right->cardVariantData->fullName();
                         });
    // Each group keeps the overall order among its own tiles.
    for (UICardHandEdit* tile : tiles)
        tile->GetTransform().SetAsLastSibling();
    if (engine::RectTransform* container = CardGroupContainer.Get())
        engine::MarkLayoutDirty(*container);
}

// Entries are null for toggles that are not bound, so OnFilterUpdate tests each one.
std::vector<CardFilterToggle*> HandEditTabPanel::Toggles() const
{
    return {filterControl.Get(), filterMultiTarget.Get(), filterSingleTarget.Get(), filterSummoner.Get(),
            filterSupport.Get(), filterSwarm.Get(),       filterTank.Get()};
}

// Makes the pressed toggle the only filter; pressing the active one again, or passing null,
// removes the filter. From none, Tank shows tanks, Swarm then replaces it, and Swarm once more
// brings back the tiles of every archetype that has a toggle.
void HandEditTabPanel::OnFilterUpdate(engine::Object* a_toggleObject)
{
    // A card being dragged is put back first, before its tile can be hidden or moved.
    if (UICardHandEdit* dragged = UICardHandEdit::CurrentDraggedCard())
        dragged->ResetPos();
    CardFilterToggle* pressed = a_toggleObject ? a_toggleObject->Get<CardFilterToggle>() : nullptr;
    if (!pressed || pressed == m_activeArchetypeFilter.Get())
        m_activeArchetypeFilter = nullptr;
    else
        m_activeArchetypeFilter = engine::Ref<CardFilterToggle>(pressed);
    for (CardFilterToggle* toggle : Toggles())
        if (toggle)
            toggle->UpdateVisual(!m_activeArchetypeFilter || toggle == m_activeArchetypeFilter.Get());
    for (const auto& tile : m_entryOrder)
        if (UICardHandEdit* card = tile.Get())
            card->GetObject().SetActive(CheckCardVariantFilter(card->cardVariantData));
    // Hidden tiles are sorted as well, so the order is complete whichever tiles show.
    FilterBy(EFilterMode::Cost);
}

bool HandEditTabPanel::CheckCardVariantFilter(const std::shared_ptr<CardVariant>& a_variant) const
{
    if (!a_variant)
        return false;
    CardFilterToggle* toggle = nullptr;
    switch (a_variant->archetype())
    {
    case EArchetype::Tank:
        toggle = filterTank.Get();
        break;
    case EArchetype::SingleDamage:
        toggle = filterSingleTarget.Get();
        break;
    case EArchetype::MultiDamage:
        toggle = filterMultiTarget.Get();
        break;
    case EArchetype::Control:
        toggle = filterControl.Get();
        break;
    case EArchetype::Support:
        toggle = filterSupport.Get();
        break;
    case EArchetype::Summoner:
        toggle = filterSummoner.Get();
        break;
    case EArchetype::Swarm:
        toggle = filterSwarm.Get();
        break;
    default:
        // Aerial, and any value outside the list, has no toggle and is never shown.
        return false;
    }
    // The null test matters for an unbound toggle: it cannot match the active filter, so its
    // archetype shows only while no filter is set.
    return !m_activeArchetypeFilter || (toggle && toggle == m_activeArchetypeFilter.Get());
}

void HandEditTabPanel::OnSelectedModeHandChange(int a_position)
{
    if (a_position < 0 || a_position >= static_cast<int>(modeOptions.size()))
        return;
    Core::Instance().eventManager->FireEvent(
        MODE_CHANGE_EVENT, EventArgs(modeOptions[static_cast<size_t>(a_position)], 0, 0.0f, false, std::any()));
}

// Announces the choice only; the buttons are repainted separately by UpdateSelectedHandButton.
void HandEditTabPanel::OnSelectedHandChange(int a_handIndex)
{
    Core::Instance().eventManager->FireEvent(HAND_CHANGE_EVENT, EventArgs(static_cast<int32_t>(a_handIndex)));
}

// An index with no button, such as -1, leaves every button unselected.
void HandEditTabPanel::UpdateSelectedHandButton(int a_handIndex)
{
    for (int index = 0; index < static_cast<int>(handSelectorButtons.size()); ++index)
        if (HandSelectorButton* button = handSelectorButtons[static_cast<size_t>(index)].Get())
            button->SetSelected(index == a_handIndex);
}

} // namespace morvale
