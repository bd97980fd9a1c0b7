/*
 * Drives the scroll rectangle, toggle, slider, dropdown and input field with pointer, text and key
 * events, and checks their state and the notices they send. The tests build a widget under a
 * canvas from JSON, run a frame so that it has a place on the screen, and then press at
 * coordinates worked out from the anchors and sizes in that JSON. Changing a size or position
 * there therefore means changing the points pressed and the numbers expected. Listeners are added
 * after the first frame, so what a widget does while it starts up is not recorded.
 */
#include "UIFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::test
{
namespace
{

/// A card in a list: it takes drags itself and passes them on to the scroll rectangle above.
class Card : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    // Counts OnDrag calls, which shows that the events reached the card first and did not go
    // directly to the scroll rectangle.
    int drags = 0;
    void OnBeginDrag(PointerEventData& a_event) override
    {
        // The result of the search is used without a check, so a Card has to be placed somewhere
        // below a ScrollRect.
        GetObject().GetInParent<ScrollRect>()->OnBeginDrag(a_event);
    }
    void OnDrag(PointerEventData& a_event) override
    {
        ++drags;
        GetObject().GetInParent<ScrollRect>()->OnDrag(a_event);
    }
    void OnEndDrag(PointerEventData& a_event) override { GetObject().GetInParent<ScrollRect>()->OnEndDrag(a_event); }
};

class WidgetTest : public UIFixture
{
protected:
    // The class exists only in this file, so it has to be registered here before a test's JSON can
    // name it.
    WidgetTest() { Register<Card, Component>("Card"); }

    /// A 200 x 200 viewport at the bottom-left with a 200 x 1000 content hanging from its top edge.
    ScrollRect& BuildList(const std::string& a_movement, const std::string& a_contentChildren = "")
    {
        // The content is anchored and pivoted at the viewport's top edge, so its anchored y starts
        // at 0 and grows as the list scrolls up. The end of the list is reached at 1000 - 200 =
        // 800. The Image gives the viewport something for the pointer to hit.
        Object& canvas = BuildCanvas(R"({"name": "Scroll", "components": [
            {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [200, 200]},
            {"class": "Image"}, {"class": "RectMask"},
            {"class": "ScrollRect", "content": "Scroll/Content", "horizontal": false, "movementType": ")" +
                                     a_movement + R"("}],
            "children": [{"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 1],
                "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 1000]}], "children": [)" +
                                     a_contentChildren + "]}]}");
        Frame();
        return *canvas.Find("Scroll")->Get<ScrollRect>();
    }

    float ContentY(ScrollRect& a_scroll) { return a_scroll.content->AnchoredPosition().y; }

    /// Drags from a_from by a_by in a_steps moves, one frame each, and releases.
    void Drag(Vec2 a_from, Vec2 a_by, int a_steps)
    {
        // Move targets are computed from the starting point, not added up, so the last one lands
        // on a_from + a_by. A drag of 200 in 10 steps moves 20 units a frame, which is 1200 units
        // per second. The release comes with no further frame, so the speed of the last moves is
        // still there when coasting begins.
        Press(a_from);
        for (int i = 1; i <= a_steps; ++i)
        {
            Move(a_from + a_by * (static_cast<float>(i) / static_cast<float>(a_steps)));
            Frame();
        }
        Release(a_from + a_by);
    }
};

TEST_F(WidgetTest, ScrollRectFollowsADragAndCoastsAfterRelease)
{
    ScrollRect& scroll = BuildList("Clamped");
    // The finger goes from y 50 to 250 and so leaves the viewport, which ends at 200. The drag
    // must stay with the rectangle it began on, and no distance may be lost at its start, or the
    // content would not stand at exactly 200.
    Drag({100, 50}, {0, 200}, 10);
    EXPECT_FLOAT_EQ(ContentY(scroll), 200);
    EXPECT_GT(scroll.Velocity().y, 600) << "200 units in 1/6 s, smoothed";
    Frame();
    const float afterOne = ContentY(scroll);
    EXPECT_GT(afterOne, 200) << "inertia carries it on";
    for (int i = 0; i < 60; ++i)
        Frame();
    // One second of coasting. The upper bound checked below is the content's height less the
    // viewport's, 1000 - 200.
    EXPECT_GT(ContentY(scroll), afterOne + 50);
    EXPECT_LE(ContentY(scroll), 800) << "clamped at the bottom end";
    for (int i = 0; i < 600; ++i)
        Frame();
    // The comparison is exact, so within these further ten seconds the velocity has to become zero
    // and not just shrink towards it.
    EXPECT_EQ(scroll.Velocity(), Vec2{}) << "it comes to rest";
    // The normalized position runs from 1 at the top to 0 at the end: a content y of 200 gives 1 -
    // 200 / 800 = 0.75.
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1 - ContentY(scroll) / 800, 1e-4f);
}

TEST_F(WidgetTest, ScrollRectEndsAreClampedOrElastic)
{
    struct Case
    {
        std::string movement;
        // Content y while the finger is still down. For Elastic it is a limit the content must
        // stay short of, for the other two the exact value.
        float during;
        // Content y two seconds after the release. For Unrestricted it is the value that coasting
        // must have passed.
        float after;
    };
    // Pulling the top of the list 100 units down.
    for (const Case& row : {Case{"Clamped", 0, 0}, Case{"Elastic", -100, 0}, Case{"Unrestricted", -100, -100}})
    {
        ScrollRect& scroll = BuildList(row.movement);
        // From y 50 to -50 in two moves makes 100 units down, with the second point already below
        // the viewport.
        Press({100, 50});
        Move({100, 0});
        Move({100, -50});
        Frame();
        if (row.movement == "Elastic")
        {
            EXPECT_LT(ContentY(scroll), 0) << "it gives";
            EXPECT_GT(ContentY(scroll), row.during) << "less than the finger moved";
        }
        else
            EXPECT_FLOAT_EQ(ContentY(scroll), row.during) << row.movement;
        Release({100, -50});
        // 120 frames are two seconds, enough for the elastic list to spring back to within half a
        // unit of its end.
        for (int i = 0; i < 120; ++i)
            Frame();
        if (row.movement == "Unrestricted")
            EXPECT_LT(ContentY(scroll), row.after) << "nothing stops it";
        else
            EXPECT_NEAR(ContentY(scroll), row.after, 0.5f) << row.movement;
        // The rectangle's parent is the canvas, so the whole tree goes. Otherwise the next case
        // would build its list over this one, and both would lie under the same press.
        scroll.GetObject().Parent()->Destroy();
        Frame();
    }
}

TEST_F(WidgetTest, ForwardedDragScrollsTheList)
{
    // The card fills the top 100 units of the viewport, y 100 to 200, so the press at y 150 lands
    // on it.
    ScrollRect& scroll = BuildList("Clamped", R"({"name": "Card", "components": [{"class": "RectTransform",
        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 100]},
        {"class": "Image"}, {"class": "Card"}]})");
    Drag({100, 150}, {0, 120}, 6);
    // Six moves give six OnDrag calls, so the move that begins the drag is also delivered as a
    // drag. At 20 units a move the list ends at 120.
    EXPECT_EQ(scroll.content->GetObject().Find("Card")->Get<Card>()->drags, 6) << "the card got the drag";
    EXPECT_FLOAT_EQ(ContentY(scroll), 120);
}

