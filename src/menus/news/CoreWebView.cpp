/*
 * Runs the news page from activation to loaded page in a single routine. The first OnEnable starts
 * StartView, which computes the margins, builds the view object with them and then loads Url,
 * either directly or by way of a copy in the writable data folder. Failures to read, write or find
 * the page are caught or tested and end up as lines in the message list, and the routine still
 * marks itself started. The view is held by reference and fetched through View, which gives null
 * until CreateView has run.
 */
#include "menus/news/CoreWebView.h"

#include "core/Config.h"
#include "core/Core.h"
#include "core/log/Logger.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebUrl.h"
#include "engine/web/WebView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvale
{

namespace
{

constexpr const char* PAGE_SUFFIX = ".html";
constexpr const char* PICTURE_SUFFIX = ".jpg";

// One folder for the whole process, shared by all instances; no value means that the folder is
// worked out from the executable.
std::optional<std::filesystem::path>& ReadOnlyOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

/// The view is made of built-in classes only: it names no asset and no other object.
class NoAssets : public engine::ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const engine::Value& a_name) override
    {
        a_name.Fail("The web view names no asset");
    }
    void DeferReference(const engine::Value& a_path, std::function<void(engine::Object*)>) override
    {
        a_path.Fail("The web view names no object");
    }
};

/// The clamped fraction of a_value between a_from and a_to; 0 when they are equal.
float Fraction(float a_from, float a_to, float a_value)
{
    // Equal bounds would divide by zero, and clamp would let a NaN through to the conversion into
    // pixels. Reversed bounds work: from 10 to 0, the value 4 gives 0.6.
    if (a_from == a_to || !std::isfinite(a_value))
        return 0;
    return std::clamp((a_value - a_from) / (a_to - a_from), 0.0f, 1.0f);
}

/// "a/b" for a folder and a name, also when the folder is a packed location ("jar:file:///...!/assets").
std::string Join(const std::string& a_folder, const std::string& a_name)
{
    // Without this case an empty folder would turn the name into an absolute path.
    if (a_folder.empty())
        return a_name;
    return a_folder.ends_with('/') ? a_folder + a_name : a_folder + "/" + a_name;
}

/// The picture of a page: its name with ".html" replaced.
std::string PictureOf(const std::string& a_page)
{
    std::string picture = a_page;
    // The last occurrence is replaced: "a.html" gives "a.jpg". A name without the suffix comes
    // back unchanged.
    if (const size_t at = picture.rfind(PAGE_SUFFIX); at != std::string::npos)
        picture.replace(at, std::char_traits<char>::length(PAGE_SUFFIX), PICTURE_SUFFIX);
    return picture;
}

} // namespace

void CoreWebView::Describe(engine::Class<CoreWebView>& a_class)
{
    a_class.Field("Url", &CoreWebView::Url)
        .Field("min", &CoreWebView::min)
        .Field("max", &CoreWebView::max)
        .Field("refMin", &CoreWebView::refMin)
        .Field("refMax", &CoreWebView::refMax)
        .Operation("SetVisibility", &CoreWebView::SetVisibility);
}

std::string CoreWebView::UserAgent()
{
    const Config* config = Core::Instance().config();
    const std::string version = config && !config->appVersion.empty() ? config->appVersion : "dev";
    return "Morvale/" + version + " (embedded web view; HTML and CSS, no scripts)";
}

std::filesystem::path CoreWebView::ReadOnlyDataFolder()
{
    if (ReadOnlyOverride())
        return *ReadOnlyOverride();
    std::error_code error;
    // The link leads to the running executable on Linux: /opt/game/bin/app gives /opt/game/data.
    // If it cannot be read, the current directory stands in for the executable's folder, and data
    // is again looked for beside it.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path() : executable.parent_path();
    return folder.parent_path() / "data";
}

void CoreWebView::SetReadOnlyDataFolder(std::filesystem::path a_folder)
{
    // An empty path takes the override away instead of naming an empty folder.
    if (a_folder.empty())
        ReadOnlyOverride().reset();
    else
        ReadOnlyOverride() = std::move(a_folder);
}

void CoreWebView::OnEnable()
{
    // Later activations find the flag set and keep the first view; it is set before the routine
    // starts, so one launch is all there is.
    if (m_launched)
        return;
    m_launched = true;
    StartRoutine(StartView());
}

void CoreWebView::OnDestroy()
{
    // The reference is still empty when the host goes before CreateView has run.
    if (engine::Object* view = m_viewObject.Get())
        view->Destroy();
}

engine::WebView* CoreWebView::View() const
{
    engine::Object* view = m_viewObject.Get();
    return view ? view->Get<engine::WebView>() : nullptr;
}

void CoreWebView::SetVisibility(bool a_visible)
{
    // Remembered even while there is no view; CreateView applies it to the one it makes.
    m_visible = a_visible;
    if (engine::WebView* view = View())
        view->SetVisibility(a_visible);
}

void CoreWebView::Message(std::string a_text)
{
    // Logged before the move, which leaves a_text without its contents.
    Logger::Log(a_text, "General", "008000ff");
    m_messages.push_back(std::move(a_text));
}

