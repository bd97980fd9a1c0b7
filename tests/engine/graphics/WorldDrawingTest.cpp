/*
 * Builds small worlds of cameras, sprites and meshes, has the graphics system draw them into a
 * recording sink, and checks the passes and submissions that come out, with no real renderer
 * involved. A test sets up its objects, calls Draw(), then reads positions, uvs, colours, sort
 * keys and culling counts from the recording. Expected positions are worked out by hand for a 1280
 * x 720 target whose y grows upwards. Several tests change the scene and call Draw() again, so
 * they also check that state kept between frames follows the change. Layer names and sorting
 * layers are set through static calls and are not part of the world.
 */
#include "GraphicsFixture.h"

#include "engine/graphics/Layers.h"
#include "engine/graphics/Mesh.h"

#include <map>

namespace engine::test
{
namespace
{

// Compares each component within a thousandth, because expected values such as 80 / 9 have no
// exact float. a_what ends up in the failure message, which tells rows of a table apart.
void ExpectNear(Vec2 a_actual, Vec2 a_expected, const std::string& a_what)
{
    EXPECT_NEAR(a_actual.x, a_expected.x, 1e-3f) << a_what;
    EXPECT_NEAR(a_actual.y, a_expected.y, 1e-3f) << a_what;
}

TEST_F(GraphicsTest, CameraMapsWorldToPixelsAndBack)
{
    // The 5 is half the visible height. Half the width is then 640 / 72 = 80 / 9 units, which is
    // where the last row and the view box get their x.
    Camera& camera = AddCamera({0, 0}, 5);
    struct Case
    {
        Vec2 world;
        Vec2 pixel;
    };
    // 720 pixels show 10 units: 72 pixels per unit around the screen's centre.
    for (const Case& row : std::initializer_list<Case>{
             {{0, 0}, {640, 360}}, {{0, 5}, {640, 720}}, {{-1, -5}, {568, 0}}, {{80.0f / 9, 0}, {1280, 360}}})
    {
        const std::string what = "world " + std::to_string(row.world.x) + ", " + std::to_string(row.world.y);
        // The z of 3 must not move the pixel: the projection is orthographic, so depth plays no
        // part in where a point lands.
        ExpectNear(camera.WorldToScreen(Vec3(row.world, 3)), row.pixel, what);
        ExpectNear(camera.ScreenToWorld(row.pixel), row.world, what);
    }
    ExpectNear(camera.ViewBox().min, {-80.0f / 9, -5}, "view min");
    ExpectNear(camera.ViewBox().max, {80.0f / 9, 5}, "view max");

    // Moved, turned a quarter left, drawing into the right half: the world turns right on screen, so +x points down.
    camera.GetTransform().SetLocalPosition(Vec2{10, 20});
    camera.GetTransform().SetLocalAngle(90);
    // The viewport is given as its two corners in fractions of the target. The right half spans x
    // from 640 to 1280, so its centre is 960, and the scale stays 72 because the height has not
    // changed.
    camera.viewport = {{0.5f, 0}, {1, 1}};
    ExpectNear(camera.WorldToScreen({10, 20, 0}), {960, 360}, "centre of the right half");
    ExpectNear(camera.WorldToScreen({11, 20, 0}), {960, 288}, "one unit along x");
    const Vec2 pixel{700, 100};
    ExpectNear(camera.WorldToScreen(Vec3(camera.ScreenToWorld(pixel), 0)), pixel, "round trip");
    // The view box is aligned to the world's axes. After the quarter turn the 10 units of height
    // lie along x and the 640 / 72 units of width along y.
    ExpectNear(camera.ViewBox().Size(), {10, 640.0f / 72}, "turned view");
}

TEST_F(GraphicsTest, MainCameraIsTheMarkedOneElseTheFirstByDepth)
{
    // Without any camera the result is null, so callers have to be ready for that.
    EXPECT_EQ(Camera::Main(), nullptr);
    // The camera with the greater depth is added first, so that the order of adding cannot produce
    // the expected answer by chance.
    Camera& late = AddCamera();
    late.depth = 2;
    Camera& early = AddCamera();
    early.depth = -1;
    EXPECT_EQ(Camera::Main(), &early);
    // The mark outranks depth, but only while the camera is enabled: disabling it below hands the
    // role back to the lowest depth.
    late.main = true;
    EXPECT_EQ(Camera::Main(), &late);
    late.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &early);
}

TEST_F(GraphicsTest, CamerasDrawByDepthAndSkipWhatTheirMaskOrViewExcludes)
{
    LayerNames::SetName(3, "Units");
    // Added first, yet it becomes passes[1], since its depth is the greater one. With nothing to
    // clear, its pass carries no clear colour.
    Camera& overlay = AddCamera();
    overlay.depth = 5;
    overlay.clearFlags = ECameraClear::Nothing;
    overlay.cullingMask = LayerMask::Of({3});
    Camera& main = AddCamera();
    main.cullingMask = LayerMask::Of({0});
    main.backgroundColor = colors::BLUE;

    AddSprite("Ground", {0, 0, 0});
    AddSprite("Unit", {1, 1, 0}).GetObject().SetLayer(3);
    // At x = 50 it lies well outside the half width of about 8.9 units, so it is the one sprite
    // counted as culled. The disabled renderer and the one without a sprite count neither as drawn
    // nor as culled.
    AddSprite("FarAway", {50, 0, 0});
    SpriteRenderer& hidden = AddSprite("Hidden", {0, 0, 0});
    hidden.SetEnabled(false);
    AddSprite("NoSprite", {0, 0, 0}).sprite = nullptr;

    const auto& passes = Draw().passes;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].clear, colors::BLUE);
    EXPECT_EQ(passes[1].clear, std::nullopt);
    ASSERT_EQ(passes[0].submissions.size(), 1u);
    ASSERT_EQ(passes[1].submissions.size(), 1u);
    // The ground sprite's corners, one unit square around the centre.
    ExpectNear(passes[0].submissions[0].vertices[0].position, {604, 324}, "ground");
    // The unit's centre is (1, 1) and its half size 0.5, so its top-right corner, vertex 2, is at
    // (1.5, 1.5).
    ExpectNear(passes[1].submissions[0].vertices[2].position, {640 + 1.5f * 72, 360 + 1.5f * 72}, "unit");
    EXPECT_EQ(graphics.LastStats().culled, 1) << "only the main camera sees layer 0, where FarAway lies";
    EXPECT_EQ(graphics.LastStats().drawn, 2);

    // Moving the far sprite into view updates its cached bounds; enabling the hidden one lists it again.
    world.Find("FarAway")->GetTransform().SetLocalPosition(Vec2{-2, 0});
    hidden.SetEnabled(true);
    EXPECT_EQ(Draw().passes[0].submissions.size(), 3u);
    EXPECT_EQ(graphics.LastStats().culled, 0);

    // An object put on another layer after it was drawn goes to that layer's camera from the next frame on.
    world.Find("Ground")->SetLayer(3);
    const auto& moved = Draw().passes;
    // The main camera is left with FarAway and Hidden, while the overlay now has Unit and Ground.
    EXPECT_EQ(moved[0].submissions.size(), 2u);
    EXPECT_EQ(moved[1].submissions.size(), 2u);
}

