/*
 * Implements an on/off widget and a group that keeps at most one of its registered toggles on.
 * Toggles join their group in OnEnable and leave it in OnDisable. When one turns on, it tells the
 * group, which switches off the others.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine
{

void Toggle::Describe(Class<Toggle>& a_class)
{
    a_class.Field("isOn", &Toggle::m_isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Set(bool a_on, bool a_notify)
{
    if (m_isOn == a_on)
        return;
    ToggleGroup* inGroup = group.Get();
    // Set before the group is told, so ActiveToggle can already find this toggle while the others
    // go off. Listeners of this toggle are called last.
    m_isOn = a_on;
    if (a_on && inGroup)
        inGroup->TurnedOn(*this);
    ShowState();
    if (a_notify)
        onValueChanged.Invoke(a_on);
}

void Toggle::ShowState()
{
    if (Graphic* shown = graphic.Get())
        shown->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& a_event)
{
    if (!IsInteractable())
        return;
    a_event.Use();
    // In a group that must keep one on, clicking the one that is on changes nothing.
    if (m_isOn && group && !group->allowSwitchOff)
        return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* inGroup = group.Get())
    {
        // Registers first, then claims the group: a toggle that is already on when enabled
        // switches off those enabled before it.
        inGroup->Add(*this);
        m_registeredIn = inGroup;
        if (m_isOn)
            inGroup->TurnedOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable()
{
    Selectable::OnDisable();
    // The plain pointer is followed only while group still refers to that same object.
    if (m_registeredIn && group.Get() == m_registeredIn)
        m_registeredIn->Remove(*this);
    m_registeredIn = nullptr;
}

void ToggleGroup::Describe(Class<ToggleGroup>& a_class)
{
    a_class.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const
{
    // With several on, the one registered first is returned.
    for (const Ref<Toggle>& toggle : m_toggles)
        if (toggle && toggle->IsOn())
            return toggle.Get();
    return nullptr;
}

void ToggleGroup::Add(Toggle& a_toggle)
{
    // Enabling a toggle again must not list it twice.
    if (std::find(m_toggles.begin(), m_toggles.end(), &a_toggle) == m_toggles.end())
        m_toggles.emplace_back(&a_toggle);
}

void ToggleGroup::Remove(Toggle& a_toggle)
{
    // Also clears out references that have become empty.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& a_held) { return !a_held || a_held.Get() == &a_toggle; });
}

void ToggleGroup::TurnedOn(Toggle& a_toggle)
{
    // Walks a copy, because switching a toggle off can run listeners that enable or disable
    // toggles and so change m_toggles.
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(m_toggles))
        if (toggle && toggle.Get() != &a_toggle && toggle->IsOn())
            toggle->SetIsOn(false);
}

void ToggleGroup::Start()
{
    // Without switching off, one toggle is always on: the first, when content turned none on.
    if (!allowSwitchOff && !ActiveToggle())
        for (const Ref<Toggle>& toggle : m_toggles)
            if (toggle)
            {
                // Only toggles registered by now can be chosen, and the first is the one that was
                // added earliest.
                toggle->SetIsOnWithoutNotify(true);
                break;
            }
}

} // namespace engine
