#pragma once

#include "engine/ui/Selectable.h"

#include <vector>

namespace engine
{

class ToggleGroup;

/// A switch that flips when clicked and shows its state by enabling its graphic (the check mark). In a group, turning
/// one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    /// Shown while on.
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    CallbackOf<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    /// Notifies onValueChanged when the state changes.
    void SetIsOn(bool a_on) { Set(a_on, true); }
    void SetIsOnWithoutNotify(bool a_on) { Set(a_on, false); }

    void OnPointerClick(PointerEventData& a_event) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Class<Toggle>& a_class);

private:
    void Set(bool a_on, bool a_notify);
    void ShowState();

    bool m_isOn = false;
    ToggleGroup* m_registeredIn = nullptr;
};

/// Keeps at most one of its toggles on, and exactly one unless allowSwitchOff.
class ToggleGroup : public Component
{
public:
    bool allowSwitchOff = false;

    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;

    // Used by Toggle.
    void Add(Toggle& a_toggle);
    void Remove(Toggle& a_toggle);
    void TurnedOn(Toggle& a_toggle);

    void Start() override;

    static void Describe(Class<ToggleGroup>& a_class);

private:
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace engine
