/*
 * Passes the panel name from a button's binding on to the shared UI manager, which Core must
 * already hold when either operation runs.
 */
#include "menus/options/PanelSwitch.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"

namespace morvale
{

void PanelSwitch::Describe(engine::Class<PanelSwitch>& a_class)
{
    a_class.Operation("Display", &PanelSwitch::Display).Operation("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Display(const std::string& a_panelName)
{
    Core::Instance().uiManager->DisplayPanel(a_panelName);
}

void PanelSwitch::Hide(const std::string& a_panelName)
{
    Core::Instance().uiManager->HidePanel(a_panelName);
}

} // namespace morvale
