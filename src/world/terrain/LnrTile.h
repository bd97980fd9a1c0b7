#pragma once

#include "engine/graphics/Tilemap.h"

#include <memory>
#include <vector>

namespace engine
{
class Random;
}

namespace morvale
{

/// A ground tile that dresses itself from its eight neighbours. Each quarter of the cell counts as filled when the
/// three neighbours touching it hold tiles; the filled quarters pick the kind of sprite and its turn. Unturned, the
/// sprites of each kind show: `corners` the bottom-left quarter, `borders` the two bottom quarters, `inverseCorners`
/// all but the top-right quarter, `oppositeCorners` the top-right and bottom-left quarters; turns of 90, 180 and 270
/// degrees counter-clockwise serve the other cases. `dots` are lone cells and the fallback of an empty kind.
class LnrTile : public engine::Tile
{
public:
    std::vector<std::shared_ptr<engine::Sprite>> fulls;
    std::vector<std::shared_ptr<engine::Sprite>> borders;
    std::vector<std::shared_ptr<engine::Sprite>> corners;
    std::vector<std::shared_ptr<engine::Sprite>> inverseCorners;
    std::vector<std::shared_ptr<engine::Sprite>> oppositeCorners;
    std::vector<std::shared_ptr<engine::Sprite>> dots;
    /// Drawn when even `dots` is empty.
    std::shared_ptr<engine::Sprite> errorSprite;

    // Quarter bits of the fill mask.
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int BOTTOM_RIGHT = 4;
    static constexpr int BOTTOM_LEFT = 8;

    /// Refreshes every cell of the 3 x 3 block around a_cell that holds a tile.
    void RefreshTile(engine::Int2 a_cell, engine::Tilemap& a_tilemap) const override;
    void GetTileData(engine::Int2 a_cell, const engine::Tilemap& a_tilemap, engine::TileData& a_data) const override;

    /// Whether the tile map holds any tile, of whatever kind, at the cell.
    static bool HasLnrTile(const engine::Tilemap& a_tilemap, engine::Int2 a_cell);
    /// Whether all eight neighbours hold a tile.
    static bool IsFullTile(engine::Int2 a_cell, const engine::Tilemap& a_tilemap);
    /// The filled quarters of the cell (TOP_LEFT | TOP_RIGHT | ...).
    static int QuarterMask(engine::Int2 a_cell, const engine::Tilemap& a_tilemap);

    /// Where random picks come from; the engine's source when null.
    engine::Random* random = nullptr;

    static void Describe(engine::Class<LnrTile>& a_class);

private:
    engine::Random& Randomness() const;
};

} // namespace morvale
