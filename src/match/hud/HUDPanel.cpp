#include "match/hud/HUDPanel.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Placeholder bodies so the tree links while this family is being written; replaced wholesale.
namespace morvale
{

void Bullet::SetIncome(int32_t a_value) {}
void Bullet::DisplayCost(bool a_value) {}
void Bullet::Describe(engine::Class<Bullet>& a_class) {}
void Cartouchiere::SetIncome(int32_t a_value) {}
void Cartouchiere::SetCost(int32_t a_cost) {}
void Cartouchiere::FixedUpdate() {}
void Cartouchiere::Describe(engine::Class<Cartouchiere>& a_class) {}
void HUDPanel::OnDisplay() {}
void HUDPanel::UpdateCards() {}
void HUDPanel::Manage() {}
void HUDPanel::DisplayParts(bool a_displayCards, bool a_displayIncome, bool a_displayPopBatButton,
                            bool a_displayWaypoint)
{
}
void HUDPanel::ChooseCanvas(bool a_hud, bool a_spectator) {}
void HUDPanel::SetTeamColor(engine::Color a_color) {}
void HUDPanel::SetIncome(int32_t a_value) {}
void HUDPanel::SetIncomeFactor(float a_value) {}
void HUDPanel::SetBatLife(float a_value) {}
void HUDPanel::CardSelected() {}
void HUDPanel::CardUnselected() {}
void HUDPanel::UnselectAllCards() {}
GameCard* HUDPanel::GetCard(int a_slotID) const
{
    return nullptr;
}
void HUDPanel::SwitchEmojiInterface() {}
void HUDPanel::DisplayEmojiInterface(bool a_value) {}
void HUDPanel::OnWaypointToggleValueChange() {}
void HUDPanel::OnAttackButtonClicked() {}
void HUDPanel::OnPopBatButtonClicked() {}
void HUDPanel::OnSpectatorQuit() {}
void HUDPanel::OnQuickDefenseViewClicked() {}
void HUDPanel::OnQuickAttackViewClicked() {}
void HUDPanel::Describe(engine::Class<HUDPanel>& a_class) {}
void HUDPanel::ManagePopBatButton() {}

} // namespace morvale
