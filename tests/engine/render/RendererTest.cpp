/*
 * Draws small scenes into a 64 x 64 offscreen window and checks both the pixels read back and the
 * number of draw calls. Submissions are queued with a sort key and drawn in key order at Flush or
 * Present, or when pixels are read, so a test can probe right after a Fill. FrameStats counts the
 * frame in progress and LastFrameStats the one that Present closed. Neighbours in the sorted order
 * merge into one call when texture, material and clip agree, and equal keys keep their submission
 * order. Colours packed in a uint32_t have red in the lowest byte and alpha in the highest.
 */
#include "RenderFixture.h"

namespace engine::test
{

TEST_F(RenderTest, ClearColourReadsBack)
{
    RecordProperty("driver", renderer->DriverName());
    renderer->Clear(Color{0.2f, 0.4f, 0.6f, 1});
    // Each channel is scaled by 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. Opposite
    // corners are probed to show that the whole window was cleared.
    EXPECT_PRED2(Near, PixelAt({0, 0}), (Rgba8{51, 102, 153, 255}));
    EXPECT_PRED2(Near, PixelAt({63, 63}), (Rgba8{51, 102, 153, 255}));
}

TEST_F(RenderTest, QuadCoversExactlyItsPixelsCountedFromTheBottomLeft)
{
    Fill(Box::FromSize({0, 0}, {4, 2}), RED);
    // Rows come from the top of the rectangle: the quad is in the last two of these eight.
    const std::vector<uint32_t> pixels = renderer->ReadPixels(Box::FromSize({0, 0}, {8, 8}));
    ASSERT_EQ(pixels.size(), 64u);
    for (int row = 0; row < 8; ++row)
    {
        for (int column = 0; column < 8; ++column)
        {
            // The quad covers y = 0 and 1, which are rows 7 and 6 when counting from the top. The
            // comparison is exact, since nothing is blended or filtered here.
            const bool inside = row >= 6 && column < 4;
            EXPECT_EQ(pixels[static_cast<size_t>(row * 8 + column)], inside ? 0xff0000ffu : 0xff000000u)
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(RenderTest, HigherKeysDrawOnTopAndEqualKeysKeepSubmissionOrder)
{
    struct Case
    {
        uint64_t redKey;
        uint64_t greenKey;
        bool redFirst;
        Rgba8 expected;
    };
    // The fifth row shows that a higher layer beats a higher order, and the last that the nearer
    // depth, 1 against 10, ends on top. No clear is needed between rows, because both quads are
    // opaque and cover the same box.
    const Case cases[] = {
        {2, 1, false, RED},
        {1, 2, true, GREEN},
        {5, 5, true, GREEN},
        {5, 5, false, RED},
        {Renderer::SortKey(1, 0, 0), Renderer::SortKey(0, 100, 0), false, RED},
        {Renderer::SortKey(0, 0, 10), Renderer::SortKey(0, 0, 1), true, GREEN},
    };
    for (const Case& c : cases)
    {
        const Box box = Box::FromSize({10, 10}, {8, 8});
        if (c.redFirst)
            Fill(box, RED, c.redKey);
        Fill(box, GREEN, c.greenKey);
        if (!c.redFirst)
            Fill(box, RED, c.redKey);
        EXPECT_PRED2(Near, PixelAt({12, 12}), c.expected) << "red " << c.redKey << " green " << c.greenKey;
    }
}

TEST_F(RenderTest, AFrameOfManyItemsDrawsInKeyOrderWithTiesInSubmissionOrder)
{
    // Enough items for a frame's real sort, interleaved over 64 spots, with keys that differ in every part (layer,
    // order, depth either side of zero) and repeat, so that ties happen too. Each spot shows its last item in order.
    // Once with a few distinct keys, as a frame has, and once with more than a hundred.
    const std::vector<uint64_t> few = {Renderer::SortKey(0, 0, 0),    Renderer::SortKey(0, 0, -2.5f),
                                       Renderer::SortKey(0, 0, 3),    Renderer::SortKey(0, 7, 0),
                                       Renderer::SortKey(0, -7, 1),   Renderer::SortKey(2, 0, 0),
                                       Renderer::SortKey(-2, 300, 0), Renderer::SortKey(2, 0, 1e6f)};
    std::vector<uint64_t> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(Renderer::SortKey(i % 3 - 1, i % 5 - 2, static_cast<float>(i) * 0.37f - 20));
    const Rgba8 colors[] = {RED, GREEN, BLUE, WHITE};
    constexpr int SPOTS = 64;
    constexpr int LAYERS = 5;
    // Both passes start from the same seed and fill all 64 spots five times over, so the second
    // pass paints over the first without a clear.
    for (const std::vector<uint64_t>* keys : std::initializer_list<const std::vector<uint64_t>*>{&few, &many})
    {
        uint64_t topKey[SPOTS] = {};
        Rgba8 topColor[SPOTS] = {};
        uint32_t random = 12345;
        for (int layer = 0; layer < LAYERS; ++layer)
            for (int spot = 0; spot < SPOTS; ++spot)
            {
                // Unsigned arithmetic wraps by definition, which this generator relies on. The key
                // and the colour are taken from the higher bits, because the low bits of such a
                // generator repeat after short periods.
                random = random * 1103515245u + 12345u;
                const uint64_t key = (*keys)[(random >> 8) % keys->size()];
                const Rgba8 color = colors[random >> 24 & 3];
                // Spots are 8 x 8 tiles counted along rows from the bottom left: spot 10 has its
                // corner at (16, 8) and is probed at (20, 12).
                Fill(Box::FromSize({static_cast<float>(spot % 8 * 8), static_cast<float>(spot / 8 * 8)}, {8, 8}), color,
                     key);
                // The model of the expected picture: a later item wins on an equal key, hence >=
                // and not >. With > the tie would go to the earlier item, against the order the
                // renderer keeps.
                if (layer == 0 || key >= topKey[spot])
                {
                    topKey[spot] = key;
                    topColor[spot] = color;
                }
            }
        renderer->Flush();
        for (int spot = 0; spot < SPOTS; ++spot)
            EXPECT_PRED2(Near, PixelAt({spot % 8 * 8 + 4, spot / 8 * 8 + 4}), topColor[spot])
                << "spot " << spot << " of " << keys->size() << " keys";
    }
}

TEST(SortKey, OrdersByLayerThenOrderThenFarthestFirst)
{
    struct Case
    {
        uint64_t lower;
        uint64_t higher;
    };
    // In the first row order and depth both pull the other way, yet the layer decides; in the
    // third the order outranks the depth in the same manner. A greater depth is farther away and
    // gives a lower key, so 2.5 is drawn before 2.25.
    const Case cases[] = {
        {Renderer::SortKey(0, 30000, -1000), Renderer::SortKey(1, -30000, 1000)},
        {Renderer::SortKey(-5, 0, 0), Renderer::SortKey(-4, 0, 0)},
        {Renderer::SortKey(0, -1, -5), Renderer::SortKey(0, 0, 5)},
        {Renderer::SortKey(0, 0, 2.5f), Renderer::SortKey(0, 0, 2.25f)},
        {Renderer::SortKey(0, 0, 0.5f), Renderer::SortKey(0, 0, -0.5f)},
        {Renderer::SortKey(0, 0, 1e30f), Renderer::SortKey(0, 0, -1e30f)},
    };
    for (const Case& c : cases)
        EXPECT_LT(c.lower, c.higher);
}

TEST_F(RenderTest, SubmissionsSharingTextureMaterialAndClipMergeIntoOneCall)
{
    // Two textures with the same pixels, so the cases below show that merging goes by which
    // texture it is and not by its content.
    const auto a = Solid({2, 2}, 0xffffffffu);
    const auto b = Solid({2, 2}, 0xffffffffu);
    Material additive{"Additive", EBlend::Additive};
    const Box clip = Box::FromSize({0, 0}, {32, 32});
    struct Draw
    {
        uint64_t key;
        const Texture* texture;
        const Material* material = nullptr;
        const Box* clip = nullptr;
    };
    struct Case
    {
        std::vector<Draw> draws;
        int calls;
    };
    // In the second row b stands between two uses of a under one key, and since ties keep their
    // order there are three calls. In the third the keys sort to a, a, b, so the two uses of a
    // meet and two calls are enough.
    const Case cases[] = {
        {{{0, a.get()}, {0, a.get()}, {0, a.get()}}, 1},
        {{{0, a.get()}, {0, b.get()}, {0, a.get()}}, 3},
        {{{1, a.get()}, {3, b.get()}, {2, a.get()}}, 2},
        {{{0, nullptr}, {0, nullptr}}, 1},
        {{{0, a.get()}, {0, a.get(), &additive}}, 2},
        {{{0, a.get()}, {0, a.get(), nullptr, &clip}, {0, a.get(), nullptr, &clip}}, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        for (const Draw& draw : cases[i].draws)
            Fill(Box::FromSize({1, 1}, {4, 4}), WHITE, draw.key, draw.texture, draw.material, draw.clip);
        // Present closes the frame, so each case is counted from zero.
        renderer->Present();
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, cases[i].calls) << "case " << i;
        EXPECT_EQ(renderer->LastFrameStats().triangles, static_cast<int>(cases[i].draws.size()) * 2) << "case " << i;
    }
}

TEST_F(RenderTest, MergedItemsKeepTheirOwnTriangles)
{
    // Items merged into one call: each one's indices must be moved past the vertices before it, whether it is a quad
    // (whose indices are not stored) or triangles of its own.
    const auto white = Solid({1, 1}, 0xffffffffu);
    Fill(Box::FromSize({0, 0}, {4, 4}), RED, 0, white.get());
    const Vertex triangle[] = {{{20, 20}, GREEN, {}}, {{30, 20}, GREEN, {}}, {{20, 30}, GREEN, {}}};
    // The quad before this triangle has four vertices, so in the merged call these indices must
    // become 6, 4 and 5.
    const int indices[] = {2, 0, 1};
    renderer->Submit(0, white.get(), nullptr, triangle, indices);
    Fill(Box::FromSize({40, 40}, {4, 4}), BLUE, 0, white.get());
    renderer->Flush();
    EXPECT_EQ(renderer->FrameStats().drawCalls, 1);
    EXPECT_PRED2(Near, PixelAt({1, 1}), RED);
    EXPECT_PRED2(Near, PixelAt({21, 21}), GREEN);
    // The triangle's long side runs from (30, 20) to (20, 30), so (29, 29) lies beyond it. Black
    // here and at (45, 45) shows that no triangle was stretched to a neighbour's vertices.
    EXPECT_PRED2(Near, PixelAt({29, 29}), BLACK);
    EXPECT_PRED2(Near, PixelAt({41, 41}), BLUE);
    EXPECT_PRED2(Near, PixelAt({45, 45}), BLACK);
}

TEST_F(RenderTest, BadTrianglesAreRefusedAtSubmission)
{
    const Vertex triangle[] = {{{0, 0}}, {{1, 0}}, {{0, 1}}};
    // Three vertices allow the indices 0 to 2, so 3 is one past the end.
    const int outOfRange[] = {0, 1, 3};
    const int notThrees[] = {0, 1};
    EXPECT_THROW(renderer->Submit(0, nullptr, nullptr, triangle, outOfRange), std::out_of_range);
    EXPECT_THROW(renderer->Submit(0, nullptr, nullptr, triangle, notThrees), std::invalid_argument);
    // The refused submissions must leave nothing queued, so the frame closes without a draw call.
    renderer->Present();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
}

TEST_F(RenderTest, ClipRectangleKeepsDrawingInsideIt)
{
    // The rectangle is tall and off centre, so a mix-up of axes or of the direction of y would
    // show. Its upper bounds are exclusive: x = 19 and y = 29 are drawn, x = 20 and y = 30 are
    // not.
    const Box clip{{10, 10}, {20, 30}};
    Fill(Box::FromSize({0, 0}, Vec2(SIZE)), RED, 0, nullptr, nullptr, &clip);
    const std::pair<Int2, bool> probes[] = {{{10, 10}, true},  {{19, 29}, true}, {{9, 15}, false},
                                            {{20, 15}, false}, {{15, 9}, false}, {{15, 30}, false}};
    for (const auto& [point, inside] : probes)
        EXPECT_PRED2(Near, PixelAt(point), inside ? RED : BLACK) << point.x << ", " << point.y;
}

TEST_F(RenderTest, RenderTextureIsDrawnThenSampledTheRightWayUp)
{
    auto target = Texture::CreateRenderTarget({8, 8}, "Target");
    target->smooth = false;
    renderer->SetTarget(target, colors::BLUE);
    Fill(Box::FromSize({0, 0}, {4, 4}), RED);
    // While a target is set, pixels are read from it and not from the window.
    EXPECT_PRED2(Near, PixelAt({1, 1}), RED);
    EXPECT_PRED2(Near, PixelAt({6, 6}), BLUE);

    renderer->SetTarget(nullptr);
    // The 8 x 8 target is drawn at twice its size, so its red corner should cover 0 to 8 on both
    // axes. Upside down, the red would be in the top left and (1, 1) would read blue.
    Fill(Box::FromSize({0, 0}, {16, 16}), WHITE, 0, target.get());
    EXPECT_PRED2(Near, PixelAt({1, 1}), RED);
    EXPECT_PRED2(Near, PixelAt({14, 14}), BLUE);
    EXPECT_PRED2(Near, PixelAt({14, 1}), BLUE);
    EXPECT_PRED2(Near, PixelAt({20, 20}), BLACK);
}

TEST_F(RenderTest, BlendModesCombineWithWhatIsBelow)
{
    struct Case
    {
        EBlend blend;
        Color below;
        Rgba8 drawn;
        Rgba8 expected;
    };
    // An alpha of 128 is about 0.502, so Alpha gives red 128 and keeps 127 of the blue below.
    // Additive adds the same 128 of red but leaves the blue at 255, and Multiply takes the 0.5 of
    // red below times full red, which gives 128.
    const Case cases[] = {
        {EBlend::Alpha, colors::BLUE, {255, 0, 0, 128}, {128, 0, 127, 255}},
        {EBlend::Additive, colors::BLUE, {255, 0, 0, 128}, {128, 0, 255, 255}},
        {EBlend::Multiply, Color{0.5f, 0.5f, 1, 1}, {255, 0, 0, 255}, {128, 0, 0, 255}},
        // The window keeps no alpha of its own, so what Opaque writes reads back as 255 there.
        {EBlend::Opaque, colors::BLUE, {255, 0, 0, 128}, {255, 0, 0, 255}},
    };
    for (const Case& c : cases)
    {
        renderer->Clear(c.below);
        const Material material{"Test", c.blend};
        Fill(Box::FromSize({0, 0}, {8, 8}), c.drawn, 0, nullptr, &material);
        EXPECT_PRED2(Near, PixelAt({3, 3}), c.expected) << "blend " << static_cast<int>(c.blend);
    }
}

TEST_F(RenderTest, ColourRulesAndMaterialColourShapeTheTexel)
{
    // Opaque orange above, transparent below.
    auto texture = std::make_shared<Texture>(Int2{4, 8});
    texture->smooth = false;
    // The first 16 pixels are the top four rows of four. Drawn at twice the size, they fill y = 8
    // to 16, so the probe at (3, 12) hits orange and the one at (3, 3) hits the transparent half.
    std::fill_n(texture->EditPixels().begin(), 16, 0xff0080ffu);
    struct Case
    {
        EColorRule rule;
        Color materialColor;
        Rgba8 vertexColor;
        Rgba8 expected;
    };
    // Tint multiplies texel, vertex and material colours. Silhouette drops the texel's colour but
    // keeps its alpha, which is why the lower probe stays black. The grey is the weighted sum
    // 0.299 x 255 + 0.587 x 128, about 151. In the last row half alpha over black halves orange to
    // 128 and 64.
    const Case cases[] = {
        {EColorRule::Tint, colors::WHITE, WHITE, {255, 128, 0, 255}},
        {EColorRule::Tint, colors::WHITE, {255, 0, 255, 255}, {255, 0, 0, 255}},
        {EColorRule::Silhouette, colors::WHITE, WHITE, WHITE},
        {EColorRule::Silhouette, colors::WHITE, {0, 255, 255, 255}, {0, 255, 255, 255}},
        {EColorRule::Silhouette, Color{0, 0, 1, 1}, WHITE, BLUE},
        {EColorRule::Greyscale, colors::WHITE, WHITE, {151, 151, 151, 255}},
        {EColorRule::Tint, Color{1, 1, 1, 0.5f}, WHITE, {128, 64, 0, 255}},
    };
    for (const Case& c : cases)
    {
        renderer->Clear(colors::BLACK);
        const Material material{"Test", EBlend::Alpha, c.rule, c.materialColor};
        Fill(Box::FromSize({0, 0}, {8, 16}), c.vertexColor, 0, texture.get(), &material);
        EXPECT_PRED2(Near, PixelAt({3, 12}), c.expected) << "rule " << static_cast<int>(c.rule);
        EXPECT_PRED2(Near, PixelAt({3, 3}), BLACK) << "rule " << static_cast<int>(c.rule);
    }
}

TEST_F(RenderTest, ChangedTexturesAreUploadedAgainAndDestroyedOnesFreed)
{
    auto texture = Solid({4, 4}, 0xff0000ffu);
    Fill(Box::FromSize({0, 0}, {8, 8}), WHITE, 0, texture.get());
    // Reading the pixel also draws the queued quad, so the red version is used before the pixels
    // change below.
    EXPECT_PRED2(Near, PixelAt({3, 3}), RED);

    std::fill(texture->EditPixels().begin(), texture->EditPixels().end(), 0xff00ff00u);
    // The pixels are edited in place, and this call is what tells the renderer to upload them
    // again. The count of 1 afterwards shows that the new upload replaced the old one.
    texture->MarkChanged();
    Fill(Box::FromSize({0, 0}, {8, 8}), WHITE, 0, texture.get());
    EXPECT_PRED2(Near, PixelAt({3, 3}), GREEN);
    EXPECT_EQ(renderer->UploadedTextures(), 1u);

    for (int frame = 0; frame < 50; ++frame)
    {
        // Each texture lives for one pass of the loop, so Present has to draw it before it goes.
        // Both a plain and a silhouette draw use it, and neither may keep its upload alive; in the
        // end the texture from the top of the test is the one left.
        auto passing = Solid({16, 16}, 0xffffffffu);
        const Material silhouette{"Silhouette", EBlend::Alpha, EColorRule::Silhouette};
        Fill(Box::FromSize({0, 0}, {8, 8}), WHITE, 0, passing.get());
        Fill(Box::FromSize({0, 0}, {8, 8}), WHITE, 1, passing.get(), &silhouette);
        renderer->Present();
    }
    renderer->Flush();
    EXPECT_EQ(renderer->UploadedTextures(), 1u);
}

TEST_F(RenderTest, OnlyRenderTexturesCanBeTargets)
{
    EXPECT_THROW(renderer->SetTarget(Solid({2, 2}, 0)), std::invalid_argument);
    auto target = Texture::CreateRenderTarget({4, 4});
    const Material silhouette{"Silhouette", EBlend::Alpha, EColorRule::Silhouette};
    // A render texture can be drawn with the default material, as an earlier test does, but a
    // silhouette of one is refused at submission.
    EXPECT_THROW(Fill(Box::FromSize({0, 0}, {4, 4}), WHITE, 0, target.get(), &silhouette), std::invalid_argument);
}

TEST_F(RenderTest, ManyQuadsFromOneTextureDrawInACallForEachKey)
{
    // The load of a big battle: 10,000 units of four quads each, over the handful of keys a frame has. Each key's
    // quads go out in one call, straight from where they were written.
    const auto texture = Solid({8, 8}, 0xffffffffu);
    constexpr int QUADS = 40000;
    constexpr int KEYS = 7;
    for (int frame = 0; frame < 2; ++frame)
    {
        // Successive quads have different keys, so the seven calls come from sorting and not from
        // the order of submission. The second frame repeats the load on a renderer that has
        // already been through it once.
        for (int i = 0; i < QUADS; ++i)
        {
            const Vec2 corner{static_cast<float>(i % 60), static_cast<float>(i / 60 % 60)};
            Fill(Box::FromSize(corner, {2, 2}), WHITE, Renderer::SortKey(0, 0, static_cast<float>(i % KEYS)),
                 texture.get());
        }
        renderer->Present();
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, KEYS);
        EXPECT_EQ(renderer->LastFrameStats().triangles, QUADS * 2);
    }
}

TEST_F(RenderTest, AKeyOfManyQuadsDrawsBetweenTheSmallItemsAroundItInKeyOrder)
{
    // Small items that draw alike merge into one call; a key of many quads goes out on its own between them. Submitted
    // out of order: the key above first, then the many, then the key below, each over the same corner.
    const auto texture = Solid({1, 1}, 0xffffffffu);
    // All three groups share a texture and have no material, so they could merge by state alone;
    // the three calls expected come from the size of the middle key.
    Fill(Box::FromSize({0, 0}, {8, 8}), BLUE, 2, texture.get());
    // The red quads step over 40 columns and 25 rows, covering x up to 43 and y up to 28. So (20,
    // 20) shows red over green, while (50, 50) is left to the green quad.
    for (int i = 0; i < 1000; ++i)
        Fill(Box::FromSize({static_cast<float>(i % 40), static_cast<float>(i / 40)}, {4, 4}), RED, 1, texture.get());
    Fill(Box::FromSize({0, 0}, {60, 60}), GREEN, 0, texture.get());
    renderer->Flush();
    EXPECT_EQ(renderer->FrameStats().drawCalls, 3);
    EXPECT_PRED2(Near, PixelAt({2, 2}), BLUE);
    EXPECT_PRED2(Near, PixelAt({20, 20}), RED);
    EXPECT_PRED2(Near, PixelAt({50, 50}), GREEN);
}

TEST_F(RenderTest, QuadsSubmittedTogetherDrawAsTheSameQuadsOneByOne)
{
    // Two quads in one submission, the second half over the first, then one more of the key alone: the submission
    // joins the lane as its quads would, tinted by the material, and a count of corners not in fours is refused.
    const auto white = Solid({1, 1}, 0xffffffffu);
    const Material half{"Half", EBlend::Alpha, EColorRule::Tint, Color{1, 1, 1, 0.5f}};
    std::vector<Vertex> corners;
    // Corners are appended quad by quad, since each run of four makes one quad. The boxes overlap
    // from x = 4 to 8, which is where the order of the two can be seen.
    for (const auto& [box, color] :
         {std::pair{Box::FromSize({0, 0}, {8, 8}), RED}, std::pair{Box::FromSize({4, 0}, {8, 8}), BLUE}})
        for (const Vertex& corner : Quad(box, color))
            corners.push_back(corner);
    renderer->SubmitQuads(0, white.get(), &half, corners);
    Fill(Box::FromSize({20, 20}, {4, 4}), GREEN, 0, white.get(), &half);
    // Six corners make one quad and a half. The refused call adds nothing, so the frame counts
    // three quads, or 6 triangles.
    EXPECT_THROW(renderer->SubmitQuads(0, white.get(), nullptr, std::span(corners).first(6)), std::invalid_argument);
    renderer->Present();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 6);
    EXPECT_PRED2(Near, PixelAt({1, 1}), (Rgba8{128, 0, 0, 255})) << "the first quad alone";
    // Red over black leaves 128, and blue at half alpha then halves that to 64 and adds 128 of its
    // own. In the reverse order red would be 128 and blue 64.
    EXPECT_PRED2(Near, PixelAt({5, 1}), (Rgba8{64, 0, 128, 255})) << "the second over the first";
    EXPECT_PRED2(Near, PixelAt({21, 21}), (Rgba8{0, 128, 0, 255}));
}

} // namespace engine::test
