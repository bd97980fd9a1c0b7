/*
 * Exercises the widget components on small object trees written as JSON, with simulated presses,
 * drags and frames in place of a player. Most tests build a tree, let a frame start its
 * components, act, and then read the components' state or what the event bus delivered to a
 * recorder in the fixture. Time moves only by the frames a test asks for, so the carousel and
 * picture tests count frames to land just before or after a limit. The tab and carousel tests add
 * fixtures that build their own trees.
 */
#include "core/CoreFixture.h"

#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "core/util/DeviceUtils.h"
#include "core/widgets/ButtonExtend.h"
#include "core/widgets/FeedbackPanel.h"
#include "core/widgets/FlexibleGridLayout.h"
#include "core/widgets/GifViewer.h"
#include "core/widgets/InfoCarrousel.h"
#include "core/widgets/SliderValue.h"
#include "core/widgets/SpinningScrollGears.h"
#include "core/widgets/Tab.h"
#include "core/widgets/ToggleExtend.h"
#include "core/widgets/UIRate.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace morvale::test
{
namespace
{

/// What the event bus delivered, one line per firing.
struct Heard
{
    // Kept in order of arrival, so a test can check the number of firings and their form with one
    // comparison.
    std::vector<std::string> lines;
    void WithArgs(EventArgs& a_args)
    {
        // Gives lines such as "args ranked 3 1.500000 false": std::to_string writes a float with
        // six decimals, and " object" is added only when objArg holds a value.
        lines.push_back("args " + a_args.strArg + " " + std::to_string(a_args.intArg) + " " +
                        std::to_string(a_args.ftArg) + " " + (a_args.boolArg ? "true" : "false") +
                        (a_args.objArg.has_value() ? " object" : ""));
    }
    // Takes no arguments, so that registering it beside WithArgs under one name shows which kind
    // of firing took place.
    void WithoutArgs() { lines.push_back("plain"); }
};

class WidgetTest : public CoreFixture
{
protected:
    /// A canvas at the reference size holding the given children.
    engine::Object& Canvas(const std::string& a_children)
    {
        engine::Object& canvas = Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"},
            {"class": "Canvas"}], "children": [)" +
                                       a_children + "]}");
        // The components start in this frame, so what they set up at their start can be read once
        // this returns.
        Frame();
        return canvas;
    }

    // Handlers are registered with the address of this object, so it is a member that lasts for
    // the whole test body.
    Heard heard;
};

TEST_F(WidgetTest, ButtonExtendActsOnThePressOnlyWhenInteractable)
{
    struct Case
    {
        bool interactable;
        std::string eventName;
        // Expected counts for one press. They differ in the second row, where an empty event name
        // leaves the click listeners working but fires nothing on the bus.
        size_t clicks, events;
    };
    for (const Case& row :
         {Case{true, "OnClickFightButton", 1, 1}, Case{true, "", 1, 0}, Case{false, "OnClickFightButton", 0, 0}})
    {
        heard.lines.clear();
        // Registered in all three rows, so a count of 0 means that nothing was fired and not that
        // nobody listened.
        Core::Instance().eventManager->RegisterEvent("OnClickFightButton", &heard, &Heard::WithArgs);
        engine::Object& canvas =
            Canvas(R"({"name": "Fight", "components": [
            {"class": "RectTransform", "sizeDelta": [200, 80]}, {"class": "Image", "sprite": "UI/Button_Wood"},
            {"class": "ButtonExtend", "interactable": )" +
                   std::string(row.interactable ? "true" : "false") + R"(, "eventName": ")" + row.eventName +
                   R"(", "strArg": "ranked", "intArg": 3, "ftArg": 1.5, "objArg": "Fight"}]})");
        ButtonExtend& button = *canvas.Find("Fight")->Get<ButtonExtend>();
        int clicks = 0;
        // The lambda refers to a local of this row, which is why the canvas with the button is
        // destroyed before the row ends.
        button.onClick.AddListenerLambda(&clicks, [&clicks] { ++clicks; });

        // Taken once, so that press and release fall on the same point and make up a complete
        // click.
        const engine::Vec2 at = CenterOf(button.GetObject());
        Press(at);
        EXPECT_EQ(static_cast<size_t>(clicks), row.clicks) << "on the press";
        EXPECT_EQ(heard.lines.size(), row.events);
        if (row.events)
        {
            // The JSON gives no boolArg, so it arrives as false. It does give an objArg, and the
            // missing " object" at the end shows that it was dropped.
            EXPECT_EQ(heard.lines[0], "args ranked 3 1.500000 false") << "the object argument is not passed on";
        }
        Release(at);
        Frame();
        EXPECT_EQ(static_cast<size_t>(clicks), row.clicks) << "the release adds nothing";
        EXPECT_EQ(heard.lines.size(), row.events);

        // The registration belongs to the bus and not to the canvas, so destroying the canvas
        // would not undo it. Removing it keeps the next row's registration the only one.
        Core::Instance().eventManager->UnregisterEvent("OnClickFightButton", &heard, &Heard::WithArgs);
        canvas.Destroy();
        // The frame carries out the destruction, so that the next row's press cannot land on this
        // row's button.
        Frame();
    }
}

