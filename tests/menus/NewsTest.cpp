// The news pop-up of the booted client: opened from the main menu, its page copied from the game's read-only data into
// the writable folder and shown in the web view.
#include "MainMenuFixture.h"
#include "engine/web/WebView.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/news/CoreWebView.h"
#include "menus/news/NewsPopupPanel.h"

#include <algorithm>

namespace morvale::testing
{
namespace
{

// Drives the news pop-up from the tap on the main menu to the closed view, and reads the outcome
// from the copied files, the web view's state and the host's message log. The log keeps its order,
// so it also shows what was copied first. The read-only data folder is static state shared by the
// tests: a test that replaces it does so before Boot(), and the fixture resets it at the end. A
// test that needs another page sets Url between Boot() and OpenNews(), because the view is made on
// the first display.
std::vector<uint8_t> Bytes(const fs::path& a_path)
{
    // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte. A
    // file that cannot be opened gives an empty vector, not an error.
    std::ifstream file(a_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class NewsTest : public MainMenuFixture
{
protected:
    // The folder set by a test would outlive it, because it belongs to the class and not to the
    // booted client.
    ~NewsTest() override { CoreWebView::SetReadOnlyDataFolder({}); }

    NewsPopupPanel& news() { return Panel<NewsPopupPanel>("NewsPopupPanel"); }
    CoreWebView& host() { return *news().webView; }
    fs::path Writable() const { return m_folder / "client"; }

    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void OpenNews()
    {
        Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "News"));
        ASSERT_TRUE(news().isDisplay());
        ASSERT_TRUE(RunUntil([this] { return host().Started(); }));
        // The tests with local pages read the load state straight after this helper, so the client
        // gets some more time once the host has started.
        Run(0.1);
    }

    void CloseNews()
    {
        Tap(Find(news(), "Box/Close"));
        EXPECT_FALSE(news().isDisplay());
    }

    // Compares only the start of each message, so a caller can leave out a varying tail, such as
    // what follows "Morvale/" in the user agent. The const_cast is there because host() is not
    // const; the messages are only read.
    bool Said(const std::string& a_start) const
    {
        const auto& messages = const_cast<NewsTest*>(this)->host().Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& a_line) { return a_line.starts_with(a_start); });
    }
};

TEST_F(NewsTest, TheMainMenuOpensTheShippedNewsCopiedIntoTheWritableFolderAndClosesThem)
{
    Boot();
    EXPECT_EQ(host().View(), nullptr) << "the view is made on the first display";
    OpenNews();

    // The page and its picture, copied as they are.
    const fs::path shipped = CoreWebView::ReadOnlyDataFolder() / "news";
    EXPECT_EQ(Bytes(Writable() / "news/News.html"), Bytes(shipped / "News.html"));
    EXPECT_EQ(Bytes(Writable() / "news/News.jpg"), Bytes(shipped / "News.jpg"));
    EXPECT_EQ(host().Messages().front(), "Copied news/News.jpg") << "the picture goes first";

    engine::WebView* view = host().View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->State(), engine::EWebViewState::Loaded) << view->Error();
    EXPECT_EQ(view->Page().Title(), "News of the frontier");
    EXPECT_EQ(view->Page().Address(), "file://" + (Writable() / "news/News.html").string());
    EXPECT_TRUE(view->Page().Refused().empty());
    EXPECT_GT(view->MaxScroll(), 0.0f) << "the page is longer than its frame, and scrolls";
    EXPECT_TRUE(Said("User agent: Morvale/"));

    // The page lies inside the sheet's body, clear of the header and the close button.
    const engine::Box area = view->ScreenArea();
    const engine::Box body =
        dynamic_cast<const engine::RectTransform&>(Find(news(), "Box/Body").GetTransform()).WorldBox();
    EXPECT_NEAR(area.min.x, body.min.x, 1.5f);
    EXPECT_NEAR(area.max.y, body.max.y, 1.5f);
    EXPECT_FALSE(view->IsHit(
        dynamic_cast<const engine::RectTransform&>(Find(news(), "Box/Close").GetTransform()).WorldBox().Center()));

    CloseNews();
    EXPECT_FALSE(view->Visible());
    // The area was measured while the view was visible. A hidden page must not take hits there, or
    // it would catch taps meant for the menu behind it.
    EXPECT_FALSE(view->IsHit(area.Center()));

    // Opened again, the same view shows again: nothing is copied or made twice.
    const size_t said = host().Messages().size();
    OpenNews();
    EXPECT_EQ(host().View(), view);
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(host().Messages().size(), said);
    EXPECT_FALSE(fs::exists(Writable() / "crash-reports.jsonl")) << "nothing failed";
}