TEST_F(WidgetTest, ToggleFlipsAndItsGroupKeepsExactlyOneOn)
{
    // Makes three toggles, T0 to T2, 50 units wide at x 0, 100 and 200. Their Check images are not
    // raycast targets, so a click goes to the toggle's own Image.
    std::string toggles;
    for (int i = 0; i < 3; ++i)
        toggles += (i ? "," : "") + std::string(R"({"name": "T)") + std::to_string(i) +
                   R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "anchoredPosition": [)" +
                   std::to_string(i * 100) + R"(, 0], "sizeDelta": [50, 50]}, {"class": "Image"},
            {"class": "Toggle", "group": "", "graphic": "T)" +
                   std::to_string(i) + R"(/Check"}], "children": [{"name": "Check", "components": [
            {"class": "RectTransform"}, {"class": "Image", "raycastTarget": false}]}]})";
    // The extra fields close the Canvas component and open a ToggleGroup beside it, and
    // BuildCanvas adds the brace that ends it.
    Object& canvas = BuildCanvas(toggles, R"(, "sortingOrder": 1}, {"class": "ToggleGroup")");
    Frame();
    std::vector<Toggle*> all;
    for (int i = 0; i < 3; ++i)
        all.push_back(canvas.Find("T" + std::to_string(i))->Get<Toggle>());
    // Records changes as index and sign, such as "1+". The group has already turned T0 on in the
    // first frame, so that change is missing from the list.
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
        all[static_cast<size_t>(i)]->onValueChanged.AddListenerLambda(
            all[static_cast<size_t>(i)],
            [&changes, i](bool a_on) { changes.push_back(std::to_string(i) + (a_on ? "+" : "-")); });
    const auto states = [&] { return std::vector<bool>{all[0]->IsOn(), all[1]->IsOn(), all[2]->IsOn()}; };

    EXPECT_EQ(states(), (std::vector<bool>{true, false, false})) << "a group without switching off starts with one on";
    EXPECT_TRUE(canvas.Find("T0/Check")->Get<Image>()->Enabled());
    // x 125 is in the middle of T1, which spans 100 to 150.
    Click({125, 25});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(canvas.Find("T0/Check")->Get<Image>()->Enabled());
    Click({125, 25});
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false})) << "the one on stays on";
    // Two clicks leave just two entries: the toggle going off reports before the one coming on,
    // and clicking the toggle that is already on reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));

    // From here the same click that had no effect above turns the last toggle off, and the group
    // accepts having none on.
    canvas.Get<ToggleGroup>()->allowSwitchOff = true;
    Click({125, 25});
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
}

