/*
 * Checks which addresses Browser::OpenUrl passes on and whether Browser::Spawn reports a failed
 * start. A recording function stands in for the launcher, so the address test opens nothing.
 */
#include "engine/services/Browser.h"

#include <gtest/gtest.h>

namespace engine
{

namespace
{

TEST(Browser, OnlyWebAddressesAreHandedToTheOpener)
{
    std::vector<std::vector<std::string>> launched;
    const Browser browser(
        [&](const std::vector<std::string>& a_argv)
        {
            launched.push_back(a_argv);
            return true;
        });

    // The scheme matches in either case and a host must follow it. A blank or line break refuses
    // the address, even in front.
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.com/news?id=3&x=y#top", true},
        {"HTTP://localhost:8080/", true},
        {"http://a.b/$(id);`id`|&'\"", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"mailto:a@b.c", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--version", false},
        {" https://example.com", false},
        {"httpsx://example.com", false},
    };
    for (const auto& row : cases)
    {
        launched.clear();
        EXPECT_EQ(browser.OpenUrl(row.url), row.opened) << row.url;
        // The whole address stays one argument, so characters such as $ and ; arrive unchanged.
        if (row.opened)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", row.url}})) << row.url;
        else
            EXPECT_TRUE(launched.empty()) << row.url;
    }
}

TEST(Browser, SpawnTellsWhetherTheProgramStarted)
{
    EXPECT_TRUE(Browser::Spawn({"true"}));
    // A program that cannot be run must count as not started, as must an empty argument list.
    EXPECT_FALSE(Browser::Spawn({"/nonexistent/opener", "https://example.com"}));
    EXPECT_FALSE(Browser::Spawn({}));
}

} // namespace

} // namespace engine