TEST_F(NewsTest, AMissingPageLeavesAnEmptyViewThatCanBeClosed)
{
    const fs::path empty = m_folder / "no-data";
    fs::create_directories(empty);
    // The folder exists but holds no news, so it is the reading of each file that fails.
    CoreWebView::SetReadOnlyDataFolder(empty);
    Boot();
    OpenNews();

    engine::WebView* view = host().View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Page().Empty());
    EXPECT_NE(view->State(), engine::EWebViewState::Loaded);
    // Two messages are expected because a picture that cannot be read does not stop the attempt on
    // the page.
    EXPECT_TRUE(Said("Cannot read " + (empty / "news/News.jpg").string()));
    EXPECT_TRUE(Said("Cannot read " + (empty / "news/News.html").string()));
    EXPECT_FALSE(fs::exists(Writable() / "news/News.html"));

    CloseNews();
    EXPECT_FALSE(view->Visible());
    EXPECT_FALSE(fs::exists(Writable() / "crash-reports.jsonl")) << "nothing failed";
}

TEST_F(NewsTest, ALocalPageWithASpaceInItsNameIsCopiedPictureFirstAndLoadedEscaped)
{
    const fs::path data = m_folder / "data";
    fs::create_directories(data);
    std::ofstream(data / "week one.html") << "<title>Week</title><body><img src=\"week one.jpg\"></body>";
    // Not a JPEG inside: the page still shows, without its picture.
    std::ofstream(data / "week one.jpg") << "not a picture";
    CoreWebView::SetReadOnlyDataFolder(data);
    Boot();
    host().Url = "week one.html";
    OpenNews();

    EXPECT_TRUE(fs::exists(Writable() / "week one.jpg"));
    EXPECT_TRUE(fs::exists(Writable() / "week one.html"));
    // The files keep the space in their names and only the address is escaped: "week one.html" is
    // loaded as "week%20one.html". The picture is found through the page's img tag and copied
    // before the page.
    const std::vector<std::string> expected = {"Copied week one.jpg", "Copied week one.html",
                                               "Loading file://" + (Writable() / "week%20one.html").string()};
    // Three messages must be there before the next line builds a range of three from begin().
    ASSERT_GE(host().Messages().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(host().Messages().begin(), host().Messages().begin() + 3), expected);
    ASSERT_EQ(host().View()->State(), engine::EWebViewState::Loaded);
    EXPECT_EQ(host().View()->Page().Title(), "Week");
}

TEST_F(NewsTest, AWebAddressIsLoadedAsItIsAndNothingIsCopied)
{
    Boot();
    const std::string address = m_backend->BaseUrl() + "/no news here.html";
    host().Url = address;
    OpenNews();

    // The message carries the address as it was given, with its spaces, while the view's url below
    // has each space turned into %20.
    EXPECT_EQ(host().Messages().front(), "Loading " + address);
    EXPECT_FALSE(Said("Copied"));
    EXPECT_FALSE(fs::exists(Writable() / "news"));
    engine::WebView* view = host().View();
    ASSERT_NE(view, nullptr);
    // The answer comes over HTTP and may arrive after OpenNews() returns, so the test waits for
    // the view to leave Loading before it reads the final state.
    ASSERT_TRUE(RunUntil([&] { return view->State() != engine::EWebViewState::Loading; }));
    EXPECT_EQ(view->url, m_backend->BaseUrl() + "/no%20news%20here.html");
    // The stand-in web API has no such page: the view stays empty, and closes.
    EXPECT_EQ(view->State(), engine::EWebViewState::Failed);
    CloseNews();
}

} // namespace
} // namespace morvale::testing
