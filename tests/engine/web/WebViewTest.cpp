/*
 * Renders web pages through the UI into an offscreen window and reads pixels back to check layout,
 * clipping, scrolling, failed loads and which resources a page may read. A test loads a page into
 * the view, calls Draw to run a frame and paint it, and then samples colours with At or
 * CountPixels. Pages come from strings, from a temporary folder or from a small local HTTP server,
 * which needs an Http object polled between frames. The last test checks the URL functions alone,
 * with no window.
 */
#include "../services/TempFolder.h"
#include "../ui/UIFixture.h"

#include "engine/render/Renderer.h"
#include "engine/services/Http.h"
#include "engine/web/WebClasses.h"
#include "engine/web/WebUrl.h"
#include "engine/web/WebView.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace engine::test
{
namespace
{

using namespace std::chrono_literals;

struct Pixel
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Pixel&) const = default;
};

// Lets gtest print the channels when a comparison fails. It has to stand in Pixel's own namespace
// to be found.
std::ostream& operator<<(std::ostream& a_stream, const Pixel& a_pixel)
{
    return a_stream << "(" << a_pixel.r << ", " << a_pixel.g << ", " << a_pixel.b << ")";
}

constexpr Pixel RED{255, 0, 0};
constexpr Pixel GREEN{0, 255, 0};
constexpr Pixel BLUE{0, 0, 255};
constexpr Pixel BLACK{0, 0, 0};
constexpr Pixel WHITE{255, 255, 255};

// One flat, pure colour over the whole picture, so that a sampled pixel can be compared exactly.
const char* const BLUE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                             R"(<rect width="20" height="20" fill="#0000ff"/></svg>)";
const char* const RED_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                            R"(<rect width="20" height="20" fill="#ff0000"/></svg>)";

void WriteFile(const std::filesystem::path& a_path, std::string_view a_text)
{
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // page load reads it.
    std::ofstream(a_path, std::ios::binary) << a_text;
}

/// A web view over the whole of a headless window of 240 x 160 pixels, one canvas unit per pixel.
class WebViewTest : public UIFixture
{
protected:
    static constexpr Int2 SIZE{240, 160};

    WebViewTest()
    {
        RegisterWebClasses();
        // Must come before the Renderer is made, because SDL reads this variable when its video
        // part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Renderer::Options options;
        options.size = SIZE;
        options.headless = true;
        options.vsync = false;
        renderer = std::make_unique<Renderer>(options);
        // Matches the window, and scaling is turned off below, so that canvas units and pixels
        // agree. The view is not opaque, so where a page paints nothing the cleared colour shows
        // through.
        ui.screenSize = SIZE;
        Object& canvas = BuildCanvas(R"({"name": "View", "components": [{"class": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"class": "WebView", "opaque": false}]})",
                                     R"(, "scaleWithScreen": false)");
        view = canvas.Find("View")->Get<WebView>();
    }

    ~WebViewTest() override
    {
        // The world belongs to the base class and would outlive the renderer, a member of this
        // one. Destroying the objects here lets them go while the renderer still exists. The loop
        // walks a copy of the roots, so changes to the world's own list cannot disturb it.
        for (Object* root : std::vector<Object*>(world.Roots()))
            root->Destroy();
        world.FlushDestroyed();
    }

    void Draw()
    {
        Frame();
        // Starts from black, so a pixel that nothing painted reads as BLACK.
        renderer->Clear(colors::BLACK);
        ui.Draw(*renderer);
        renderer->Flush();
    }

