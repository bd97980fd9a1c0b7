/*
 * Keeps two kinds of marker in place frame by frame: an arrow that follows an entity, and an icon
 * tied to a fixed point. Both ask the camera manager for the visible area and, once their point is
 * outside it, may take the place VisibleArea::EdgePoint gives on the border; without a camera
 * manager they stay on the point. The arrow listens for its target's release, so the link must be
 * undone whichever of the two goes first. Only a selected arrow slides to the border.
 */
#include "world/combat/Markers.h"

#include "core/Core.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "match/teams/TeamManager.h"
#include "world/camera/CameraManager.h"

namespace morvale
{

namespace
{

constexpr engine::Color MAGENTA{1, 0, 1, 1};

// The part of the world the HUD leaves visible, as the camera manager worked it out this frame.
VisibleArea CurrentView(const CameraManager& a_camera)
{
    // Filled by position, so the order must stay that of VisibleArea's fields: both x bounds, both
    // y bounds, centre, corner angle.
    return {a_camera.screenBoundxMin, a_camera.screenBoundxMax,   a_camera.screenBoundyMin,
            a_camera.screenBoundyMax, a_camera.screenBoundCenter, a_camera.cornerAngle};
}

// Without a camera manager (no match scene) every point counts as in view.
bool InView(const CameraManager* a_camera, engine::Vec3 a_point)
{
    return a_camera == nullptr || CurrentView(*a_camera).Contains(a_point);
}

} // namespace

void TargetArrowEntity::Describe(engine::Class<TargetArrowEntity>& a_class)
{
    a_class.Field("arrowObject", &TargetArrowEntity::arrowObject)
        .Field("teamColoredSprite", &TargetArrowEntity::teamColoredSprite)
        .Field("circleSprite", &TargetArrowEntity::circleSprite)
        .Field("arrowAnimation", &TargetArrowEntity::arrowAnimation)
        .Field("arrowTrsf", &TargetArrowEntity::arrowTrsf);
}

engine::Color TargetArrowEntity::TeamColor(uint8_t a_teamId)
{
    // The team's own colour, whoever owns the marked entity: an ally's building is marked in the team's colour too.
    const TeamManager* teams = Core::Instance().teamManager.get();
    return teams != nullptr ? teams->GetTeamColor(a_teamId) : MAGENTA;
}

void TargetArrowEntity::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                             EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    // The base runs first, because the colour comes from the inherited TeamId and not from the
    // argument.
    const engine::Color color = TeamColor(TeamId);
    if (engine::SpriteRenderer* sprite = teamColoredSprite.Get())
        sprite->color = color;
    if (engine::SpriteRenderer* sprite = circleSprite.Get())
        sprite->color = color;
}

void TargetArrowEntity::Manage()
{
    // The base is left out on purpose: an arrow neither moves by itself nor animates through an entity animator.
    if (targetEntity)
        UpdateIconPos();
}

void TargetArrowEntity::UpdateIconPos()
{
    const engine::Vec3 target = targetEntity->GetTransform().WorldPosition();
    engine::Vec3 place = target;
    float angle = 0;
    const CameraManager* camera = CameraManager::Instance();
    if (isSelected && !InView(camera, target))
    {
        place = CurrentView(*camera).EdgePoint(target);
        // Measured from the target back to the border, so the unturned arrow is taken to point
        // down. A target at (20, 0) with its mark at (10, 0) gives (-10, 0) and a turn of 90
        // degrees, which faces the arrow right; a target straight above gives 180.
        angle = SignedAngleFromUp({place.x - target.x, place.y - target.y});
    }
    // The entity moves first: the arrow's node hangs under it, and would otherwise be carried off its place by the
    // target's move of this frame.
    GetTransform().SetWorldPosition(target);
    if (engine::Transform* arrow = arrowTrsf.Get())
    {
        arrow->SetLocalEuler({0, 0, arrow->LocalEuler().z});
        arrow->SetWorldAngle(angle);
        // Only x and y go to the border: z is read back after the entity's move, so the arrow
        // keeps its depth offset from the entity.
        arrow->SetWorldPosition({place.x, place.y, arrow->WorldPosition().z});
    }
}

void TargetArrowEntity::SetTarget(Entity* a_target)
{
    // Leaves the old target's list before joining the new one; otherwise the old target's release
    // would still release this arrow. Setting the same target again leaves one subscription.
    if (Entity* previous = targetEntity.Get())
        previous->OnReleaseAction.Remove(this, &TargetArrowEntity::OnTargetRelease);
    targetEntity = a_target;
    if (a_target != nullptr)
        a_target->OnReleaseAction.Add(this, &TargetArrowEntity::OnTargetRelease);
}

