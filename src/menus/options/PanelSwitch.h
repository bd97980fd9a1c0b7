#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace morvale
{

/// Lets a button open or close a panel by name, for the screens that open a pop-up of another panel (the options
/// from the main menu, for one).
class PanelSwitch : public engine::Component
{
public:
    void Display(const std::string& a_panelName);
    void Hide(const std::string& a_panelName);

    static void Describe(engine::Class<PanelSwitch>& a_class);
};

} // namespace morvale