TEST_F(GraphicsTest, ACameraOnPartOfTheTargetClipsWhatItDrawsThereWhetherItDrawsFirstOrAfterAnother)
{
    Camera& left = AddCamera();
    left.viewport = {{0, 0}, {0.5f, 1}};
    Camera& right = AddCamera();
    right.depth = 1;
    // Clearing nothing keeps this camera and the next from wiping what was drawn before them.
    right.clearFlags = ECameraClear::Nothing;
    right.viewport = {{0.5f, 0}, {1, 1}};
    Camera& whole = AddCamera();
    whole.depth = 2;
    whole.clearFlags = ECameraClear::Nothing;

    // Both sprites stand at the origin, the centre of each camera's view, so each of the three
    // passes must hold both.
    AddSprite("Quad", {0, 0, 0});
    // Nine slices: drawn by the renderer itself rather than as one quad.
    auto framed = UnitSprite();
    framed->border = {10, 10, 10, 10};
    SpriteRenderer& panel = AddSprite("Panel", {0, 0, 0}, framed);
    panel.drawMode = ESpriteDrawMode::Sliced;
    panel.size = {2, 2};

    const auto& passes = Draw().passes;
    ASSERT_EQ(passes.size(), 3u);
    const Box halves[] = {{{0, 0}, {640, 720}}, {{640, 0}, {1280, 720}}};
    for (size_t pass = 0; pass < 2; ++pass)
    {
        ASSERT_EQ(passes[pass].submissions.size(), 2u) << "pass " << pass;
        for (const auto& submission : passes[pass].submissions)
        {
            // This has to be an ASSERT, as the lines after it dereference the optional clip.
            ASSERT_TRUE(submission.clip) << "pass " << pass << ", " << submission.vertices.size() << " vertices";
            EXPECT_EQ(submission.clip->min, halves[pass].min) << "pass " << pass;
            EXPECT_EQ(submission.clip->max, halves[pass].max) << "pass " << pass;
        }
    }
    ASSERT_EQ(passes[2].submissions.size(), 2u);
    for (const auto& submission : passes[2].submissions)
        EXPECT_FALSE(submission.clip) << "the whole target needs no clip";
}