TEST_F(WidgetTest, ToggleExtendFlipsOnThePressAndReportsPressAndRelease)
{
    engine::Object& canvas = Canvas(R"({"name": "Sound", "components": [
        {"class": "RectTransform", "sizeDelta": [64, 64]}, {"class": "Image", "sprite": "UI/Toggle_Box"},
        {"class": "ToggleExtend"}]})");
    ToggleExtend& toggle = *canvas.Find("Sound")->Get<ToggleExtend>();
    std::vector<std::string> calls;
    // The three callbacks write to one list, so their order is checked along with their number: on
    // a press, click comes before down.
    toggle.OnPointerClickExtendAction = [&](engine::PointerEventData&) { calls.push_back("click"); };
    toggle.OnPointerDownAction = [&](engine::PointerEventData&) { calls.push_back("down"); };
    toggle.OnPointerUpAction = [&](engine::PointerEventData&) { calls.push_back("up"); };

    const engine::Vec2 at = CenterOf(toggle.GetObject());
    Press(at);
    EXPECT_TRUE(toggle.IsOn()) << "flipped on the press";
    EXPECT_EQ(calls, (std::vector<std::string>{"click", "down"}));
    Release(at);
    // Press and release together form a click. A toggle that also acted on that click would be off
    // again here.
    EXPECT_TRUE(toggle.IsOn()) << "the click that follows does not flip it back";
    EXPECT_EQ(calls, (std::vector<std::string>{"click", "down", "up"}));
}