TEST_F(WidgetTest, SliderFollowsPressAndDragInWholeNumbers)
{
    // The track runs from x 100 to 300 for values 0 to 10, so one whole number takes 20 units.
    Object& canvas = BuildCanvas(R"({"name": "Slider", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [200, 20]},
        {"class": "Image"},
        {"class": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 4, "fillRect": "Slider/Fill",
         "handleRect": "Slider/Handle"}],
        "children": [{"name": "Fill", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"class": "Image", "raycastTarget": false}]},
          {"name": "Handle", "components": [{"class": "RectTransform", "sizeDelta": [10, 30]}, {"class": "Image"}]}]})");
    Frame();
    Slider& slider = *canvas.Find("Slider")->Get<Slider>();
    auto& fill = static_cast<RectTransform&>(canvas.Find("Slider/Fill")->GetTransform());
    // Value 4 of 10 puts the fill's right anchor at 0.4.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.4f) << "content's value is shown at once";
    std::vector<float> values;
    slider.onValueChanged.AddListenerLambda(&slider, [&](float a_value) { values.push_back(a_value); });

    // The press alone sets the value, without a move: 52 units along the track is 2.6, which
    // rounds to 3.
    Press({100 + 200 * 0.26f, 110});
    EXPECT_EQ(slider.Value(), 3);
    Move({100 + 200 * 0.5f, 110});
    // 5.2 rounds to the 5 already set, so there is no notice. y 130 is above the slider, which
    // ends at 120, yet the drag still counts.
    Move({100 + 200 * 0.52f, 130});
    Move({100 + 200 * 0.81f, 110});
    // Far beyond the track's end the value stays at 10. The move before it, at 8.1, gave 8.
    Move({500, 110});
    Release({500, 110});
    EXPECT_EQ(values, (std::vector<float>{3, 5, 8, 10})) << "changes only, rounded, clamped at the end";
    // No frame has run since the moves, so the boxes have to follow the new anchors without a
    // layout pass. At value 10 both the fill's edge and the handle's centre stand at 100 + 200.
    EXPECT_FLOAT_EQ(fill.WorldBox().max.x, 300);
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(canvas.Find("Slider/Handle")->GetTransform()).WorldBox().Center().x,
                    300);
}

