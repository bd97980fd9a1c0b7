/*
 * Enters the clan state through the base class first, then marks the clan tab, skipping the nav
 * bar while it is not loaded.
 */
#include "menus/clans/ClanTabState.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "menus/navbar/NavBarPanel.h"

namespace morvale
{

void ClanTabState::Enter()
{
    AbstractState::Enter();
    UIManager& ui = *Core::Instance().uiManager;
    if (ui.IsLoaded("NavBarPanel"))
        if (NavBarPanel* navBar = ui.GetPanel<NavBarPanel>("NavBarPanel"))
            navBar->ChangeSelectedTab(NavBarPanel::ETabState::Clan);
}

} // namespace morvale
