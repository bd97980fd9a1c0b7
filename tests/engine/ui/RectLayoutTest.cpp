/*
 * Checks where layout puts rectangles, by building canvases from JSON, running a frame and
 * comparing boxes in screen pixels. BoxOf finds an object by path and reads its world box;
 * ExpectBox compares that with numbers worked out by hand, to a hundredth of a pixel. y grows
 * upwards, and the content is written against a reference screen of 1280 x 720. After a change of
 * screen size or active state the tests run Frame() again before they read a box.
 */
#include "UIFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::test
{
namespace
{

class RectLayoutTest : public UIFixture
{
protected:
    // The cast is unchecked, so the object must carry a RectTransform. A missing object fails the
    // test and gives an empty box, since a gtest ASSERT cannot be used in a function that returns
    // a value.
    Box BoxOf(Object& a_root, const std::string& a_path)
    {
        Object* found = a_root.Find(a_path);
        EXPECT_NE(found, nullptr) << a_path;
        return found ? static_cast<RectTransform&>(found->GetTransform()).WorldBox() : Box{};
    }
};

void ExpectBox(const Box& a_actual, const Box& a_expected, const std::string& a_what)
{
    EXPECT_NEAR(a_actual.min.x, a_expected.min.x, 0.01f) << a_what;
    EXPECT_NEAR(a_actual.min.y, a_expected.min.y, 0.01f) << a_what;
    EXPECT_NEAR(a_actual.max.x, a_expected.max.x, 0.01f) << a_what;
    EXPECT_NEAR(a_actual.max.y, a_expected.max.y, 0.01f) << a_what;
}

TEST_F(RectLayoutTest, AnchorsAndPivotsPlaceRectanglesInScreenPixelsAtAnyScale)
{
    // TopRight's pivot is its own top-right corner, which lands at (1280 - 10, 720 - 20) = (1270,
    // 700), so its min is (1170, 650). Inner stretches over its parent but is 20 x 10 smaller, so
    // 10 and 5 come off each side. BottomHalf loses 10 at each end in the same way.
    Object& canvas = BuildCanvas(R"(
        {"name": "TopRight", "components": [{"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "pivot": [1, 1], "anchoredPosition": [-10, -20], "sizeDelta": [100, 50]}],
         "children": [{"name": "Inner", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [-20, -10]}]}]},
        {"name": "BottomHalf", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5],
            "sizeDelta": [-20, 0]}]})");

    struct Case
    {
        Int2 screen;
        float scale;
    };
    for (const Case& row : {Case{{1280, 720}, 1}, Case{{2560, 1440}, 2}})
    {
        // The same canvas is laid out again, not rebuilt, at each size.
        ui.screenSize = row.screen;
        Frame();
        const float s = row.scale;
        const std::string what = std::to_string(row.screen.x);
        EXPECT_FLOAT_EQ(canvas.Get<Canvas>()->PixelScale(), s);
        ExpectBox(BoxOf(canvas, "TopRight"), {Vec2(1170, 650) * s, Vec2(1270, 700) * s}, what + " corner");
        ExpectBox(BoxOf(canvas, "TopRight/Inner"), {Vec2(1180, 655) * s, Vec2(1260, 695) * s}, what + " inner");
        ExpectBox(BoxOf(canvas, "BottomHalf"), {Vec2(10, 0) * s, Vec2(1270, 360) * s}, what + " stretched");
    }
    // A wider screen than the reference blends the width and height scales.
    ui.screenSize = {2560, 720};
    // Width alone would give scale 2 and height alone 1; the result is their geometric mean. The
    // canvas is then about 1810 units wide.
    Frame();
    EXPECT_NEAR(canvas.Get<Canvas>()->PixelScale(), std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(canvas.Get<Canvas>()->Rect().Size().x, 2560 / std::sqrt(2.0f), 0.01f);
}

TEST_F(RectLayoutTest, AnExpandingCanvasKeepsTheWholeReferenceRectangleOnScreenOfAnyShape)
{
    Object& canvas = BuildCanvas("", R"(, "expand": true)");
    struct Case
    {
        Int2 screen;
        float scale;
        Vec2 units;
    };
    // The smaller of the two ratios wins, so neither side falls below the reference. For 2400 x
    // 1080 they are 1.875 and 1.5, giving 1600 x 720 units; for 1024 x 768 they are 0.8 and about
    // 1.07, giving 1280 x 960.
    for (const Case& row : {Case{{1280, 720}, 1, {1280, 720}}, Case{{2400, 1080}, 1.5f, {1600, 720}},
                            Case{{1024, 768}, 0.8f, {1280, 960}}, Case{{1920, 1080}, 1.5f, {1280, 720}}})
    {
        ui.screenSize = row.screen;
        Frame();
        const std::string what = std::to_string(row.screen.x) + "x" + std::to_string(row.screen.y);
        EXPECT_FLOAT_EQ(canvas.Get<Canvas>()->PixelScale(), row.scale) << what;
        EXPECT_NEAR(canvas.Get<Canvas>()->Rect().Size().x, row.units.x, 0.01f) << what;
        EXPECT_NEAR(canvas.Get<Canvas>()->Rect().Size().y, row.units.y, 0.01f) << what;
    }
}

