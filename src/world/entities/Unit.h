#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/entities/Entity.h"

#include <memory>

namespace engine
{
class LineRenderer;
struct Template;
} // namespace engine

namespace morvale
{

/// The debug lines of a unit's steering as the server computes it: three ray lines and the steering force, each one
/// two-point line in the plane.
class VisualDebug : public engine::Component
{
public:
    engine::Ref<engine::LineRenderer> frontRaycast;
    engine::Ref<engine::LineRenderer> leftRaycast;
    engine::Ref<engine::LineRenderer> rightRaycast;
    engine::Ref<engine::LineRenderer> steeringForce;

    /// Shows the ray lines exactly when a_drawRaycasts and the steering line exactly when a_drawSteeringForce; no
    /// range circle is drawn.
    void Display(bool a_rangeCircle, bool a_drawRaycasts, bool a_drawSteeringForce);
    void UpdateFrontRaycast(engine::Vec2 a_from, engine::Vec2 a_to) { SetLine(frontRaycast, a_from, a_to); }
    void UpdateLeftRaycast(engine::Vec2 a_from, engine::Vec2 a_to) { SetLine(leftRaycast, a_from, a_to); }
    void UpdateRightRaycast(engine::Vec2 a_from, engine::Vec2 a_to) { SetLine(rightRaycast, a_from, a_to); }
    void UpdateSteeringForce(engine::Vec2 a_from, engine::Vec2 a_to) { SetLine(steeringForce, a_from, a_to); }

    static void Describe(engine::Class<VisualDebug>& a_class);

private:
    static void SetLine(const engine::Ref<engine::LineRenderer>& a_line, engine::Vec2 a_from, engine::Vec2 a_to);
};

/// A moving entity of a player: its heading is carried by its unit root, and it may show the server's steering as
/// debug lines.
class Unit : public Entity
{
public:
    std::shared_ptr<engine::Template> visualDebugPrefab;
    /// Made once, at the first use, and kept across reuses.
    engine::Ref<VisualDebug> visualDebug;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale) override;
    void Activate() override;

    void EnableDebug(bool a_rangeCircle, bool a_drawRaycasts, bool a_drawSteeringForce);
    /// World end points of the three rays.
    void UpdateRaycastLines(engine::Vec2 a_front, engine::Vec2 a_left, engine::Vec2 a_right);
    void UpdateSteeringLine(engine::Vec2 a_force);

    static void Describe(engine::Class<Unit>& a_class);
};

} // namespace morvale
