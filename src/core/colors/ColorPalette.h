#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Class.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvale
{

/// How an entity stands to the local player; it selects colours, visuals and sounds.
enum class EOwnership : int32_t
{
    None = -1,
    Ally = 0,
    Enemy = 1,
    Player = 2,
    Neutral = 3,
};

/// One choice of team colours: the player's own side, the allies, and one colour per other team in ascending team-id
/// order with the local team left out.
class ColorPalette : public engine::Reflected
{
public:
    /// Shown in the palette choice.
    std::string paletteName;
    engine::Color selfColor;
    engine::Color alliesColor;
    std::vector<engine::Color> ennemiesColors;

    static void Describe(engine::Class<ColorPalette>& a_class)
    {
        a_class.Field("paletteName", &ColorPalette::paletteName)
            .Field("selfColor", &ColorPalette::selfColor)
            .Field("alliesColor", &ColorPalette::alliesColor)
            .Field("ennemiesColors", &ColorPalette::ennemiesColors);
    }
};

} // namespace morvale
