/*
 * Draws UI trees into a headless window and compares pixels read back from it; the last test
 * compares the draw list instead. The fixture creates the renderer, a small ring sprite and two
 * extra UI classes that content can name. Draw() has to run before At() samples a pixel. Canvases
 * built with FIXED have one unit per pixel, so positions in the content double as pixel positions,
 * with y growing upwards.
 */
#include "UIFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace engine::test
{
namespace
{

struct Pixel
{
    int r = 0;
    int g = 0;
    int b = 0;
};

/// A polymorphic base ahead of Graphic, so that the graphic part does not begin the object.
struct Tagged
{
    // The virtual destructor gives this base a vtable pointer of its own ahead of the Graphic
    // part. A Graphic pointer into a Swatch then differs from the Swatch's own address, and only a
    // proper cast moves between them.
    virtual ~Tagged() = default;
    int tag = 0;
};

/// One white quad over its rectangle: a graphic class the UI's own code does not know.
class Swatch : public Tagged, public Graphic
{
protected:
    // Corners run counter-clockwise from the bottom left, so the first vertex is the rectangle's
    // min. The draw list test relies on that when it compares vertices[0].
    void Populate(UIMesh& a_mesh, const Box& a_rect) override
    {
        a_mesh.AddQuad(
            nullptr, {a_rect.min, Vec2(a_rect.max.x, a_rect.min.y), a_rect.max, Vec2(a_rect.min.x, a_rect.max.y)}, {});
    }
};

/// A canvas group of a derived class, at half alpha.
class HalfGroup : public CanvasGroup
{
public:
    // Set here because the content names only the class. The alpha must therefore be read from the
    // object, whatever its exact type.
    HalfGroup() { alpha = 0.5f; }
};

/// UI drawn into a headless window of 200 x 100 pixels, one canvas unit per pixel.
class UIDrawTest : public UIFixture
{
protected:
    static constexpr Int2 SIZE{200, 100};

    UIDrawTest()
    {
        // Must be set before the Renderer is made, because SDL reads the variable when its video
        // part starts. The offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Renderer::Options options;
        options.size = SIZE;
        options.headless = true;
        options.vsync = false;
        renderer = std::make_unique<Renderer>(options);
        ui.screenSize = SIZE;

        // 8 x 8: a red ring two pixels wide around green.
        auto texture = std::make_shared<Texture>(Int2(8, 8), "ring");
        // Stretched ten times, a smoothed ring would blend red into green, and samples near its
        // edge could match neither.
        texture->smooth = false;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const bool ring = x < 2 || y < 2 || x > 5 || y > 5;
                // Red sits in the lowest byte, then green, blue and alpha, so 0xff0000ff is opaque
                // red. At() unpacks in the same order.
                texture->EditPixels()[static_cast<size_t>(y * 8 + x)] = ring ? 0xff0000ffu : 0xff00ff00u;
            }
        auto ring = std::make_shared<Sprite>();
        ring->name = "Ring";
        ring->texture = texture;
        ring->rect = Box::FromSize({0, 0}, {8, 8});
        // The same width as the ring, so slicing keeps exactly the red part unstretched.
        ring->border = {2, 2, 2, 2};
        assets.sprites["Ring"] = ring;
        Register<Swatch, Graphic>("Swatch");
        Register<HalfGroup, CanvasGroup>("HalfGroup");
    }

    // The renderer is a member of this class and world comes from a base, so without this body the
    // renderer would be destroyed first. The loop walks a copy of the roots, so that Destroy()
    // cannot disturb the iteration.
    ~UIDrawTest() override
    {
        // Objects go before the renderer: the textures they hold are released with them.
        for (Object* root : std::vector<Object*>(world.Roots()))
            root->Destroy();
        world.FlushDestroyed();
    }

    // The frame comes first, so that changes made since the last one are laid out before drawing.
    // Clearing to black makes BLACK in the tests mean that nothing was drawn there.
    void Draw()
    {
        Frame();
        renderer->Clear(colors::BLACK);
        ui.Draw(*renderer);
        renderer->Flush();
    }

    // x and y count from the bottom left. Shifts bind tighter than &, so each channel is moved
    // down first and masked after; alpha is dropped.
    Pixel At(int a_x, int a_y)
    {
        const uint32_t pixel = renderer->ReadPixels(Box::FromSize(Vec2(a_x, a_y), {1, 1})).at(0);
        return {static_cast<int>(pixel & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                static_cast<int>(pixel >> 16 & 0xff)};
    }

    /// Writes the window to the PNG file named by MORVALE_UI_SCREENSHOTS (a folder), when set, for a look by eye.
    void Screenshot(const std::string& a_name)
    {
        const char* folder = std::getenv("MORVALE_UI_SCREENSHOTS");
        if (!folder)
            return;
        // SDL does not copy these pixels, so the vector must outlive the surface made from it. A
        // row is 200 * 4 = 800 bytes.
        std::vector<uint32_t> pixels = renderer->ReadPixels(Box::FromSize({0, 0}, Vec2(SIZE)));
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SIZE.x, SIZE.y, 32, SIZE.x * 4, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(folder) + "/" + a_name + ".png").c_str()), 0);
        SDL_FreeSurface(surface);
    }

    /// Each call names its object anew: children of one parent with the same name would be one object.
    std::string ImageAt(Vec2 a_at, Vec2 a_size, const std::string& a_fields)
    {
        // a_fields is spliced into the Image entry itself and so must begin with a comma. With
        // anchors and pivot at zero, a_at is the bottom-left corner measured from the parent's.
        return R"({"name": "Image)" + std::to_string(m_images++) +
               R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "anchoredPosition": [)" +
               std::to_string(a_at.x) + ", " + std::to_string(a_at.y) + R"(], "sizeDelta": [)" +
               std::to_string(a_size.x) + ", " + std::to_string(a_size.y) + R"(]}, {"class": "Image")" + a_fields +
               "}]}";
    }

    std::unique_ptr<Renderer> renderer;

