/*
 * Keeps tiles in square chunks found by a packed key, with each cell's resolved TileData beside
 * its tile. SetTile stores the tile, then lets the old and the new tile choose which cells to
 * recompute; those go through Tilemap::RefreshTile, which asks the tile in the cell for its data.
 * A chunk is made for its first tile and dropped with its last, and its version rises whenever its
 * cells are written.
 */
#include "engine/graphics/Tilemap.h"

namespace engine
{
namespace
{
// GetTile returns a reference, so an empty cell needs a null pointer that outlives the call.
const std::shared_ptr<Tile> NO_TILE;

// Rounds down where plain division rounds towards zero, which would put cells -1 and 0 in one
// chunk. With divisor 16, -1 gives -(16 / 16) = -1 and -17 gives -(32 / 16) = -2. The divisor must
// be positive.
int FloorDiv(int a_value, int a_divisor)
{
    return a_value >= 0 ? a_value / a_divisor : -((-a_value + a_divisor - 1) / a_divisor);
}
} // namespace

void Tile::Describe(Class<Tile>& a_class)
{
    a_class.Field("sprite", &Tile::sprite).Field("color", &Tile::color);
}

void Tile::GetTileData(Int2, const Tilemap&, TileData& a_data) const
{
    a_data.sprite = sprite;
    a_data.color = color;
    a_data.transform = {};
}

void Tile::RefreshTile(Int2 a_cell, Tilemap& a_tilemap) const
{
    a_tilemap.RefreshTile(a_cell);
}

void AutoTile::Describe(Class<AutoTile>& a_class)
{
    a_class.Field("sprites", &AutoTile::sprites);
}

// Neighbours count only when they hold this very tile object; another AutoTile with equal sprites
// does not match.
int AutoTile::NeighbourMask(Int2 a_cell, const Tilemap& a_tilemap) const
{
    const auto same = [&](Int2 a_offset) { return a_tilemap.GetTile(a_cell + a_offset).get() == this; };
    return (same({0, 1}) ? UP : 0) | (same({1, 0}) ? RIGHT : 0) | (same({0, -1}) ? DOWN : 0) |
           (same({-1, 0}) ? LEFT : 0);
}

void AutoTile::GetTileData(Int2 a_cell, const Tilemap& a_tilemap, TileData& a_data) const
{
    // Sets colour, transform and a fallback sprite, which stays when the mask has no entry or a
    // null one.
    Tile::GetTileData(a_cell, a_tilemap, a_data);
    const size_t mask = static_cast<size_t>(NeighbourMask(a_cell, a_tilemap));
    if (mask < sprites.size() && sprites[mask])
        a_data.sprite = sprites[mask];
}

// Also runs for a tile just taken out of a_cell, so that its former neighbours drop their bit. It
// calls the map's RefreshTile, not the neighbours' own, so the refresh does not spread further.
void AutoTile::RefreshTile(Int2 a_cell, Tilemap& a_tilemap) const
{
    a_tilemap.RefreshTile(a_cell);
    for (const Int2 offset : {Int2{0, 1}, Int2{1, 0}, Int2{0, -1}, Int2{-1, 0}})
        if (a_tilemap.GetTile(a_cell + offset).get() == this)
            a_tilemap.RefreshTile(a_cell + offset);
}

void Tilemap::Describe(Class<Tilemap>& a_class)
{
    a_class.Field("cellSize", &Tilemap::cellSize).Field("origin", &Tilemap::origin);
}

int64_t Tilemap::ChunkKey(Int2 a_chunk)
{
    // Without the unsigned cast a negative y would sign-extend over x: chunk (1, -1) packs to
    // 0x00000001FFFFFFFF.
    return (static_cast<int64_t>(a_chunk.x) << 32) | static_cast<uint32_t>(a_chunk.y);
}

Int2 Tilemap::KeyToChunk(int64_t a_key)
{
    return {static_cast<int32_t>(a_key >> 32), static_cast<int32_t>(static_cast<uint32_t>(a_key))};
}

Int2 Tilemap::ChunkOf(Int2 a_cell)
{
    return {FloorDiv(a_cell.x, CHUNK_SIZE), FloorDiv(a_cell.y, CHUNK_SIZE)};
}

size_t Tilemap::IndexInChunk(Int2 a_cell)
{
    // Cell -1 lies in chunk -1, so its place inside is CHUNK_SIZE - 1.
    const Int2 inside = a_cell - ChunkOf(a_cell) * CHUNK_SIZE;
    // A small index that is never negative.
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast)
    return static_cast<size_t>(inside.y * CHUNK_SIZE + inside.x);
}