TEST_F(WidgetTest, AScrollViewFiresItsEventWithoutArgumentsWhenADragBegins)
{
    Core::Instance().eventManager->RegisterEvent("CloseCardInfo", &heard, &Heard::WithoutArgs);
    // Both kinds of handler listen to the same name. A single "plain" line at the end therefore
    // means that the event fired once, without arguments, and that the moves after the start of
    // the drag did not repeat it.
    Core::Instance().eventManager->RegisterEvent("CloseCardInfo", &heard, &Heard::WithArgs);
    engine::Object& canvas = Canvas(R"({"name": "List", "components": [
        {"class": "RectTransform", "sizeDelta": [400, 300]}, {"class": "Image", "sprite": "UI/White"},
        {"class": "ScrollViewEventHandler", "content": "List/Content", "horizontal": false,
         "OnBeginDragEvent": "CloseCardInfo"}],
        "children": [{"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200]}]}]})");
    const engine::Vec2 at = CenterOf(*canvas.Find("List"));
    Press(at);
    // Six moves of 10 units, one per frame, carry the pointer 60 units up. The release happens at
    // the point of the last move, so it adds no movement of its own.
    for (int step = 1; step <= 6; ++step)
    {
        Move(at + engine::Vec2(0, 10.0f * static_cast<float>(step)));
        Frame();
    }
    Release(at + engine::Vec2(0, 60));
    EXPECT_EQ(heard.lines, std::vector<std::string>{"plain"});
    // The content is anchored to the top edge with its pivot there, so dragging it up makes its y
    // positive. At 1200 units in a view of 300 it has room to move.
    const auto& content = dynamic_cast<engine::RectTransform&>(canvas.Find("List/Content")->GetTransform());
    EXPECT_GT(content.AnchoredPosition().y, 0) << "it still scrolls";
}

// Two tabs share a bar 400 wide, half each. Shop has a highlight object and Clans has none, so a
// selection is also tried with that reference left empty.
class TabTest : public WidgetTest
{
protected:
    TabTest()
    {
        // Both faces are stretched over their tab with a size delta of -10, which makes them 190
        // by 70 in a tab of 200 by 80. Under another parent the same anchors would give another
        // size, so the group has to save and restore them when it moves a face.
        canvas = &Canvas(R"({"name": "Bar", "components": [{"class": "RectTransform", "sizeDelta": [400, 80]},
            {"class": "TabGroup", "defaultTab": "Bar/Shop", "selectedTrsf": "Bar/Selected"}], "children": [
          {"name": "Shop", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
              "sizeDelta": [0, 0]}, {"class": "Tab", "frontObject": "Bar/Shop/Face",
              "highlightObject": "Bar/Shop/Glow", "tabContent": "Bar/Shop/Content"}],
           "children": [
             {"name": "Face", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [-10, -10]}, {"class": "Image", "sprite": "UI/Tab_Inactive", "type": "Sliced"}]},
             {"name": "Glow", "components": [{"class": "RectTransform"}]},
             {"name": "Content", "components": [{"class": "RectTransform"}]}]},
          {"name": "Clans", "components": [{"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]}, {"class": "Tab", "frontObject": "Bar/Clans/Face",
              "tabContent": "Bar/Clans/Content"}],
           "children": [
             {"name": "Face", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [-10, -10]}, {"class": "Image", "sprite": "UI/Tab_Inactive", "type": "Sliced"}]},
             {"name": "Content", "components": [{"class": "RectTransform"}]}]},
          {"name": "Selected", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]}]}]})");
        // Canvas has already run a frame, so the group has chosen its default tab before the test
        // body begins.
        group = canvas->Find("Bar")->Get<TabGroup>();
    }

    Tab& TabAt(const char* a_name) { return *canvas->Find(std::string("Bar/") + a_name)->Get<Tab>(); }
    engine::Object& At(const std::string& a_path) { return *canvas->Find("Bar/" + a_path); }
    // World coordinates do not depend on the parent, so boxes taken before and after a face is
    // moved can be compared.
    engine::Box FaceBox(Tab& a_tab) { return a_tab.frontObject->WorldBox(); }

    engine::Object* canvas = nullptr;
    TabGroup* group = nullptr;
};

