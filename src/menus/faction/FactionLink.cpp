/*
 * Turns button clicks on a panel into navigation: one operation changes the current mode's state,
 * the other displays a panel through the UI manager.
 */
#include "menus/faction/FactionLink.h"

#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"

namespace morvale
{

void FactionLink::Describe(engine::Class<FactionLink>& a_class)
{
    a_class.Operation("OpenFactions", &FactionLink::OpenFactions).Operation("OpenChat", &FactionLink::OpenChat);
}

void FactionLink::OpenFactions()
{
    // Without a current mode the click does nothing.
    if (AbstractMode* mode = Core::Instance().modeManager->CurrentMode())
        mode->ChangeState(FACTION_STATE);
}

void FactionLink::OpenChat()
{
    Core::Instance().uiManager->DisplayPanel(CHAT_PANEL);
}

} // namespace morvale
