/*
 * Turns taps, drops and selector events of the hand editor into changes of the active hand. Events
 * land in small handlers that unpack their argument and pass it to the tap or drop rules, which
 * write to the hand held by the card manager and then redraw the slots through the panel. Slot
 * changes also raise an edited flag, and the hand is sent to the home server only when that flag
 * is up and the player leaves or switches. Sending reads the current mode and active index, so it
 * has to happen before either of them changes.
 */
#include "menus/hands/HandEditTabState.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "menus/hands/CardInfoPopupPanel.h"
#include "menus/hands/HandEditTabPanel.h"
#include "menus/hands/HandEditWidgets.h"
#include "menus/hands/UICardHandEdit.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

#include <any>

namespace morvale
{

namespace
{

constexpr const char* HANDS_RECEIVED_EVENT = "UpdateHandsPacketReceived";

// Sent reliably because nothing here repeats a request: the edited flag drops as soon as an update
// has been handed over.
void SendHome(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, a_record, 0, EEnetPacketFlag::Reliable);
}

CardManager& Cards()
{
    return *Core::Instance().cardManager;
}

/// The tile of an event's object argument; none when the argument is empty. Another type is a failed cast.
UICardHandEdit* TileOf(const EventArgs& a_args)
{
    // An empty std::any has to be caught first, since casting it by value would throw
    // std::bad_any_cast.
    if (!a_args.objArg.has_value())
        return nullptr;
    return std::any_cast<engine::Ref<UICardHandEdit>>(a_args.objArg).Get();
}

} // namespace

void HandEditTabState::Enter()
{
    AbstractState::Enter();
    UIManager& ui = *Core::Instance().uiManager;
    m_handEditTabPanel = engine::Ref<HandEditTabPanel>(ui.GetPanel<HandEditTabPanel>(HandEditTabPanel::PANEL_NAME));
    if (ui.IsLoaded("NavBarPanel"))
        if (NavBarPanel* navBar = ui.GetPanel<NavBarPanel>("NavBarPanel"))
            navBar->ChangeSelectedTab(NavBarPanel::ETabState::HandEdit);
    m_isHandEdited = false;
    HandEditTabPanel& panel = *m_handEditTabPanel;
    // The collection tiles are built on the first entry only; later entries reuse them and refresh
    // just the button, the slots and the filter.
    if (!m_isInit)
    {
        for (const std::shared_ptr<Card>& card : Cards().GetCardList())
            panel.AddCardToList(card);
        m_isInit = true;
    }
    panel.UpdateSelectedHandButton(Cards().GetCurrentModeHands()->activeHandIndex);
    panel.DisplayActiveHand();
    panel.OnFilterUpdate(nullptr);
}

void HandEditTabState::Exit()
{
    // The edited hand goes out as the player leaves, complete or not.
    CheckHandModification();
    AbstractState::Exit();
}

void HandEditTabState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(UICardHandEdit::CLICKED_EVENT, this, &HandEditTabState::CardClicked);
    events.RegisterEvent(CardInfoPopupPanel::CLOSE_EVENT, this, &HandEditTabState::CloseCardInfo);
    events.RegisterEvent(HandEditTabPanel::MODE_CHANGE_EVENT, this, &HandEditTabState::OnSelectedModeHandChange);
    events.RegisterEvent(HandEditTabPanel::HAND_CHANGE_EVENT, this, &HandEditTabState::OnSelectedHandChange);
    events.RegisterEvent(CardVariantContainer::SELECTION_EVENT, this, &HandEditTabState::OnVariantSelection);
    events.RegisterEvent(UICardHandEdit::DRAG_STATE_EVENT, this, &HandEditTabState::OnCardDragStateChange);
    events.RegisterEvent(HANDS_RECEIVED_EVENT, this, &HandEditTabState::OnHandsReceived);
}

// Each call mirrors one in RegisterEvents, so an event added there needs its counterpart here. The
// event manager may already be gone, in which case there is nothing left to unregister from.
void HandEditTabState::UnregisterEvents()
{
    EventManager* events = Core::Instance().eventManager.get();
    if (!events)
        return;
    events->UnregisterEvent(UICardHandEdit::CLICKED_EVENT, this, &HandEditTabState::CardClicked);
    events->UnregisterEvent(CardInfoPopupPanel::CLOSE_EVENT, this, &HandEditTabState::CloseCardInfo);
    events->UnregisterEvent(HandEditTabPanel::MODE_CHANGE_EVENT, this, &HandEditTabState::OnSelectedModeHandChange);
    events->UnregisterEvent(HandEditTabPanel::HAND_CHANGE_EVENT, this, &HandEditTabState::OnSelectedHandChange);
    events->UnregisterEvent(CardVariantContainer::SELECTION_EVENT, this, &HandEditTabState::OnVariantSelection);
    events->UnregisterEvent(UICardHandEdit::DRAG_STATE_EVENT, this, &HandEditTabState::OnCardDragStateChange);
    events->UnregisterEvent(HANDS_RECEIVED_EVENT, this, &HandEditTabState::OnHandsReceived);
}

