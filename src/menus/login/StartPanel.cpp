/*
 * Switches the start screen between the server picker and the loading indicator, and fills and
 * reads the picker's two dropdowns. Choices are plain positions: AddOptions and OnDisplay restore
 * them from Prefs, and the getters hand them out, but nothing here writes them back. Changing the
 * display or hiding the panel also brings up the bug report button, which belongs to another
 * panel.
 */
#include "menus/login/StartPanel.h"

#include "core/Core.h"
#include "core/loc/LocalizedText.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "menus/login/BugReportPanel.h"

namespace morvale
{

namespace
{

void AddOptions(engine::Dropdown* a_dropdown, const std::vector<std::string>& a_names, const char* a_key)
{
    if (!a_dropdown)
        return;
    // Options are appended, never cleared, so a second call with the same names lists them twice.
    for (const std::string& name : a_names)
        a_dropdown->options.push_back({name, nullptr});
    // Restored after the options are in, since the stored position may point at one just added.
    a_dropdown->SetValue(Prefs::GetInt(a_key, 0));
    // SetValue leaves the caption alone when the position is unchanged, yet the options under it may be new.
    a_dropdown->RefreshShownValue();
}

void ShowBugReportButton()
{
    // Does nothing while the report panel is not loaded.
    if (UIManager* ui = Core::Instance().uiManager.get())
        if (ui->IsLoaded("BugReportPanel"))
            if (BugReportPanel* bugReport = ui->GetPanel<BugReportPanel>("BugReportPanel"))
                bugReport->DisplayBugReportButton(true);
}

} // namespace

void StartPanel::Describe(engine::Class<StartPanel>& a_class)
{
    // The operation takes a plain number: 1 shows the picker, 3 the loading indicator, and
    // ChangeDisplay ignores the rest.
    a_class.Field("selectHomePopup", &StartPanel::selectHomePopup)
        .Field("loadingObject", &StartPanel::loadingObject)
        .Field("selectApiDropdown", &StartPanel::selectApiDropdown)
        .Field("selectHomeDropdown", &StartPanel::selectHomeDropdown)
        .Field("statusText", &StartPanel::statusText)
        .Operation("ChangeDisplay", &StartPanel::ChangeDisplayByNumber);
}

void StartPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    if (engine::Dropdown* dropdown = selectApiDropdown.Get())
        dropdown->SetValue(Prefs::GetInt(API_SELECTION_KEY, 0));
    if (engine::Dropdown* dropdown = selectHomeDropdown.Get())
        dropdown->SetValue(Prefs::GetInt(HOME_SELECTION_KEY, 0));
}

void StartPanel::OnHide()
{
    UIPanel::OnHide();
    // The report stays at hand on every later screen.
    ShowBugReportButton();
}

void StartPanel::ChangeDisplay(EDisplayMode a_mode)
{
    // None and numbers without a mode, such as 2, leave the screen as it is.
    if (a_mode != EDisplayMode::SelectAPI && a_mode != EDisplayMode::Loading)
        return;
    const bool picking = a_mode == EDisplayMode::SelectAPI;
    if (engine::Object* picker = selectHomePopup.Get())
        picker->SetActive(picking);
    if (engine::Object* loading = loadingObject.Get())
        loading->SetActive(!picking);
    ShowBugReportButton();
}

void StartPanel::SetStatus(const std::string& a_key)
{
    if (LocalizedText* text = statusText.Get())
    {
        text->key = a_key;
        text->UpdateLoc();
    }
}

int StartPanel::GetSelectedApiValue() const
{
    // Without a dropdown the result is 0, the same default as for a choice never stored, so
    // callers can't tell it from the first entry.
    return selectApiDropdown ? selectApiDropdown->Value() : 0;
}

int StartPanel::GetSelectedHomeValue() const
{
    return selectHomeDropdown ? selectHomeDropdown->Value() : 0;
}

void StartPanel::AddApis(const std::vector<std::string>& a_names)
{
    AddOptions(selectApiDropdown.Get(), a_names, API_SELECTION_KEY);
}

void StartPanel::AddServers(const std::vector<std::string>& a_names)
{
    AddOptions(selectHomeDropdown.Get(), a_names, HOME_SELECTION_KEY);
}

} // namespace morvale
