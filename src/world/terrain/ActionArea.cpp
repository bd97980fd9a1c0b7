/*
 * Builds the shapes of an action area and answers point queries against them. CreateShape copies
 * one outline into the collider and the fill mesh, so it must run again after the outline changes.
 * OverlapPoint then relies on the colliders, while AdjustPoint works on the outlines directly.
 * Shapes with missing parts are skipped by the area's methods, but CreateShape needs all four
 * references set.
 */
#include "world/terrain/ActionArea.h"

#include "core/util/MathUtils.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Object.h"

#include <limits>
#include <stdexcept>

namespace morvale
{

void AreaVisual::Describe(engine::Class<AreaVisual>& a_class)
{
    a_class.Field("line", &AreaVisual::line)
        .Field("col2D", &AreaVisual::col2D)
        .Field("mFilter", &AreaVisual::mFilter)
        .Field("mRenderer", &AreaVisual::mRenderer)
        .Field("color", &AreaVisual::color);
}

void AreaVisual::CreateShape()
{
    const std::vector<engine::Vec2>& outline = line->points;
    const int count = static_cast<int>(outline.size());
    // A fan has n - 2 triangles: below 2 points the index count 3n - 6 would be negative.
    if (count < 2)
        throw std::length_error("An area shape needs at least 2 outline points");
    // An existing mesh is rewritten in place, so anything else holding the same mesh sees the new
    // shape too.
    if (!mFilter->mesh)
        mFilter->mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *mFilter->mesh;
    mesh.positions = outline;
    mesh.colors.assign(outline.size(), color);
    col2D->SetPoints(outline);
    line->startColor = color;
    line->endColor = color;
    mesh.triangles.clear();
    // Four points give (0, 1, 2) and (0, 2, 3); two points pass the check above but give no
    // triangle. The fan fills the outline exactly for convex shapes, where point 0 sees every
    // other point.
    for (int j = 2; j < count; ++j)
        mesh.triangles.insert(mesh.triangles.end(), {0, j - 1, j});
    // Comes after positions, colors and triangles are all written, so the change is announced for
    // a complete mesh.
    mesh.MarkChanged();
    mRenderer->sortingLayer = "AreaVisual";
}

void ActionArea::Describe(engine::Class<ActionArea>& a_class)
{
    a_class.Field("teamIds", &ActionArea::teamIds)
        .Field("actionAreaId", &ActionArea::actionAreaId)
        .Field("flags", &ActionArea::flags)
        .Field("visualAreas", &ActionArea::visualAreas)
        .Operation("ShowMesh", &ActionArea::ShowMesh)
        .Operation("ShowLine", &ActionArea::ShowLine);
}

bool ActionArea::OverlapPoint(engine::Vec2 a_point) const
{
    // One physics query returns the colliders at the point, including those of other objects; only
    // a match with one of this area's own colliders counts.
    const std::vector<engine::Collider2D*> found = engine::Physics2D::Get().OverlapPointAll(a_point);
    for (const engine::Ref<AreaVisual>& visual : visualAreas)
    {
        if (!visual || !visual->col2D)
            continue;
        const engine::Collider2D* collider = visual->col2D.Get();
        if (std::find(found.begin(), found.end(), collider) != found.end())
            return true;
    }
    return false;
}

void ActionArea::ShowMesh(bool a_show)
{
    for (const engine::Ref<AreaVisual>& visual : visualAreas)
        if (visual && visual->mRenderer)
            visual->mRenderer->SetEnabled(a_show);
}

void ActionArea::ShowLine(bool a_show)
{
    for (const engine::Ref<AreaVisual>& visual : visualAreas)
        if (visual && visual->line)
            visual->line->SetEnabled(a_show);
}

// Does not test whether the point is inside: an inner point is moved to the border as well, so a
// caller that wants to keep it must ask OverlapPoint first. For a square from (0, 0) to (4, 4)
// with an identity transform, (5, 2) becomes (4, 2) at distance 1.
engine::Vec2 ActionArea::AdjustPoint(engine::Vec2 a_point) const
{
    float bestDistance = std::numeric_limits<float>::max();
    engine::Vec2 best = a_point;
    for (const engine::Ref<AreaVisual>& visual : visualAreas)
    {
        if (!visual || !visual->line)
            continue;
        const std::vector<engine::Vec2>& outline = visual->line->points;
        const size_t count = outline.size();
        const engine::Transform& transform = visual->GetTransform();
        // Segment (i, i - 1), the closing one (0, last) first; the first segment reaching the minimum wins a tie.
        for (size_t i = 0; i < count; ++i)
        {
            // Outline points are in the shape's own space, so they are transformed before being
            // compared with the world point.
            const engine::Vec2 current = transform.TransformPoint(outline[i]);
            const engine::Vec2 previous = transform.TransformPoint(outline[i == 0 ? count - 1 : i - 1]);
            const engine::Vec2 nearest = MathUtils::M2D::GetClampedProjectedPointOnSegment(a_point, current, previous);
            const float distance = glm::length(a_point - nearest);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = nearest;
            }
        }
    }
    return best;
}

} // namespace morvale
