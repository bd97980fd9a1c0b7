/*
 * Turns the animator test's controls into named events on the event bus. Each operation packs its
 * control's value into event arguments, or none for the two buttons, and AnimatorTestState,
 * registered under the same names, does the work.
 */
#include "debug/AnimatorTestPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace morvale
{

namespace
{
void Fire(std::string_view a_name, EventArgs* a_args = nullptr)
{
    // With no event manager the event is simply dropped.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(a_name, a_args);
}
} // namespace

void AnimatorTestPanel::Describe(engine::Class<AnimatorTestPanel>& a_class)
{
    a_class.Field("entitiesDropdown", &AnimatorTestPanel::entitiesDropdown)
        .Field("rotationSlider", &AnimatorTestPanel::rotationSlider)
        .Operation("OnEntityChange", &AnimatorTestPanel::OnEntityChange)
        .Operation("OnRotationChange", &AnimatorTestPanel::OnRotationChange)
        .Operation("OnRespawnClicked", &AnimatorTestPanel::OnRespawnClicked)
        .Operation("OnReleaseClicked", &AnimatorTestPanel::OnReleaseClicked)
        .Operation("OnAnimationChange", &AnimatorTestPanel::OnAnimationChange);
}

void AnimatorTestPanel::OnEntityChange(int a_value)
{
    EventArgs args;
    // With three options, indices 0 to 2 pass; -1 or 3 leaves strArg unset, yet the event still
    // goes out.
    if (const engine::Dropdown* dropdown = entitiesDropdown.Get())
        if (a_value >= 0 && static_cast<size_t>(a_value) < dropdown->options.size())
            args.strArg = dropdown->options[static_cast<size_t>(a_value)].text;
    Fire("OnEntityChange", &args);
}

void AnimatorTestPanel::OnRotationChange(float a_value)
{
    // The state reads this back from ftArg.
    EventArgs args(a_value);
    Fire("OnRotationChange", &args);
}

void AnimatorTestPanel::OnRespawnClicked()
{
    Fire("OnRespawnClicked");
}

void AnimatorTestPanel::OnReleaseClicked()
{
    Fire("OnReleaseClicked");
}

void AnimatorTestPanel::OnAnimationChange(int a_value)
{
    // The state reads this back from intArg and casts it to an animation id.
    EventArgs args(static_cast<int32_t>(a_value));
    Fire("OnAnimationChange", &args);
}

} // namespace morvale
