#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace morvale
{

struct EventArgs;
class Card;
class CardVariant;
class Hand;
class HandEditTabPanel;
class UICardHandEdit;

/// The hand editor's state: fills the six slots of the active hand from the collection by taps and drops, switches
/// the active hand, and tells the home server about an edited hand in one request when the player leaves the editor
/// or switches hands. Every edit goes into the local hand at once.
class HandEditTabState : public AbstractState
{
public:
    void Enter() override;
    void Exit() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// "CardClicked": the tile in the object argument, or none.
    void CardClicked(EventArgs& a_args);
    /// "CloseCardInfo": clears the pick.
    void CloseCardInfo();
    /// The tap rules: pick a tile, then tap a slot to place or exchange; none clears the pick.
    void ClickedCard(UICardHandEdit* a_tile);
    /// The drop rules: a_from is the dragged tile, a_to the one it was released on.
    void SwapCard(UICardHandEdit* a_from, UICardHandEdit* a_to);
    /// Exchanges the entries of the two tiles' slots.
    void SwapCardInHand(UICardHandEdit* a_first, UICardHandEdit* a_second);
    /// The first slot of the active hand holding a variant of a_card, or -1.
    int IsCardInHand(const std::shared_ptr<Card>& a_card) const;

    void OnSelectedModeHandChange(EventArgs& a_args);
    void OnSelectedHandChange(EventArgs& a_args);
    void SetActiveHand(int a_index);
    /// Sends the active hand when it was edited.
    void CheckHandModification();
    /// "OnVariantSelection": shows the chosen variant in the card information while a tile is picked.
    void OnVariantSelection(EventArgs& a_args);
    /// "OnCardDragStateChange": the replace marker over the slot that holds the dragged card's card.
    void OnCardDragStateChange(EventArgs& a_args);
    /// "UpdateHandsPacketReceived": the server's hands replaced the local ones, so the slots show them.
    void OnHandsReceived();

    UICardHandEdit* selectedCard() const { return m_selectedCard.Get(); }
    bool isSelectedCardFromHand() const { return m_isSelectedCardFromHand; }
    bool isHandEdited() const { return m_isHandEdited; }

private:
    std::shared_ptr<Hand> ActiveHand() const;
    /// Sets a slot and shows it.
    void PlaceInSlot(int a_slot, const std::shared_ptr<CardVariant>& a_variant);
    void ClearPick();

    engine::Ref<HandEditTabPanel> m_handEditTabPanel;
    bool m_isInit = false;
    engine::Ref<UICardHandEdit> m_selectedCard;
    bool m_isSelectedCardFromHand = false;
    bool m_isHandEdited = false;
};

} // namespace morvale
