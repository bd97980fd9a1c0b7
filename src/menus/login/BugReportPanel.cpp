#include "menus/login/BugReportPanel.h"

#include "core/log/Logger.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/InputField.h"
#include "menus/login/LoginServices.h"

namespace morvale
{

void BugReportPanel::Describe(engine::Class<BugReportPanel>& a_class)
{
    a_class.Field("bugReportButton", &BugReportPanel::bugReportButton)
        .Field("bugReportPopup", &BugReportPanel::bugReportPopup)
        .Field("bugReportInput", &BugReportPanel::bugReportInput)
        .Operation("DisplayBugReport", &BugReportPanel::DisplayBugReport)
        .Operation("DisplayBugReportButton", &BugReportPanel::DisplayBugReportButton)
        .Operation("SendBugReport", &BugReportPanel::SendBugReport);
}

void BugReportPanel::DisplayBugReport(bool a_display)
{
    if (a_display)
    {
        if (engine::InputField* input = bugReportInput.Get())
            input->SetText({});
        // Panels loaded after this one would cover the box: it goes on top while it is open.
        if (!m_raised)
            m_homeIndex = GetTransform().SiblingIndex();
        m_raised = true;
        GetTransform().SetAsLastSibling();
    }
    else if (m_raised)
    {
        // Back to its place under the pop-ups, whose shades then cover the button again.
        m_raised = false;
        GetTransform().SetSiblingIndex(m_homeIndex);
    }
    if (engine::Object* popup = bugReportPopup.Get())
        popup->SetActive(a_display);
}

void BugReportPanel::DisplayBugReportButton(bool a_display)
{
    // The button keeps the panel's place: over the screens, under the pop-ups loaded after it.
    if (engine::Object* button = bugReportButton.Get())
        button->SetActive(a_display);
}

void BugReportPanel::SendBugReport()
{
    const std::string description = bugReportInput ? bugReportInput->Text() : std::string{};
    if (!description.empty())
    {
        if (LoginServices* services = LoginServices::Installed())
            services->SendBugReport(services->MatchGuid(), description);
        else
            Logger::LogError("No web API to send the bug report to", "General", "ff0000ff");
    }
    DisplayBugReport(false);
}

} // namespace morvale
