#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine
{

namespace
{

TextStyle Bold()
{
    TextStyle style;
    style.bold = true;
    return style;
}

TextStyle Sized(float a_size, float a_scale = 1)
{
    TextStyle style;
    style.size = a_size;
    style.scale = a_scale;
    return style;
}

TextStyle Colored(Color a_color)
{
    TextStyle style;
    style.color = a_color;
    return style;
}

size_t TextBytes(const std::vector<TextRun>& a_runs)
{
    size_t bytes = 0;
    for (const TextRun& run : a_runs)
        bytes += run.text.size() + run.sprite.size();
    return bytes;
}

} // namespace

struct ParseCase
{
    const char* markup;
    std::vector<TextRun> runs;
};

TEST(RichText, ParsesTagsIntoStyledRuns)
{
    TextStyle boldUnderline = Bold();
    boldUnderline.underline = true;
    TextStyle underline;
    underline.underline = true;

    const ParseCase cases[] = {
        {"plain", {{"plain", {}, {}}}},
        {"<b>bold</b> rest", {{"bold", {}, Bold()}, {" rest", {}, {}}}},
        {"<B>x</b>", {{"x", {}, Bold()}}},
        {"<b><u>x</u>y</b>", {{"x", {}, boldUnderline}, {"y", {}, Bold()}}},
        // A close ends the latest open of its kind even when others were opened after it.
        {"<u><b>x</u>y</b>", {{"x", {}, boldUnderline}, {"y", {}, Bold()}}},
        {"<b><b>x</b>y</b>z", {{"xy", {}, Bold()}, {"z", {}, {}}}},
        {"<size=20>a</size>", {{"a", {}, Sized(20)}}},
        {"<SIZE=\"20\">a", {{"a", {}, Sized(20)}}},
        {"<size=50%>a", {{"a", {}, Sized(0, 0.5f)}}},
        {"<size=20><size=50%>a</size>b", {{"a", {}, Sized(20, 0.5f)}, {"b", {}, Sized(20)}}},
        {"<size=99999999>a", {{"a", {}, Sized(500)}}},
        {"<size=1e999>a", {{"a", {}, Sized(500)}}},
        {"<size=-5>a", {{"a", {}, Sized(1)}}},
        {"<size=0%>a", {{"a", {}, Sized(0, 0.01f)}}},
        {"<color=#ff0000>r</color>", {{"r", {}, Colored({1, 0, 0, 1})}}},
        {"<color=#00FF0080>g", {{"g", {}, Colored({0, 1, 0, 128 / 255.0f})}}},
        {"<Color=Blue>b", {{"b", {}, Colored(colors::BLUE)}}},
        {"<color=red><color=blue>b</color>r", {{"b", {}, Colored(colors::BLUE)}, {"r", {}, Colored(colors::RED)}}},
        {"a<sprite name=coin>b", {{"a", {}, {}}, {"", "coin", {}}, {"b", {}, {}}}},
        {"<b><sprite name=\"Gem_2\"></b>", {{"", "Gem_2", Bold()}}},
        {"one<br>two<BR/>", {{"one\ntwo\n", {}, {}}}},
    };
    for (const ParseCase& test : cases)
        EXPECT_EQ(RichText::Parse(test.markup), test.runs) << test.markup;
}

TEST(RichText, ShowsWhatIsNotAWellFormedTagAsText)
{
    const char* const texts[] = {
        "<b",          "a < b and c > d", "<<>>",           "</b>",         "<i>x</i>",
        "<size=abc>x", "<size=nan>x",     "<size=>x",       "<color=zzz>x", "<color=#12345>x",
        "<sprite>",    "<sprite name=>",  "<spritename=x>", "<b x>",
    };
    for (const char* text : texts)
    {
        const auto runs = RichText::Parse(text);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0], (TextRun{text, {}, {}})) << text;
    }

    // A malformed tag does not swallow the good one that follows it.
    EXPECT_EQ(RichText::Parse("<<b>x"), (std::vector<TextRun>{{"<", {}, {}}, {"x", {}, Bold()}}));
}

TEST(RichText, IgnoresNestingPastTheDepthCapWithItsCloses)
{
    std::string markup;
    for (int i = 0; i < 10000; ++i)
        markup += "<b>";
    markup += "<size=50%>x</size>";
    for (int i = 0; i < 10000; ++i)
        markup += "</b>";
    markup += "y";

    // The size tag lies past the cap, so x keeps the style of the outer tags only.
    EXPECT_EQ(RichText::Parse(markup), (std::vector<TextRun>{{"x", {}, Bold()}, {"y", {}, {}}}));
}

TEST(RichText, KeepsNestedPercentagesWithinAUsableScale)
{
    std::string markup;
    for (size_t i = 0; i < RichText::MAX_DEPTH; ++i)
        markup += "<size=1000%>";
    const auto runs = RichText::Parse(markup + "x");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(std::isfinite(runs[0].style.scale));
    EXPECT_LE(runs[0].style.scale, RichText::MAX_SIZE);
}

TEST(RichText, HugeHostileInputParsesInLinearTimeAndBoundedOutput)
{
    constexpr size_t MEGABYTE = 1 << 20;
    const std::string unit[] = {"<", "<b", "<size=", "<b>x</b>", "<sprite name=a>", "<color=#ff0000>y"};
    for (const std::string& piece : unit)
    {
        std::string markup;
        while (markup.size() < MEGABYTE)
            markup += piece;

        const auto start = std::chrono::steady_clock::now();
        const auto runs = RichText::Parse(markup);
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_LE(TextBytes(runs), markup.size()) << piece;
        // Every run after the first begins at a tag, and a tag takes at least three bytes.
        EXPECT_LE(runs.size(), markup.size() / 3 + 1) << piece;
        EXPECT_LT(elapsed, std::chrono::seconds(2)) << piece;
    }
}

} // namespace engine
