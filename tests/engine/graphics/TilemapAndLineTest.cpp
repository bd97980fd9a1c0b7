/*
 * Checks the geometry that tilemaps and lines submit, using the recorded frames of GraphicsTest.
 * The tilemap tests set cells and then look at change events, chunk rebuilds, culling and the
 * sprite an auto tile picks from its neighbours. The line tests set points and widths, call Draw
 * to have the strip built, and compare its vertices with positions worked out by hand.
 */
#include "GraphicsFixture.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/TilemapRenderer.h"

namespace engine::test
{
namespace
{

void ExpectNear(Vec2 a_actual, Vec2 a_expected, const std::string& a_what)
{
    EXPECT_NEAR(a_actual.x, a_expected.x, 1e-3f) << a_what;
    EXPECT_NEAR(a_actual.y, a_expected.y, 1e-3f) << a_what;
}

class TilemapTest : public GraphicsTest
{
protected:
    TilemapTest()
    {
        Object& object = world.CreateObject("Map");
        tilemap = &object.Add<Tilemap>();
        renderer = &object.Add<TilemapRenderer>();
        grass->sprite = UnitSprite();
        // One sprite for each combination of four neighbour bits. The mask is in the name, so a
        // test can read back which one was chosen.
        for (int mask = 0; mask < 16; ++mask)
        {
            auto sprite = UnitSprite();
            sprite->name = "wall" + std::to_string(mask);
            wall->sprites.push_back(sprite);
        }
    }

    // "none" stands both for a cell without tile data and for a tile without a sprite.
    std::string WallSpriteAt(Int2 a_cell) const
    {
        const TileData* data = tilemap->GetTileData(a_cell);
        return data && data->sprite ? data->sprite->name : "none";
    }

