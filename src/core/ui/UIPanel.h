#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
}

namespace morvale
{

/// Base of every screen: a UI object made from a template of bundle "scenes", named after its class. The panel
/// manager creates, shows, hides and unloads it; derived panels fill in the empty hooks.
class UIPanel : public engine::Component
{
public:
    /// Displayed at creation and never unloaded.
    bool isPermanent = false;
    /// Shown only to administrators.
    std::vector<engine::Ref<engine::Object>> adminObjs;
    /// Receives "Display" and "Hide" when present.
    engine::Ref<engine::Animator> panelAnimator;

    bool isDisplay() const { return m_isDisplay; }

    virtual void OnLoad() {}
    virtual void OnUnload() {}
    virtual void OnDisplay();
    virtual void OnHide();
    virtual void ResetPanel() {}
    virtual void FireEvent(const std::string& a_eventName);
    virtual void DisplayAdminObjs(bool a_value);
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
    virtual void InputRegister() {}
    virtual void InputUnregister() {}

    /// The class name.
    const std::string& UIPanelName() const;

    void Awake() override;

    static void Describe(engine::Class<UIPanel>& a_class);

private:
    // By value: a bound operation's argument is a temporary.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void FireEventByName(std::string a_eventName) { FireEvent(a_eventName); }

    bool m_isDisplay = false;
};

} // namespace morvale
