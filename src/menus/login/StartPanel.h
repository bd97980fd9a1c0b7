#pragma once

#include "core/ui/UIPanel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Dropdown;
}

namespace morvale
{

class LocalizedText;

/// The start screen over the desert: the loading indicator of the login, and the developer server picker that
/// chooses the web API and the home server. The picker's choices are kept in the settings store by position.
class StartPanel : public UIPanel
{
public:
    enum class EDisplayMode : int32_t
    {
        None = 0,
        SelectAPI = 1,
        Loading = 3,
    };

    /// Settings keys of the two chosen positions.
    static constexpr const char* API_SELECTION_KEY = "selectApiDropdown";
    static constexpr const char* HOME_SELECTION_KEY = "selectHomeDropdown";

    /// Holds the two pickers and the confirm button.
    engine::Ref<engine::Object> selectHomePopup;
    engine::Ref<engine::Object> loadingObject;
    /// One option per web API of the start mode, in its order.
    engine::Ref<engine::Dropdown> selectApiDropdown;
    /// One option per home server of the start mode, in its order.
    engine::Ref<engine::Dropdown> selectHomeDropdown;
    /// The loading indicator's line, saying what the login is doing.
    engine::Ref<LocalizedText> statusText;

    void OnDisplay() override;
    void OnHide() override;

    void ChangeDisplay(EDisplayMode a_mode);
    /// Shows a_key's text under the loading indicator.
    void SetStatus(const std::string& a_key);

    int GetSelectedApiValue() const;
    int GetSelectedHomeValue() const;
    /// Appends options for pickers whose options are not authored, then restores the stored choice.
    void AddApis(const std::vector<std::string>& a_names);
    void AddServers(const std::vector<std::string>& a_names);

    static void Describe(engine::Class<StartPanel>& a_class);

private:
    void ChangeDisplayByNumber(int a_mode) { ChangeDisplay(static_cast<EDisplayMode>(a_mode)); }
};

} // namespace morvale
