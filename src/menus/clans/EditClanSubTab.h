#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine
{
class Dropdown;
class InputField;
class Slider;
class Toggle;
} // namespace engine

namespace morvale
{

/// The clan form: creates a clan for a player without one, or sends new settings for the player's clan. Some objects
/// belong to one use only and show accordingly.
class EditClanSubTab : public engine::Component
{
public:
    /// Characters a clan name needs at least.
    static constexpr size_t MIN_NAME_LENGTH = 4;

    engine::Ref<engine::InputField> clanNameInputField;
    engine::Ref<engine::Slider> levelMinSlider;
    engine::Ref<engine::Dropdown> regionDropdown;
    engine::Ref<engine::Toggle> privateToggle;
    std::vector<engine::Ref<engine::Object>> activeOnlyOnCreation;
    std::vector<engine::Ref<engine::Object>> activeOnlyOnEdit;
    engine::Ref<engine::Object> loadingObject;

    void OnDisplay();
    void CreateClan();
    void SaveClanSettings();

    static void Describe(engine::Class<EditClanSubTab>& a_class);

private:
    std::string Region() const;
    bool IsPrivate() const;
    float MinLevel() const;
};

} // namespace morvale