TEST_F(GraphicsTest, ACameraWhoseWholeTargetALaterCameraClearsIsNotDrawn)
{
    Camera& under = AddCamera();
    under.backgroundColor = colors::RED;
    Camera& half = AddCamera();
    half.depth = 1;
    half.viewport = {{0, 0}, {0.5f, 1}};
    half.backgroundColor = colors::GREEN;
    Camera& film = AddCamera();
    film.depth = 2;
    // Drawing to a texture puts this camera on another target, so neither its clear nor a clear of
    // the screen affects the other.
    film.targetTexture = Texture::CreateRenderTarget({20, 20}, "Film");
    Camera& overlay = AddCamera();
    overlay.depth = 3;
    overlay.clearFlags = ECameraClear::Nothing;
    AddSprite("Quad", {0, 0, 0});

    // Clearing half the screen, clearing another target and clearing nothing hide nothing of what came before.
    const auto& all = Draw().passes;
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].clear, colors::RED);
    for (const auto& pass : all)
        EXPECT_EQ(pass.submissions.size(), 1u);

    // A camera that clears the whole screen hides the screen's cameras before it, not the one drawing to a texture.
    Camera& cover = AddCamera();
    // Though added last, it sorts between half at 1 and film at 2. The passes of under and half
    // disappear, leaving cover, film and overlay, and the camera count of 3 covers just those that
    // drew.
    cover.depth = 1.5f;
    cover.backgroundColor = colors::BLUE;
    const auto& shown = Draw().passes;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].clear, colors::BLUE);
    EXPECT_EQ(shown[0].submissions.size(), 1u) << "the covering camera draws, in the pass of the frame's first";
    EXPECT_EQ(shown[1].target, film.targetTexture.get());
    EXPECT_EQ(shown[2].clear, std::nullopt);
    EXPECT_EQ(graphics.LastStats().cameras, 3);
}

TEST_F(GraphicsTest, WhatOnlyTheFirstCameraSeesCountsAsCulledByEachLaterCameraThatCouldHaveDrawnIt)
{
    AddCamera();
    // With a half height of 1 the half width is 1280 / 720, about 1.8 units. The sprite at x = 4
    // starts at 3.5 and is out of view here, while the first camera still sees it.
    Camera& close = AddCamera({}, 1);
    close.depth = 1;
    close.clearFlags = ECameraClear::Nothing;
    LayerNames::SetName(4, "Markers");
    Camera& markers = AddCamera();
    markers.depth = 2;
    markers.clearFlags = ECameraClear::Nothing;
    markers.cullingMask = LayerMask::Of({4});
    AddSprite("Centre", {0, 0, 0});
    AddSprite("Aside", {4, 0, 0});

    const auto& passes = Draw().passes;
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].submissions.size(), 2u);
    EXPECT_EQ(passes[1].submissions.size(), 1u) << "the close camera sees the centre only";
    EXPECT_TRUE(passes[2].submissions.empty());
    // Counted per camera and not per object: 2 + 1 + 0.
    EXPECT_EQ(graphics.LastStats().drawn, 3);
    EXPECT_EQ(graphics.LastStats().culled, 1) << "the sprite aside, by the close camera; the markers' is not its layer";
}

