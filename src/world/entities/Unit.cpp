/*
 * Sets up a unit's pose and its optional steering debug lines. Init builds the lines from a
 * template under the unit's object, Activate applies the display switches again, and the update
 * methods turn steering results into two-point lines. The switches are shared statics of
 * EntityLinks, while the line objects belong to one unit. Without a template and with no lines
 * already set, the debug calls do nothing.
 */
#include "world/entities/Unit.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "engine/content/Resources.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityLinks.h"

#include <stdexcept>

namespace morvale
{

void VisualDebug::SetLine(const engine::Ref<engine::LineRenderer>& a_line, engine::Vec2 a_from, engine::Vec2 a_to)
{
    engine::LineRenderer* line = a_line.Get();
    if (!line)
        return;
    // Replaces the old points, so the line always has exactly two; Refresh has to follow to take
    // up the new ones.
    line->points.assign({a_from, a_to});
    line->Refresh();
}

void VisualDebug::Display(bool /*a_rangeCircle*/, bool a_drawRaycasts, bool a_drawSteeringForce)
{
    // Switches the lines' whole objects on or off and leaves their points alone. A line whose
    // reference is empty is skipped.
    for (const engine::Ref<engine::LineRenderer>* ray : {&frontRaycast, &leftRaycast, &rightRaycast})
        if (engine::LineRenderer* line = ray->Get())
            line->GetObject().SetActive(a_drawRaycasts);
    if (engine::LineRenderer* line = steeringForce.Get())
        line->GetObject().SetActive(a_drawSteeringForce);
}

void VisualDebug::Describe(engine::Class<VisualDebug>& a_class)
{
    a_class.Field("frontRaycast", &VisualDebug::frontRaycast)
        .Field("leftRaycast", &VisualDebug::leftRaycast)
        .Field("rightRaycast", &VisualDebug::rightRaycast)
        .Field("steeringForce", &VisualDebug::steeringForce);
}

void Unit::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
                bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    // Builds the lines only while none exist, so a later Init of the same unit keeps the first
    // set.
    if (visualDebugPrefab && !visualDebug)
    {
        engine::ReadContext* assets = nullptr;
        // The loader's assets come first; the launch resources serve only when there is no loader.
        // With neither, the template cannot be resolved and Init throws, after the base Init has
        // already run.
        if (AssetLoader* loader = Core::Instance().assetLoader.get())
            assets = &loader->Assets();
        else if (engine::Resources* resources = Core::Instance().launch.resources)
            assets = &resources->Database();
        if (!assets)
            throw std::logic_error("A unit's debug lines are built once the content is loaded");
        engine::Object& lines = engine::World::Get().Build(visualDebugPrefab->data, *assets, &GetObject());
        // The new object is a child of the unit, so its world position and angle are set
        // explicitly instead of following from the parent's pose.
        lines.GetTransform().SetWorldPosition({0, 0, 0});
        lines.GetTransform().SetWorldAngle(0);
        visualDebug = lines.Get<VisualDebug>();
    }
    // Outside the block above, so lines kept from an earlier Init also take the current switches.
    if (visualDebug)
        EnableDebug(EntityLinks::drawRangeCircles, EntityLinks::drawRaycasts, EntityLinks::drawSteeringVectors);
}

void Unit::InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale)
{
    const uint64_t now = ServerTime();
    // Both movement samples get the same time and pose, and the current and desired headings
    // agree, so a newly placed unit has no leftover movement or turn from an earlier use.
    m_curMovementData = {now, a_position, a_rotation};
    m_nextMovementData = m_curMovementData;
    m_curOrientation = a_rotation;
    m_desiredOrientation = a_rotation;
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(a_position);
    // The object itself stays unrotated; the heading goes to the unit root alone, so children
    // outside that root do not turn with the unit.
    transform.SetLocalEuler({0, 0, 0});
    if (engine::Transform* root = unitRoot.Get())
        root->SetWorldAngle(a_rotation);
    transform.SetLocalScale(a_scale);
}

void Unit::Activate()
{
    Entity::Activate();
    if (EntityAnimator* animator = entityAnimator.Get())
        animator->Init();
    // Reads the switches again, since they may have changed between Init and activation.
    if (VisualDebug* lines = visualDebug.Get())
        lines->Display(false, EntityLinks::drawRaycasts, EntityLinks::drawSteeringVectors);
}

void Unit::EnableDebug(bool /*a_rangeCircle*/, bool a_drawRaycasts, bool a_drawSteeringForce)
{
    if (VisualDebug* lines = visualDebug.Get())
        lines->Display(false, a_drawRaycasts, a_drawSteeringForce);
}

void Unit::UpdateRaycastLines(engine::Vec2 a_front, engine::Vec2 a_left, engine::Vec2 a_right)
{
    VisualDebug* lines = visualDebug.Get();
    if (!lines)
        return;
    const engine::Vec2 origin(GetTransform().WorldPosition());
    lines->UpdateFrontRaycast(origin, a_front);
    lines->UpdateLeftRaycast(origin, a_left);
    lines->UpdateRightRaycast(origin, a_right);
}

void Unit::UpdateSteeringLine(engine::Vec2 a_force)
{
    VisualDebug* lines = visualDebug.Get();
    if (!lines)
        return;
    const engine::Vec2 origin(GetTransform().WorldPosition());
    // The force is an offset, not an end point like the rays: a unit at (3, 2) with force (1, 0)
    // gets a line to (4, 2).
    lines->UpdateSteeringForce(origin, origin + a_force);
}

void Unit::Describe(engine::Class<Unit>& a_class)
{
    a_class.Field("visualDebugPrefab", &Unit::visualDebugPrefab);
}

} // namespace morvale
