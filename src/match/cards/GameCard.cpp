#include "match/cards/GameCard.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Placeholder bodies so the tree links while this family is being written; replaced wholesale.
namespace morvale
{

void GameCard::Init(HUDPanel* a_hudPanel, int a_slot, std::shared_ptr<CardVariant> a_variant) {}
void GameCard::Manage() {}
bool GameCard::IsInCooldownState() const
{
    return false;
}
void GameCard::ResetCooldown() {}
void GameCard::AdjustCooldownValue(float a_seconds) {}
void GameCard::SelectCard() {}
void GameCard::UnselectCard() {}
bool GameCard::AnyCardSelected()
{
    return false;
}
GameCard* GameCard::GetCardSelected()
{
    return nullptr;
}
void GameCard::OnCardSpawn(bool a_success) {}
std::string GameCard::cardName() const
{
    return {};
}
std::string GameCard::ghostVisual() const
{
    return {};
}
float GameCard::ghostRadius() const
{
    return 0;
}
int32_t GameCard::ghostCount() const
{
    return 0;
}
int32_t GameCard::IncomeCost() const
{
    return 0;
}
void GameCard::OnCardSelected() {}
void GameCard::OnCardUnselected() {}
void GameCard::OnCardDrag(bool a_overZone, engine::PointerEventData& a_event) {}
void GameCard::OnCardPlaced(bool a_onZone, engine::PointerEventData& a_event) {}
void GameCard::RegisterEvents() {}
void GameCard::UnregisterEvents() {}
uint8_t GameCard::SpawnRequestCounter()
{
    return 0;
}
void GameCard::OnDestroy() {}
void GameCard::Describe(engine::Class<GameCard>& a_class) {}

} // namespace morvale
