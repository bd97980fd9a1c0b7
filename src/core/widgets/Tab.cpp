/*
 * Switches tabs in two independent ways. In the first, a tab asks the TabGroup above it to be
 * selected; the group unselects its current tab and selects the new one, and the tab moves its
 * face and toggles its highlight and content. In the second, TabGestion swaps the active object
 * and asks the current mode for a state named after it.
 */
#include "core/widgets/Tab.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace morvale
{

namespace
{

void Show(engine::Object* a_object, bool a_shown)
{
    if (a_object)
        a_object->SetActive(a_shown);
}

} // namespace

void Tab::Describe(engine::Class<Tab>& a_class)
{
    a_class.Field("frontObject", &Tab::frontObject)
        .Field("highlightObject", &Tab::highlightObject)
        .Field("tabContent", &Tab::tabContent)
        .Operation("SelectInGroup", &Tab::SelectInGroup);
}

void Tab::Select(bool a_selected, engine::Transform* a_selectedParent)
{
    engine::RectTransform* face = frontObject.Get();
    if (face)
    {
        // Saved only on the first call, while the face still has its scene layout; a later call
        // may find it centred under the selected parent.
        if (!m_isInit)
        {
            m_savedAnchorMin = face->AnchorMin();
            m_savedAnchorMax = face->AnchorMax();
            m_savedOffsetMin = face->OffsetMin();
            m_savedOffsetMax = face->OffsetMax();
            m_isInit = true;
        }
        if (a_selected && a_selectedParent)
        {
            // Has to be the original parent, so a tab must be unselected before it is selected
            // again; TabGroup::SelectTab keeps that order.
            m_unselectedTrsf = face->Parent();
            // The face keeps its place on screen: it hangs from the middle of its new parent with its own size.
            const engine::Vec2 pivotOnScreen = engine::Vec2(face->WorldPosition());
            const engine::Vec2 size = face->Size();
            // Position and size are read before this move, because the new parent and anchors can
            // change both.
            face->SetParent(a_selectedParent);
            face->SetLocalScale({1, 1, 1});
            if (const auto* parent = dynamic_cast<const engine::RectTransform*>(a_selectedParent))
            {
                // With both anchors on one point, the size delta is the size itself.
                face->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                face->SetSizeDelta(size);
                // The anchors sit at the parent's centre, so the position is taken from there: a
                // local x of 30 with the centre at 10 gives 20.
                face->SetAnchoredPosition(parent->InverseTransformPoint(pivotOnScreen) - parent->Rect().Center());
            }
        }
        else if (!a_selected && m_unselectedTrsf)
        {
            // The parent comes first, since anchors and offsets are relative to it. Before a first
            // selection there is no saved parent, and the face stays where it is.
            face->SetParent(m_unselectedTrsf.Get());
            face->SetLocalScale({1, 1, 1});
            face->SetAnchors(m_savedAnchorMin, m_savedAnchorMax);
            face->SetOffsetMin(m_savedOffsetMin);
            face->SetOffsetMax(m_savedOffsetMax);
        }
    }
    Show(highlightObject.Get(), a_selected);
    Show(tabContent.Get(), a_selected);
}

void Tab::SelectInGroup()
{
    if (TabGroup* group = GetObject().GetInParent<TabGroup>())
        group->SelectTab(this);
}

void TabGroup::Describe(engine::Class<TabGroup>& a_class)
{
    a_class.Field("defaultTab", &TabGroup::defaultTab).Field("selectedTrsf", &TabGroup::selectedTrsf);
}

// Null leaves no tab selected. Choosing the current tab again unselects it and then selects it
// anew.
void TabGroup::SelectTab(Tab* a_tab)
{
    if (Tab* current = m_currentTab.Get())
    {
        current->Select(false, selectedTrsf.Get());
        m_currentTab = nullptr;
    }
    if (!a_tab)
        return;
    a_tab->Select(true, selectedTrsf.Get());
    m_currentTab = a_tab;
}

void TabGroup::Start()
{
    // A tab selected before Start takes precedence over the default.
    if (!m_currentTab && defaultTab)
        SelectTab(defaultTab.Get());
}

void TabGestion::Describe(engine::Class<TabGestion>& a_class)
{
    a_class.Field("currentTab", &TabGestion::currentTab).Operation("OnTabChange", &TabGestion::OnTabChangeByPath);
}

void TabGestion::OnTabChange(engine::Object* a_tab)
{
    // Choosing the shown tab again does not request its state a second time.
    if (!a_tab || a_tab == currentTab.Get())
        return;
    Show(currentTab.Get(), false);
    a_tab->SetActive(true);
    // Updated before the state change, so that a call back with the same tab returns at the check
    // above.
    currentTab = a_tab;
    ModeManager* modes = Core::Instance().modeManager.get();
    // The tab is switched even when there is no mode to tell.
    if (AbstractMode* mode = modes ? modes->CurrentMode() : nullptr)
        mode->ChangeState(a_tab->name + STATE_SUFFIX);
}

// By value: a bound operation's argument is a temporary.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void TabGestion::OnTabChangeByPath(std::string a_path)
{
    engine::Object* tab = GetObject().Find(a_path);
    // An unknown path leaves the current tab showing.
    if (!tab)
    {
        Logger::LogWarning("No tab " + a_path, "Core", "ff7500ff");
        return;
    }
    OnTabChange(tab);
}

} // namespace morvale