void TargetArrowEntity::SetBumpWrap(bool a_loop)
{
    engine::Animation* animation = arrowAnimation.Get();
    if (animation == nullptr)
        return;
    if (m_bumpClip == nullptr)
    {
        // Points a slot holding the bump clip at this arrow's copy. The first match makes the copy
        // and later ones share it, so if clip and clips[1] both hold the bump, one wrap change
        // reaches both.
        const auto replace = [this](std::shared_ptr<engine::AnimationClip>& a_slot)
        {
            if (a_slot && a_slot->name == BUMP_CLIP)
            {
                if (m_bumpClip == nullptr)
                    m_bumpClip = std::make_shared<engine::AnimationClip>(*a_slot);
                a_slot = m_bumpClip;
            }
        };
        replace(animation->clip);
        for (std::shared_ptr<engine::AnimationClip>& slot : animation->clips)
            replace(slot);
        if (m_bumpClip == nullptr)
            return;
    }
    m_bumpClip->wrap = a_loop ? engine::EClipWrap::Loop : engine::EClipWrap::Once;
}

void TargetArrowEntity::SetState(bool a_selected)
{
    isSelected = a_selected;
    if (engine::Object* arrow = arrowObject.Get())
        arrow->SetActive(a_selected);
    // The wrap is set before Play, so that the bump starts on this arrow's own clip with the right
    // mode.
    SetBumpWrap(a_selected);
    if (a_selected)
        if (engine::Animation* animation = arrowAnimation.Get())
            animation->Play(BUMP_CLIP);
}

void TargetArrowEntity::OnTargetRelease()
{
    // The target's list is being raised and emptied: leaving it here is enough.
    targetEntity = nullptr;
    Release(true);
}

void TargetArrowEntity::OnRelease(bool a_sendEvent)
{
    // Takes the arrow off the list of a target that outlives it. After OnTargetRelease the
    // reference is already null, and no list is touched.
    SetTarget(nullptr);
    Entity::OnRelease(a_sendEvent);
}

void IconEntity::Describe(engine::Class<IconEntity>& a_class)
{
    a_class.Field("sRender", &IconEntity::sRender)
        .Field("alwaysDisplay", &IconEntity::alwaysDisplay)
        .Field("initialScaleAt", &IconEntity::initialScaleAt)
        .Field("scaledTrsf", &IconEntity::scaledTrsf);
}

void IconEntity::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                      EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    m_releaseAt = 0;
}

void IconEntity::InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale)
{
    Entity::InitTransform(a_position, a_rotation, a_scale);
    // Kept apart from the node's position, which UpdateIconPos moves to the border while the point
    // is out of view.
    m_target = a_position;
}

void IconEntity::Manage()
{
    Entity::Manage();
    UpdateIconPos();
    if (engine::Transform* scaled = scaledTrsf.Get())
        if (const engine::Camera* camera = engine::Camera::Main())
        {
            // Grows with the view to cancel the zoom: a camera size of 30 with initialScaleAt 15
            // gives scale 2.
            const float scale = camera->orthographicSize / initialScaleAt;
            scaled->SetLocalScale({scale, scale, scale});
        }
    if (m_releaseAt != 0 && m_releaseAt < ServerTime())
        Release(true);
}

void IconEntity::UpdateIconPos()
{
    engine::SpriteRenderer* sprite = sRender.Get();
    engine::Vec3 place = m_target;
    const CameraManager* camera = CameraManager::Instance();
    if (InView(camera, m_target))
    {
        // In view the icon shows only on the strategic map unless alwaysDisplay is set; without a
        // camera manager alwaysDisplay alone decides.
        if (sprite != nullptr)
            sprite->SetEnabled(alwaysDisplay || (camera != nullptr && camera->displayMapStrat()));
    }
    else
    {
        engine::Vec2 inset{0, 0};
        if (sprite != nullptr)
        {
            sprite->SetEnabled(true);
            // The icon's half-size as last drawn, times its node's own scale.
            const engine::Vec2 half = sprite->HasGeometry() ? sprite->WorldBounds().Size() * 0.5f : engine::Vec2(0);
            const engine::Vec3 scale = sprite->GetTransform().LocalScale();
            inset = {half.x * scale.x, half.y * scale.y};
        }
        place = CurrentView(*camera).EdgePoint(m_target, inset);
    }
    // EdgePoint returns the camera's z, so the node's own depth is put back.
    const float depth = GetTransform().WorldPosition().z;
    GetTransform().SetWorldPosition({place.x, place.y, depth});
}

} // namespace morvale
