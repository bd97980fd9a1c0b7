/*
 * Sends simulated pointer input to a UI built from JSON and checks which object hears which event,
 * and in what order. A Probe placed in the content appends the events it handles to one shared
 * log, so the order across several objects can be compared as a list of strings. The pointer tests
 * build a tree, run a frame so that it is laid out, then send input at screen points and read the
 * log, the probe's fields or the object hit. The later tests follow a click further, into the
 * calls a button makes on other components.
 */
#include "UIFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine::test
{
namespace
{

// Shared by all probes, so entries from different objects keep their true order. It outlives a
// single test, which is why the fixture clears it.
std::vector<std::string> g_log;

/// Logs every pointer event it receives, with its object's name.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler
{
public:
    int hits = 0;
    std::string lastText;

    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData& a_event) override
    {
        Log("click");
        clickCount = a_event.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnDrop(PointerEventData& a_event) override
    {
        Log("drop");
        // pointerDrag is the object being dragged, not the one dropped on: in the slot test it is
        // Card, while this probe sits on Slot.
        dropped = a_event.pointerDrag.Get();
    }

    void Hit() { ++hits; }
    void Say(std::string a_text) { lastText = std::move(a_text); }

    // The strings are the names that content writes under "operation". Hit takes no argument and
    // Say takes one string.
    static void Describe(Class<Probe>& a_class) { a_class.Operation("Hit", &Probe::Hit).Operation("Say", &Probe::Say); }

    int clickCount = 0;
    // Owns nothing; good only while the dropped object lives.
    Object* dropped = nullptr;

private:
    void Log(const std::string& a_what) { g_log.push_back(a_what + " " + GetObject().name); }
};

class PointerEventTest : public UIFixture
{
protected:
    PointerEventTest()
    {
        // Has to come before any content that names the class "Probe" is built.
        Register<Probe, Component>("Probe");
        g_log.clear();
    }
};

/// A square at a_x, a_y (bottom-left) of a_size, with the given extra components.
std::string Square(const std::string& a_name, Vec2 a_at, float a_size, const std::string& a_components = "",
                   const std::string& a_children = "")
{
    // Anchors and pivot at zero make anchoredPosition the offset of the square's bottom-left
    // corner from its parent's. a_components lands right after the Image entry and so must begin
    // with a comma; a_children fills an empty array and must not.
    return R"({"name": ")" + a_name +
           R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [)" +
           std::to_string(a_at.x) + ", " + std::to_string(a_at.y) + R"(], "sizeDelta": [)" + std::to_string(a_size) +
           ", " + std::to_string(a_size) + R"(]}, {"class": "Image"})" + a_components + R"(], "children": [)" +
           a_children + "]}";
}

TEST_F(PointerEventTest, EventsComeInTheDocumentedOrder)
{
    // Card covers 100 to 200 on both axes and Slot 400 to 500 across, with a gap between them
    // where a release hits nothing.
    BuildCanvas(Square("Card", {100, 100}, 100, R"(, {"class": "Probe"})") + "," +
                Square("Slot", {400, 100}, 100, R"(, {"class": "Probe"})"));
    Frame();
    struct Case
    {
        std::string name;
        std::vector<Vec2> moves;
        Vec2 release;
        std::vector<std::string> expected;
    };
    // Each row starts with a press at (150, 150). Wobbling to (155, 154), about 6.4 away, is still
    // a tap, while a move of 20 starts a drag. In the last row the move of 5 is silent and the one
    // of 50 gives both begin and drag. Once a drag has begun, the release gives no click, and a
    // drop comes between up and end.
    const std::vector<Case> cases{
        {"tap", {}, {150, 150}, {"down Card", "up Card", "click Card"}},
        {"wobble under the threshold", {{155, 154}, {147, 150}}, {150, 150}, {"down Card", "up Card", "click Card"}},
        {"released elsewhere",
         {{170, 150}},
         {300, 150},
         {"down Card", "begin Card", "drag Card", "up Card", "end Card"}},
        {"dragged onto the slot",
         {{155, 150}, {200, 150}, {450, 150}},
         {450, 150},
         {"down Card", "begin Card", "drag Card", "drag Card", "up Card", "drop Slot", "end Card"}},
    };
    for (const Case& row : cases)
    {
        g_log.clear();
        Press({150, 150});
        for (const Vec2 move : row.moves)
            Move(move);
        Release(row.release);
        EXPECT_EQ(g_log, row.expected) << row.name;
        Frame(1);
    }
    EXPECT_EQ(world.Find("Canvas/Slot")->Get<Probe>()->dropped, world.Find("Canvas/Card"));
}

TEST_F(PointerEventTest, EachEventGoesToTheNearestAncestorWithAHandler)
{
    // Click goes past the plain image to the panel; down stops at the inner probe.
    BuildCanvas(Square("Panel", {0, 0}, 400, R"(, {"class": "Probe"})",
                       Square("Inner", {0, 0}, 300, R"(, {"class": "Probe"})", Square("Leaf", {0, 0}, 100))));
    Frame();
    // Leaf is on top here but has only an image, so the events climb to Inner and stop there;
    // Panel hears nothing.
    Click({50, 50});
    EXPECT_EQ(g_log, (std::vector<std::string>{"down Inner", "up Inner", "click Inner"}));
    g_log.clear();
    Click({350, 350});
    EXPECT_EQ(g_log, (std::vector<std::string>{"down Panel", "up Panel", "click Panel"}));
}

TEST_F(PointerEventTest, SecondQuickClickCountsAsADoubleClick)
{
    Object& canvas = BuildCanvas(Square("Target", {0, 0}, 100, R"(, {"class": "Probe"})"));
    Frame();
    Probe& probe = *canvas.Find("Target")->Get<Probe>();
    Click({50, 50});
    EXPECT_EQ(probe.clickCount, 1);
    // A tenth of a second keeps the clicks together and the count goes to 2; the full second
    // further down starts it again at 1.
    Frame(0.1);
    Click({50, 50});
    EXPECT_EQ(probe.clickCount, 2);
    Frame(1);
    Click({50, 50});
    EXPECT_EQ(probe.clickCount, 1);
}

TEST_F(PointerEventTest, HitsRespectDrawOrderMasksGroupsAndActivity)
{
    Object& canvas =
        BuildCanvas(Square("Back", {0, 0}, 400) + "," +
                    Square("Masked", {0, 0}, 100, R"(, {"class": "RectMask"})", Square("Overflow", {0, 0}, 300)) + "," +
                    Square("Glass", {200, 200}, 100, R"(, {"class": "CanvasGroup", "blocksRaycasts": false})") + "," +
                    Square("Decor", {300, 0}, 100, R"(, {"class": "Image", "raycastTarget": false})") + "," +
                    Square("Hidden", {0, 300}, 100));
    Frame();
    // No Frame() follows, so the rays below must notice the change by themselves.
    canvas.Find("Hidden")->SetActive(false);
    const std::vector<std::pair<Vec2, std::string>> cases{
        {{50, 50}, "Overflow"}, // inside the mask the later child is on top
        {{150, 150}, "Back"},   // the masked child's overflow is not hit
        {{250, 250}, "Back"},   // a group that does not block lets the ray through
        {{350, 50}, "Back"},    // neither does a graphic that is not a target
        {{50, 350}, "Back"},    // nor an inactive object
    };
    for (const auto& [point, expected] : cases)
    {
        Object* hit = ui.Raycast(point);
        EXPECT_EQ(hit ? hit->name : "none", expected) << point.x << ", " << point.y;
    }
    EXPECT_EQ(ui.RaycastAll({50, 50}).size(), 3u) << "overflow, masked square and back";
    EXPECT_FALSE(ui.HandlePointer({0, PointerInput::EPhase::Move, {900, 600}})) << "nothing there";
}

TEST_F(PointerEventTest, CanvasGroupThatBlocksNoRaycastsLetsClicksThroughToWhatIsBelow)
{
    Object& canvas = BuildCanvas(Square("Below", {0, 0}, 200, R"(, {"class": "Probe"})") + "," +
                                 Square("Overlay", {0, 0}, 200, R"(, {"class": "CanvasGroup"}, {"class": "Probe"})"));
    Frame();
    Click({100, 100});
    EXPECT_EQ(g_log.back(), "click Overlay");
    // Overlay still covers Below and still has its probe; only this flag changes which of the two
    // is hit.
    canvas.Find("Overlay")->Get<CanvasGroup>()->blocksRaycasts = false;
    g_log.clear();
    Click({100, 100});
    EXPECT_EQ(g_log, (std::vector<std::string>{"down Below", "up Below", "click Below"}));
}

TEST_F(PointerEventTest, TouchesAreTrackedApartAndCancelGivesNoClick)
{
    BuildCanvas(Square("A", {0, 0}, 100, R"(, {"class": "Probe"})") + "," +
                Square("B", {200, 0}, 100, R"(, {"class": "Probe"})"));
    Frame();
    Press({50, 50}, 0);
    Press({250, 50}, 1);
    int pressed = 0;
    for (const PointerEventData& pointer : ui.Pointers())
        pressed += pointer.pressed ? 1 : 0;
    EXPECT_EQ(pressed, 2);
    Release({250, 50}, 1);
    // Cancel gives A its up event but no click, although the point is inside A. Pointer 1 has
    // already finished on B without disturbing pointer 0.
    ui.HandlePointer({0, PointerInput::EPhase::Cancel, {50, 50}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"down A", "down B", "up B", "click B", "up A"}));
}

