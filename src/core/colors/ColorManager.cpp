/*
 * Selects one of the scene's colour palettes, keeps the choice in the preferences, and turns a
 * team id and an ownership into a colour. Init settles the selected id and palette from the stored
 * setting; SetColorPalette later replaces the two together, and GetColor reads the palette. While
 * no palette is selected, GetColor answers with the fallback colour.
 */
#include "core/colors/ColorManager.h"

#include "core/Core.h"
#include "core/platform/Prefs.h"
#include "match/PlayerManager.h"

#include <stdexcept>

namespace morvale
{

void ColorManager::Describe(engine::Class<ColorManager>& a_class)
{
    a_class.Field("palettes", &ColorManager::palettes).Operation("SetColorPalette", &ColorManager::SetColorPalette);
}

bool ColorManager::IsValidId(int32_t a_paletteId) const
{
    return a_paletteId >= 0 && static_cast<size_t>(a_paletteId) < palettes.size();
}

void ColorManager::Init()
{
    if (palettes.empty() || !palettes.front())
        throw std::logic_error("The colour manager needs at least one palette");
    int32_t paletteId = Prefs::GetInt(PALETTE_SETTING, 0);
    // An id in range may still name an empty slot, so both are tested. With three palettes, a
    // stored 7 becomes 0, whose slot the check above has proved filled.
    if (!IsValidId(paletteId) || !palettes[static_cast<size_t>(paletteId)])
    {
        paletteId = 0;
        Prefs::SetInt(PALETTE_SETTING, paletteId);
    }
    selectedPaletteId = paletteId;
    selectedPalette = palettes[static_cast<size_t>(paletteId)];
}

bool ColorManager::SetColorPalette(int32_t a_paletteId)
{
    if (!IsValidId(a_paletteId) || !palettes[static_cast<size_t>(a_paletteId)])
        return false;
    // Before Init the id is already 0 but no palette is held; the second test lets a choice of 0
    // go through then.
    if (a_paletteId == selectedPaletteId && selectedPalette)
        return true;
    selectedPaletteId = a_paletteId;
    selectedPalette = palettes[static_cast<size_t>(a_paletteId)];
    Prefs::SetInt(PALETTE_SETTING, a_paletteId);
    // Raised last, so that a handler calling GetColor already gets the new palette's colours.
    OnColorPaletteChange.Raise();
    return true;
}

uint8_t ColorManager::LocalTeamId() const
{
    const PlayerManager* player = Core::Instance().playerManager.get();
    return player ? player->teamId : localTeamId;
}

engine::Color ColorManager::GetColor(uint8_t a_teamId, EOwnership a_ownership) const
{
    const ColorPalette* palette = selectedPalette.get();
    if (!palette)
        return FALLBACK_COLOR;
    const uint8_t localTeam = LocalTeamId();
    // With local team 1, teams 0, 2 and 3 take places 0, 1 and 2.
    if (a_teamId != localTeam)
    {
        // The other teams in ascending id order, the local team left out.
        const size_t place = a_teamId > localTeam ? a_teamId - 1u : a_teamId;
        return place < palette->ennemiesColors.size() ? palette->ennemiesColors[place] : FALLBACK_COLOR;
    }
    switch (a_ownership)
    {
    case EOwnership::None:
    case EOwnership::Player:
        return palette->selfColor;
    case EOwnership::Ally:
    case EOwnership::Neutral:
        return palette->alliesColor;
    case EOwnership::Enemy:
        return OWN_ENEMY_COLOR;
    }
    return FALLBACK_COLOR;
}

} // namespace morvale
