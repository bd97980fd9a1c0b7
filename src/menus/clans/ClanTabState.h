#pragma once

#include "core/modes/AbstractState.h"

namespace morvale
{

/// The clan tab of the menus: shows its panels and lights the nav bar's clan tab.
class ClanTabState : public AbstractState
{
public:
    void Enter() override;
};

} // namespace morvale
