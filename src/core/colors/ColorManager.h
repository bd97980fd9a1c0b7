#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// The colour palettes (two of them safe for colour-blind players) and the team colours they give.
class ColorManager : public engine::Component
{
public:
    /// Selects the stored palette.
    void Init();
};

} // namespace morvale
