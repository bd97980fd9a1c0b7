#pragma once

#include "core/ui/UIPanel.h"
#include "engine/scene/Ref.h"

namespace engine
{
class Dropdown;
class Slider;
} // namespace engine

namespace morvale
{

/// The controls of the animator test: the template chooser, the rotation, the animation buttons, release and respawn.
/// Each control's operation only tells the animator test state through the event bus.
class AnimatorTestPanel : public UIPanel
{
public:
    engine::Ref<engine::Dropdown> entitiesDropdown;
    /// Bound in the template to OnRotationChange; the code does not read it.
    engine::Ref<engine::Slider> rotationSlider;

    /// Fires "OnEntityChange" with the text of that entry of the chooser (empty for an entry it does not have).
    void OnEntityChange(int a_value);
    /// Fires "OnRotationChange" with the rotation in degrees.
    void OnRotationChange(float a_value);
    void OnRespawnClicked();
    void OnReleaseClicked();
    /// Fires "OnAnimationChange" with an animation id.
    void OnAnimationChange(int a_value);

    static void Describe(engine::Class<AnimatorTestPanel>& a_class);
};

} // namespace morvale
