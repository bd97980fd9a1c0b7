/*
 * Turns a sprite, or no sprite at all, into quads for the rectangle that Graphic hands to
 * Populate. Populate settles the box to draw in, then emits one stretched quad, up to nine for a
 * bordered sliced sprite, or a bar or radial fan for a filled one. Plain and filled shapes take
 * texture coordinates from a mapping over the whole box, so cutting the shape crops the picture
 * instead of squeezing it. Current snapshots the fields that matter, and ContentChanged compares
 * snapshots to tell when a rebuild is due.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// Maps points of the drawn box onto the sprite's texture coordinates.
struct SpriteMapping
{
    const Sprite* sprite = nullptr;
    Box box{};

    /// a_pixel is in sprite pixels from the sprite's bottom-left corner.
    Vec2 UvOfSpritePixel(Vec2 a_pixel) const
    {
        if (!sprite || !sprite->texture)
            return {};
        const Vec2 textureSize = glm::max(Vec2(sprite->texture->Size()), Vec2(1, 1));
        // Sprite pixels count upward here but texture rows count downward, so y is taken off the
        // rectangle's max edge: a pixel y of 0 lands on the sprite's bottom edge.
        return Vec2(sprite->rect.min.x + a_pixel.x, sprite->rect.max.y - a_pixel.y) / textureSize;
    }

    Vec2 UvOfPoint(Vec2 a_point) const
    {
        const Vec2 size = box.Size();
        const Vec2 fraction{size.x > 0 ? (a_point.x - box.min.x) / size.x : 0,
                            size.y > 0 ? (a_point.y - box.min.y) / size.y : 0};
        return UvOfSpritePixel(fraction * (sprite ? sprite->rect.Size() : Vec2{}));
    }
};

std::array<Vec2, 4> Corners(Vec2 a_min, Vec2 a_max)
{
    return {a_min, Vec2(a_max.x, a_min.y), a_max, Vec2(a_min.x, a_max.y)};
}

const Texture* TextureOf(const Sprite* a_sprite)
{
    return a_sprite ? a_sprite->texture.get() : nullptr;
}

void AddMappedQuad(UIMesh& a_mesh, const SpriteMapping& a_mapping, const std::array<Vec2, 4>& a_points)
{
    std::array<Vec2, 4> uvs;
    for (size_t i = 0; i < 4; ++i)
        uvs[i] = a_mapping.UvOfPoint(a_points[i]);
    a_mesh.AddQuad(TextureOf(a_mapping.sprite), a_points, uvs);
}

/// Where a ray from the box's centre at a_degrees leaves the box.
Vec2 BoundaryPoint(const Box& a_box, float a_degrees)
{
    const Vec2 half = a_box.Size() * 0.5f;
    const Vec2 direction{std::cos(a_degrees * DEG_TO_RAD), std::sin(a_degrees * DEG_TO_RAD)};
    constexpr float TINY = 1e-6f;
    // The nearer of the two edge crossings is the exit point. In a box 200 by 100, a ray at 0
    // degrees has alongY infinite and leaves after 100. A unit direction cannot be near zero on
    // both axes, so one distance stays finite.
    const float alongX = std::abs(direction.x) > TINY ? half.x / std::abs(direction.x) : INFINITY;
    const float alongY = std::abs(direction.y) > TINY ? half.y / std::abs(direction.y) : INFINITY;
    return a_box.Center() + direction * std::min(alongX, alongY);
}

} // namespace

void Image::Describe(Class<Image>& a_class)
{
    a_class.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect);
}

Image::Shown Image::Current() const
{
    return {ActiveSprite(), type, fillMethod, fillOrigin, fillAmount, fillClockwise, fillCenter, preserveAspect};
}

bool Image::ContentChanged()
{
    const Shown now = Current();
    if (now == m_shown)
        return false;
    m_shown = now;
    return true;
}

void Image::GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const
{
    const Sprite* shown = ActiveSprite();
    if (!shown)
        return;
    a_sizes.preferred = std::max(a_sizes.preferred, shown->SizeInPixels()[a_axis]);
    if (type == EImageType::Sliced)
    {
        const float border = a_axis == 0 ? shown->border.x + shown->border.z : shown->border.y + shown->border.w;
        a_sizes.min = std::max(a_sizes.min, border);
    }
}

void Image::Populate(UIMesh& a_mesh, const Box& a_rect)
{
    const Sprite* shown = ActiveSprite();
    // Recorded here too, because Graphic skips ContentChanged when the rectangle already forces a
    // rebuild; otherwise a field changed together with a resize would be built twice.
    m_shown = Current();
    Box box = a_rect;
    if (preserveAspect && shown && type != EImageType::Sliced && shown->rect.Width() > 0 && shown->rect.Height() > 0)
    {
        const Vec2 spriteSize = shown->rect.Size();
        const float scale = std::min(a_rect.Width() / spriteSize.x, a_rect.Height() / spriteSize.y);
        const Vec2 size = spriteSize * scale;
        const Vec2 pivot = Rect().Pivot();
        // The pivot shares out the space left over. A 50 by 50 sprite in a 200 by 100 rectangle
        // scales by 2 to 100 by 100, and a pivot x of 0.5 puts 50 units on either side.
        box = Box::FromSize(a_rect.min + (a_rect.Size() - size) * pivot, size);
    }

    // A sliced image without a border, or without a sprite, falls through to the plain stretched
    // quad.
    if (type == EImageType::Sliced && shown && shown->border != Vec4{})
        PopulateSliced(a_mesh, box, *shown);
    else if (type == EImageType::Filled)
        PopulateFilled(a_mesh, box, shown);
    else
        AddMappedQuad(a_mesh, {shown, box}, Corners(box.min, box.max));
}

void Image::PopulateSliced(UIMesh& a_mesh, const Box& a_rect, const Sprite& a_sprite)
{
    const Vec4 border = a_sprite.border;
    const Vec2 spriteSize = a_sprite.rect.Size();
    // Borders that do not fit the rectangle shrink together, keeping their proportions.
    const Vec2 borderTotal{border.x + border.z, border.y + border.w};
    const Vec2 size = a_rect.Size();
    const Vec2 shrink{borderTotal.x > size.x && borderTotal.x > 0 ? size.x / borderTotal.x : 1,
                      borderTotal.y > size.y && borderTotal.y > 0 ? size.y / borderTotal.y : 1};
    // Four cuts per axis bound three columns and three rows. With borders of 30 and 30 in a width
    // of 40, shrink is 2/3: each border takes 20 and the middle has no width left.
    const std::array<float, 4> xs{a_rect.min.x, a_rect.min.x + border.x * shrink.x, a_rect.max.x - border.z * shrink.x,
                                  a_rect.max.x};
    const std::array<float, 4> ys{a_rect.min.y, a_rect.min.y + border.y * shrink.y, a_rect.max.y - border.w * shrink.y,
                                  a_rect.max.y};
    // The cuts in the sprite stay at the full border widths, so a shrunken border still shows all
    // of its picture, scaled down.
    const std::array<float, 4> us{0, border.x, spriteSize.x - border.z, spriteSize.x};
    const std::array<float, 4> vs{0, border.y, spriteSize.y - border.w, spriteSize.y};
    const SpriteMapping mapping{&a_sprite, a_rect};

    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
        {
            if (row == 1 && column == 1 && !fillCenter)
                continue;
            // Drops columns and rows with no extent, such as an unset border or a squeezed-out
            // middle.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            const Vec2 min{xs[column], ys[row]};
            const Vec2 max{xs[column + 1], ys[row + 1]};
            const Vec2 uvMin = mapping.UvOfSpritePixel({us[column], vs[row]});
            const Vec2 uvMax = mapping.UvOfSpritePixel({us[column + 1], vs[row + 1]});
            a_mesh.AddQuad(a_sprite.texture.get(), Corners(min, max), Corners(uvMin, uvMax));
        }
}

void Image::PopulateFilled(UIMesh& a_mesh, const Box& a_box, const Sprite* a_sprite)
{
    const float amount = Clamp01(fillAmount);
    if (amount <= 0)
        return;
    const SpriteMapping mapping{a_sprite, a_box};

    if (fillMethod == EFillMethod::Horizontal || fillMethod == EFillMethod::Vertical)
    {
        const int axis = fillMethod == EFillMethod::Horizontal ? 0 : 1;
        Box part = a_box;
        // Any origin other than 1 fills from the low side. The mapping still spans the full box,
        // so an amount of 0.3 shows 30% of the picture at its normal scale.
        const float length = a_box.Size()[axis] * amount;
        if (fillOrigin == 1)
            part.min[axis] = a_box.max[axis] - length;
        else
            part.max[axis] = a_box.min[axis] + length;
        AddMappedQuad(a_mesh, mapping, Corners(part.min, part.max));
        return;
    }

    // Radial: a fan from the centre along the edge, from the origin's side, turning by amount x 360 degrees.
    static constexpr std::array<float, 4> ORIGIN_DEGREES{-90, 0, 90, 180};
    const float start = ORIGIN_DEGREES[static_cast<size_t>(std::clamp(fillOrigin, 0, 3))];
    const float turn = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360 * amount;
    const Vec2 center = a_box.Center();
    const Vec2 half = a_box.Size() * 0.5f;

    // Each entry pairs the degrees turned since the start with a point on the edge; six hold the
    // start, at most four corners and the end.
    std::array<std::pair<float, Vec2>, 6> path{};
    size_t count = 0;
    path[count++] = {0.0f, BoundaryPoint(a_box, start)};
    std::array<std::pair<float, Vec2>, 4> corners{};
    size_t cornerCount = 0;
    for (const Vec2 sign : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)})
    {
        const float degrees = std::atan2(sign.y * half.y, sign.x * half.x) * RAD_TO_DEG;
        // Adding 720 keeps the argument of fmod positive. In a square box with start -90 and a
        // clockwise turn, the bottom-left corner at -135 lies 45 degrees along; an amount of 0.25
        // sweeps 90, so it is the one corner kept.
        const float along = std::fmod((degrees - start) * turn + 720.0f, 360.0f);
        // The strict bounds leave out a corner that coincides with the start or end point, which
        // the path holds anyway.
        if (along > 0 && along < sweep)
            corners[cornerCount++] = {along, center + sign * half};
    }
    // At most four corners: an insertion sort by how far along the turn each lies.
    for (size_t i = 1; i < cornerCount; ++i)
        for (size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    for (size_t i = 0; i < cornerCount; ++i)
        path[count++] = corners[i];
    path[count++] = {sweep, BoundaryPoint(a_box, start + turn * sweep)};

    for (size_t i = 0; i + 1 < count; ++i)
    {
        // A triangle as a quad whose last two corners coincide.
        const Vec2 from = path[i].second;
        const Vec2 to = path[i + 1].second;
        AddMappedQuad(a_mesh, mapping, {center, from, to, to});
    }
}

} // namespace engine