TEST_F(PointerEventTest, ButtonCallsContentCallsAndListenersOnClickOnly)
{
    // Panel has no graphic and serves as the target of the button's calls. List wraps the button
    // with a probe of its own, to show which events the button leaves to its ancestors.
    Object& canvas = BuildCanvas(
        R"({"name": "Panel", "components": [{"class": "RectTransform"}, {"class": "Probe"}]},)" +
        Square(
            "List", {0, 0}, 300, R"(, {"class": "Probe"})",
            Square("Button", {0, 0}, 100,
                   R"(, {"class": "Button", "onClick": [{"target": "Panel", "component": "Probe", "operation": "Hit"},
                    {"target": "Panel", "component": "Probe", "operation": "Say", "argument": "hello"}]})")));
    Frame();
    auto& button = *canvas.Find("List/Button")->Get<Button>();
    Probe& probe = *canvas.Find("Panel")->Get<Probe>();
    int heard = 0;
    button.onClick.AddListenerLambda(&probe, [&] { ++heard; });

    Click({50, 50});
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(probe.lastText, "hello");
    EXPECT_EQ(heard, 1);

    Press({50, 50});
    EXPECT_EQ(button.State(), Selectable::EState::Pressed);
    // A move of 30 is past the drag threshold. The release is still over the button, yet the click
    // is lost.
    Move({80, 50});
    Release({80, 50});
    EXPECT_EQ(probe.hits, 1) << "the list above took a drag: no click";
    // The log has not been cleared since the test began, so it also shows that down, up and click
    // of both gestures never reached List. The button handles no drag events, so these climb to
    // List, and so does the drop released over the button.
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin List", "drag List", "drop List", "end List"}));

    button.SetInteractable(false);
    Click({50, 50});
    EXPECT_EQ(probe.hits, 1);
    EXPECT_EQ(button.State(), Selectable::EState::Disabled);
}

