// The widget gallery run as the client runs it: the packed built-in resources, the real frame, and pointer, text and
// key events put into the input pump.
#include "app/ContentClasses.h"
#include "engine/Engine.h"
#include "engine/HeadlessOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

using engine::Vec2;

// One pixel unpacked into channels of 0 to 255. The pixel test compares them with wide margins
// instead of exact colours, so a small change in art or blending does not fail it.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

using engine::test::HeadlessOptions;

// Every test gets its own engine with the Gallery scene already loaded. A test injects input,
// steps frames and then reads the widgets' state, so no press or typed text carries over into the
// next test.
class GalleryTest : public ::testing::Test
{
protected:
    // The checks in here are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow. After a failed load the test body therefore still runs, and its
    // first lookup throws.
    GalleryTest()
    {
        // Classes, layers and the scene provider are set up before LoadScene, which needs them to
        // build the scene's objects. The fixture is constructed per test, so one run of the
        // program repeats this registration and it must bear that.
        RegisterContentClasses();
        resources.ApplyLayers();
        world.SetSceneProvider(resources.SceneProvider(), &database);
        const auto load = world.LoadScene("Gallery");
        // Loading advances with the frames. It gets at most 30 of them, half a second of engine
        // time, so a load that never ends fails the check below instead of hanging the run.
        for (int i = 0; i < 30 && !load->IsDone(); ++i)
            Frame();
        EXPECT_TRUE(load->IsDone());
        EXPECT_FALSE(load->failed) << load->error;
        // One more whole step after the load, so the new scene has been through a frame before a
        // test measures rectangles or presses anything.
        Frame();
    }

    ~GalleryTest() override
    {
        // Objects go before the renderer: the textures they hold are released with them.
        for (engine::Object* root : std::vector<engine::Object*>(world.Roots()))
            root->Destroy();
        // The destruction is carried out here, while the engine member still exists; members are
        // destroyed only after this body has ended.
        world.FlushDestroyed();
    }

    // Advances the engine by a fixed sixtieth of a second, whatever the real time. Waits in the
    // tests are thus counted in frames: 30 are half a second, 240 are four.
    void Frame() { engine.Step(1.0 / 60); }

    // Paths are relative to the sheet's body. A missing object throws, which googletest reports as
    // a failure of the running test, so callers may use the reference unchecked.
    engine::Object& Find(const std::string& a_path)
    {
        engine::Object* found = world.Find("Canvas/Sheet/Body/" + a_path);
        if (!found)
            throw std::runtime_error("no object " + a_path);
        return *found;
    }
    template <class T>
    T& Get(const std::string& a_path)
    {
        T* component = Find(a_path).Get<T>();
        if (!component)
            throw std::runtime_error("no component on " + a_path);
        return *component;
    }
    /// The centre of an object's rectangle, in screen pixels (y up), where a finger would press it.
    Vec2 CentreOf(const std::string& a_path)
    {
        return static_cast<engine::RectTransform&>(Find(a_path).GetTransform()).WorldBox().Center();
    }

    // Injected input is only queued; the frame that follows lets the widgets see it. One event per
    // frame keeps a press and its release apart, as with a real finger.
    void Pointer(engine::EPointerPhase a_phase, Vec2 a_at)
    {
        engine::Input::Get().Inject(engine::PointerEvent{0, a_phase, a_at});
        Frame();
    }
    void Tap(Vec2 a_at)
    {
        Pointer(engine::EPointerPhase::Down, a_at);
        Pointer(engine::EPointerPhase::Up, a_at);
    }
    /// Presses at a_from, moves by a_by in a_steps frames and lifts.
    void Drag(Vec2 a_from, Vec2 a_by, int a_steps)
    {
        Pointer(engine::EPointerPhase::Down, a_from);
        // The move is split evenly: 150 pixels in 6 steps puts the finger at 25, 50 and so on up
        // to 150. The last move already reaches the end, so the release adds no distance. a_steps
        // must be at least 1 for the finger to move before it lifts.
        for (int i = 1; i <= a_steps; ++i)
            Pointer(engine::EPointerPhase::Move, a_from + a_by * (static_cast<float>(i) / static_cast<float>(a_steps)));
        Pointer(engine::EPointerPhase::Up, a_from + a_by);
    }

