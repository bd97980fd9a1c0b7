#include "match/cards/DraggableCard.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Placeholder bodies so the tree links while this family is being written; replaced wholesale.
namespace morvale
{

void DraggableCard::OnPointerDown(engine::PointerEventData& a_event) {}
void DraggableCard::OnPointerUp(engine::PointerEventData& a_event) {}
void DraggableCard::OnPointerClick(engine::PointerEventData& a_event) {}
void DraggableCard::OnBeginDrag(engine::PointerEventData& a_event) {}
void DraggableCard::OnDrag(engine::PointerEventData& a_event) {}
void DraggableCard::OnEndDrag(engine::PointerEventData& a_event) {}
void DraggableCard::SetState(EGameCardState a_state) {}
void DraggableCard::SetCardActive(bool a_active) {}
void DraggableCard::SelectCard() {}
void DraggableCard::UnselectCard() {}
bool DraggableCard::AnyCardSelected()
{
    return false;
}
DraggableCard* DraggableCard::SelectedCard()
{
    return nullptr;
}
void DraggableCard::ForceCardPosition() {}
void DraggableCard::OnGameTouchZoneClicked(engine::PointerEventData& a_event) {}
void DraggableCard::Start() {}
void DraggableCard::Update() {}
void DraggableCard::OnDestroy() {}
void DraggableCard::Describe(engine::Class<DraggableCard>& a_class) {}
void EmojiCard::OnCardSelected() {}
void EmojiCard::OnCardUnselected() {}
void EmojiCard::OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event) {}
void EmojiCard::SpawnCard(float a_x, float a_y) {}
void EmojiCard::RegisterEvents() {}
void EmojiCard::UnregisterEvents() {}
EmojiCard* EmojiCard::SelectedCard()
{
    return nullptr;
}
void EmojiCard::Start() {}
void EmojiCard::OnDestroy() {}
void EmojiCard::Describe(engine::Class<EmojiCard>& a_class) {}

} // namespace morvale
