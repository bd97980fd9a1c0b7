#include "engine/graphics/SpriteRenderer.h"

#include "engine/scene/Object.h"

namespace engine
{
namespace
{
/// The triangles of a single slice over the four points of its grid (bottom-left, bottom-right, top-left, top-right):
/// those of a quad's corners in the quad's order.
constexpr int ONE_SLICE[6] = {0, 1, 3, 0, 3, 2};
} // namespace

Vec4 SpriteUvs(const Sprite& a_sprite)
{
    if (!a_sprite.texture || a_sprite.texture->Width() <= 0 || a_sprite.texture->Height() <= 0)
        return {0, 1, 1, 0};
    const Vec2 texture(a_sprite.texture->Size());
    // The rectangle is measured from the top, so its bottom edge has the larger v.
    return {a_sprite.rect.min.x / texture.x, a_sprite.rect.max.y / texture.y, a_sprite.rect.max.x / texture.x,
            a_sprite.rect.min.y / texture.y};
}

void SpriteRenderer::Describe(Class<SpriteRenderer>& a_class)
{
    a_class.Field("sprite", &SpriteRenderer::sprite)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
}

bool SpriteRenderer::Rebuild(Box& a_worldBounds)
{
    if (!sprite || sprite->pixelsPerUnit <= 0)
        return false;
    const Shape shape{sprite.get(), flipX, flipY, drawMode, size};
    const Affine& world = WorldPlacement().world;
    const bool reshaped = !m_everBuilt || !(shape == m_shape);
    if (!reshaped && world == m_world)
        return true;
    m_shape = shape;
    m_world = world;
    m_everBuilt = true;

    const Vec2 extent = drawMode == ESpriteDrawMode::Sliced ? size : sprite->SizeInUnits();
    const Box local = Box::FromSize(-sprite->pivot * extent, extent);
    m_corners[0] = world.Point(local.min);
    m_corners[1] = world.Point({local.max.x, local.min.y});
    m_corners[2] = world.Point(local.max);
    m_corners[3] = world.Point({local.min.x, local.max.y});
    // The bounds of the box's image are those of its corners' images.
    a_worldBounds = {glm::min(glm::min(m_corners[0], m_corners[1]), glm::min(m_corners[2], m_corners[3])),
                     glm::max(glm::max(m_corners[0], m_corners[1]), glm::max(m_corners[2], m_corners[3]))};
    if (!reshaped)
        return true;
    // What depends on the shape alone: a moving sprite keeps it.
    Vec4 uv = SpriteUvs(*sprite);
    if (flipX)
        std::swap(uv.x, uv.z);
    if (flipY)
        std::swap(uv.y, uv.w);
    m_uvs[0] = {uv.x, uv.y};
    m_uvs[1] = {uv.z, uv.y};
    m_uvs[2] = {uv.z, uv.w};
    m_uvs[3] = {uv.x, uv.w};
    if (drawMode == ESpriteDrawMode::Sliced)
        BuildSliced();
    return true;
}

void SpriteRenderer::BuildSliced()
{
    const Vec2 extent = size;
    const Vec2 origin = -sprite->pivot * extent;
    // Margins in world units, shrunk evenly when the size is smaller than the two margins together.
    Vec4 border = sprite->border / sprite->pixelsPerUnit;
    const Vec2 margins{border.x + border.z, border.y + border.w};
    const Vec2 shrink{margins.x > extent.x && margins.x > 0 ? extent.x / margins.x : 1,
                      margins.y > extent.y && margins.y > 0 ? extent.y / margins.y : 1};
    border *= Vec4(shrink.x, shrink.y, shrink.x, shrink.y);
    const float xs[4] = {0, border.x, extent.x - border.z, extent.x};
    const float ys[4] = {0, border.y, extent.y - border.w, extent.y};

    Vec4 uv = SpriteUvs(*sprite);
    const Vec2 texture = sprite->texture ? Vec2(sprite->texture->Size()) : sprite->SizeInPixels();
    const Vec4 uvBorder =
        texture.x > 0 && texture.y > 0 ? sprite->border / Vec4(texture.x, texture.y, texture.x, texture.y) : Vec4{};
    // v grows downwards, so the bottom margin is subtracted from the bottom edge's v.
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.z - uvBorder.z, uv.z};
    const float vs[4] = {uv.y, uv.y - uvBorder.y, uv.w + uvBorder.w, uv.w};