    Rgb PixelAt(Vec2 a_at)
    {
        // Reads a single pixel of what the last frame drew, so a change made since then needs a
        // Frame() first.
        const uint32_t pixel = engine.GetRenderer().ReadPixels(engine::Box::FromSize(a_at, {1, 1})).at(0);
        // Red is in the lowest byte, then green, then blue: 0x204080 gives r 128, g 64, b 32. The
        // shift binds tighter than the mask, so no parentheses are needed.
        return {static_cast<int>(pixel & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                static_cast<int>(pixel >> 16 & 0xff)};
    }

    // Declared first because world is a reference into it. Members go in reverse order, so
    // resources and database are destroyed before the engine.
    engine::Engine engine{HeadlessOptions()};
    engine::World& world = engine.GetWorld();
    engine::AssetDatabase database;
    engine::Resources resources{database};
};

TEST_F(GalleryTest, EveryWidgetIsThereAndFingerSized)
{
    // Find throws on a missing object, so each absent widget is reported by its path and the loop
    // goes on to the next.
    for (const char* path : {"Build Button", "Cancel Button", "Confirm Button", "Toggle", "Slider", "Dropdown",
                             "Input Field", "Scroll View", "Radial", "Status"})
        EXPECT_NO_THROW(Find(path)) << path;
    for (const char* path : {"Build Button", "Cancel Button", "Confirm Button", "Dropdown", "Input Field"})
    {
        const engine::Box box = static_cast<engine::RectTransform&>(Find(path).GetTransform()).WorldBox();
        EXPECT_GE(box.Size().y, 64) << path << " at the 1280 x 720 reference";
    }
    EXPECT_EQ(Get<engine::Label>("Build Button/Label").text, "Build") << "the scene adjusts the template's caption";
    // The scroll tests need these fifteen rows to be taller than the view.
    EXPECT_EQ(Find("Scroll View/Viewport/Content").GetTransform().Children().size(), 15u);
}

TEST_F(GalleryTest, ButtonPressShowsOnTheStatusLine)
{
    auto& image = Get<engine::Image>("Build Button");
    const Vec2 centre = CentreOf("Build Button");
    Pointer(engine::EPointerPhase::Down, centre);
    // The override is looked at between press and release, which is why this press is not a Tap.
    EXPECT_NE(image.overrideSprite, nullptr) << "the pressed plank shows while the finger is down";
    Pointer(engine::EPointerPhase::Up, centre);
    EXPECT_EQ(image.overrideSprite, nullptr);
    EXPECT_EQ(Get<engine::Label>("Status").text, "Build pressed");

    // A second button shows that the line takes the latest press and does not keep the first.
    Tap(CentreOf("Confirm Button"));
    EXPECT_EQ(Get<engine::Label>("Status").text, "Confirm pressed");
}

TEST_F(GalleryTest, ToggleAndSliderFollowTheFinger)
{
    auto& toggle = Get<engine::Toggle>("Toggle");
    // The test relies on the scene starting with the toggle on; from off, the tap would switch it
    // on and the checks below would mean the opposite.
    ASSERT_TRUE(toggle.IsOn());
    Tap(CentreOf("Toggle/Label"));
    EXPECT_FALSE(toggle.IsOn()) << "the label takes the press too";
    EXPECT_FALSE(Get<engine::Graphic>("Toggle/Box/Check").Enabled());

    auto& slider = Get<engine::Slider>("Slider");
    const float before = slider.Value();
    // The start is kept because the handle moves along with the drag. The slider needs at least
    // 150 pixels of free track to the right, or the value stops at its end and the handle falls
    // short.
    const Vec2 handle = CentreOf("Slider/Handle Area/Handle");
    Drag(handle, {150, 0}, 6);
    EXPECT_GT(slider.Value(), before + 0.3f);
    EXPECT_NEAR(CentreOf("Slider/Handle Area/Handle").x, handle.x + 150, 2) << "the handle stays under the finger";
}

TEST_F(GalleryTest, DropdownChoosesAndClosesOnAPressOutside)
{
    auto& dropdown = Get<engine::Dropdown>("Dropdown");
    Tap(CentreOf("Dropdown"));
    ASSERT_TRUE(dropdown.IsShown());
    ASSERT_EQ(dropdown.Items().size(), 4u);
    // Measured while the list is open, before the tap that closes it. Index 2 is the third entry,
    // and Value() counts from zero as well.
    const Vec2 third = static_cast<engine::RectTransform&>(dropdown.Items()[2]->GetTransform()).WorldBox().Center();
    Tap(third);
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(Get<engine::Label>("Dropdown/Caption").text, "River ford");

    Tap(CentreOf("Dropdown"));
    ASSERT_TRUE(dropdown.IsShown());
    const std::string status = Get<engine::Label>("Status").text;
    Tap(CentreOf("Status"));
    EXPECT_FALSE(dropdown.IsShown()) << "a press outside closes the list";
    // Closing from outside keeps the earlier choice.
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(GalleryTest, ScrollViewMovesWithADrag)
{
    auto& scroll = Get<engine::ScrollRect>("Scroll View");
    auto& content = static_cast<engine::RectTransform&>(Find("Scroll View/Viewport/Content").GetTransform());
    ASSERT_GT(content.Size().y, static_cast<engine::RectTransform&>(scroll.GetTransform()).Size().y)
        << "fifteen rows overflow the view";
    const float top = content.AnchoredPosition().y;
    const Vec2 from = CentreOf("Scroll View");
    Pointer(engine::EPointerPhase::Down, from);
    for (int i = 1; i <= 8; ++i)
        Pointer(engine::EPointerPhase::Move, from + Vec2{0, 15.0f * static_cast<float>(i)});
    // Eight moves of 15 pixels make 120. The content must travel all of it, including whatever the
    // finger covered before the press counted as a drag. Canvas units equal screen pixels here, so
    // the two can be compared.
    EXPECT_NEAR(content.AnchoredPosition().y, top + 120, 0.5f) << "the rows follow the finger up";
    Pointer(engine::EPointerPhase::Up, from + Vec2{0, 120});
    // Four seconds of engine time for the coasting to die out.
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_GT(content.AnchoredPosition().y, top + 120) << "and coast on after the release";
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-3f) << "until they rest at the bottom end";
}

TEST_F(GalleryTest, TheWheelScrollsTheListUnderTheMouseAndPressesNothing)
{
    auto& content = static_cast<engine::RectTransform&>(Find("Scroll View/Viewport/Content").GetTransform());
    const float top = content.AnchoredPosition().y;
    const std::string status = Get<engine::Label>("Status").text;
    // Pulled towards the user, the wheel brings later rows into view.
    engine::Input::Get().Inject(engine::WheelEvent{CentreOf("Scroll View"), -3});
    Frame();
    // A larger y means the content has moved up, the same direction as in the drag test.
    EXPECT_GT(content.AnchoredPosition().y, top);
    // The wheel's pinch fingers are the game's; over a button they press nothing.
    const Vec2 button = CentreOf("Build Button");
    for (const auto phase : {engine::EPointerPhase::Down, engine::EPointerPhase::Up})
        engine::Input::Get().Inject(engine::PointerEvent{1, phase, button, true});
    Frame();
    // A press on this button would have written "Build pressed" here.
    EXPECT_EQ(Get<engine::Label>("Status").text, status);
}

TEST_F(GalleryTest, TypingGoesIntoTheFocusedField)
{
    auto& field = Get<engine::InputField>("Input Field");
    auto& placeholder = Get<engine::Graphic>("Input Field/Text Area/Placeholder");
    auto& caret = Get<engine::Graphic>("Input Field/Text Area/Text/Caret");
    EXPECT_FALSE(caret.Enabled()) << "no caret before focus";
    // This text must be dropped and not kept for later: the exact comparison after the second text
    // would also show it if it came back on focus.
    engine::Input::Get().Inject(engine::TextEvent{"ignored"});
    Frame();
    EXPECT_EQ(field.Text(), "") << "text goes nowhere while the field is not focused";

    Tap(CentreOf("Input Field"));
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(caret.Enabled());
    // Taken while the field is empty, as the origin for measuring how far typing moves the caret.
    const float caretStart = caret.Rect().AnchoredPosition().x;
    engine::Input::Get().Inject(engine::TextEvent{"Éclair à l'ouest"});
    Frame();
    EXPECT_EQ(field.Text(), "Éclair à l'ouest");
    EXPECT_EQ(Get<engine::Label>("Input Field/Text Area/Text").text, "Éclair à l'ouest");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_GT(caret.Rect().AnchoredPosition().x, caretStart + 100) << "the caret moved to the end of the text";

    // The text has 16 characters, so eight steps left put the caret after the eighth, the à, and
    // Backspace then leaves two spaces. All nine keys are handled in one frame, in the order they
    // were injected.
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Left});
    engine::Input::Get().Inject(engine::KeyEvent{engine::EKey::Backspace});
    Frame();
    EXPECT_EQ(field.Text(), "Éclair  l'ouest") << "Backspace takes the whole two-byte à";

    // Blinks off after half a second and back on after a full one.
    for (int i = 0; i < 36; ++i)
        Frame();
    // 36 frames are 0.6 s and 30 more make 1.1 s, so both checks fall well clear of the moment the
    // caret switches.
    EXPECT_FALSE(caret.Enabled());
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(caret.Enabled());
}

