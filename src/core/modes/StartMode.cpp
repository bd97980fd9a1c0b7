/*
 * Puts the loading screen up before the base exit takes down the current state, and adds the
 * update-required screen to a normal state entry.
 */
#include "core/modes/StartMode.h"

#include "core/Core.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"

namespace morvale
{

void StartMode::Exit()
{
    if (LoadingPanel* loading = Core::Instance().loadingPanel())
        loading->Display();
    AbstractMode::Exit();
}

void UpdateRequestedState::Enter()
{
    AbstractState::Enter();
    if (PopUpPanel* popup = Core::Instance().popupPanel())
        popup->DisplayUpdateRequested();
}

} // namespace morvale
