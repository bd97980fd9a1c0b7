/*
 * Opens a pop-over through its button and checks that it closes when the last finger is lifted,
 * not the first. The button reaches the initially inactive "Bubble" through the onClick entry in
 * the JSON, and the touches carry finger numbers so that two can be down at once.
 */
#include "core/CoreFixture.h"

#include "core/overlays/PopOver.h"

namespace morvale::test
{
namespace
{

class PopOverTest : public CoreFixture
{
protected:
    PopOverTest()
    {
        canvas = &Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"}, {"class": "Canvas"}],
            "children": [
              {"name": "Info", "components": [{"class": "RectTransform", "sizeDelta": [80, 80]},
                {"class": "Image", "sprite": "UI/White"},
                {"class": "Button", "onClick": [{"target": "Bubble", "component": "PopOver",
                    "operation": "PopOverClick"}]}]},
              {"name": "Bubble", "active": false, "components": [
                {"class": "RectTransform", "anchoredPosition": [0, 120], "sizeDelta": [300, 120]},
                {"class": "Image", "sprite": "UI/Panel_Paper"}, {"class": "PopOver"}]}]})");
        Frame();
    }

    engine::Object& Bubble() { return *canvas->Find("Bubble"); }

    engine::Object* canvas = nullptr;
};

TEST_F(PopOverTest, OpensOnItsControlAndClosesWhenTheLastFingerLeaves)
{
    Tap(*canvas->Find("Info"));
    // Several frames pass so that a close caused by the opening tap's own release would have time
    // to show.
    Frames(3);
    ASSERT_TRUE(Bubble().ActiveSelf()) << "the tap that opened it does not close it";
    EXPECT_TRUE(Bubble().Get<PopOver>()->IsPopOverActive());

    Press({100, 100}, 0);
    Frames(2);
    Press({200, 100}, 1);
    Frames(2);
    // Finger 1 stays down, so this release must not close the bubble.
    Release({100, 100}, 0);
    Frames(2);
    EXPECT_TRUE(Bubble().ActiveSelf()) << "one finger is still down";

    // No finger is left after this release, and one frame is enough for the bubble to close.
    Release({200, 100}, 1);
    Frame();
    EXPECT_FALSE(Bubble().ActiveSelf());
    EXPECT_FALSE(Bubble().Get<PopOver>()->IsPopOverActive());

    Tap(*canvas->Find("Info"));
    Frames(2);
    EXPECT_TRUE(Bubble().ActiveSelf()) << "it opens again";
}

} // namespace
} // namespace morvale::test