    Tilemap* tilemap = nullptr;
    TilemapRenderer* renderer = nullptr;
    std::shared_ptr<Tile> grass = std::make_shared<Tile>();
    std::shared_ptr<AutoTile> wall = std::make_shared<AutoTile>();
};

TEST_F(TilemapTest, ChunksAreRebuiltOnlyWhenChangedAndCulledApart)
{
    // Half the view is 5 units high and 5 * 1280 / 720, about 8.9, wide, so a tile at x = -40 is
    // far outside.
    AddCamera({}, 5);
    std::vector<Int2> changed;
    tilemap->OnTileChanged.AddLambda(this, [&](Int2 a_cell) { changed.push_back(a_cell); });
    tilemap->SetTile({0, 0}, grass);
    tilemap->SetTile({1, 0}, grass);
    tilemap->SetTile({-40, 0}, grass); // two chunks to the left, out of view
    EXPECT_EQ(changed, (std::vector<Int2>{{0, 0}, {1, 0}, {-40, 0}}));
    EXPECT_EQ(tilemap->TileCount(), 3);
    const Tilemap::CellBounds bounds = tilemap->Bounds();
    EXPECT_EQ(bounds.min, Int2(-40, 0));
    EXPECT_EQ(bounds.max, Int2(1, 0));

    const auto& submissions = Draw().passes.at(0).submissions;
    // The chunk's run comes as quads, which the recording sink takes one by one.
    ASSERT_EQ(submissions.size(), 2u) << "the visible chunk's two tiles, none of the far one's";
    ASSERT_EQ(submissions[1].vertices.size(), 4u);
    // Cell (1, 0) spans 1..2 x 0..1 in world units.
    ExpectNear(submissions[1].vertices[0].position, {640 + 72, 360}, "second tile's bottom-left");
    // The far chunk is built too, although it is culled: building and culling are separate steps.
    EXPECT_EQ(renderer->RebuildCount(), 2u);

    Draw();
    EXPECT_EQ(renderer->RebuildCount(), 2u) << "nothing changed";
    // Two changes in one chunk before a draw cost a single rebuild, so the count goes from 2 to 3.
    tilemap->SetTile({2, 0}, grass);
    tilemap->SetTile({3, 0}, grass);
    Draw();
    EXPECT_EQ(renderer->RebuildCount(), 3u) << "only the near chunk changed";
    EXPECT_EQ(sink.passes[0].submissions.size(), 4u);

    tilemap->SetTile({-40, 0}, nullptr);
    // Vertices follow the map's transform without a rebuild, so moving the map must leave the
    // count alone.
    tilemap->GetTransform().SetLocalPosition(Vec2{0, 100});
    Draw();
    EXPECT_EQ(renderer->RebuildCount(), 3u) << "an emptied chunk goes and a moved map keeps its chunks' quads";
    EXPECT_TRUE(sink.passes[0].submissions.empty()) << "moved out of view";

    tilemap->ClearAllTiles();
    EXPECT_EQ(changed.size(), 10u) << "six changes, then four cleared cells";
    EXPECT_EQ(tilemap->TileCount(), 0);
    EXPECT_TRUE(tilemap->Bounds().empty);
}

TEST_F(TilemapTest, AutoTilePicksItsSpriteFromNeighboursAndTheyFollow)
{
    // Negative cells cross a chunk edge, so neighbours in other chunks count too.
    tilemap->SetTile({0, 0}, wall);
    EXPECT_EQ(WallSpriteAt({0, 0}), "wall0");
    tilemap->SetTile({1, 0}, wall);
    tilemap->SetTile({0, -1}, wall);
    tilemap->SetTile({-1, 0}, grass);
    // The grass on the left is a different tile and adds no bit; the walls on the right and below
    // do.
    EXPECT_EQ(WallSpriteAt({0, 0}), "wall" + std::to_string(AutoTile::RIGHT | AutoTile::DOWN));
    EXPECT_EQ(WallSpriteAt({1, 0}), "wall" + std::to_string(AutoTile::LEFT));
    EXPECT_EQ(WallSpriteAt({0, -1}), "wall" + std::to_string(AutoTile::UP));

    tilemap->SetTile({0, 0}, nullptr);
    EXPECT_EQ(WallSpriteAt({1, 0}), "wall0") << "removing a wall refreshes its neighbours";
    EXPECT_EQ(WallSpriteAt({0, -1}), "wall0");
    tilemap->SetTile({0, 0}, grass);
    EXPECT_EQ(WallSpriteAt({1, 0}), "wall0") << "another tile does not join";

    // Leaves sprites for masks 0 to 2. Cell (2, 0) has a wall on its left, mask 8, and falls back
    // to the tile's own sprite; cell (1, 0) now has one on its right, mask 2, and still finds its
    // own.
    wall->sprites.resize(3);
    wall->sprite = UnitSprite();
    wall->sprite->name = "plain";
    tilemap->SetTile({2, 0}, wall);
    EXPECT_EQ(WallSpriteAt({2, 0}), "plain") << "mask 8 has no sprite of its own: the tile's sprite shows";
    EXPECT_EQ(WallSpriteAt({1, 0}), "wall2") << "the new neighbour refreshed it";
}

class LineTest : public GraphicsTest
{
protected:
    LineRenderer& AddLine(std::vector<Vec2> a_points)
    {
        LineRenderer& line = world.CreateObject("Line").Add<LineRenderer>();
        line.points = std::move(a_points);
        return line;
    }
};

TEST_F(LineTest, TwoPointsMakeAQuadOfTheLineWidthWithAGradient)
{
    // At this size one world unit is one pixel, and the origin is at (640, 360), so the end corner
    // (100, 15) lands on (740, 375).
    AddCamera({}, 360);
    LineRenderer& line = AddLine({{0, 0}, {100, 0}});
    line.startWidth = 10;
    line.endWidth = 30;
    line.startColor = colors::RED;
    line.endColor = colors::BLUE;
    Draw();
    // Two vertices for each point, right side first, at half the width from the line: 5 at the
    // start and 15 at the end.
    ASSERT_EQ(line.WorldVertices().size(), 4u);
    EXPECT_EQ(line.Indices().size(), 6u);
    ExpectNear(line.WorldVertices()[0].position, {0, -5}, "start, right side");
    ExpectNear(line.WorldVertices()[1].position, {0, 5}, "start, left side");
    ExpectNear(line.WorldVertices()[3].position, {100, 15}, "end, left side");
    EXPECT_EQ(line.WorldVertices()[0].color.r, 255);
    EXPECT_EQ(line.WorldVertices()[3].color.b, 255);
    EXPECT_EQ(line.WorldBounds(), (Box{{0, -15}, {100, 15}}));
    ExpectNear(sink.passes.at(0).submissions.at(0).vertices[3].position, {740, 375}, "in pixels");

    // In the object's space, the strip follows the transform but keeps its width in world units.
    line.useWorldSpace = false;
    // The end point becomes 5 + 100 * 0.5 = 55. The width of 2 is not scaled, so the edges stay
    // one unit either side of y = 5.
    line.startWidth = line.endWidth = 2;
    line.GetTransform().SetLocalPosition(Vec2{5, 5});
    line.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    ExpectNear(line.WorldVertices()[2].position, {55, 4}, "scaled end");
    ExpectNear(line.WorldVertices()[3].position, {55, 6}, "scaled end");
}

TEST_F(LineTest, CornersMiterOrRoundAndLoopsClose)
{
    AddCamera({}, 360);
    // The path turns left at (10, 0), so its right side is the outer one. The edges y = -1 and x =
    // 11 meet at (11, -1), and the inner ones y = 1 and x = 9 at (9, 1).
    LineRenderer& line = AddLine({{0, 0}, {10, 0}, {10, 10}});
    line.startWidth = line.endWidth = 2;
    Draw();
    ASSERT_EQ(line.WorldVertices().size(), 6u);
    // The corner's outer point sits at the meeting of the two outer edges.
    ExpectNear(line.WorldVertices()[2].position, {11, -1}, "outer miter");
    ExpectNear(line.WorldVertices()[3].position, {9, 1}, "inner miter");

    line.join = ELineJoin::Round;
    Draw();
    // Two quads, then a fan around the corner: its rim runs from one segment's outer edge to the other's.
    const auto vertices = line.WorldVertices();
    // Two separate quads take 8 vertices and the fan's centre is index 8, so the rim starts at
    // index 9. The right-angle turn takes ROUND_STEPS / 2 steps, which need one more vertex than
    // steps.
    ASSERT_EQ(vertices.size(), 8u + 1 + LineRenderer::ROUND_STEPS / 2 + 1);
    ExpectNear(vertices[9].position, {10, -1}, "fan starts on the first segment's edge");
    ExpectNear(vertices.back().position, {11, 0}, "and ends on the second's");
    for (size_t i = 9; i < vertices.size(); ++i)
        EXPECT_NEAR(glm::length(vertices[i].position - Vec2(10, 0)), 1, 1e-4f);

    line.join = ELineJoin::Miter;
    line.loop = true;
    Draw();
    // Three points and the return to the first make four pairs; the last pair, from index 6, lies
    // on the first.
    EXPECT_EQ(line.WorldVertices().size(), 8u) << "the loop returns to the first point";
    ExpectNear(line.WorldVertices()[0].position, line.WorldVertices()[6].position, "the seam shares its miter");

    // Coinciding points give no direction to offset the edges from, so no strip can be built.
    line.points = {{3, 3}, {3, 3}};
    Draw();
    EXPECT_FALSE(line.HasGeometry()) << "a line of no length draws nothing";
    EXPECT_TRUE(sink.passes.at(0).submissions.empty());
}

} // namespace
} // namespace engine::test
