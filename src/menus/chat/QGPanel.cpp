/*
 * Runs a local chat panel whose two columns are fed from fixed rings of lines. Typed text arrives
 * through the input field's submit event or the send operation, passes SubmitMessage's empty check
 * and ends in DisplayMessage, which writes it to the next ring line and clears the field. Each
 * display also adds a batch of button lines through the same ring helper. A click on one of their
 * buttons comes back through QGButtonClicked, which moves the single info line.
 */
#include "menus/chat/QGPanel.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "match/PlayerManager.h"
#include "menus/chat/QGLines.h"

#include <algorithm>

namespace morvale
{

namespace
{

/// The line in a_ring at a_cursor, made from a_template on first use, moved to the bottom of a_container and shown;
/// the cursor then moves on, round the ring.
template <class Line, size_t N>
Line& NextRingLine(std::array<engine::Ref<Line>, N>& a_ring, int32_t& a_cursor, const engine::Ref<Line>& a_template,
                   const engine::Ref<engine::Object>& a_container)
{
    engine::Object& container = *a_container;
    engine::Ref<Line>& slot = a_ring.at(static_cast<size_t>(a_cursor));
    // Lines are copied only as slots are first reached, so a column never holds more than N
    // copies. From then on the slot's old line is reused, and the caller overwrites its content.
    if (!slot)
    {
        engine::Object& copy = engine::World::Get().Copy(a_template->GetObject(), &container);
        slot = engine::Ref<Line>(copy.Get<Line>());
    }
    Line& line = *slot;
    line.GetObject().SetActive(true);
    engine::Transform& transform = line.GetTransform();
    transform.SetParent(&container.GetTransform());
    transform.SetLocalScale({1, 1, 1});
    // A reused line still sits where it was last put, so it has to be moved down to read as the
    // newest.
    transform.SetAsLastSibling();
    // With 25 slots, the 25th line uses slot 24 and the cursor becomes (24 + 1) % 25 = 0, so the
    // 26th line takes over slot 0, the oldest.
    a_cursor = (a_cursor + 1) % static_cast<int32_t>(N);
    return line;
}

} // namespace

void QGPanel::Describe(engine::Class<QGPanel>& a_class)
{
    a_class.Field("qgPopup", &QGPanel::qgPopup)
        .Field("currentTab", &QGPanel::currentTab)
        .Field("chanContainerTrsf", &QGPanel::chanContainerTrsf)
        .Field("messageTemplate", &QGPanel::messageTemplate)
        .Field("msgInputField", &QGPanel::msgInputField)
        .Field("qgContainerTrsf", &QGPanel::qgContainerTrsf)
        .Field("buttonLineTemplate", &QGPanel::buttonLineTemplate)
        .Field("infoLine", &QGPanel::infoLine)
        .Operation("SubmitMessage", &QGPanel::SubmitMessageByValue)
        .Operation("SubmitTyped", &QGPanel::SubmitTyped)
        .Operation("ChangeTab", &QGPanel::ChangeTabByPath)
        .Operation("DisplayPopup", &QGPanel::DisplayPopup)
        .Operation("DisplayQgInfoLine", &QGPanel::DisplayQgInfoLine)
        .Operation("Close", &QGPanel::Close);
}

void QGPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // Paired with the removal in OnHide; without it, each reopening would add another listener and
    // one submit could show several lines.
    if (engine::InputField* input = msgInputField.Get())
        input->onSubmit.AddListener(this, &QGPanel::SubmitMessage);
    // The cursor outlives hiding: five displays fill the 25 slots, and the sixth moves the first
    // five lines to the bottom.
    for (int i = 0; i < BUTTON_LINES_PER_DISPLAY; ++i)
        AddQgButtonLine();
}

void QGPanel::OnHide()
{
    if (engine::InputField* input = msgInputField.Get())
        input->onSubmit.RemoveListener(this, &QGPanel::SubmitMessage);
    UIPanel::OnHide();
}

void QGPanel::SubmitMessage(const std::string& a_text)
{
    if (a_text.empty())
        return;
    DisplayMessage(Core::Instance().playerManager->playerName(), a_text);
}

void QGPanel::SubmitTyped()
{
    // Makes its own copy of the text, which stays valid when DisplayMessage empties the field.
    if (const engine::InputField* input = msgInputField.Get())
        SubmitMessage(std::string(input->Text()));
}

ChanLine& QGPanel::DisplayMessage(const std::string& a_name, const std::string& a_text)
{
    ChanLine& line = NextRingLine(m_chanList, m_chanListCursor, messageTemplate, chanContainerTrsf);
    if (engine::Label* name = line.nameText.Get())
        name->SetText(a_name);
    if (engine::Label* message = line.msgText.Get())
        message->SetText(a_text);
    // Comes after the text has reached the label, for a_text may originate from this very field.
    if (engine::InputField* input = msgInputField.Get())
        input->SetText({});
    return line;
}

QGButtonLine& QGPanel::AddQgButtonLine()
{
    return NextRingLine(m_qgList, m_qgListCursor, buttonLineTemplate, qgContainerTrsf);
}

void QGPanel::QGButtonClicked(QGButton& a_button)
{
    // With the info line at 5 and the clicked line at 2, the target is 3. With the info line at 1
    // and the clicked line at 3, the target stays 3: the clicked line slides up to 2 and the info
    // line lands right after it. Both must share a parent for the indices to compare.
    const int clicked = a_button.line->lineIndex();
    const int info = infoLine->lineIndex();
    // Taking the info line out from above the clicked line moves that line up by one.
    DisplayQgInfoLine(info > clicked ? clicked + 1 : clicked);
}

void QGPanel::DisplayQgInfoLine(int a_position)
{
    QGInfoLine& line = *infoLine;
    line.GetObject().SetActive(true);
    // A negative position is raised to 0 first, as the cast to size_t would turn it into a huge
    // index.
    line.GetTransform().SetSiblingIndex(static_cast<size_t>(std::max(a_position, 0)));
}

void QGPanel::ChangeTab(engine::Object* a_tab)
{
    // The null check also covers ChangeTabByPath when its search yields no object.
    if (!a_tab || a_tab == currentTab.Get())
        return;
    if (engine::Object* current = currentTab.Get())
        current->SetActive(false);
    a_tab->SetActive(true);
    currentTab = a_tab;
}

// By value: a bound operation's argument is a temporary.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void QGPanel::ChangeTabByPath(std::string a_path)
{
    ChangeTab(GetObject().Find(a_path));
}

void QGPanel::DisplayPopup(bool a_shown)
{
    if (engine::Object* popup = qgPopup.Get())
        popup->SetActive(a_shown);
}

void QGPanel::Close()
{
    Core::Instance().uiManager->HidePanel(this);
}

} // namespace morvale
