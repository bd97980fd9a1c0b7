#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvale
{

/// One authored camera move of a map: a clip that animates the map's CameraAnimator.
class CameraAnimation : public engine::Reflected
{
public:
    std::shared_ptr<engine::AnimationClip> clip;

    static void Describe(engine::Class<CameraAnimation>& a_class);
};

/// Sits on a map template: its clips animate `position` and `cameraSize`, which the camera follows while one plays.
class CameraAnimator : public engine::Component
{
public:
    engine::Vec2 position{};
    float cameraSize = 10;
    /// How `cameraSize` is read: half the view's height, or else half its width.
    bool zoomFitHeight = true;
    std::vector<std::shared_ptr<CameraAnimation>> camAnims;
    std::vector<std::shared_ptr<CameraAnimation>> slotedCamAnims;
    engine::Ref<engine::Animation> animComponent;

    /// Plays the clip of that animation; an index with no animation does nothing.
    void PlayAnim(uint8_t a_index);
    bool IsPlaying() const { return animComponent && animComponent->IsPlaying(); }

    static void Describe(engine::Class<CameraAnimator>& a_class);
};

} // namespace morvale