TEST_F(GraphicsTest, SortKeysComeFromLayerOrderAndDepth)
{
    // Default is missing from the list and gets put in front, which makes Ground 1, Shadow 2 and
    // Units 3.
    SortingLayers::Define({"Ground", "Shadow", "Units"});
    AddCamera();
    SpriteRenderer& unit = AddSprite("Unit", {0, 0, 2.5f});
    unit.sortingLayer = "Units";
    unit.orderInLayer = 4;
    AddSprite("Typo", {0, 0, 0}).sortingLayer = "Unitz";
    AddSprite("Plain", {0, 0, -1});

    const auto& submissions = Draw().passes.at(0).submissions;
    ASSERT_EQ(submissions.size(), 3u);
    // The sink records submissions in the order the renderers were added, not sorted by key, so
    // the unit is at index 0 despite having the highest key. The key's third part is the object's
    // z.
    EXPECT_EQ(submissions[0].key, (DrawKey{3, 4, 2.5f})) << "Default was put first";
    EXPECT_EQ(submissions[1].key, (DrawKey{0, 0, 0})) << "an unknown layer draws on Default";
    EXPECT_EQ(submissions[2].key, (DrawKey{0, 0, -1}));

    // A renderer moved to another layer is drawn on it from the next frame on.
    unit.sortingLayer = "Shadow";
    EXPECT_EQ(Draw().passes.at(0).submissions[0].key.sortingLayer, 2);
    unit.sortingLayer = "Units";

    // Redefining the layers moves renderers that name them.
    SortingLayers::Define({"Units", "Default"});
    EXPECT_EQ(Draw().passes.at(0).submissions[0].key.sortingLayer, 0);
    EXPECT_EQ(sink.passes.at(0).submissions[2].key.sortingLayer, 1);
    // The layers outlive this test's world, so the list is emptied to keep it from reaching later
    // tests.
    SortingLayers::Define({});
}

TEST_F(GraphicsTest, SpriteQuadFollowsPivotFlipTransformAndReplacementMaterial)
{
    auto sprite = UnitSprite();
    sprite->rect = Box::FromSize({0, 0}, {200, 100});
    sprite->pivot = {0, 0};
    Camera& camera = AddCamera();
    const Material silhouette{"Silhouette", EBlend::Alpha, EColorRule::Silhouette, {}};
    camera.replacementMaterial = std::make_shared<Material>(silhouette);
    SpriteRenderer& renderer = AddSprite("Wide", {1, 0, 0}, sprite);
    // Flipping swaps the uvs within the quad and does not mirror it about the pivot: the quad
    // still runs from x = 1 to x = 5, where mirroring would put it between -3 and 1.
    renderer.flipX = true;
    renderer.color = colors::RED.WithAlpha(0.5f);
    renderer.GetTransform().SetLocalScale({2, 1, 1});

    const auto& submission = Draw().passes.at(0).submissions.at(0);
    // Compared by address: the camera's material itself is submitted in place of the renderer's.
    EXPECT_EQ(submission.material, camera.replacementMaterial.get());
    // Pivot at the bottom-left corner on (1, 0); 2 x 1 units scaled to 4 x 1.
    ExpectNear(submission.vertices[0].position, {640 + 72, 360}, "bottom-left");
    ExpectNear(submission.vertices[2].position, {640 + 5 * 72, 360 + 72}, "top-right");
    ExpectNear(submission.vertices[0].uv, {1, 1}, "flipped: the left corner shows the texture's right edge");
    ExpectNear(submission.vertices[2].uv, {0, 0}, "top-right");
    EXPECT_EQ(submission.vertices[1].color.r, 255);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(submission.vertices[1].color.a, 128);
}

