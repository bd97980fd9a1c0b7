/*
 * Builds the packaged widget templates and checks that their parts are connected and large enough,
 * by acting on one part and reading another. Each template gets a canvas of its own and one frame
 * before it is looked at. The code of the widgets is thus tested here only through the data that
 * the templates carry.
 */
#include "core/CoreFixture.h"

#include "core/overlays/PopOver.h"
#include "core/widgets/ButtonExtend.h"
#include "core/widgets/FeedbackPanel.h"
#include "core/widgets/FlexibleGridLayout.h"
#include "core/widgets/InfoCarrousel.h"
#include "core/widgets/SliderValue.h"
#include "core/widgets/Tab.h"
#include "core/widgets/UIRate.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

namespace morvale::test
{
namespace
{

/// The built-in widget templates, each on a canvas, as a screen would place them.
class WidgetTemplateTest : public CoreFixture
{
protected:
    // The canvas comes first because the template is hung under it. The frame lets the components
    // start, so sizes, the default tab and the carousel's dots can be read as soon as this
    // returns.
    engine::Object& Place(const std::string& a_template, const std::string& a_bundle = "resources")
    {
        engine::Object& canvas = Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"},
            {"class": "Canvas"}]})");
        engine::Object& widget = BuildTemplate(a_template, a_bundle, &canvas);
        Frame();
        return widget;
    }

    // A cast to a reference throws std::bad_cast when the object has a plain transform, so a badly
    // built template fails instead of giving a meaningless size.
    static engine::Vec2 SizeOf(const engine::Object& a_object)
    {
        return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).Size();
    }
};

TEST_F(WidgetTemplateTest, TheControlsAreFingerSizedAndWired)
{
    engine::Object& button = Place("Core/Widgets/ButtonExtend");
    EXPECT_GE(SizeOf(button).y, 64);
    ASSERT_NE(button.Get<ButtonExtend>(), nullptr);

    engine::Object& tabs = Place("Core/Widgets/TabBar");
    TabGroup& group = *tabs.Get<TabGroup>();
    // Nothing has been tapped yet: the default tab was chosen during the frame that Place ran.
    EXPECT_EQ(group.CurrentTab(), tabs.Find("Tabs/Home")->Get<Tab>());
    EXPECT_TRUE(tabs.Find("Selected/Face/Active")->ActiveSelf()) << "the default face is lifted and highlighted";
    Tap(*tabs.Find("Tabs/Clans"));
    EXPECT_EQ(group.CurrentTab(), tabs.Find("Tabs/Clans")->Get<Tab>()) << "a tab's button selects it";
    EXPECT_GE(SizeOf(*tabs.Find("Tabs/Clans")).y, 64);

    engine::Object& slider = Place("Core/Widgets/SliderValue");
    // The value goes in at the inner slider and is read from the label beside it, so this holds
    // only if the template links the two.
    slider.Find("Slider")->Get<engine::Slider>()->SetValue(75);
    EXPECT_EQ(slider.Find("Value")->Get<engine::Label>()->text, "75");

    engine::Object& popOver = Place("Core/Widgets/PopOver");
    Tap(popOver);
    Frame();
    EXPECT_TRUE(popOver.Find("Bubble")->ActiveSelf());

    engine::Object& grid = Place("Core/Widgets/FlexibleGrid");
    EXPECT_GT(grid.Get<engine::GridLayoutGroup>()->cellSize.x, 0);

    engine::Object& carrousel = Place("Core/Widgets/InfoCarrousel");
    EXPECT_EQ(carrousel.Get<InfoCarrousel>()->Steps().size(), 3u);
    EXPECT_TRUE(carrousel.Find("Text")->Get<engine::Label>()->Layout().Fits());
}

TEST_F(WidgetTemplateTest, TheFeedbackFormShowsFullMarks)
{
    engine::Object& form = Place("FeedbackPanel", "scenes");
    FeedbackPanel& panel = *form.Get<FeedbackPanel>();
    // Called by hand, as placing the form does not display it through a panel manager. The 5 it
    // sets matches the five stars the template lists.
    panel.OnDisplay();
    EXPECT_EQ(panel.intensityRate->GetValue(), 5);
    EXPECT_EQ(panel.clarityRate->GetValue(), 5);
    EXPECT_EQ(panel.intensityRate->rates.size(), 5u);
}

} // namespace
} // namespace morvale::test