TEST_F(TabTest, TheDefaultTabIsSelectedAtTheFirstFrameAndSelectionMovesTheFace)
{
    Tab& shop = TabAt("Shop");
    Tab& clans = TabAt("Clans");
    EXPECT_EQ(group->CurrentTab(), &shop);
    // A selected tab's face hangs under Selected and an unselected one under its own tab, so the
    // parent tells which tab is lifted.
    EXPECT_EQ(shop.frontObject->Parent(), &At("Selected").GetTransform());
    EXPECT_TRUE(At("Shop/Glow").ActiveSelf());
    EXPECT_TRUE(At("Shop/Content").ActiveSelf());

    // Measured while Clans is still unselected, because SelectTab gives the face another parent
    // and new anchors.
    const engine::Box clansFace = FaceBox(clans);
    group->SelectTab(&clans);
    Frame();
    EXPECT_EQ(shop.frontObject->Parent(), &At("Shop").GetTransform());
    EXPECT_EQ(shop.frontObject->AnchorMax(), engine::Vec2(1, 1)) << "the saved anchors come back";
    EXPECT_EQ(shop.frontObject->SizeDelta(), engine::Vec2(-10, -10));
    EXPECT_FALSE(At("Shop/Glow").ActiveSelf());
    EXPECT_FALSE(At("Shop/Content").ActiveSelf());
    EXPECT_TRUE(At("Clans/Content").ActiveSelf());
    EXPECT_EQ(clans.frontObject->Parent(), &At("Selected").GetTransform());
    EXPECT_NEAR(FaceBox(clans).min.x, clansFace.min.x, 1e-3f) << "the selected face keeps its place on screen";
    EXPECT_NEAR(FaceBox(clans).max.y, clansFace.max.y, 1e-3f);

    // The face is already lifted at this point. If the second selection took Selected for the
    // face's home, the deselection below could not bring it back to Clans.
    group->SelectTab(&clans);
    EXPECT_EQ(group->CurrentTab(), &clans) << "selecting the selected tab reselects it";
    EXPECT_EQ(clans.frontObject->Parent(), &At("Selected").GetTransform());

    // Null is a valid choice and means no tab: the content is hidden, and the face goes home even
    // after the double selection above.
    group->SelectTab(nullptr);
    EXPECT_EQ(group->CurrentTab(), nullptr);
    EXPECT_FALSE(At("Clans/Content").ActiveSelf());
    EXPECT_EQ(clans.frontObject->Parent(), &At("Clans").GetTransform());
}

TEST_F(WidgetTest, TabGestionShowsOneTabAndEntersTheStateNamedAfterIt)
{
    // The managers are installed before the mode and the tabs are built, so that both are in place
    // when the components start in the frame below.
    Core::Instance().uiManager = std::make_unique<UIManager>();
    Core::Instance().modeManager = std::make_unique<ModeManager>();
    Build(R"({"name": "Mode", "components": [{"class": "Transform"}, {"class": "StartMode",
        "statesRef": ["Abstract", "Update"], "startState": "Abstract"}], "children": [
          {"name": "Abstract", "components": [{"class": "AbstractState"}]},
          {"name": "Update", "components": [{"class": "UpdateRequestedState"}]}]})");
    engine::Object& tabs = Build(R"({"name": "Tabs", "components": [{"class": "Transform"},
        {"class": "TabGestion", "currentTab": "Abstract"}], "children": [
          {"name": "Abstract"}, {"name": "UpdateRequested", "active": false}]})");
    Frame();
    ASSERT_NE(Core::Instance().modeManager->CurrentState(), nullptr);
    EXPECT_EQ(Core::Instance().modeManager->CurrentState()->StateName(), "AbstractState");

    TabGestion& gestion = *tabs.Get<TabGestion>();
    // The state is looked up as the tab's name plus "State", so UpdateRequested leads to
    // UpdateRequestedState. The object that carries the state is called just Update, which shows
    // that its own name plays no part.
    gestion.OnTabChangeByPath("UpdateRequested");
    EXPECT_EQ(Core::Instance().modeManager->CurrentState()->StateName(), "UpdateRequestedState");
    EXPECT_FALSE(tabs.Find("Abstract")->ActiveSelf());
    EXPECT_TRUE(tabs.Find("UpdateRequested")->ActiveSelf());
    EXPECT_EQ(gestion.currentTab.Get(), tabs.Find("UpdateRequested"));

    // The same tab again does nothing, not even a re-entry of its state.
    AbstractState* state = Core::Instance().modeManager->CurrentState();
    // This call takes the object itself where the one above took a path; both lead to the same
    // tab.
    gestion.OnTabChange(tabs.Find("UpdateRequested"));
    EXPECT_EQ(Core::Instance().modeManager->CurrentState(), state);
    EXPECT_TRUE(tabs.Find("UpdateRequested")->ActiveSelf());
}

