/*
 * Paints small maps from rows of text with one shared LnrTile and checks which sprite and which
 * quarter turn each cell ends up with. The fixture gives the tile a named sprite for every kind,
 * Paint sets the cells one by one, and Kind and Rotation read the outcome back from the Tilemap.
 * Cell y grows upwards, so the first text row is the highest one.
 */
#include "WorldFixture.h"

#include "engine/platform/Random.h"
#include "world/terrain/LnrTile.h"

#include <cmath>

namespace morvale::testing
{
namespace
{

using engine::Int2;

/// Each kind of sprite is its own picture, so a cell's choice can be told apart.
std::shared_ptr<engine::Sprite> Named(const std::string& a_name)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = a_name;
    return sprite;
}

class LnrTileTest : public WorldFixture
{
protected:
    LnrTileTest()
    {
        m_tile->fulls = {Named("full")};
        m_tile->borders = {Named("border")};
        m_tile->corners = {Named("corner")};
        m_tile->inverseCorners = {Named("inverse")};
        m_tile->oppositeCorners = {Named("opposite")};
        // Both sprites share one name, so Kind reads "dot" whichever of them a cell gets.
        m_tile->dots = {Named("dot"), Named("dot")};
        m_tile->errorSprite = Named("error");
        // The tile holds a plain pointer to the fixture's generator, whose fixed seed repeats the
        // same choices on each run.
        m_tile->random = &m_random;
        m_map = &m_world.CreateObject("Ground").Add<engine::Tilemap>();
    }

    /// Paints rows of text, top row first; '#' is a tile.
    void Paint(const std::vector<std::string>& a_rows)
    {
        const int height = static_cast<int>(a_rows.size());
        // With three rows, text row 0 lands on y 2 and row 2 on y 0.
        for (int row = 0; row < height; ++row)
            for (size_t x = 0; x < a_rows[static_cast<size_t>(row)].size(); ++x)
                if (a_rows[static_cast<size_t>(row)][x] == '#')
                    m_map->SetTile({static_cast<int>(x), height - 1 - row}, m_tile);
    }

    std::string Kind(Int2 a_cell) const { return m_map->GetTileData(a_cell)->sprite->name; }
    int Rotation(Int2 a_cell) const
    {
        const engine::Vec2 axis = m_map->GetTileData(a_cell)->transform.xAxis;
        // Rounding absorbs float noise, and the wrap turns atan2's negative angles positive: an x
        // axis of (0, -1) gives -90, then 270.
        return (static_cast<int>(std::lround(std::atan2(axis.y, axis.x) * engine::RAD_TO_DEG)) + 360) % 360;
    }

    engine::Random m_random{7};
    std::shared_ptr<LnrTile> m_tile = std::make_shared<LnrTile>();
    engine::Tilemap* m_map = nullptr;
};

TEST_F(LnrTileTest, AStripThreeHighGetsBordersCornersAndFills)
{
    Paint({"#####", "#####", "#####"});
    struct Row
    {
        Int2 cell;
        const char* kind;
        int rotation; // -1: any quarter turn
    };
    // Turns run counter-clockwise: a border is unturned on the top edge, a corner at the top
    // right, so the top-left corner reads 90.
    for (const Row& row : {Row{{2, 1}, "full", -1}, Row{{2, 2}, "border", 0}, Row{{2, 0}, "border", 180},
                           Row{{0, 1}, "border", 90}, Row{{4, 1}, "border", 270}, Row{{0, 2}, "corner", 90},
                           Row{{4, 2}, "corner", 0}, Row{{4, 0}, "corner", 270}, Row{{0, 0}, "corner", 180}})
    {
        EXPECT_EQ(Kind(row.cell), row.kind) << row.cell.x << ", " << row.cell.y;
        if (row.rotation >= 0)
        {
            EXPECT_EQ(Rotation(row.cell), row.rotation) << row.cell.x << ", " << row.cell.y;
        }
        EXPECT_EQ(Rotation(row.cell) % 90, 0);
    }
}

TEST_F(LnrTileTest, LoneAndDiagonalCellsAreDots)
{
    Paint({"#..", ".#.", "..."});
    EXPECT_EQ(Kind({0, 2}), "dot");
    EXPECT_EQ(Kind({1, 1}), "dot");
    EXPECT_FALSE(LnrTile::IsFullTile({1, 1}, *m_map));
}

TEST_F(LnrTileTest, AMissingTopRightNeighbourMakesAnUnturnedInnerCorner)
{
    Paint({"##.", "###", "###"});
    EXPECT_EQ(LnrTile::QuarterMask({1, 1}, *m_map), 13);
    EXPECT_EQ(Kind({1, 1}), "inverse");
    EXPECT_EQ(Rotation({1, 1}), 0);
}

TEST_F(LnrTileTest, AnEmptyKindFallsBackToDotsThenToTheErrorSprite)
{
    m_tile->inverseCorners.clear();
    Paint({"##.", "###", "###"});
    EXPECT_EQ(Kind({1, 1}), "dot");
    m_tile->dots.clear();
    // Emptying the list does not touch the map, so the cell must be told to choose again.
    m_map->RefreshTile({1, 1});
    EXPECT_EQ(Kind({1, 1}), "error");
    EXPECT_EQ(Rotation({1, 1}), 0);
}

TEST_F(LnrTileTest, ChangingACellRedressesItsNeighbours)
{
    Paint({"###", "###", "###"});
    EXPECT_EQ(Kind({1, 1}), "full");
    // Neither cell checked below is set again itself; only its neighbour (2, 2) goes.
    m_map->SetTile({2, 2}, nullptr);
    EXPECT_EQ(Kind({1, 1}), "inverse");
    EXPECT_EQ(Kind({1, 2}), "corner");
}

} // namespace
} // namespace morvale::testing
