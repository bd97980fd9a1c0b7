/*
 * Reads one form for two uses: creating a clan, or changing the settings of the current one.
 * Player().hasClan chooses which objects show and which of the two requests may be sent. Both
 * requests read level, region and privacy through the same helpers, which fall back to 0, empty
 * text and false when a widget is missing.
 */
#include "menus/clans/EditClanSubTab.h"

#include "core/Core.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "match/PlayerManager.h"
#include "menus/clans/ClanViews.h"
#include "protocol/records/ClientMessages.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

using namespace clanviews;

namespace
{

/// Counts characters, not bytes: an accented name is as long as it reads.
size_t CharacterCount(const std::string& a_text)
{
    // Skips UTF-8 continuation bytes, whose top two bits are 10. "Zoé" takes 4 bytes but counts as
    // 3 characters, so it is too short for a clan name.
    return static_cast<size_t>(
        std::count_if(a_text.begin(), a_text.end(), [](char a_byte) { return (a_byte & 0xC0) != 0x80; }));
}

/// A slider value as a level, truncated and kept inside the byte the request carries.
float Truncated(float a_value, float a_max)
{
    // Written as a negated test so that NaN gives 0 too, since converting NaN to an integer is
    // undefined.
    if (!(a_value >= 0))
        return 0;
    // With a maximum of 255, 12.7 becomes 12 and 300 becomes 255.
    return std::min(std::trunc(a_value), a_max);
}

} // namespace

void EditClanSubTab::Describe(engine::Class<EditClanSubTab>& a_class)
{
    a_class.Field("clanNameInputField", &EditClanSubTab::clanNameInputField)
        .Field("levelMinSlider", &EditClanSubTab::levelMinSlider)
        .Field("regionDropdown", &EditClanSubTab::regionDropdown)
        .Field("privateToggle", &EditClanSubTab::privateToggle)
        .Field("activeOnlyOnCreation", &EditClanSubTab::activeOnlyOnCreation)
        .Field("activeOnlyOnEdit", &EditClanSubTab::activeOnlyOnEdit)
        .Field("loadingObject", &EditClanSubTab::loadingObject)
        .Operation("CreateClan", &EditClanSubTab::CreateClan)
        .Operation("SaveClanSettings", &EditClanSubTab::SaveClanSettings);
}

void EditClanSubTab::OnDisplay()
{
    const bool hasClan = Player().hasClan;
    for (const auto& object : activeOnlyOnCreation)
        SetActive(object, !hasClan);
    for (const auto& object : activeOnlyOnEdit)
        SetActive(object, hasClan);
}

std::string EditClanSubTab::Region() const
{
    const engine::Dropdown* dropdown = regionDropdown.Get();
    // The empty case must leave first: the clamp below would get an upper bound of -1, under its
    // lower bound.
    if (!dropdown || dropdown->options.empty())
        return {};
    // With 5 options, a value of 7 picks index 4 and -1 picks index 0.
    const int value = std::clamp(dropdown->Value(), 0, static_cast<int>(dropdown->options.size()) - 1);
    return dropdown->options[static_cast<size_t>(value)].text;
}

bool EditClanSubTab::IsPrivate() const
{
    const engine::Toggle* toggle = privateToggle.Get();
    return toggle && toggle->IsOn();
}

float EditClanSubTab::MinLevel() const
{
    const engine::Slider* slider = levelMinSlider.Get();
    return slider ? slider->Value() : 0;
}

void EditClanSubTab::CreateClan()
{
    PlayerManager& player = Player();
    if (player.hasClan)
        return;
    const std::string name = clanNameInputField ? clanNameInputField->Text() : std::string{};
    if (CharacterCount(name) < MIN_NAME_LENGTH)
    {
        Core::Instance().popupPanel()->DisplayPopUp("Erreur !", "Your Clan name must be at least 4 characters", 500,
                                                    200);
        return;
    }
    cts_CreateClan request;
    request.name = name;
    request.minLevel = static_cast<uint8_t>(Truncated(MinLevel(), 255));
    request.localization = Region();
    request.isPrivate = IsPrivate();
    request.blazon = "";
    request.creatorGuid = player.playerGuid();
    SendHome(request);
    // Stays visible until ClanTabPanel receives the creation result.
    SetActive(loadingObject, true);
}

void EditClanSubTab::SaveClanSettings()
{
    if (!Player().hasClan)
        return;
    cts_UpdateClanInfo request;
    // This request carries the level in a signed byte, so the cap is 127 here and not 255: a
    // slider at 200 sends 127. The clan's name is not part of the request.
    request.minLevel = static_cast<int8_t>(Truncated(MinLevel(), 127));
    request.localization = Region();
    request.isPrivate = IsPrivate();
    request.blazon = "";
    SendHome(request);
}

} // namespace morvale