TEST_F(RectLayoutTest, VerticalGroupStacksChildrenAndTheFitterSizesItToThem)
{
    // The height of 10 written here is replaced by the fitter. C starts inactive and takes neither
    // height nor spacing.
    Object& canvas = BuildCanvas(R"(
        {"name": "List", "components": [{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "anchoredPosition": [100, -100], "sizeDelta": [200, 10]},
            {"class": "VerticalLayoutGroup", "padding": {"left": 5, "right": 5, "top": 10, "bottom": 10},
             "spacing": 4, "childForceExpandWidth": true},
            {"class": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
         "children": [
            {"name": "A", "components": [{"class": "RectTransform"}, {"class": "LayoutElement", "preferredHeight": 40}]},
            {"name": "B", "components": [{"class": "RectTransform"}, {"class": "LayoutElement", "preferredHeight": 60}]},
            {"name": "C", "active": false,
             "components": [{"class": "RectTransform"}, {"class": "LayoutElement", "preferredHeight": 30}]}]})");
    Frame();
    // Top edge at 720 - 100 = 620; 10 padding, A 40, 4 spacing, B 60, 10 padding.
    ExpectBox(BoxOf(canvas, "List"), {{100, 620 - 124}, {300, 620}}, "list");
    ExpectBox(BoxOf(canvas, "List/A"), {{105, 570}, {295, 610}}, "first");
    ExpectBox(BoxOf(canvas, "List/B"), {{105, 506}, {295, 566}}, "second");

    // Showing another child marks the canvas for layout; the next frame grows the list.
    canvas.Find("List/C")->SetActive(true);
    Frame();
    // C adds its 30 and one more spacing of 4: 124 + 34 = 158. The pivot is at the top, so the
    // list grows downwards from 620.
    ExpectBox(BoxOf(canvas, "List"), {{100, 620 - 158}, {300, 620}}, "grown list");
    ExpectBox(BoxOf(canvas, "List/C"), {{105, 472}, {295, 502}}, "third");
}

TEST_F(RectLayoutTest, HorizontalGroupSharesLeftoverSpaceByFlexibleWeights)
{
    Object& canvas = BuildCanvas(R"(
        {"name": "Row", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "sizeDelta": [300, 50]}, {"class": "HorizontalLayoutGroup", "spacing": 10,
            "childAlignment": "MiddleLeft"}],
         "children": [
            {"name": "Fixed", "components": [{"class": "RectTransform"},
                {"class": "LayoutElement", "preferredWidth": 80, "preferredHeight": 20}]},
            {"name": "One", "components": [{"class": "RectTransform"},
                {"class": "LayoutElement", "preferredWidth": 10, "flexibleWidth": 1}]},
            {"name": "Two", "components": [{"class": "RectTransform"},
                {"class": "LayoutElement", "preferredWidth": 10, "flexibleWidth": 2, "flexibleHeight": 1}]}]})");
    Frame();
    // 300 - 80 - 10 - 10 - 20 spacing = 180 left over: 60 and 120 more.
    ExpectBox(BoxOf(canvas, "Row/Fixed"), {{0, 15}, {80, 35}}, "fixed, centred vertically");
    // One is 10 + 60 = 70 wide. It states no height, so its box collapses to a line at the row's
    // middle, 25.
    ExpectBox(BoxOf(canvas, "Row/One"), {{90, 25}, {160, 25}}, "one share");
    ExpectBox(BoxOf(canvas, "Row/Two"), {{170, 0}, {300, 50}}, "two shares, full height");
}

TEST_F(RectLayoutTest, GridWithFixedColumnsFillsRowsFromTheStartCorner)
{
    // Five cells in two columns make three rows: 3 + 50 + 10 + 50 = 113 wide and 7 + 3 * 30 + 2 *
    // 5 = 107 high, which the fitter puts in place of 500 x 500. The loop replaces CORNER.
    const std::string grid = R"(
        {"name": "Grid", "components": [{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [500, 500]},
            {"class": "GridLayoutGroup", "cellSize": [50, 30], "spacing": [10, 5], "constraint": "FixedColumnCount",
             "constraintCount": 2, "padding": {"left": 3, "top": 7}, "startCorner": "CORNER"},
            {"class": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}],
         "children": [{"name": "0", "components": [{"class": "RectTransform"}]},
                      {"name": "1", "components": [{"class": "RectTransform"}]},
                      {"name": "2", "components": [{"class": "RectTransform"}]},
                      {"name": "3", "components": [{"class": "RectTransform"}]},
                      {"name": "4", "components": [{"class": "RectTransform"}]}]})";
    struct Case
    {
        std::string corner;
        Vec2 firstMin;
        Vec2 lastMin;
    };
    // Top edge 720, left 0: cells step 60 across and 35 down from (3, 720 - 7 - 30).
    const std::vector<Case> cases{
        {"UpperLeft", {3, 683}, {3, 613}}, {"UpperRight", {63, 683}, {63, 613}}, {"LowerLeft", {3, 613}, {3, 683}}};
    // The fifth cell is alone in the third row, two steps of 35 from the first. UpperRight starts
    // in the second column, at 3 + 60 = 63; LowerLeft starts in the bottom row, so the two heights
    // trade places.
    for (const Case& row : cases)
    {
        std::string json = grid;
        json.replace(json.find("CORNER"), 6, row.corner);
        Object& canvas = BuildCanvas(json);
        Frame();
        ExpectBox(BoxOf(canvas, "Grid"), {{0, 720 - 7 - 100}, {3 + 110, 720}}, row.corner + " fitted grid");
        ExpectBox(BoxOf(canvas, "Grid/0"), Box::FromSize(row.firstMin, {50, 30}), row.corner + " first");
        ExpectBox(BoxOf(canvas, "Grid/4"), Box::FromSize(row.lastMin, {50, 30}), row.corner + " fifth");
        // The next row builds a canvas of its own, so this one is destroyed and a frame run first.
        canvas.Destroy();
        Frame();
    }
}

} // namespace
} // namespace engine::test