TEST_F(GraphicsTest, SlicedSpriteKeepsItsCornersAndStretchesTheMiddle)
{
    auto sprite = UnitSprite();
    // The margins are left, bottom, right and top, in the sprite's pixels.
    sprite->border = {10, 20, 30, 40};
    AddCamera({}, 360); // 1 pixel per unit
    SpriteRenderer& panel = AddSprite("Panel", {0, 0, 0}, sprite);
    panel.drawMode = ESpriteDrawMode::Sliced;
    // One sprite pixel becomes one unit, and with this camera one screen pixel, so margins can be
    // read directly as screen distances.
    panel.sprite->pixelsPerUnit = 1;
    panel.size = {300, 200};

    const auto& submission = Draw().passes.at(0).submissions.at(0);
    // A grid of 4 x 4 vertices, numbered by row from the bottom-left as row * 4 + column, makes
    // nine slices of two triangles each: 9 * 6 = 54 indices.
    ASSERT_EQ(submission.vertices.size(), 16u);
    EXPECT_EQ(submission.indices.size(), 54u);
    const Vec2 origin{640 - 150, 360 - 100};
    // Row 1, column 1 sits one margin in from the bottom-left; row 2, column 2 one margin in from the top-right.
    ExpectNear(submission.vertices[5].position, origin + Vec2(10, 20), "inner bottom-left");
    ExpectNear(submission.vertices[10].position, origin + Vec2(300 - 30, 200 - 40), "inner top-right");
    // The margins of 10 and 20 are a tenth and a fifth of the 100-pixel sprite. v counts down from
    // the top, hence 1 - 0.2 = 0.8.
    ExpectNear(submission.vertices[5].uv, {0.1f, 0.8f}, "the margins' uvs do not stretch");

    // Moved and turned after it was drawn, the slices go with the object, in the renderer's colour.
    panel.color = colors::RED;
    panel.GetTransform().SetLocalPosition(Vec3{5, 0, 0});
    panel.GetTransform().SetLocalAngle(90);
    const auto& turned = Draw().passes.at(0).submissions.at(0);
    // Vertex 5 lies at (-140, -80) from the panel's centre. A quarter turn left takes (x, y) to
    // (-y, x), giving (80, -140), and the move adds 5 to x.
    ExpectNear(turned.vertices[5].position, {640 + 5 + 80, 360 - 140}, "inner bottom-left, a quarter turn on");
    EXPECT_EQ(turned.vertices[15].color.r, 255);
    EXPECT_EQ(turned.vertices[15].color.g, 0);
    panel.GetTransform().SetLocalPosition(Vec3{0, 0, 0});
    panel.GetTransform().SetLocalAngle(0);

    // Smaller than its margins: they shrink in proportion.
    panel.size = {20, 200};
    // The side margins need 10 + 30 = 40 units but the panel has 20, so both are halved and the
    // left one becomes 5. The subtracted point is the panel's bottom-left corner.
    ExpectNear(Draw().passes.at(0).submissions.at(0).vertices[1].position - Vec2(640 - 10, 260), {5, 0},
               "left margin of a 20-wide panel with margins 10 and 30");
}

TEST_F(GraphicsTest, MeshSwapsAreDrawnAndABrokenMeshIsReportedAndSkipped)
{
    std::vector<std::string> failures;
    world.SetFailureHandler([&](std::string_view a_where, const std::exception_ptr&)
                            { failures.emplace_back(a_where); });
    AddCamera({}, 360);
    auto small = std::make_shared<Mesh>();
    small->positions = {{0, 0}, {10, 0}, {0, 10}};
    small->triangles = {0, 1, 2};
    small->uvs = {{0, 0}, {1, 0}, {0, 1}};
    auto large = std::make_shared<Mesh>(*small);
    large->positions = {{0, 0}, {100, 0}, {0, 100}};
    // One colour for three vertices: the first is green and the rest fall back to white.
    large->colors = {colors::GREEN};
    auto broken = std::make_shared<Mesh>(*small);
    // Index 7 points past the three positions, which makes the mesh undrawable.
    broken->triangles = {0, 1, 7};

    Object& object = world.CreateObject("Animated");
    MeshFilter& filter = object.Add<MeshFilter>();
    object.Add<MeshRenderer>();
    filter.mesh = small;
    const auto& first = Draw().passes.at(0).submissions.at(0);
    ExpectNear(first.vertices[1].position, {650, 360}, "small mesh");

    // Only the filter is assigned and the renderer is told nothing, so it has to notice the other
    // mesh by itself at the next Draw().
    filter.mesh = large;
    const auto& second = Draw().passes.at(0).submissions.at(0);
    ExpectNear(second.vertices[1].position, {740, 360}, "swapped mesh");
    EXPECT_EQ(second.vertices[0].color.g, 255);
    EXPECT_EQ(second.vertices[0].color.r, 0);
    EXPECT_EQ(second.vertices[1].color.r, 255) << "a missing colour is white";

    filter.mesh = broken;
    AddSprite("Other", {0, 0, 0});
    EXPECT_EQ(Draw().passes.at(0).submissions.size(), 1u) << "the sprite still draws";
    ASSERT_EQ(failures.size(), 1u);
    // The handler's text must name the object, so that whoever reads the report can find the mesh
    // at fault.
    EXPECT_NE(failures[0].find("Animated"), std::string::npos);
}