TEST_F(WidgetTest, DropdownNotifiesOnlyWhenTheChosenOptionChanges)
{
    // The list starts inactive and holds one Item as the pattern for the copies shown when it
    // opens. Its pivot is at the top and its anchors at the dropdown's bottom edge, so it covers y
    // 400 down to 280.
    Object& canvas = BuildCanvas(R"({"name": "Dropdown", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [0, 400], "sizeDelta": [200, 40]},
        {"class": "Image"},
        {"class": "Dropdown", "options": [{"text": "Easy"}, {"text": "Normal"}, {"text": "Hard"}],
         "captionText": "Dropdown/Caption", "list": "Dropdown/List", "item": "Dropdown/List/Item",
         "itemText": "Dropdown/List/Item/Text"}],
        "children": [
          {"name": "Caption", "components": [{"class": "RectTransform"}, {"class": "Label", "raycastTarget": false}]},
          {"name": "List", "active": false, "components": [{"class": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 0], "pivot": [0, 1], "sizeDelta": [0, 120]}, {"class": "Image"},
              {"class": "VerticalLayoutGroup", "childForceExpandWidth": true}],
           "children": [{"name": "Item", "components": [{"class": "RectTransform"}, {"class": "Image"},
               {"class": "LayoutElement", "preferredHeight": 40}],
             "children": [{"name": "Text", "components": [{"class": "RectTransform"},
                 {"class": "Label", "raycastTarget": false}]}]}]}]})");
    Frame();
    Dropdown& dropdown = *canvas.Find("Dropdown")->Get<Dropdown>();
    Label& caption = *canvas.Find("Dropdown/Caption")->Get<Label>();
    EXPECT_EQ(caption.text, "Easy");
    std::vector<int> notices;
    dropdown.onValueChanged.AddListenerLambda(&dropdown, [&](int a_value) { notices.push_back(a_value); });

    Click({100, 420});
    ASSERT_TRUE(dropdown.IsShown());
    ASSERT_EQ(dropdown.Items().size(), 3u);
    EXPECT_EQ(dropdown.Items()[2]->Find("Text")->Get<Label>()->text, "Hard");
    // The new items need a layout pass before a click can find them at their places.
    Frame();
    // Items stack down from the list's top (the dropdown's bottom edge at 400), 40 each.
    Click({100, 380});
    // y 380 is in the first item, 360 to 400, which is "Easy", the option chosen from the start.
    // The list closes even though nothing changed.
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_TRUE(notices.empty()) << "choosing the option already chosen is no change";
    Frame();

    Click({100, 420});
    Frame();
    ASSERT_EQ(dropdown.Items().size(), 3u);
    // y 300 is in the third item, 280 to 320. The ray returns the item itself because its text is
    // not a raycast target.
    EXPECT_EQ(ui.Raycast({100, 300}), dropdown.Items()[2].Get());
    Click({100, 300});
    Frame();
    EXPECT_EQ(notices, (std::vector<int>{2}));
    EXPECT_EQ(caption.text, "Hard");
    // The one child left is the pattern Item.
    EXPECT_EQ(canvas.Find("Dropdown/List")->GetTransform().ChildCount(), 1u) << "the copies are gone";
    dropdown.SetValue(2);
    // 7 is past the last index and becomes 2, the value already set, so neither call sends a
    // notice.
    dropdown.SetValue(7);
    EXPECT_EQ(notices, (std::vector<int>{2})) << "out of range clamps to the same option";
}

class InputFieldTest : public UIFixture
{
protected:
    InputField& BuildField(const std::string& a_fields)
    {
        // The caller's fields follow the placeholder entry and so must start with a comma. The
        // field covers x 0 to 300 and y 0 to 40, which puts the clicks at (150, 20) on its centre.
        Object& canvas = BuildCanvas(R"({"name": "Field", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 40]}, {"class": "Image"},
            {"class": "InputField", "textComponent": "Field/Text", "placeholder": "Field/Hint")" +
                                     a_fields + R"(}],
            "children": [{"name": "Text", "components": [{"class": "RectTransform"}, {"class": "Label"}]},
                         {"name": "Hint", "components": [{"class": "RectTransform"}, {"class": "Label",
                          "text": "Name"}]}]})");
        Frame();
        return *canvas.Find("Field")->Get<InputField>();
    }
};