TEST_F(GalleryTest, DrawnPixelsShowTheThemeAndTheBackdrop)
{
    // Renderer rows count from the bottom: the top of the screen is y 719.
    const Rgb sky = PixelAt({640, 712});
    EXPECT_GT(sky.b, sky.r) << "the desert sky is blue at the very top";
    const Rgb wood = PixelAt(CentreOf("Build Button") + Vec2{-60, 0});
    EXPECT_GT(wood.r, wood.b + 40) << "brown wood beside the caption";
    EXPECT_LT(wood.r, 220);
    // A fixed screen position, unlike the others that follow a widget, so it depends on the
    // scene's layout at this resolution.
    const Rgb paper = PixelAt({150, 80});
    EXPECT_GT(paper.r, 200) << "pale paper under the rows";
    EXPECT_GT(paper.g, 180);
    const Rgb red = PixelAt(CentreOf("Cancel Button") + Vec2{-60, 0});
    EXPECT_GT(red.r, red.g + 60);
    const Rgb teal = PixelAt(CentreOf("Confirm Button") + Vec2{-60, 0});
    EXPECT_GT(teal.g, teal.r + 30);

    // Typed text is drawn in dark ink inside the field.
    Tap(CentreOf("Input Field"));
    engine::Input::Get().Inject(engine::TextEvent{"WWWWWWWW"});
    Frame();
    const engine::Box text =
        static_cast<engine::RectTransform&>(Find("Input Field/Text Area/Text").GetTransform()).WorldBox();
    // A strip 120 pixels wide from the text's lower left corner, where the first letters stand.
    const auto pixels = engine.GetRenderer().ReadPixels(engine::Box::FromSize(text.min, {120, text.Size().y}));
    int dark = 0;
    // Counts pixels dark in both red and green; blue is ignored. The pale paper, with red above
    // 200, adds nothing.
    for (const uint32_t pixel : pixels)
        dark += (pixel & 0xff) < 100 && (pixel >> 8 & 0xff) < 80 ? 1 : 0;
    EXPECT_GT(dark, 200) << "ink pixels of the typed text";
}

} // namespace
