/*
 * Names the camera animation types' members for the engine's class system and plays one animation
 * by handing its clip to the map's animation component.
 */
#include "world/camera/CameraAnimator.h"

namespace morvale
{

void CameraAnimation::Describe(engine::Class<CameraAnimation>& a_class)
{
    a_class.Field("clip", &CameraAnimation::clip);
}

void CameraAnimator::Describe(engine::Class<CameraAnimator>& a_class)
{
    a_class.Field("position", &CameraAnimator::position)
        .Field("cameraSize", &CameraAnimator::cameraSize)
        .Field("zoomFitHeight", &CameraAnimator::zoomFitHeight)
        .Field("camAnims", &CameraAnimator::camAnims)
        .Field("slotedCamAnims", &CameraAnimator::slotedCamAnims)
        .Field("animComponent", &CameraAnimator::animComponent)
        .Operation("PlayAnim", &CameraAnimator::PlayAnim);
}

void CameraAnimator::PlayAnim(uint8_t a_index)
{
    // The tests run left to right, each one making the next legal: with 2 animations, index 2
    // stops at the size test before camAnims[2] is read.
    if (a_index >= camAnims.size() || !camAnims[a_index] || !camAnims[a_index]->clip || !animComponent)
        return;
    animComponent->clip = camAnims[a_index]->clip;
    animComponent->Play();
}

} // namespace morvale