private:
    // The order in which + evaluates its operands is unspecified, so these numbers need not follow
    // the order of the siblings. The tests reach an image by child index instead.
    int m_images = 0;
};

constexpr Pixel RED{255, 0, 0};
constexpr Pixel GREEN{0, 255, 0};
constexpr Pixel BLACK{0, 0, 0};

// Allows 2 steps per channel for rounding: (253, 1, 0) still equals RED, (252, 0, 0) does not.
// EXPECT_EQ uses this.
bool operator==(const Pixel& a_left, const Pixel& a_right)
{
    return std::abs(a_left.r - a_right.r) <= 2 && std::abs(a_left.g - a_right.g) <= 2 &&
           std::abs(a_left.b - a_right.b) <= 2;
}

std::ostream& operator<<(std::ostream& a_out, const Pixel& a_pixel)
{
    return a_out << "rgb(" << a_pixel.r << ", " << a_pixel.g << ", " << a_pixel.b << ")";
}

// Spliced into the canvas's own fields. With scaling on, a 200 x 100 window against the 1280 x 720
// reference would shrink everything to about 0.15, and an 80-unit image to some 12 pixels.
const char* const FIXED = R"(, "scaleWithScreen": false)";

TEST_F(UIDrawTest, SimpleImageStretchesAndSlicedImageKeepsItsBorder)
{
    // Both 80 x 40; the ring is 2 of 8 pixels, so stretched it is 20 x 10 wide, sliced it stays 2.
    BuildCanvas(ImageAt({10, 10}, {80, 40}, R"(, "sprite": "Ring")") + "," +
                    ImageAt({110, 10}, {80, 40}, R"(, "sprite": "Ring", "type": "Sliced")"),
                FIXED);
    Draw();
    Screenshot("image-simple-sliced");
    struct Case
    {
        Int2 point;
        Pixel expected;
        const char* what;
    };
    // The first image starts at x 10, so its ring reaches 30 and (25, 30) is still red. The second
    // starts at 110 and its ring ends at 112. Its top is at 50, so y 48 is ring and 46 is not.
    const std::vector<Case> cases{
        {{11, 11}, RED, "simple corner"},
        {{25, 30}, RED, "simple, inside the stretched ring"},
        {{50, 30}, GREEN, "simple middle"},
        {{9, 30}, BLACK, "left of the simple image"},
        {{111, 11}, RED, "sliced corner"},
        {{111, 30}, RED, "sliced left edge"},
        {{113, 30}, GREEN, "sliced, past the kept border"},
        {{150, 48}, RED, "sliced top edge"},
        {{150, 46}, GREEN, "sliced, under the top edge"},
        {{150, 30}, GREEN, "sliced middle"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(At(row.point.x, row.point.y), row.expected) << row.what;
}

TEST_F(UIDrawTest, FilledImagesDrawOnlyTheirFilledPart)
{
    BuildCanvas(ImageAt({10, 10}, {80, 80}, R"(, "color": "#00ff00", "type": "Filled", "fillAmount": 0.5)") + "," +
                    ImageAt({110, 10}, {80, 80},
                            R"(, "color": "#00ff00", "type": "Filled", "fillMethod": "Radial360",
                               "fillOrigin": 2, "fillAmount": 0.25)"),
                FIXED);
    Draw();
    Screenshot("image-filled");
    struct Case
    {
        Int2 point;
        Pixel expected;
        const char* what;
    };
    // The bar spans x 10 to 90, so half of it ends at 50. The radial image is centred on (150,
    // 50); its fill starts at the top and runs clockwise, so a quarter covers x 150 to 190 and y
    // 50 to 90.
    const std::vector<Case> cases{
        {{15, 50}, GREEN, "left half of the bar"},        {{48, 80}, GREEN, "just left of the middle"},
        {{52, 20}, BLACK, "just right of the middle"},    {{85, 50}, BLACK, "right end"},
        {{170, 80}, GREEN, "radial: top-right quarter"},  {{130, 80}, BLACK, "radial: top-left"},
        {{170, 20}, BLACK, "radial: bottom-right"},       {{152, 85}, GREEN, "radial: just clockwise of twelve"},
        {{148, 85}, BLACK, "radial: just before twelve"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(At(row.point.x, row.point.y), row.expected) << row.what;

    // A changed amount shows at the next frame without anything else being touched.
    world.Find("Canvas")->GetTransform().Child(0)->GetObject().Get<Image>()->fillAmount = 1;
    Draw();
    EXPECT_EQ(At(85, 50), GREEN);
}

TEST_F(UIDrawTest, MaskClipsChildrenAndLaterSiblingsDrawOnTop)
{
    BuildCanvas(R"({"name": "Mask", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [50, 50]},
        {"class": "RectMask"}], "children": [)" +
                    ImageAt({-10, -10}, {100, 100}, R"(, "color": "#ff0000")") + "," +
                    ImageAt({10, 10}, {10, 10}, R"(, "color": "#00ff00")") + "]}",
                FIXED);
    Draw();
    // The mask spans 20 to 70 on both axes. The red child runs from 10 to 110 and covers all four
    // points, so only the mask keeps the last two black. The green one covers 30 to 40.
    EXPECT_EQ(At(25, 25), RED);
    EXPECT_EQ(At(35, 35), GREEN) << "the later sibling is on top";
    EXPECT_EQ(At(15, 25), BLACK) << "clipped at the mask";
    EXPECT_EQ(At(75, 25), BLACK) << "clipped at the mask";
}

TEST_F(UIDrawTest, CanvasGroupAlphaFadesWhatItHolds)
{
    BuildCanvas(R"({"name": "Group", "components": [{"class": "RectTransform"}, {"class": "CanvasGroup",
        "alpha": 0.5}], "children": [)" +
                    ImageAt({0, 0}, {50, 50}, R"(, "color": "#ff0000")") + "]}",
                FIXED);
    Draw();
    // The group is 100 x 100 in the middle of the screen; the image fills its bottom-left quarter.
    const Pixel faded = At(75, 25);
    // Red 255 at half alpha over black is 127.5; the margin covers rounding.
    EXPECT_NEAR(faded.r, 128, 3);
}

TEST_F(UIDrawTest, WidgetsDrawWithSharpLabels)
{
    const auto label = [](const std::string& a_name, const std::string& a_text)
    {
        return R"({"name": ")" + a_name + R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [-8, 0]}, {"class": "Label", "text": ")" +
               a_text + R"(", "fontSize": 14, "color": "#202020", "verticalAlignment": "Middle",
               "raycastTarget": false}]})";
    };
    BuildCanvas(R"({"name": "Panel", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"class": "Image", "color": "#30343a"},
        {"class": "VerticalLayoutGroup", "padding": {"left": 6, "right": 6, "top": 6, "bottom": 6}, "spacing": 4,
         "childForceExpandWidth": true}],
        "children": [
          {"name": "Button", "components": [{"class": "RectTransform"}, {"class": "Image", "sprite": "Ring",
              "type": "Sliced", "color": "#e0b070"}, {"class": "Button"}, {"class": "LayoutElement",
              "preferredHeight": 24}], "children": [)" +
                    label("Text", "Play <b>now</b>") + R"(]},
          {"name": "Slider", "components": [{"class": "RectTransform"}, {"class": "Image", "color": "#101010"},
              {"class": "Slider", "value": 0.6, "fillRect": "Panel/Slider/Fill"},
              {"class": "LayoutElement", "preferredHeight": 12}],
           "children": [{"name": "Fill", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
               "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"class": "Image", "color": "#40c040"}]}]},
          {"name": "Field", "components": [{"class": "RectTransform"}, {"class": "Image", "color": "#f0f0f0"},
              {"class": "InputField", "text": "Zoë", "textComponent": "Panel/Field/Text"},
              {"class": "LayoutElement", "preferredHeight": 24}], "children": [)" +
                    label("Text", "") + "]}]}",
                FIXED);
    Draw();
    Screenshot("widgets");
    // Stacked from the top: the button spans y 70 to 94, the slider 54 to 66.
    // Some pixels of the button's label are dark text on the light button.
    int dark = 0;
    for (int x = 10; x < 80; ++x)
        for (int y = 70; y < 90; ++y)
            dark += At(x, y).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 20) << "the label drew glyphs";
    // The slider is 200 - 6 - 6 = 188 wide from x 6, so a value of 0.6 fills it up to about 119.
    // The samples at 62 and 175 lie on either side of that.
    EXPECT_EQ(At(6 + 188 * 0.3f, 60), (Pixel{64, 192, 64})) << "slider fill up to 60 %";
    EXPECT_EQ(At(6 + 188 * 0.9f, 60), (Pixel{16, 16, 16}));
}

TEST_F(UIDrawTest, DrawListKeepsOrderClipAndAlphaForGraphicsGroupsAndCanvasesOfAnyClass)
{
    const auto stretched = [](const std::string& a_name, const std::string& a_components, const std::string& a_children)
    {
        return R"({"name": ")" + a_name + R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]})" +
               a_components + R"(], "children": [)" + a_children + "]}";
    };
    const std::string swatch = R"({"name": "Swatch", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [-10, -10], "sizeDelta": [100, 100]},
        {"class": "Swatch"}]})";
    const std::string mask = R"({"name": "Mask", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [50, 50]},
        {"class": "RectMask"}], "children": [)" +
                             swatch + "]}";
    // The first image fills the screen. The swatch runs from 10 to 110, beyond the mask's 20 to 70
    // on both sides, and Inner's order of 9 must not show up in the list.
    BuildCanvas(ImageAt({0, 0}, {200, 100}, "") + "," + stretched("Group", R"(, {"class": "HalfGroup"})", mask) + "," +
                    stretched("Inner", R"(, {"class": "Canvas", "sortingOrder": 9})", ImageAt({150, 10}, {20, 20}, "")),
                FIXED);
    Object& top = Build(R"({"name": "Top", "components": [{"class": "RectTransform"}, {"class": "Canvas",
        "scaleWithScreen": false, "sortingOrder": 1}], "children": [)" +
                        ImageAt({0, 0}, {10, 10}, "") + "]}");
    Frame();

    struct Expected
    {
        Vec2 firstCorner;
        uint8_t alpha;
        bool clipped;
        int sortingOrder;
    };
    const auto check = [&](const std::vector<Expected>& a_expected, const char* a_when)
    {
        // No frame runs between the two checks, so the list has to pick up the new sorting order
        // by itself. A failed ASSERT leaves only this lambda, not the test.
        const std::vector<UISystem::DrawItem>& items = ui.BuildDrawList();
        ASSERT_EQ(items.size(), a_expected.size()) << a_when;
        for (size_t i = 0; i < items.size(); ++i)
        {
            ASSERT_EQ(items[i].vertices.size(), 4u) << a_when << ", item " << i;
            // Clipping leaves the vertices alone: the swatch keeps its corner at (10, 10) although
            // the mask starts at 20. The cut is carried by clip.
            EXPECT_EQ(items[i].vertices[0].position, a_expected[i].firstCorner) << a_when << ", item " << i;
            EXPECT_EQ(items[i].vertices[0].color.a, a_expected[i].alpha) << a_when << ", item " << i;
            EXPECT_EQ(items[i].clipped, a_expected[i].clipped) << a_when << ", item " << i;
            EXPECT_EQ(items[i].sortingOrder, a_expected[i].sortingOrder) << a_when << ", item " << i;
            if (items[i].clipped)
            {
                EXPECT_EQ(items[i].clip, (Box{{20, 20}, {70, 70}})) << a_when << ", item " << i;
            }
        }
    };
    // The nested canvas draws once, as part of the outer one and with its order; the derived group halves the
    // swatch's alpha and the mask clips it.
    check({{{0, 0}, 255, false, 0}, {{10, 10}, 128, true, 0}, {{150, 10}, 255, false, 0}, {{0, 0}, 255, false, 1}},
          "as built");
    top.Get<Canvas>()->sortingOrder = -1;
    check({{{0, 0}, 255, false, -1}, {{0, 0}, 255, false, 0}, {{10, 10}, 128, true, 0}, {{150, 10}, 255, false, 0}},
          "the top canvas's order lowered");

    // (30, 30) is inside both mask and swatch. (15, 15) is inside the swatch but outside the mask,
    // and the top canvas's image ends at 10, so the ray goes on to the back image.
    EXPECT_EQ(ui.Raycast({30, 30}), world.Find("Canvas/Group/Mask/Swatch")) << "the swatch takes hits";
    EXPECT_EQ(ui.Raycast({15, 15}), &world.Find("Canvas")->GetTransform().Child(0)->GetObject())
        << "the back, where the mask clips the swatch";
}

} // namespace
} // namespace engine::test