TEST_F(WidgetTest, FlexibleGridSharesTheWidthBetweenTheColumnsOfTheScreenRatio)
{
    // Set before the grid is built, because the number of columns is picked from it. 16 / 9 is
    // about 1.78, which lies between the pairs at 1.7 and 2.1, so the pair at 1.7 wins with 4
    // columns.
    DeviceUtils::screenRatio = 16.0f / 9.0f;
    engine::Object& canvas = Canvas(R"({"name": "Grid", "components": [
        {"class": "RectTransform", "sizeDelta": [1000, 600]},
        {"class": "GridLayoutGroup"},
        {"class": "FlexibleGridLayout", "gridRectTrsf": "Grid", "gridLayoutGroup": "Grid",
         "gridConstrainCount": {"pairs": [{"ratio": 0, "value": 3}, {"ratio": 1.7, "value": 4},
                                          {"ratio": 2.1, "value": 6}]}}]})");
    engine::GridLayoutGroup& grid = *canvas.Find("Grid")->Get<engine::GridLayoutGroup>();
    EXPECT_EQ(grid.constraint, engine::EGridConstraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 4);
    // 1000 / 4 = 250. The cells are square, so their height follows from the width and the 600
    // units of the grid's own height do not matter.
    EXPECT_EQ(grid.cellSize, engine::Vec2(250, 250));

    // Only the width really changes, from 1000 to 600, and 600 / 4 = 150. The cells are read after
    // the next frame.
    dynamic_cast<engine::RectTransform&>(canvas.Find("Grid")->GetTransform()).SetSizeDelta({600, 600});
    Frame();
    EXPECT_EQ(grid.cellSize, engine::Vec2(150, 150)) << "a new size lays the cells out again";
}

class CarrouselTest : public WidgetTest
{
protected:
    /// Not started yet: the first frame starts it.
    InfoCarrousel& Make(const std::string& a_texts)
    {
        // Build is used here and not Canvas, which would run a frame and start the carousel before
        // the test could hand it a clip. a_texts goes into the JSON array as it stands, so it
        // brings its own quotes and commas.
        engine::Object& canvas = Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"},
            {"class": "Canvas"}], "children": [)" +
                                       std::string(R"({"name": "News", "components": [{"class": "RectTransform"},
            {"class": "CanvasGroup"}, {"class": "InfoCarrousel", "textPool": [)" +
                                                   a_texts + R"(], "text": "News/Text", "stepPrefab": "News/Dots/Dot"}],
            "children": [{"name": "Text", "components": [{"class": "RectTransform"}, {"class": "Label"}]},
              {"name": "Dots", "components": [{"class": "RectTransform"}, {"class": "HorizontalLayoutGroup"}],
               "children": [{"name": "Dot", "components": [{"class": "RectTransform", "sizeDelta": [24, 24]},
                 {"class": "Image", "sprite": "UI/Dot"}]}]}]})") +
                                       "]}");
        return *canvas.Find("News")->Get<InfoCarrousel>();
    }

    // One second long, with the alpha at 1, then 0 at the middle, then 1 again, so the alpha tells
    // how far a transition has come.
    static std::shared_ptr<engine::AnimationClip> Fade()
    {
        // Loading needs a context that resolves assets and object references. This clip has
        // neither, so both functions fail the value they are given, and a clip that did ask for
        // one would not load unnoticed.
        struct NoAssets : engine::ReadContext
        {
            std::shared_ptr<void> FindAsset(std::type_index, const engine::Value& a_name) override
            {
                a_name.Fail("no assets");
            }
            void DeferReference(const engine::Value& a_path, std::function<void(engine::Object*)>) override
            {
                a_path.Fail("not in a tree");
            }
        } none;
        return engine::AnimationClip::Load(engine::Value::FromJson(R"({"name": "Fade", "length": 1, "tracks": [
            {"class": "CanvasGroup", "field": "alpha", "curves": [[[0, 1], [0.5, 0], [1, 1]]]}]})",
                                                                   "fade.json"),
                                           none);
    }

    std::string Text(InfoCarrousel& a_carrousel) { return a_carrousel.text->text; }
    // A dot counts as lit only when its color equals DOT_ON exactly, so the list also shows a dot
    // that was left lit by mistake.
    std::vector<bool> LitDots(InfoCarrousel& a_carrousel)
    {
        std::vector<bool> lit;
        for (const auto& dot : a_carrousel.Steps())
            lit.push_back(dot->color == InfoCarrousel::DOT_ON);
        return lit;
    }
};