TEST_F(PointerEventTest, WrongCallsInContentAreContentErrors)
{
    // Each row is wrong in one way and expects the piece of the message that tells it. Button is a
    // known class that Panel lacks, unlike Nope, which is no class at all.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"target": "Panel", "component": "Nope", "operation": "Hit"})", "unknown component class"},
        {R"({"target": "Panel", "component": "Button", "operation": "Hit"})", "has no Button"},
        {R"({"target": "Panel", "component": "Probe", "operation": "Nope"})", "no operation"},
        {R"({"target": "Panel", "component": "Probe", "operation": "Hit", "argument": 3})", "no argument"},
        {R"({"target": "Nowhere", "component": "Probe", "operation": "Hit"})", "no object"},
        {R"({"target": "Panel", "component": "Probe"})", "needs \"operation\""},
    };
    for (const auto& [call, message] : cases)
    {
        const std::string json = R"({"name": "Root", "components": [{"class": "RectTransform"}], "children": [
            {"name": "Panel", "components": [{"class": "RectTransform"}, {"class": "Probe"}]},
            {"name": "Button", "components": [{"class": "RectTransform"}, {"class": "Button", "onClick": [)" +
                                 call + "]}]}]}";
        try
        {
            // ADD_FAILURE records an accepted call without leaving the loop, so the remaining rows
            // still run. Only ContentError is caught; another exception fails the test.
            world.Check(Value::FromJson(json, "panel.json"), assets);
            ADD_FAILURE() << "accepted: " << call;
        }
        catch (const ContentError& a_error)
        {
            EXPECT_NE(std::string(a_error.what()).find(message), std::string::npos) << a_error.what();
            EXPECT_NE(std::string(a_error.what()).find("panel.json"), std::string::npos) << a_error.what();
        }
    }
}

TEST_F(PointerEventTest, CopiedButtonCallsTheCopyOfItsTarget)
{
    // The target is written as the path of the original, "Row/Panel". If the copy kept calling
    // that object, the two counts at the end would be swapped.
    Object& canvas = BuildCanvas(R"({"name": "Row", "components": [{"class": "RectTransform"}], "children": [
        {"name": "Panel", "components": [{"class": "RectTransform"}, {"class": "Probe"}]},
        {"name": "Button", "components": [{"class": "RectTransform"},
            {"class": "Button", "onClick": [{"target": "Row/Panel", "component": "Probe", "operation": "Hit"}]}]}]})");
    Object& copy = world.Copy(*canvas.Find("Row"), &canvas);
    copy.Find("Button")->Get<Button>()->Press();
    EXPECT_EQ(copy.Find("Panel")->Get<Probe>()->hits, 1);
    EXPECT_EQ(canvas.Find("Row/Panel")->Get<Probe>()->hits, 0);
}

} // namespace
} // namespace engine::test