void CoreWebView::ComputeMargins()
{
    // Without a renderer a screen of 1280 by 720 is assumed, so margins can still be computed.
    const engine::Int2 screen =
        engine::Renderer::Exists() ? engine::Renderer::Get().ScreenSize() : engine::Int2(1280, 720);
    // A reference point that is not set counts as the origin.
    const auto position = [](const engine::Ref<engine::Transform>& a_point)
    { return a_point ? engine::Vec2(a_point->WorldPosition()) : engine::Vec2(0, 0); };
    const engine::Vec2 low = position(refMin);
    const engine::Vec2 high = position(refMax);
    const engine::Vec2 from = position(min);
    const engine::Vec2 to = position(max);
    // Each corner is truncated to a whole pixel before the far margins are taken from the screen's size.
    const auto pixels = [](float a_fraction, int32_t a_size)
    { return static_cast<int32_t>(a_fraction * static_cast<float>(a_size)); };
    // World y grows upwards, so the top margin comes from the upper corner and the bottom one from
    // the lower. On 1280 by 720, with references (0, 0) and (100, 100), min (25, 25) and max (75,
    // 50), the margins are left 320, top 360, right 320 and bottom 180.
    marginLeft = pixels(Fraction(low.x, high.x, from.x), screen.x);
    marginTop = screen.y - pixels(Fraction(low.y, high.y, to.y), screen.y);
    marginRight = screen.x - pixels(Fraction(low.x, high.x, to.x), screen.x);
    marginBottom = pixels(Fraction(low.y, high.y, from.y), screen.y);
}

void CoreWebView::CreateView()
{
    // A rectangle over the whole host, which covers the screen; the margins keep the page inside its frame.
    NoAssets none;
    engine::Object& object = engine::World::Get().Build(
        engine::Value::FromJson(R"({"name": "WebView", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"class": "WebView", "opaque": true}]})",
                                "CoreWebView"),
        none, &GetObject());
    // The description above names no layer, so the host's is copied to the new object.
    object.SetLayer(GetObject().Layer());
    auto* view = object.Get<engine::WebView>();
    // Uses the margins as they stand, so ComputeMargins has to run first.
    view->SetMargins(marginLeft, marginTop, marginRight, marginBottom);
    view->SetVisibility(m_visible);
    m_viewObject = engine::Ref<engine::Object>(&object);
}

engine::Routine CoreWebView::StartView()
{
    ComputeMargins();
    CreateView();

    // A prefix test, which takes https as well. Nothing is copied for a web address.
    if (Url.starts_with("http"))
    {
        Message("Loading " + Url);
        View()->LoadUrl(engine::web::EscapeSpaces(Url));
        Message("User agent: " + UserAgent());
        m_started = true;
        co_return;
    }

    // The picture first, then the page, so that the page finds its picture beside it.
    const std::string source = ReadOnlyDataFolder().string();
    const std::filesystem::path destination = Core::Instance().launch.dataDir;
    for (const std::string& name : {PictureOf(Url), Url})
    {
        const std::string from = Join(source, name);
        const std::filesystem::path to = destination / name;
        std::optional<std::vector<uint8_t>> bytes;
        // Decides by the source folder, not by Url, which is known to be a local name by now.
        if (from.find("://") != std::string::npos)
        {
            // A packed location is read as the web is.
            std::shared_ptr<engine::HttpRequest> request;
            if (engine::Http::Exists())
                request = engine::Http::Get().Send({.url = from});
            co_await engine::Wait(request);
            // Any other status, or no HTTP service at all, leaves bytes empty and is reported
            // below.
            if (request && request->ResponseCode() == 200)
                bytes = request->ResponseBytes();
        }
        else
        {
            try
            {
                bytes = engine::files::Read(from);
            }
            catch (const std::exception& a_failure)
            {
                Message(a_failure.what());
            }
        }
        // A file that cannot be read does not end the loop: a page is still copied without its
        // picture. A copy from an earlier run also stays in the destination, where the test after
        // the loop can find it.
        if (!bytes)
        {
            Message("Cannot read " + from);
            continue;
        }
        try
        {
            // The name may contain a subfolder, as in "news/a.html", which must exist before the
            // file is written.
            std::filesystem::create_directories(to.parent_path());
            engine::files::WriteAtomically(to, *bytes, 0644);
            Message("Copied " + name);
        }
        catch (const std::exception& a_failure)
        {
            Message(a_failure.what());
        }
    }

    const std::filesystem::path page = destination / Url;
    std::error_code error;
    // With the error argument, a file system failure gives false here instead of an exception that
    // would leave the routine.
    if (Url.empty() || !std::filesystem::is_regular_file(page, error))
    {
        // Nothing to show: the view stays empty, and the pop-up can still be closed.
        Message("No news page at " + page.string());
        m_started = true;
        co_return;
    }
    const std::string address = "file://" + engine::web::EscapeSpaces(page.string());
    Message("Loading " + address);
    View()->LoadUrl(address);
    // A load that has already failed at this point is reported, and the view still counts as
    // started.
    if (View()->State() == engine::EWebViewState::Failed)
        Message(View()->Error());
    Message("User agent: " + UserAgent());
    m_started = true;
}

} // namespace morvale
