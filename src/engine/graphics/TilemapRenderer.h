#pragma once

#include "engine/graphics/RendererComponent.h"
#include "engine/graphics/Tilemap.h"

namespace engine
{

/// Draws its object's Tilemap chunk by chunk: a chunk's quads are kept in the map's own space, grouped by texture,
/// rebuilt only when the chunk changed, and skipped when the chunk is out of a camera's view.
class TilemapRenderer : public RendererComponent
{
public:
    void Draw(DrawContext& a_context) override;

    /// Chunks rebuilt since this renderer was made.
    uint64_t RebuildCount() const { return m_rebuilds; }

protected:
    bool Rebuild(Box& a_worldBounds) override;

private:
    struct Run
    {
        const Texture* texture = nullptr;
        size_t firstVertex = 0;
        size_t quads = 0;
    };

    struct ChunkMesh
    {
        uint64_t version = ~0ull;
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
        Box localBounds{};
        Box worldBounds{};
        bool seen = false;
    };

    void BuildChunk(Int2 a_chunk, const Tilemap::Chunk& a_source, ChunkMesh& a_mesh);

    Ref<Tilemap> m_tilemap;
    std::unordered_map<int64_t, ChunkMesh> m_meshes;
    Affine m_world{};
    uint64_t m_rebuilds = 0;
    std::vector<Vertex> m_tinted;
};

} // namespace engine
