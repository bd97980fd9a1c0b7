#pragma once

#include "core/modes/AbstractState.h"
#include "core/ui/UIPanel.h"

namespace morvale
{

/// The shop tab of the menus: it shows its panels and lights its nav bar tab, and does nothing else yet.
class ShopTabState : public AbstractState
{
public:
    void Enter() override;

    static void Describe(engine::Class<ShopTabState>&) {}
};

/// The shop's screen, laid out with the panel alone.
class ShopTabPanel : public UIPanel
{
public:
    static void Describe(engine::Class<ShopTabPanel>&) {}
};

} // namespace morvale