// Looked up afresh on each call, so the result follows the current mode and index. A pointer kept
// across a switch would still mean the previous hand.
std::shared_ptr<Hand> HandEditTabState::ActiveHand() const
{
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    return hands->GetHandById(hands->activeHandIndex);
}

void HandEditTabState::CardClicked(EventArgs& a_args)
{
    ClickedCard(TileOf(a_args));
}

void HandEditTabState::CloseCardInfo()
{
    ClickedCard(nullptr);
}

void HandEditTabState::ClearPick()
{
    if (HandEditTabPanel* panel = m_handEditTabPanel.Get())
        panel->DisplayCardInfo(nullptr);
    m_selectedCard = nullptr;
    m_isSelectedCardFromHand = false;
}

// Writes the hand first, then the tile, and marks the hand as edited so that CheckHandModification
// sends it later.
void HandEditTabState::PlaceInSlot(int a_slot, const std::shared_ptr<CardVariant>& a_variant)
{
    ActiveHand()->SetCardInSlot(a_variant, a_slot);
    m_handEditTabPanel->DisplayCardVariantInSlot(a_variant, a_slot);
    m_isHandEdited = true;
}

// A first tap picks, a second tap on a slot acts and ends the pick. Tapping slot 2 and then slot 5
// exchanges the two; tapping slot 2 twice only drops the pick; tapping a collection tile and then
// slot 5 places that tile's variant in slot 5.
void HandEditTabState::ClickedCard(UICardHandEdit* a_tile)
{
    if (!a_tile)
    {
        ClearPick();
        return;
    }
    UICardHandEdit* picked = m_selectedCard.Get();
    // A collection tile tapped while anything is picked becomes the pick: there is no slot to place it in.
    if (!picked || !a_tile->isInHand)
    {
        // A tile without a variant can't be picked, and an earlier pick stays as it was.
        if (!a_tile->cardVariantData)
            return;
        m_selectedCard = engine::Ref<UICardHandEdit>(a_tile);
        m_isSelectedCardFromHand = a_tile->isInHand;
        m_handEditTabPanel->DisplayCardInfo(a_tile->cardVariantData);
        return;
    }
    if (m_isSelectedCardFromHand)
    {
        if (picked != a_tile)
            SwapCardInHand(picked, a_tile);
    }
    else
        // Unlike a drop, a tap does not take another variant of the same card out of the hand.
        PlaceInSlot(a_tile->slotId, picked->cardVariantData);
    ClearPick();
}

void HandEditTabState::SwapCardInHand(UICardHandEdit* a_first, UICardHandEdit* a_second)
{
    const std::shared_ptr<Hand> hand = ActiveHand();
    // Both entries are read before either is written; otherwise the second write would copy the
    // first one back and lose a card. An empty slot takes part as a null variant, so the exchange
    // can also move a card into an empty slot.
    const std::shared_ptr<CardVariant> first = hand->GetCardVariantInSlot(a_first->slotId);
    const std::shared_ptr<CardVariant> second = hand->GetCardVariantInSlot(a_second->slotId);
    hand->SetCardInSlot(second, a_first->slotId);
    hand->SetCardInSlot(first, a_second->slotId);
    m_handEditTabPanel->DisplayCardVariantInSlot(first, a_second->slotId);
    m_handEditTabPanel->DisplayCardVariantInSlot(second, a_first->slotId);
    m_isHandEdited = true;
}

void HandEditTabState::SwapCard(UICardHandEdit* a_from, UICardHandEdit* a_to)
{
    if (!a_from || !a_to)
        return;
    if (a_from->isInHand && a_to->isInHand)
    {
        if (a_from != a_to)
            SwapCardInHand(a_from, a_to);
        return;
    }
    // Two slot tiles were handled above, so equal flags here mean two collection tiles, which have
    // nothing to exchange.
    if (a_from->isInHand == a_to->isInHand)
        return;
    // The direction of the drag doesn't matter: a slot tile dropped on a collection tile receives
    // that tile's card just as in the opposite case.
    UICardHandEdit* target = a_from->isInHand ? a_from : a_to;
    const UICardHandEdit* source = a_from->isInHand ? a_to : a_from;
    if (!source->cardVariantData)
        return;
    // A drop never leaves two variants of one card in the hand: the card already there moves into the target slot,
    // and what stood there goes to where the card was.
    const int index = IsCardInHand(source->cardVariantData->card());
    // With card A in slot 1 and B in slot 4, dropping another variant of A on slot 4 first
    // exchanges them, giving B in 1 and the old A in 4. The placement below then overwrites the
    // old A. If A already stands in the target slot, the placement alone replaces it.
    if (index != -1 && index != target->slotId)
        if (UICardHandEdit* other = m_handEditTabPanel->selectedCard.at(static_cast<size_t>(index)).Get())
            SwapCardInHand(target, other);
    PlaceInSlot(target->slotId, source->cardVariantData);
}