TEST_F(GraphicsTest, EachKeyKeepsItsOrderWhetherRenderersGiveQuadsOrDrawThemselves)
{
    AddCamera({}, 360); // 1 pixel per unit
    // In listing order: a sprite, one of another key, a panel that draws its own slices, and a tinted mesh of one quad,
    // the last three with the key of the first.
    AddSprite("Sprite", {-200, 0, 0});
    // Its z of 1 gives it another key. It sits between renderers that share one, to show that it
    // does not disturb their order.
    AddSprite("Farther", {0, 100, 1});
    auto bordered = UnitSprite();
    bordered->border = {10, 10, 10, 10};
    bordered->pixelsPerUnit = 1;
    SpriteRenderer& panel = AddSprite("Panel", {0, 0, 0}, bordered);
    panel.drawMode = ESpriteDrawMode::Sliced;
    panel.size = {50, 50};
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Four corners and two triangles form a single quad, which is the case where a mesh can be
    // submitted the way a sprite is.
    quad->triangles = {0, 1, 2, 0, 2, 3};
    quad->colors = {colors::YELLOW, colors::YELLOW, colors::YELLOW, colors::YELLOW};
    Object& mesh = world.CreateObject("Mesh");
    mesh.GetTransform().SetLocalPosition(Vec2{200, 0});
    mesh.GetTransform().SetLocalAngle(90);
    mesh.Add<MeshFilter>().mesh = quad;
    mesh.Add<MeshRenderer>().color = colors::RED.WithAlpha(0.5f);

    const auto& submissions = Draw().passes.at(0).submissions;
    ASSERT_EQ(submissions.size(), 4u);
    std::vector<std::string> nearest;
    for (const RecordingSink::Submission& submission : submissions)
    {
        // Where the other key lands among the submissions is left open; only the order within the
        // shared key is checked.
        if (!(submission.key == DrawKey{0, 0, 0}))
            continue;
        // The first vertex tells the renderers apart: about 440 for the sprite, 640 - 25 = 615 for
        // the panel and 840 for the mesh.
        const float x = submission.vertices[0].position.x;
        nearest.push_back(x < 500 ? "Sprite" : x > 800 ? "Mesh" : "Panel");
    }
    EXPECT_EQ(nearest, (std::vector<std::string>{"Sprite", "Panel", "Mesh"}));
    // The mesh is last of its key, but the sprite with the other key may come after it, in which
    // case the mesh is at index 2.
    const RecordingSink::Submission& last =
        submissions.back().key == DrawKey{0, 0, 0} ? submissions.back() : submissions[2];
    ASSERT_EQ(last.vertices.size(), 4u);
    // The corner (10, 0) turns to (0, 10) around the object at (840, 360).
    ExpectNear(last.vertices[1].position, {840, 370}, "the mesh's second corner, a quarter turn on");
    for (const Vertex& corner : last.vertices)
    {
        EXPECT_EQ(corner.color.r, 255) << "yellow times half-transparent red";
        EXPECT_EQ(corner.color.g, 0);
        EXPECT_EQ(corner.color.a, 128);
    }
}

TEST_F(GraphicsTest, ContentWritesCamerasAndRenderersByName)
{
    // The name has to exist before the content below is built, since the mask is written with
    // layer names.
    LayerNames::SetName(4, "Effects");
    // Refuses every asset and reference, so the build succeeds only if cameras and renderers can
    // be read from names and numbers alone.
    class NoAssets : public ReadContext
    {
    public:
        std::shared_ptr<void> FindAsset(std::type_index, const Value& a_name) override { a_name.Fail("no asset"); }
        void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("none"); }
    } assets;
    Object& object = world.Build(Value::FromJson(R"({"name": "Eye", "components": [
        {"class": "Camera", "orthographicSize": 8, "cullingMask": ["Default", "Effects"], "clearFlags": "Nothing",
         "viewport": [0, 0, 0.5, 1]},
        {"class": "SpriteRenderer", "sortingLayer": "Units", "orderInLayer": 3, "drawMode": "Sliced", "size": [2, 3]}
    ]})",
                                                 "eye.json"),
                                 assets);
    const Camera* camera = object.Get<Camera>();
    ASSERT_NE(camera, nullptr);
    // Default is layer 0 and Effects the layer 4 named above.
    EXPECT_EQ(camera->cullingMask, LayerMask::Of({0, 4}));
    EXPECT_EQ(camera->clearFlags, ECameraClear::Nothing);
    EXPECT_EQ(camera->PixelRect(), (Box{{0, 0}, {640, 720}}));
    EXPECT_EQ(object.Get<SpriteRenderer>()->size, Vec2(2, 3));

    // A misspelt layer in a culling mask stops the build with an error, unlike an unknown sorting
    // layer, which is drawn on Default.
    EXPECT_THROW(
        world.Build(Value::FromJson(R"({"components": [{"class": "Camera", "cullingMask": ["Efects"]}]})", "typo.json"),
                    assets),
        ContentError);
}

} // namespace
} // namespace engine::test