TEST_F(CarrouselTest, EachTextStaysFiveSecondsThenASecondOfTransitionShowsTheNext)
{
    InfoCarrousel& carrousel = Make(R"("Clans are open", "New map: Dry Gulch", "Double gold weekend")");
    carrousel.clip = Fade();
    clock.timeScale = 0; // the carousel runs on real time
    // The first frame starts the carousel, which makes three dots out of the one in the JSON. It
    // also counts as the first 0.1 s of the five.
    Frame(0.1);
    ASSERT_EQ(carrousel.Steps().size(), 3u) << "one dot per text";
    EXPECT_EQ(LitDots(carrousel), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Text(carrousel), "Clans are open");

    Frames(48, 0.1); // 4.9 s in
    EXPECT_FALSE(carrousel.IsAnimating());
    // Two frames and not one: a sum of 0.1 steps may fall just short of 5, while 5.1 is clearly
    // past it. The old text is still there, because a transition does not begin with the swap.
    Frames(2, 0.1); // past 5 s
    EXPECT_TRUE(carrousel.IsAnimating());
    EXPECT_EQ(Text(carrousel), "Clans are open");
    Frames(3, 0.1); // 0.3 s into the transition
    // The alpha falls from 1 to 0 over the first 0.5 s, so at 0.3 s it is 1 - 0.3 / 0.5 = 0.4. One
    // frame changes it by 0.2, so the tolerance of 0.05 would notice a frame too many or too few.
    EXPECT_NEAR(carrousel.GetObject().Get<engine::CanvasGroup>()->alpha, 0.4f, 0.05f) << "the clip is sampled";
    // At 0.6 s the fade is past its lowest point, and the text and the lit dot have changed
    // together.
    Frames(3, 0.1); // past its middle
    EXPECT_EQ(Text(carrousel), "New map: Dry Gulch");
    EXPECT_EQ(LitDots(carrousel), (std::vector<bool>{false, true, false}));
    // This makes 1.1 s, past the end of the one-second transition.
    Frames(5, 0.1);
    EXPECT_FALSE(carrousel.IsAnimating());
    EXPECT_EQ(carrousel.GetObject().Get<engine::CanvasGroup>()->alpha, 1) << "back to the clip's start";

    // The five seconds of waiting have barely begun again, so a transition in the next frame can
    // only come from this call.
    carrousel.NextText();
    Frame(0.1);
    EXPECT_TRUE(carrousel.IsAnimating()) << "asked for, the next text does not wait";
    Frames(6, 0.1);
    EXPECT_EQ(Text(carrousel), "Double gold weekend");
}

TEST_F(CarrouselTest, OneTextStaysButTheTransitionStillPlays)
{
    // No clip is set this time, so the test also shows that a transition runs its course without
    // one.
    InfoCarrousel& carrousel = Make(R"("Welcome, stranger")");
    Frame(0.1);
    EXPECT_EQ(carrousel.Steps().size(), 1u);
    Frames(50, 0.1);
    EXPECT_TRUE(carrousel.IsAnimating());
    Frames(6, 0.1);
    EXPECT_EQ(Text(carrousel), "Welcome, stranger");
    // With a single text the next index wraps round to 0, the text already on show.
    EXPECT_EQ(carrousel.NextTextId(), 0);
}

