#pragma once

#include "core/ui/UIPanel.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine
{
class InputField;
} // namespace engine

namespace morvale
{

class ChanLine;
class QGButton;
class QGButtonLine;
class QGInfoLine;

/// A chat-style panel that lives on the device alone: nothing is sent or received. Its message column shows what
/// the player types under the player's name, and its headquarters column rows of buttons, each of which opens the
/// one info line below its row. Both columns keep a ring of 25 lines: past that, the oldest line comes back at the
/// bottom with the new content.
class QGPanel : public UIPanel
{
public:
    static constexpr int32_t RING_SIZE = 25;
    /// Button lines added at each display.
    static constexpr int BUTTON_LINES_PER_DISPLAY = 5;

    engine::Ref<engine::Object> qgPopup;
    /// The tab shown first, then the one shown.
    engine::Ref<engine::Object> currentTab;
    engine::Ref<engine::Object> chanContainerTrsf;
    engine::Ref<ChanLine> messageTemplate;
    engine::Ref<engine::InputField> msgInputField;
    engine::Ref<engine::Object> qgContainerTrsf;
    engine::Ref<QGButtonLine> buttonLineTemplate;
    engine::Ref<QGInfoLine> infoLine;

    void OnDisplay() override;
    void OnHide() override;

    /// A text that is not empty, under the local player's nickname; an empty one does nothing.
    void SubmitMessage(const std::string& a_text);
    /// The send button: submits what the input field holds.
    void SubmitTyped();
    /// The next line of the message column, at its bottom, reading a_name and a_text; empties the input field.
    ChanLine& DisplayMessage(const std::string& a_name, const std::string& a_text);
    /// The next line of the headquarters column, at its bottom.
    QGButtonLine& AddQgButtonLine();
    /// Opens the info line directly below the clicked button's line.
    void QGButtonClicked(QGButton& a_button);
    void DisplayQgInfoLine(int a_position);
    /// Shows a_tab in place of the current tab; the current tab changes nothing.
    void ChangeTab(engine::Object* a_tab);
    void DisplayPopup(bool a_shown);
    /// Hides this panel.
    void Close();

    int32_t chanListCursor() const { return m_chanListCursor; }
    int32_t qgListCursor() const { return m_qgListCursor; }

    static void Describe(engine::Class<QGPanel>& a_class);

private:
    /// The tab at a_path under the panel.
    void ChangeTabByPath(std::string a_path);
    // By value: a bound operation's argument is a temporary.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void SubmitMessageByValue(std::string a_text) { SubmitMessage(a_text); }

    std::array<engine::Ref<ChanLine>, RING_SIZE> m_chanList;
    int32_t m_chanListCursor = 0;
    std::array<engine::Ref<QGButtonLine>, RING_SIZE> m_qgList;
    int32_t m_qgListCursor = 0;
};

} // namespace morvale
