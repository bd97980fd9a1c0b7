/*
 * Turns a tilemap's chunks into cached textured quads and draws those in view. Rebuild has to run
 * before Draw: it stores the world matrix, has BuildChunk remake the chunks whose version changed,
 * and joins the chunks' world boxes into the renderer's bounds. Vertices stay in the map's own
 * space, so moving the object costs new boxes but no new quads. Draw then skips chunks by their
 * boxes and issues one call per texture run.
 */
#include "engine/graphics/TilemapRenderer.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace engine
{

bool TilemapRenderer::Rebuild(Box& a_worldBounds)
{
    if (!m_tilemap)
        m_tilemap = Get<Tilemap>();
    if (!m_tilemap)
        return false;
    m_world = GetTransform().WorldMatrix();

    for (auto& [key, mesh] : m_meshes)
        mesh.seen = false;
    bool any = false;
    m_tilemap->ForEachChunk(
        [&](Int2 a_chunk, const Tilemap::Chunk& a_source)
        {
            // The cast to uint32_t keeps a negative y from spreading its sign over the x half:
            // chunk (1, -1) gets the key 0x00000001FFFFFFFF.
            ChunkMesh& mesh = m_meshes[(static_cast<int64_t>(a_chunk.x) << 32) | static_cast<uint32_t>(a_chunk.y)];
            mesh.seen = true;
            if (mesh.version != a_source.version)
                BuildChunk(a_chunk, a_source, mesh);
            if (mesh.vertices.empty())
                return;
            mesh.worldBounds = TransformBox(m_world, mesh.localBounds);
            // The first box replaces whatever the caller passed in; later ones widen it.
            a_worldBounds = any ? Box{glm::min(a_worldBounds.min, mesh.worldBounds.min),
                                      glm::max(a_worldBounds.max, mesh.worldBounds.max)}
                                : mesh.worldBounds;
            any = true;
        });
    // Draw walks m_meshes, not the map, so a chunk the map has dropped would otherwise still be
    // drawn.
    std::erase_if(m_meshes, [](const auto& a_entry) { return !a_entry.second.seen; });
    return any;
}

void TilemapRenderer::BuildChunk(Int2 a_chunk, const Tilemap::Chunk& a_source, ChunkMesh& a_mesh)
{
    ++m_rebuilds;
    a_mesh.version = a_source.version;
    a_mesh.vertices.clear();
    a_mesh.runs.clear();

    // Cells ordered by texture, so that each texture's quads are one run.
    struct Cell
    {
        const Texture* texture;
        int index;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < Tilemap::CHUNK_SIZE * Tilemap::CHUNK_SIZE; ++i)
    {
        const TileData& data = a_source.data[static_cast<size_t>(i)];
        if (a_source.tiles[static_cast<size_t>(i)] && data.sprite && data.sprite->pixelsPerUnit > 0)
            cells.push_back({data.sprite->texture.get(), i});
    }
    // Stable, so that cells of one texture keep their index order, row by row from the lowest y.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a_left, const Cell& a_right)
                     { return std::less<>{}(a_left.texture, a_right.texture); });

    const Tilemap& tilemap = *m_tilemap;
    bool first = true;
    for (const Cell& cell : cells)
    {
        const TileData& data = a_source.data[static_cast<size_t>(cell.index)];
        const Sprite& sprite = *data.sprite;
        // Index 35 in chunk (-1, 0) is column 3, row 2, so the cell is (-16 + 3, 0 + 2) = (-13,
        // 2).
        const Int2 coordinate =
            a_chunk * Tilemap::CHUNK_SIZE + Int2(cell.index % Tilemap::CHUNK_SIZE, cell.index / Tilemap::CHUNK_SIZE);
        const Vec2 extent = sprite.SizeInUnits();
        const Box local = Box::FromSize(-sprite.pivot * extent, extent);
        // The tile's own transform applies first, about the cell's centre, and the result is then
        // moved there.
        const Affine place = Affine{{1, 0}, {0, 1}, tilemap.CellCenter(coordinate)} * data.transform;
        const Vec4 uv = SpriteUvs(sprite);
        const Rgba8 color = Rgba8::From(data.color);
        const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
        const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};

        if (a_mesh.runs.empty() || a_mesh.runs.back().texture != cell.texture)
            a_mesh.runs.push_back({cell.texture, a_mesh.vertices.size(), 0});
        ++a_mesh.runs.back().quads;
        for (int i = 0; i < 4; ++i)
        {
            const Vec2 point = place.Point(corners[i]);
            a_mesh.vertices.push_back({point, color, uvs[i]});
            // The old bounds were not cleared above, so the first corner has to replace them.
            a_mesh.localBounds =
                first ? Box{point, point}
                      : Box{glm::min(a_mesh.localBounds.min, point), glm::max(a_mesh.localBounds.max, point)};
            first = false;
        }
    }
}

void TilemapRenderer::Draw(DrawContext& a_context)
{
    const Affine toPixel = a_context.worldToPixel * m_world;
    const Rgba8 tint = VertexColor();
    for (const auto& [key, mesh] : m_meshes)
    {
        if (mesh.vertices.empty() || !mesh.worldBounds.Overlaps(a_context.viewBox))
            continue;
        for (const Run& run : mesh.runs)
        {
            // Four vertices a quad: a run of 3 quads from vertex 8 covers vertices 8 to 19.
            const std::span<const Vertex> vertices(mesh.vertices.data() + run.firstVertex, run.quads * 4);
            a_context.Quads(Key(), run.texture, material.get(), toPixel, Tinted(vertices, tint, m_tinted));
        }
    }
}

} // namespace engine
