#pragma once

#include "core/colors/ColorPalette.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvale
{

/// The colour palettes (two of them safe for colour-blind players) and the team colours they give. The choice is
/// kept in the setting "ColorPalette"; the palette id is its index in palettes.
class ColorManager : public engine::Component
{
public:
    static constexpr const char* PALETTE_SETTING = "ColorPalette";
    /// For a team beyond the palette's colours, or an ownership of no colour.
    static constexpr engine::Color FALLBACK_COLOR = engine::colors::MAGENTA;
    /// For the local team's own entities that stand as enemies to the player.
    static constexpr engine::Color OWN_ENEMY_COLOR = engine::colors::CYAN;

    /// Set in the scene; at least one.
    std::vector<std::shared_ptr<ColorPalette>> palettes;
    int32_t selectedPaletteId = 0;
    std::shared_ptr<ColorPalette> selectedPalette;
    /// Raised after the palette changes.
    engine::Event<> OnColorPaletteChange;
    /// The local team when there is no player manager (a palette on its own). Once Core has a player manager, GetColor
    /// reads the player manager's team id at each call instead.
    uint8_t localTeamId = 0;

    /// Selects the stored palette; a stored id of no palette falls back to 0, which is stored in its place.
    void Init();
    /// False for an id of no palette (negative, or at or past the count); true otherwise. Choosing another palette
    /// stores it and raises OnColorPaletteChange.
    bool SetColorPalette(int32_t a_paletteId);
    /// Another team's colour from its place among the other teams; the local team's colour by ownership.
    engine::Color GetColor(uint8_t a_teamId, EOwnership a_ownership) const;

    static void Describe(engine::Class<ColorManager>& a_class);

private:
    bool IsValidId(int32_t a_paletteId) const;
    uint8_t LocalTeamId() const;
};

} // namespace morvale