TEST_F(WidgetTest, GifViewerStepsAtMostOneFramePerRenderedFrame)
{
    engine::Object& canvas = Canvas(R"({"name": "Gif", "components": [{"class": "RectTransform"},
        {"class": "Image"}, {"class": "GifViewer", "img": "Gif"}]})");
    GifViewer& viewer = *canvas.Find("Gif")->Get<GifViewer>();
    auto gif = std::make_shared<GifData>();
    // The times are in seconds. The middle one is far shorter than the 0.02 s frames used below,
    // so a viewer that caught up with the clock would skip that picture.
    for (const auto& [sprite, timing] : {std::pair{"UI/Star_On", 0.05f}, {"UI/Dot", 0.001f}, {"UI/Star_Off", 0.2f}})
        gif->frames.push_back({PackedContent().Find<engine::Sprite>(sprite, "resources"), timing});
    engine::Image& image = *viewer.img;

    // The first picture is shown at once; the checks below come before any frame has run.
    viewer.LoadGif(gif);
    EXPECT_TRUE(image.Enabled());
    EXPECT_EQ(image.sprite, gif->frames[0].image);
    // 0.04 s in all, still inside the first picture's 0.05 s.
    Frames(2, 0.02);
    EXPECT_EQ(viewer.Index(), 0);
    Frame(0.02); // 0.06 s: the first frame's 0.05 s are over
    EXPECT_EQ(viewer.Index(), 1);
    EXPECT_EQ(image.sprite, gif->frames[1].image);
    Frame(0.02);
    EXPECT_EQ(viewer.Index(), 2) << "a frame shorter than a rendered frame shows once";
    // The last picture lasts 0.2 s, so it survives this frame of 0.1 s and is used up by the next.
    Frame(0.1);
    EXPECT_EQ(viewer.Index(), 2);
    Frame(0.1);
    EXPECT_EQ(viewer.Index(), 0) << "past the last frame it starts over";

    // Uses up part of the first picture's time. The full 0.05 s afterwards proves that Reset
    // refills the timer and does not just set the index.
    Frame(0.02);
    viewer.Reset();
    EXPECT_EQ(viewer.Index(), 0);
    EXPECT_FLOAT_EQ(viewer.TimeLeft(), 0.05f);

    // A picture without frames and a null pointer are both accepted, and both switch the image off
    // instead of leaving the old sprite up.
    viewer.LoadGif(std::make_shared<GifData>());
    EXPECT_FALSE(image.Enabled()) << "a picture without frames";
    viewer.LoadGif(nullptr);
    EXPECT_FALSE(image.Enabled());
    // With no picture loaded, neither the passing second nor Reset may reach into the frames, and
    // the index stays at 0.
    Frame(1);
    viewer.Reset();
    EXPECT_EQ(viewer.Index(), 0);
}

TEST_F(WidgetTest, UIRateLightsTheFirstStars)
{
    engine::Object& canvas = Canvas(R"({"name": "Rate", "components": [{"class": "RectTransform"},
        {"class": "UIRate", "rates": ["Rate/S0", "Rate/S1", "Rate/S2", "Rate/S3", "Rate/S4"]}], "children": [
        {"name": "S0", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
        {"name": "S1", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
        {"name": "S2", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
        {"name": "S3", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
        {"name": "S4", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]})");
    UIRate& rate = *canvas.Find("Rate")->Get<UIRate>();
    // Before the first SetValue the value is -1, which cannot be confused with a rating of 0.
    EXPECT_EQ(rate.GetValue(), -1);
    struct Case
    {
        int value, lit;
    };
    // The value is kept as given and only the lighting is bounded: 9 reads back as 9 but lights
    // the 5 stars there are, and -2 reads back as -2 and lights none.
    for (const Case& row : {Case{0, 0}, Case{3, 3}, Case{9, 5}, Case{-2, 0}})
    {
        rate.SetValue(row.value);
        EXPECT_EQ(rate.GetValue(), row.value);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rate.rates[static_cast<size_t>(i)]->color, i < row.lit ? UIRate::STAR_ON : UIRate::STAR_OFF)
                << "value " << row.value << ", star " << i;
    }
}

TEST_F(WidgetTest, SliderValueWritesPlainNumbers)
{
    // One object carries both the label and the component that writes to it, so valueText refers
    // to its own object.
    engine::Object& canvas = Canvas(R"({"name": "Volume", "components": [{"class": "RectTransform"},
        {"class": "Label"}, {"class": "SliderValue", "valueText": "Volume"}]})");
    SliderValue& value = *canvas.Find("Volume")->Get<SliderValue>();
    engine::Label& label = *value.valueText;
    value.SetValue(42);
    EXPECT_EQ(label.text, "42");
    value.SetValue(-7);
    EXPECT_EQ(label.text, "-7");
    // Decimals appear only where they are needed: 3.0 becomes "3", where std::to_string would give
    // "3.000000".
    value.SetValue(0.5f);
    EXPECT_EQ(label.text, "0.5");
    value.SetValue(3.0f);
    EXPECT_EQ(label.text, "3");
}