    // A slice without area (a zero margin, or a middle squeezed out) draws nothing, so it is left out, and so are the
    // grid lines that only such slices use: a sprite with no border costs one quad, as a simple one does.
    std::array<bool, 3> columnShown{};
    std::array<bool, 3> rowShown{};
    for (size_t i = 0; i < 3; ++i)
    {
        columnShown[i] = xs[i + 1] != xs[i];
        rowShown[i] = ys[i + 1] != ys[i];
    }
    const auto numberLines = [](const std::array<bool, 3>& a_shown, std::array<int, 4>& a_number)
    {
        int next = 0;
        for (size_t line = 0; line < 4; ++line)
        {
            const bool used = (line < 3 && a_shown[line]) || (line > 0 && a_shown[line - 1]);
            a_number[line] = used ? next++ : -1;
        }
        return next;
    };
    std::array<int, 4> columnNumber{};
    std::array<int, 4> rowNumber{};
    const int columns = numberLines(columnShown, columnNumber);
    numberLines(rowShown, rowNumber);

    m_sliceVertexCount = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            if (rowNumber[static_cast<size_t>(row)] < 0 || columnNumber[static_cast<size_t>(column)] < 0)
                continue;
            const int u = flipX ? 3 - column : column;
            const int v = flipY ? 3 - row : row;
            m_slices[m_sliceVertexCount++] = {origin + Vec2(xs[column], ys[row]), {}, {us[u], vs[v]}};
        }
    m_sliceIndexCount = 0;
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
        {
            if (!rowShown[row] || !columnShown[column])
                continue;
            const int bottomLeft = rowNumber[row] * columns + columnNumber[column];
            const int topLeft = rowNumber[row + 1] * columns + columnNumber[column];
            for (const int index : {bottomLeft, bottomLeft + 1, topLeft + 1, bottomLeft, topLeft + 1, topLeft})
                m_sliceIndices[m_sliceIndexCount++] = index;
        }
    m_oneSlice = m_sliceIndexCount == std::size(ONE_SLICE) &&
                 std::equal(std::begin(ONE_SLICE), std::end(ONE_SLICE), m_sliceIndices.begin());
}

bool SpriteRenderer::DrawnQuad(DrawQuad& a_quad) const
{
    if (drawMode == ESpriteDrawMode::Simple)
    {
        a_quad.inWorld = true;
        // Element by element: a copy of the arrays as a whole went out to a call for each.
        for (size_t i = 0; i < 4; ++i)
        {
            a_quad.corners[i] = m_corners[i];
            a_quad.uvs[i] = m_uvs[i];
        }
    }
    else if (m_oneSlice)
    {
        // A sliced sprite without margins is one slice: its grid points, taken round, are the quad's corners.
        constexpr size_t ROUND[4] = {0, 1, 3, 2};
        a_quad.inWorld = false;
        a_quad.toWorld = m_world;
        for (size_t i = 0; i < 4; ++i)
        {
            a_quad.corners[i] = m_slices[ROUND[i]].position;
            a_quad.uvs[i] = m_slices[ROUND[i]].uv;
        }
    }
    else
        return false;
    a_quad.key = Key();
    a_quad.color = VertexColor();
    a_quad.texture = sprite->texture.get();
    a_quad.material = material.get();
    return true;
}

void SpriteRenderer::Draw(DrawContext& a_context)
{
    const Texture* texture = sprite->texture.get();
    if (drawMode == ESpriteDrawMode::Simple)
    {
        a_context.Quad(Key(), texture, material.get(), m_corners, m_uvs, VertexColor());
        return;
    }
    if (m_sliceIndexCount == 0)
        return;
    a_context.Triangles(Key(), texture, material.get(), a_context.worldToPixel * m_world,
                        std::span(m_slices).first(m_sliceVertexCount),
                        std::span(m_sliceIndices).first(m_sliceIndexCount), VertexColor());
}

} // namespace engine