    /// In page pixels: from the window's top-left corner, y down.
    Pixel At(int a_x, int a_y)
    {
        // Pixels are read with y up, so the page row is turned over: row 30 is read at y 160 - 1 -
        // 30 = 129. Red is in the lowest byte, then green, then blue.
        const uint32_t pixel = renderer->ReadPixels(Box::FromSize(Vec2(a_x, SIZE.y - 1 - a_y), {1, 1})).at(0);
        return {static_cast<int>(pixel & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                static_cast<int>(pixel >> 16 & 0xff)};
    }

    int CountPixels(const std::function<bool(const Pixel&)>& a_test)
    {
        int count = 0;
        // Covers all 240 x 160 = 38400 pixels and adds 1 for each one that passes the test.
        for (const uint32_t pixel : renderer->ReadPixels(Box::FromSize({0, 0}, Vec2(SIZE))))
            count += a_test({static_cast<int>(pixel & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                             static_cast<int>(pixel >> 16 & 0xff)});
        return count;
    }

    std::unique_ptr<Renderer> renderer;
    WebView* view = nullptr;
    TempFolder folder;
};

TEST_F(WebViewTest, LaysOutBoxesBordersTextAndALocalPictureBesideThePage)
{
    WriteFile(folder / "blue.svg", BLUE_SVG);
    WriteFile(folder / "page.html", R"(<html><head><title>Page</title><style>
        body { margin: 0; padding: 10px; background: #203040; }
        .box { margin: 0 0 10px 0; width: 100px; height: 40px; background: #ff0000; border: 4px solid #00ff00; }
        p { margin: 0; color: #ffffff; font-size: 30px; }
        .pic { position: absolute; left: 150px; top: 10px; }
        </style><script>document.body.style.background = "#ffffff";</script></head>
        <body><div class="box"></div><p>Hello</p><div class="pic"><img src="blue.svg"></div></body></html>)");

    view->LoadUrl((folder / "page.html").string());
    Draw();

    ASSERT_EQ(view->State(), EWebViewState::Loaded) << view->Error();
    EXPECT_EQ(view->Page().Title(), "Page");
    // The border box runs from (10, 10) to (118, 58); its border is 4 pixels wide.
    EXPECT_EQ(At(12, 30), GREEN);
    // The box is 4 + 100 + 4 pixels wide and 4 + 40 + 4 high, which puts its far corner at (118,
    // 58).
    EXPECT_EQ(At(116, 30), GREEN);
    EXPECT_EQ(At(60, 12), GREEN);
    EXPECT_EQ(At(60, 34), RED);
    // Two pixels below the box, in its margin. The colour is the style sheet's and not the white
    // that the script asks for, so the script has not run.
    EXPECT_EQ(At(60, 60), (Pixel{0x20, 0x30, 0x40}));
    // The picture, 20 x 20 at (150, 10), read from beside the page.
    EXPECT_EQ(At(160, 20), BLUE);
    // Five pixels to the right of the picture, which ends at x 170.
    EXPECT_EQ(At(175, 20), (Pixel{0x20, 0x30, 0x40}));
    // The paragraph's white text lies below the box, in its band of the page only.
    int textPixels = 0;
    for (int y = 68; y < 110; ++y)
        for (int x = 10; x < 120; ++x)
            textPixels += At(x, y).r > 200 && At(x, y).b > 200;
    // Glyph edges are blended, so near-white pixels are counted and a modest minimum is asked for.
    // The text starts at y 68, the box's end at 58 plus its margin of 10.
    EXPECT_GT(textPixels, 40);
    EXPECT_EQ(At(200, 80), (Pixel{0x20, 0x30, 0x40}));
}

TEST_F(WebViewTest, MarginsClipThePageToItsArea)
{
    view->opaque = true;
    view->background = colors::WHITE;
    // Left, top, right and bottom. In a window of 240 x 160 this leaves x 20 to 200 and y 30 to
    // 150, an area 120 high.
    view->SetMargins(20, 30, 40, 10);
    view->LoadHtml(R"(<body style="margin:0"><div style="height:1000px; background:#ff0000"></div></body>)",
                   "file:///nowhere/page.html");
    Draw();

    EXPECT_EQ(At(25, 35), RED);
    EXPECT_EQ(At(195, 145), RED);
    // Outside the area nothing is drawn, though the page is far larger.
    EXPECT_EQ(At(15, 80), BLACK);
    // The view is opaque with a white background, so black here shows that the background is
    // clipped along with the page.
    EXPECT_EQ(At(205, 80), BLACK);
    EXPECT_EQ(At(100, 25), BLACK);
    EXPECT_EQ(At(100, 155), BLACK);
    EXPECT_FLOAT_EQ(view->MaxScroll(), 1000.0f - 120.0f);
}

TEST_F(WebViewTest, ScrollsByDragAndWheelWithinThePage)
{
    // Red fills the page from 0 to 100, green from 100 to 500 and blue from 500 to 600.
    view->LoadHtml(R"(<body style="margin:0"><div style="height:100px; background:#ff0000"></div>
        <div style="height:400px; background:#00ff00"></div><div style="height:100px; background:#0000ff"></div>
        </body>)",
                   "file:///nowhere/page.html");
    Draw();
    EXPECT_EQ(At(100, 50), RED);
    EXPECT_FLOAT_EQ(view->MaxScroll(), 600.0f - 160.0f);

    // A finger moving up pulls the page up.
    Press({100, 20});
    for (int y = 30; y <= 140; y += 10)
    {
        Move({100, static_cast<float>(y)});
        Frame();
    }
    Release({100, 140});
    Draw();
    // Draw has run another frame after the release, and the offset still may not pass the 120
    // units the finger moved. With an offset in this range, row 150 shows page row 210 to 270,
    // which is green.
    EXPECT_GT(view->ScrollOffset(), 60.0f);
    EXPECT_LE(view->ScrollOffset(), 120.0f);
    EXPECT_EQ(At(100, 150), GREEN);

    // The wheel turned down goes to the end, and no further.
    ui.HandleScroll({100, 80}, {0, -50});
    Draw();
    // At the end the offset is 440, so row 150 shows page row 590, in the blue, and row 10 shows
    // page row 450, in the green.
    EXPECT_FLOAT_EQ(view->ScrollOffset(), view->MaxScroll());
    EXPECT_EQ(At(100, 150), BLUE);
    EXPECT_EQ(At(100, 10), GREEN);

    // Turned up by one notch, back by its sensitivity; far up, the top.
    ui.HandleScroll({100, 80}, {0, 1});
    Draw();
    EXPECT_FLOAT_EQ(view->ScrollOffset(), view->MaxScroll() - view->scrollSensitivity);
    ui.HandleScroll({100, 80}, {0, 100});
    Draw();
    EXPECT_FLOAT_EQ(view->ScrollOffset(), 0.0f);
    EXPECT_EQ(At(100, 50), RED);
}

TEST_F(WebViewTest, APageThatCannotBeReadLeavesAnEmptyView)
{
    view->opaque = true;
    view->background = colors::WHITE;
    struct Case
    {
        std::string url;
        std::string error;
    };
    // The second string is a part of the message to look for. The file URL with a bare space must
    // get as far as looking for the file, just like the plain path.
    const std::vector<Case> cases = {
        {(folder / "missing.html").string(), "No page at"},
        {"file://" + (folder / "missing page.html").string(), "No page at"},
        {"javascript:alert(1)", "Refused"},
        // Without the engine's Http there is no web.
        {"https://example.org/news.html", "No web access"},
    };
    for (const Case& test : cases)
    {
        // A red page is loaded first in each case, so anything left of it after the failure would
        // show among the white pixels.
        view->LoadHtml("<body style=\"background:#ff0000\"></body>", "file:///earlier.html");
        view->LoadUrl(test.url);
        Draw();
        EXPECT_EQ(view->State(), EWebViewState::Failed) << test.url;
        EXPECT_NE(view->Error().find(test.error), std::string::npos) << view->Error();
        EXPECT_TRUE(view->Page().Empty());
        // The earlier page is gone: only the view's own background is left.
        EXPECT_EQ(CountPixels([](const Pixel& a_pixel) { return a_pixel == WHITE; }), SIZE.x * SIZE.y) << test.url;
    }

    // Hiding takes away the opaque background as well, and the hidden view no longer counts as
    // hit.
    view->SetVisibility(false);
    Draw();
    EXPECT_EQ(CountPixels([](const Pixel& a_pixel) { return a_pixel == BLACK; }), SIZE.x * SIZE.y);
    EXPECT_FALSE(view->IsHit({100, 80}));
}

TEST_F(WebViewTest, ARemotePageMayNotReadLocalFiles)
{
    WriteFile(folder / "blue.svg", BLUE_SVG);
    // The page below names this file twice, as a file URL and as a bare path. Its blue must not
    // appear in the window.
    const std::string localPicture = "file://" + (folder / "blue.svg").string();
    httplib::Server server;
    server.Get("/news/page.html",
               [&](const httplib::Request&, httplib::Response& a_response)
               {
                   a_response.set_content(R"(<body style="margin:0; background:#000000">
                       <img src=")" + localPicture +
                                              R"(" style="position:absolute; left:0; top:0">
                       <img src=")" + (folder / "blue.svg").string() +
                                              R"(" style="position:absolute; left:40px; top:0">
                       <img src="red.svg" style="position:absolute; left:100px; top:0"></body>)",
                                          "text/html");
               });
    server.Get("/news/red.svg", [](const httplib::Request&, httplib::Response& a_response)
               { a_response.set_content(RED_SVG, "image/svg+xml"); });
    // The system picks a free port. Binding comes before the thread starts, because the page's
    // address needs the number.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    // Waits until the server is listening, so that the requests find it and the later stop takes
    // effect on a running server.
    while (!server.is_running())
        std::this_thread::yield();

    {
        // This object gives the view its web access. The block ends its life before the server is
        // stopped.
        Http http;
        const std::string page = "http://127.0.0.1:" + std::to_string(port) + "/news/page.html";
        view->LoadUrl(page);
        EXPECT_EQ(view->State(), EWebViewState::Loading);
        // The page counts as loaded before its pictures have arrived, so both are waited for. The
        // limit of 400 rounds makes a lost answer fail the checks below instead of hanging the
        // test.
        for (int i = 0; i < 400 && (view->State() == EWebViewState::Loading || view->Page().PendingPictures() > 0); ++i)
        {
            http.Poll(5ms);
            Draw();
        }
        Draw();
        ASSERT_EQ(view->State(), EWebViewState::Loaded) << view->Error();

        // The page's own picture came from its server; neither way of naming the local file was read.
        EXPECT_EQ(At(110, 10), RED);
        EXPECT_EQ(CountPixels([](const Pixel& a_pixel) { return a_pixel == BLUE; }), 0);
        // A path on a remote page names a file of its server, which has none here.
        EXPECT_EQ(view->Page().Refused(), std::vector<std::string>{localPicture});
    }
    // Stopping makes listen_after_bind return, and without that the join would wait for good.
    server.stop();
    thread.join();
}

TEST(WebUrlTest, ResolvesReferencesAgainstThePage)
{
    struct Case
    {
        std::string base;
        std::string reference;
        std::string expected;
    };
    // Surplus ".." steps stop at the root, as in the third case, which climbs four levels from a
    // folder two deep. The base's query is dropped, while the reference keeps its own query and
    // fragment. A reference starting with "//" takes just the scheme from the base, and one with
    // its own scheme replaces the base. Resolve therefore hands back a file URL even for a web
    // page, and MayFetch is the one to judge it.
    const std::vector<Case> cases = {
        {"file:///data/news/News.html", "News.jpg", "file:///data/news/News.jpg"},
        {"file:///data/news/News.html", "../art/a.png", "file:///data/art/a.png"},
        {"file:///data/news/News.html", "../../../../a.png", "file:///a.png"},
        {"file:///data/news/News.html", "/etc/a.png", "file:///etc/a.png"},
        {"/data/news/News.html", "./pics/a.png?v=2#top", "/data/news/pics/a.png?v=2#top"},
        {"News.html", "News.jpg", "News.jpg"},
        {"https://example.org/news/today.html?lang=fr", "pic.png", "https://example.org/news/pic.png"},
        {"https://example.org/news/today.html", "/pic.png", "https://example.org/pic.png"},
        {"https://example.org", "pic.png", "https://example.org/pic.png"},
        {"https://example.org/news/", "//cdn.example.org/a.png", "https://cdn.example.org/a.png"},
        {"https://example.org/news/", "file:///etc/passwd", "file:///etc/passwd"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(web::Resolve(test.base, test.reference), test.expected) << test.base << " + " << test.reference;

    // A web page gets no local file, whether named by URL or by bare path. A local page may read
    // files and the web, but not data URLs.
    EXPECT_FALSE(web::MayFetch("https://example.org/a.html", "file:///etc/passwd"));
    EXPECT_FALSE(web::MayFetch("https://example.org/a.html", "/etc/passwd"));
    EXPECT_FALSE(web::MayFetch("file:///a.html", "data:image/png;base64,AAAA"));
    EXPECT_TRUE(web::MayFetch("https://example.org/a.html", "https://example.org/b.png"));
    EXPECT_TRUE(web::MayFetch("file:///data/a.html", "file:///data/b.png"));
    EXPECT_TRUE(web::MayFetch("file:///data/a.html", "https://example.org/b.png"));
    // FilePath drops the scheme and turns %20 back into a space, while EscapeSpaces does the
    // opposite for spaces and keeps the scheme.
    EXPECT_EQ(web::FilePath("file:///data/my%20news/a.html"), "/data/my news/a.html");
    EXPECT_EQ(web::EscapeSpaces("file:///my news/a b.html"), "file:///my%20news/a%20b.html");
}

} // namespace
} // namespace engine::test
