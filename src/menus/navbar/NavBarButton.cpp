/*
 * Turns toggle and pointer changes into two animator flags, set independently of each other, so a
 * tab can show as selected and pressed at once.
 */
#include "menus/navbar/NavBarButton.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"

namespace morvale
{

namespace
{

constexpr const char* SELECTED = "Selected";
constexpr const char* PRESSED = "Pressed";

} // namespace

void NavBarButton::Describe(engine::Class<NavBarButton>& a_class)
{
    a_class.Field("toggle", &NavBarButton::toggle)
        .Field("animator", &NavBarButton::animator)
        .Operation("OnToggleChange", &NavBarButton::OnToggleChange)
        .Operation("OnPointerDown", &NavBarButton::OnPointerDown)
        .Operation("OnPointerUp", &NavBarButton::OnPointerUp);
}

void NavBarButton::Awake()
{
    // Pushes the initial state by hand, because it is not a change of the toggle. Without a toggle
    // the animator keeps its own starting value.
    if (const engine::Toggle* state = toggle.Get())
        OnToggleChange(state->IsOn());
}

void NavBarButton::OnToggleChange(bool a_isOn)
{
    if (engine::Animator* face = animator.Get())
        face->SetBool(SELECTED, a_isOn);
}

void NavBarButton::OnPointerDown()
{
    // Without an animator the press has no visible effect and is not an error.
    if (engine::Animator* face = animator.Get())
        face->SetBool(PRESSED, true);
}

void NavBarButton::OnPointerUp()
{
    if (engine::Animator* face = animator.Get())
        face->SetBool(PRESSED, false);
}

} // namespace morvale
