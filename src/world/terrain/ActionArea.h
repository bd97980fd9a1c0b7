#pragma once

#include "engine/base/Color.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace morvale
{

/// What a card may spawn in an action area. A request flag F is accepted by an area whose flags hold every bit of F,
/// so None matches every area and Spell | Unit only areas that take both.
enum class ESpawnFlag : uint8_t
{
    None = 0,
    Spell = 1,
    Unit = 2,
};

/// One shape of an action area: its outline (kept in a line renderer that is never shown, in the area's space), the
/// polygon collider that tests points against it, and the translucent fill mesh shown while a card is held.
class AreaVisual : public engine::Component
{
public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::PolygonCollider2D> col2D;
    engine::Ref<engine::MeshFilter> mFilter;
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Color color = engine::colors::WHITE;

    /// Builds the collider's outline and the fill mesh (a fan from the first outline point) from the outline.
    /// Throws std::length_error for an outline of fewer than 2 points.
    void CreateShape();

    static void Describe(engine::Class<AreaVisual>& a_class);
};

/// A zone of the map where cards may be played: an id, the spawn flags it accepts, and one visual per shape.
class ActionArea : public engine::Component
{
public:
    std::vector<uint8_t> teamIds;
    uint32_t actionAreaId = 0;
    /// ESpawnFlag bits.
    uint8_t flags = 0;
    /// Circles first, then polygons, then rectangles.
    std::vector<engine::Ref<AreaVisual>> visualAreas;

    /// Whether any shape's collider contains the world point.
    bool OverlapPoint(engine::Vec2 a_point) const;
    void ShowMesh(bool a_show);
    void ShowLine(bool a_show);
    /// The nearest point on any outline, in world space; a_point itself when the area has no outline point.
    engine::Vec2 AdjustPoint(engine::Vec2 a_point) const;

    static void Describe(engine::Class<ActionArea>& a_class);
};

} // namespace morvale