TEST_F(InputFieldTest, TypedUtf8IsEditedByCharactersAndReturnSubmits)
{
    InputField& field = BuildField("");
    std::vector<std::string> log;
    field.onValueChanged.AddListenerLambda(&field,
                                           [&](const std::string& a_text) { log.push_back("value " + a_text); });
    field.onSubmit.AddListenerLambda(&field, [&](const std::string& a_text) { log.push_back("submit " + a_text); });
    field.onEndEdit.AddListenerLambda(&field, [&](const std::string& a_text) { log.push_back("end " + a_text); });

    ui.HandleText("ignored");
    EXPECT_EQ(field.Text(), "") << "not focused yet";
    Click({150, 20});
    ASSERT_TRUE(field.IsFocused());
    // Three characters in four bytes, given in one call, make one value notice. After the "l" the
    // caret is at 4, counted in characters.
    ui.HandleText("Zoë");
    ui.HandleText("l");
    EXPECT_EQ(field.Text(), "Zoël");
    EXPECT_EQ(field.CaretPosition(), 4);
    EXPECT_FALSE(field.placeholder->Enabled());
    ui.HandleKey(EKey::Left);
    // Left moves the caret from 4 to 3, in front of the "l", so Backspace takes out the "ë" and
    // leaves the caret at 2.
    ui.HandleKey(EKey::Backspace);
    EXPECT_EQ(field.Text(), "Zol") << "one code point, both of its bytes";
    EXPECT_EQ(field.CaretPosition(), 2);
    ui.HandleText("é");
    // The "é" went in at the caret, giving "Zoél". Home and Delete then remove the "Z", and End
    // puts the caret behind the "l" for the "!".
    ui.HandleKey(EKey::Home);
    ui.HandleKey(EKey::Delete);
    ui.HandleKey(EKey::End);
    ui.HandleText("!");
    EXPECT_EQ(field.Text(), "oél!");
    EXPECT_EQ(field.textComponent->text, "oél!");
    ui.HandleKey(EKey::Return);
    EXPECT_FALSE(field.IsFocused());
    // Caret keys add nothing to the log, and neither does the text sent before the focus. Return
    // reports the submit first and the end of the edit after it.
    EXPECT_EQ(log, (std::vector<std::string>{"value Zoë", "value Zoël", "value Zol", "value Zoél", "value oél",
                                             "value oél!", "submit oél!", "end oél!"}));
}

TEST_F(InputFieldTest, LimitsContentTypesAndMasking)
{
    struct Case
    {
        std::string fields;
        std::vector<std::string> typed;
        std::string text;
        std::string shown;
    };
    // The limit counts characters and cuts a text short instead of refusing it: after "ab", only
    // "çd" of "çdef" fits. Number fields drop single characters, so "-1a2" gives -12, a later "-"
    // is ignored and "3.5" adds 35. A second decimal point is dropped too. The password keeps its
    // text and shows one asterisk for each of its five characters, though "é" takes two bytes.
    const std::vector<Case> cases{
        {R"(, "characterLimit": 4)", {"ab", "çdef"}, "abçd", "abçd"},
        {R"(, "contentType": "IntegerNumber")", {"-1a2", "-", "3.5"}, "-1235", "-1235"},
        {R"(, "contentType": "DecimalNumber")", {"1.2.3", "x"}, "1.23", "1.23"},
        {R"(, "contentType": "Password")", {"sé<b>"}, "sé<b>", "*****"},
    };
    for (const Case& row : cases)
    {
        InputField& field = BuildField(row.fields);
        Click({150, 20});
        for (const std::string& text : row.typed)
            ui.HandleText(text);
        EXPECT_EQ(field.Text(), row.text) << row.fields;
        EXPECT_EQ(field.textComponent->text, row.shown) << row.fields;
        // Removes the canvas before the next case puts its field at the same place, so that the
        // click and the typed text reach the new one.
        field.GetObject().Parent()->Destroy();
        Frame();
    }
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit)
{
    InputField& field = BuildField("");
    int ended = 0;
    field.onEndEdit.AddListenerLambda(&field, [&](const std::string&) { ++ended; });
    Click({150, 20});
    // This point lies outside the field's 300 x 40 box. The press takes the focus away, and the
    // edit must end once, not again on the release.
    Click({900, 600});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace engine::test
