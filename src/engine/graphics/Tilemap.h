#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace engine
{

class Tilemap;

/// What one cell shows: a sprite placed with its pivot on the cell's centre, a colour, and a placement within the cell
/// (turns and mirrors, in cell-local world units).
struct TileData
{
    std::shared_ptr<Sprite> sprite;
    Color color{};
    Affine transform{};
};

/// A tile asset, shared by every cell that holds it. GetTileData says what a cell shows; RefreshTile says which cells
/// must ask again when this cell changes (by default only itself), so a tile can look at its neighbours.
class Tile : public Reflected
{
public:
    std::string name;
    std::shared_ptr<Sprite> sprite;
    Color color{};

    virtual void GetTileData(Int2 a_cell, const Tilemap& a_tilemap, TileData& a_data) const;
    virtual void RefreshTile(Int2 a_cell, Tilemap& a_tilemap) const;

    static void Describe(Class<Tile>& a_class);
};

/// A tile that joins up with the same tile in the four neighbouring cells: it shows sprites[mask], where the mask has
/// 1 for a neighbour above, 2 right, 4 below and 8 left, or its own sprite when that entry is missing or empty.
class AutoTile : public Tile
{
public:
    static constexpr int UP = 1;
    static constexpr int RIGHT = 2;
    static constexpr int DOWN = 4;
    static constexpr int LEFT = 8;

    std::vector<std::shared_ptr<Sprite>> sprites;

    int NeighbourMask(Int2 a_cell, const Tilemap& a_tilemap) const;

    void GetTileData(Int2 a_cell, const Tilemap& a_tilemap, TileData& a_data) const override;
    void RefreshTile(Int2 a_cell, Tilemap& a_tilemap) const override;

    static void Describe(Class<AutoTile>& a_class);
};

/// A grid of tiles, stored in square chunks. Each chunk counts its changes, so whoever draws it rebuilds a chunk's
/// quads only after it changed. Cells are whole-number coordinates; cell (0, 0) spans origin to origin + cellSize in
/// the object's space.
class Tilemap : public Component
{
public:
    static constexpr int CHUNK_SIZE = 16;

    struct Chunk
    {
        std::array<std::shared_ptr<Tile>, CHUNK_SIZE * CHUNK_SIZE> tiles;
        std::array<TileData, CHUNK_SIZE * CHUNK_SIZE> data;
        int used = 0;
        /// Rises with every change of a tile or its data.
        uint64_t version = 0;
    };

    struct CellBounds
    {
        Int2 min{};
        /// Inclusive.
        Int2 max{};
        bool empty = true;
    };

    Vec2 cellSize{1, 1};
    Vec2 origin{};

    /// Raised with the cell after its tile was set or cleared.
    Event<Int2> OnTileChanged;

    /// Sets (or with null clears) a cell, then refreshes it and whatever the old and new tiles name.
    void SetTile(Int2 a_cell, const std::shared_ptr<Tile>& a_tile);
    /// The tile of a cell, or null.
    const std::shared_ptr<Tile>& GetTile(Int2 a_cell) const;
    bool HasTile(Int2 a_cell) const { return GetTile(a_cell) != nullptr; }
    void ClearAllTiles();
    /// Asks the cell's tile again what the cell shows.
    void RefreshTile(Int2 a_cell);
    /// What a cell shows, or null for an empty cell.
    const TileData* GetTileData(Int2 a_cell) const;

    int TileCount() const { return m_tileCount; }
    CellBounds Bounds() const;

    /// The centre of a cell in the object's space.
    Vec2 CellCenter(Int2 a_cell) const { return origin + (Vec2(a_cell) + 0.5f) * cellSize; }
    /// The cell containing a point of the object's space.
    Int2 LocalToCell(Vec2 a_local) const;

    static Int2 ChunkOf(Int2 a_cell);
    const Chunk* FindChunk(Int2 a_chunk) const;
    template <class F>
    void ForEachChunk(F&& a_visit) const
    {
        for (const auto& [key, chunk] : m_chunks)
            a_visit(KeyToChunk(key), *chunk);
    }

    static void Describe(Class<Tilemap>& a_class);

private:
    static int64_t ChunkKey(Int2 a_chunk);
    static Int2 KeyToChunk(int64_t a_key);
    static size_t IndexInChunk(Int2 a_cell);

    std::unordered_map<int64_t, std::unique_ptr<Chunk>> m_chunks;
    int m_tileCount = 0;
};

} // namespace engine
