#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Animator;
class Toggle;
} // namespace engine

namespace morvale
{

/// The animated face of one nav bar tab: its animator's "Selected" follows the tab's toggle and "Pressed" the finger.
/// The operations are bound to the toggle's change and to the button's presses, so the button keeps its own pointer
/// handling.
class NavBarButton : public engine::Component
{
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Animator> animator;

    void OnToggleChange(bool a_isOn);
    void OnPointerDown();
    void OnPointerUp();

    /// Shows the toggle's state from the start.
    void Awake() override;

    static void Describe(engine::Class<NavBarButton>& a_class);
};

} // namespace morvale