// Compares the cards, not the variants, so any variant of the same card counts. The match is by
// pointer: both must be the same Card object.
int HandEditTabState::IsCardInHand(const std::shared_ptr<Card>& a_card) const
{
    // Without this, a null card would match a variant whose own card is null.
    if (!a_card)
        return -1;
    const std::shared_ptr<Hand> hand = ActiveHand();
    for (int slot = 0; slot < Hand::cardCount; ++slot)
    {
        const std::shared_ptr<CardVariant> variant = hand->GetCardVariantInSlot(slot);
        if (variant && variant->card() == a_card)
            return slot;
    }
    return -1;
}

void HandEditTabState::OnSelectedModeHandChange(EventArgs& a_args)
{
    // An incomplete hand blocks a switch of mode or hand, whereas Exit sends it regardless.
    if (!ActiveHand()->IsValid())
    {
        Logger::Log("The hand is incomplete: the mode stays", "General", "008000ff");
        return;
    }
    // Must precede the mode change, because the request takes its mode and hand from the card
    // manager; afterwards the edit would be filed under the new mode.
    CheckHandModification();
    Cards().activeModeName(a_args.strArg);
    m_handEditTabPanel->UpdateSelectedHandButton(Cards().GetCurrentModeHands()->activeHandIndex);
    m_handEditTabPanel->DisplayActiveHand();
}

void HandEditTabState::OnSelectedHandChange(EventArgs& a_args)
{
    if (!ActiveHand()->IsValid())
    {
        Logger::Log("The hand is incomplete: the hand stays", "General", "008000ff");
        return;
    }
    SetActiveHand(a_args.intArg);
}

void HandEditTabState::SetActiveHand(int a_index)
{
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    const auto index = static_cast<uint8_t>(a_index);
    // Choosing the hand that is already active sends nothing and leaves pending edits unsent.
    if (index == hands->activeHandIndex)
        return;
    // Sends the old hand while activeHandIndex still points to it. Going from hand 0 to hand 2
    // with edits thus issues the update for 0, then the selection of 2.
    CheckHandModification();
    hands->activeHandIndex = index;
    m_handEditTabPanel->UpdateSelectedHandButton(index);
    cts_SelectHand request;
    request.mode = Cards().activeModeName();
    request.activeHandIndex = index;
    SendHome(request);
    m_handEditTabPanel->DisplayActiveHand();
}

void HandEditTabState::CheckHandModification()
{
    if (!m_isHandEdited)
        return;
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    const std::shared_ptr<Hand> hand = hands->GetHandById(hands->activeHandIndex);
    cts_UpdateHand request;
    request.mode = Cards().activeModeName();
    request.handIndex = hands->activeHandIndex;
    for (int slot = 0; slot < Hand::cardCount; ++slot)
    {
        // An empty slot still adds an entry, with its names left unset, so that an entry's
        // position in the list equals its slot number.
        cts_UpdateHand::Card entry;
        if (const std::shared_ptr<CardVariant> variant = hand->GetCardVariantInSlot(slot))
        {
            const std::shared_ptr<Card> card = variant->card();
            entry.cardName = card ? card->cardName : std::string();
            entry.variantName = variant->variantName();
        }
        request.cards.push_back(std::move(entry));
    }
    SendHome(request);
    // Lowered after sending, so leaving the editor right after a switch doesn't send the hand
    // again.
    m_isHandEdited = false;
}

void HandEditTabState::OnVariantSelection(EventArgs& a_args)
{
    // A selection that arrives with no tile picked is ignored before its argument is unpacked.
    if (!m_selectedCard)
        return;
    const auto variant = std::any_cast<std::shared_ptr<CardVariant>>(a_args.objArg);
    m_handEditTabPanel->DisplayCardInfo(variant);
}

void HandEditTabState::OnCardDragStateChange(EventArgs& a_args)
{
    const UICardHandEdit* tile = TileOf(a_args);
    // Stays -1, which hides the marker, for no tile, an empty tile, a tile dragged from the hand,
    // or a card the hand doesn't hold.
    int slot = -1;
    if (tile && !tile->isInHand && tile->cardVariantData)
        slot = IsCardInHand(tile->cardVariantData->card());
    m_handEditTabPanel->DisplayReplaceCardPopOver(slot);
}

void HandEditTabState::OnHandsReceived()
{
    HandEditTabPanel& panel = *m_handEditTabPanel;
    // The index is read from the card manager again, so the button and the slots both reflect the
    // hands it holds now.
    panel.UpdateSelectedHandButton(Cards().GetCurrentModeHands()->activeHandIndex);
    panel.DisplayActiveHand();
}

} // namespace morvale