TEST_F(WidgetTest, GearsTurnWithTheHorizontalScroll)
{
    engine::Object& canvas = Canvas(R"({"name": "Shop", "components": [
        {"class": "RectTransform", "sizeDelta": [400, 200]}, {"class": "Image", "sprite": "UI/White"},
        {"class": "ScrollRect", "content": "Shop/Content", "vertical": false},
        {"class": "SpinningScrollGears", "scrollrect": "Shop", "gears": ["Shop/Big", "Shop/Small"]}], "children": [
          {"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
              "pivot": [0, 0.5], "sizeDelta": [1000, 0]}]},
          {"name": "Big", "components": [{"class": "RectTransform", "rotation": [10, 20, 0]},
              {"class": "GearData", "spinFactor": 2}]},
          {"name": "Small", "components": [{"class": "RectTransform"}, {"class": "GearData", "spinFactor": -1}]}]})");
    SpinningScrollGears& gears = *canvas.Find("Shop")->Get<SpinningScrollGears>();
    // The angle about z grows with the x position and the gear's spinFactor: 0.25 * 2 * 1000 = 500
    // and 0.25 * -1 * 1000 = -250. The y of 0.9 has no effect, the angle is not wrapped at 360,
    // and the big gear keeps its 10 and 20 about the other axes.
    gears.OnScrollValueChange({0.25f, 0.9f});
    EXPECT_EQ(canvas.Find("Shop/Big")->GetTransform().LocalEuler(), engine::Vec3(10, 20, 500));
    EXPECT_EQ(canvas.Find("Shop/Small")->GetTransform().LocalEuler(), engine::Vec3(0, 0, -250));

    // Scrolling the view itself turns them too.
    canvas.Find("Shop")->Get<engine::ScrollRect>()->SetNormalizedPosition({0.5f, 0});
    // 0.5 * -1 * 1000 = -500. The angle is set from the position and not added to the earlier
    // -250, which would have given -750.
    Frame();
    EXPECT_NEAR(canvas.Find("Shop/Small")->GetTransform().LocalEuler().z, -500, 1e-2f);
}

TEST_F(WidgetTest, TheFeedbackFormStartsFromFullMarksEachTimeItShows)
{
    // Neither UIRate lists any stars, so the 5 expected below does not come from counting them.
    engine::Object& canvas = Canvas(R"({"name": "Feedback", "components": [{"class": "RectTransform"},
        {"class": "FeedbackPanel", "intensityRate": "Feedback/Intensity", "clarityRate": "Feedback/Clarity"}],
        "children": [{"name": "Intensity", "components": [{"class": "RectTransform"}, {"class": "UIRate"}]},
                     {"name": "Clarity", "components": [{"class": "RectTransform"}, {"class": "UIRate"}]}]})");
    FeedbackPanel& panel = *canvas.Find("Feedback")->Get<FeedbackPanel>();
    // Stands for a rating left from an earlier showing, which OnDisplay has to overwrite.
    panel.intensityRate->SetValue(2);
    panel.OnDisplay();
    EXPECT_TRUE(panel.isDisplay());
    EXPECT_EQ(panel.intensityRate->GetValue(), 5);
    EXPECT_EQ(panel.clarityRate->GetValue(), 5);
}

} // namespace
} // namespace morvale::test
