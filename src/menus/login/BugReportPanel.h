#pragma once

#include "core/ui/UIPanel.h"

#include <cstddef>

namespace engine
{
class InputField;
}

namespace morvale
{

/// The bug report: a button, at hand on every screen, that opens a box where the player describes the problem and
/// sends it to the web API with the current match, if any.
class BugReportPanel : public UIPanel
{
public:
    /// The longest description, in characters: enough for a few sentences, and a form the web API takes whole.
    static constexpr int DESCRIPTION_LIMIT = 500;

    engine::Ref<engine::Object> bugReportButton;
    engine::Ref<engine::Object> bugReportPopup;
    engine::Ref<engine::InputField> bugReportInput;

    /// Shows the box with an empty description, or hides it. Bound to the report button.
    void DisplayBugReport(bool a_display);
    void DisplayBugReportButton(bool a_display);
    /// Sends a description that is not empty, then closes the box. Bound to the box's send button.
    void SendBugReport();

    static void Describe(engine::Class<BugReportPanel>& a_class);

private:
    /// Where the panel sits among the panels while the box is closed, and whether the box has lifted it above them.
    size_t m_homeIndex = 0;
    bool m_raised = false;
};

} // namespace morvale