const Tilemap::Chunk* Tilemap::FindChunk(Int2 a_chunk) const
{
    const auto found = m_chunks.find(ChunkKey(a_chunk));
    return found == m_chunks.end() ? nullptr : found->second.get();
}

const std::shared_ptr<Tile>& Tilemap::GetTile(Int2 a_cell) const
{
    const Chunk* chunk = FindChunk(ChunkOf(a_cell));
    return chunk ? chunk->tiles[IndexInChunk(a_cell)] : NO_TILE;
}

// The pointer leads into the chunk and is good only while that chunk exists.
const TileData* Tilemap::GetTileData(Int2 a_cell) const
{
    const Chunk* chunk = FindChunk(ChunkOf(a_cell));
    const size_t index = IndexInChunk(a_cell);
    return chunk && chunk->tiles[index] ? &chunk->data[index] : nullptr;
}

void Tilemap::SetTile(Int2 a_cell, const std::shared_ptr<Tile>& a_tile)
{
    const int64_t key = ChunkKey(ChunkOf(a_cell));
    auto found = m_chunks.find(key);
    if (found == m_chunks.end())
    {
        if (!a_tile)
            return;
        found = m_chunks.emplace(key, std::make_unique<Chunk>()).first;
    }
    Chunk& chunk = *found->second;
    const size_t index = IndexInChunk(a_cell);
    if (chunk.tiles[index] == a_tile)
        return;

    // Held here because the map may have had the last reference, and the old tile is still called
    // below.
    const std::shared_ptr<Tile> old = std::move(chunk.tiles[index]);
    // Stored before the refreshes, which read the map to see who the neighbours are.
    chunk.tiles[index] = a_tile;
    const int change = (a_tile ? 1 : 0) - (old ? 1 : 0);
    chunk.used += change;
    m_tileCount += change;
    chunk.data[index] = {};
    ++chunk.version;

    // The old tile names the cells that depended on it (its neighbours), the new one those that now depend on it.
    if (old)
        old->RefreshTile(a_cell, *this);
    if (a_tile)
        a_tile->RefreshTile(a_cell, *this);
    // Erased only after the refreshes, which still look cells up in this chunk.
    if (chunk.used == 0)
        m_chunks.erase(key);
    OnTileChanged.Raise(a_cell);
}

// Recomputes one cell's data without raising OnTileChanged.
void Tilemap::RefreshTile(Int2 a_cell)
{
    const auto found = m_chunks.find(ChunkKey(ChunkOf(a_cell)));
    if (found == m_chunks.end())
        return;
    Chunk& chunk = *found->second;
    const size_t index = IndexInChunk(a_cell);
    if (chunk.tiles[index])
        chunk.tiles[index]->GetTileData(a_cell, *this, chunk.data[index]);
    else
        chunk.data[index] = {};
    ++chunk.version;
}

void Tilemap::ClearAllTiles()
{
    // Cells are gathered first so that listeners are called once the map is already empty.
    std::vector<Int2> cleared;
    for (const auto& [key, chunk] : m_chunks)
    {
        const Int2 base = KeyToChunk(key) * CHUNK_SIZE;
        for (size_t i = 0; i < chunk->tiles.size(); ++i)
            if (chunk->tiles[i])
                cleared.push_back(base + Int2(static_cast<int>(i) % CHUNK_SIZE, static_cast<int>(i) / CHUNK_SIZE));
    }
    m_chunks.clear();
    m_tileCount = 0;
    for (const Int2 cell : cleared)
        OnTileChanged.Raise(cell);
}

Tilemap::CellBounds Tilemap::Bounds() const
{
    CellBounds bounds;
    for (const auto& [key, chunk] : m_chunks)
    {
        const Int2 base = KeyToChunk(key) * CHUNK_SIZE;
        for (size_t i = 0; i < chunk->tiles.size(); ++i)
        {
            if (!chunk->tiles[i])
                continue;
            const Int2 cell = base + Int2(static_cast<int>(i) % CHUNK_SIZE, static_cast<int>(i) / CHUNK_SIZE);
            // Both ends are inclusive: a single tile at (2, 3) gives min and max (2, 3).
            bounds.min = bounds.empty ? cell : glm::min(bounds.min, cell);
            bounds.max = bounds.empty ? cell : glm::max(bounds.max, cell);
            bounds.empty = false;
        }
    }
    return bounds;
}

Int2 Tilemap::LocalToCell(Vec2 a_local) const
{
    const Vec2 cell = (a_local - origin) / cellSize;
    // Floor, not truncation: -0.25 cells belongs to cell -1, not 0.
    return {ToInt(std::floor(cell.x)), ToInt(std::floor(cell.y))};
}

} // namespace engine
