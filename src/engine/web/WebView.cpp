/*
 * Shows a web page as a scrollable UI graphic. LoadUrl reads a file at once or sends a request
 * that Update later finishes, and both paths end in LoadHtml or Fail. Changes to the page, scroll
 * or margins set m_dirty and call SetGeometryDirty; Populate then lays out the page, limits the
 * scroll and turns the page's items into quads. Page coordinates run down from the top in page
 * pixels while UI rectangles run up, so drawing and link taps both flip y, and taps and drags
 * divide by Scale.
 */
#include "engine/web/WebView.h"

#include "engine/services/Browser.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebUrl.h"

#include <algorithm>
#include <cmath>

namespace engine
{

WebView::WebView() : m_page(std::make_unique<WebPage>())
{
    m_colorInVertices = true;
}

WebView::~WebView() = default;

void WebView::Describe(Class<WebView>& a_class)
{
    a_class.Field("url", &WebView::url)
        .Field("marginLeft", &WebView::marginLeft)
        .Field("marginTop", &WebView::marginTop)
        .Field("marginRight", &WebView::marginRight)
        .Field("marginBottom", &WebView::marginBottom)
        .Field("opaque", &WebView::opaque)
        .Field("background", &WebView::background)
        .Field("scrollSensitivity", &WebView::scrollSensitivity)
        .Field("openLinks", &WebView::openLinks)
        .Operation("LoadUrl", &WebView::LoadUrl)
        .Operation("SetVisibility", &WebView::SetVisibility);
}

// Loads only while the state is Empty, so a page given through LoadUrl or LoadHtml before the
// start is not replaced by url.
void WebView::Start()
{
    if (!url.empty() && m_state == EWebViewState::Empty)
        LoadUrl(url);
}

void WebView::LoadUrl(const std::string& a_url)
{
    url = a_url;
    // Update looks only at m_request, so dropping it here keeps a late answer to an earlier
    // address from replacing the new page.
    m_request.reset();
    m_page->Clear();
    m_error.clear();
    m_scroll = 0;
    m_dirty = true;
    SetGeometryDirty();

    switch (web::KindOf(a_url))
    {
    case web::EUrlKind::Remote:
        if (!Http::Exists())
            return Fail("No web access to load " + a_url);
        m_request = Http::Get().Send({.url = a_url});
        m_state = EWebViewState::Loading;
        return;
    case web::EUrlKind::File:
    {
        const std::filesystem::path path = std::filesystem::absolute(web::FilePath(a_url));
        try
        {
            // An empty result and an exception both end in Fail, so either way the view turns
            // Failed with a message in m_error.
            const auto bytes = files::Read(path);
            if (!bytes)
                return Fail("No page at " + path.string());
            LoadHtml(std::string(bytes->begin(), bytes->end()), "file://" + path.string());
        }
        catch (const std::exception& a_failure)
        {
            Fail(a_failure.what());
        }
        return;
    }
    case web::EUrlKind::Other:
        return Fail("Refused to load " + a_url);
    }
}

void WebView::LoadHtml(const std::string& a_html, const std::string& a_address)
{
    // Text given directly wins over a download still under way.
    m_request.reset();
    m_page->Load(a_html, a_address);
    m_state = EWebViewState::Loaded;
    m_error.clear();
    m_scroll = 0;
    m_dirty = true;
    SetGeometryDirty();
}

void WebView::Fail(std::string a_error)
{
    m_request.reset();
    m_page->Clear();
    m_state = EWebViewState::Failed;
    m_error = std::move(a_error);
    m_dirty = true;
    SetGeometryDirty();
}

void WebView::SetMargins(int a_left, int a_top, int a_right, int a_bottom)
{
    marginLeft = a_left;
    marginTop = a_top;
    marginRight = a_right;
    marginBottom = a_bottom;
    m_dirty = true;
    SetGeometryDirty();
}

void WebView::SetVisibility(bool a_visible)
{
    if (m_visible == a_visible)
        return;
    m_visible = a_visible;
    m_dirty = true;
    SetGeometryDirty();
}

void WebView::Update()
{
    if (m_request && m_request->IsDone())
    {
        // Moved into a local first: LoadHtml and Fail both reset m_request, and the local keeps
        // the request alive while its text and address are read.
        const std::shared_ptr<HttpRequest> request = std::move(m_request);
        // Only 200 counts as a page. A 404 without an error text fails with "Status 404 for " and
        // the url.
        if (request->ResponseCode() == 200)
            LoadHtml(request->ResponseText(), request->Url());
        else
            Fail(request->Error().empty() ? "Status " + std::to_string(request->ResponseCode()) + " for " + url
                                          : request->Error());
    }
    if (m_page->Poll())
    {
        m_dirty = true;
        SetGeometryDirty();
    }
}

// Compares the rectangle's width on screen with its own width: 400 units covering 800 pixels give
// 2. A rectangle without width has no such ratio, so the root canvas's scale stands in, or 1
// without a canvas.
float WebView::Scale() const
{
    const RectTransform& rect = Rect();
    const float units = rect.Rect().Width();
    if (units > 0)
        return rect.WorldBox().Width() / units;
    const Canvas* canvas = Canvas::RootOf(GetObject());
    return canvas ? canvas->PixelScale() : 1;
}

Box WebView::ScreenArea() const
{
    Box box = Rect().WorldBox();
    box.min += Vec2(static_cast<float>(marginLeft), static_cast<float>(marginBottom));
    box.max -= Vec2(static_cast<float>(marginRight), static_cast<float>(marginTop));
    // Margins wider than the rectangle would turn the box inside out; this makes it empty instead.
    // With x from 0 to 100 and margins of 70 on both sides, min is 70 and max goes from 30 to 70.
    box.max = glm::max(box.max, box.min);
    return box;
}

bool WebView::IsHit(Vec2 a_screenPoint) const
{
    return m_visible && ScreenArea().Contains(a_screenPoint);
}

void WebView::ScrollTo(float a_offset)
{
    // std::clamp lets NaN through, hence the finite test; infinities go to 0 as well. The limit is
    // the one the last Populate found, so before the first build each offset becomes 0.
    const float offset = std::isfinite(a_offset) ? std::clamp(a_offset, 0.0f, m_maxScroll) : 0.0f;
    if (offset == m_scroll)
        return;
    m_scroll = offset;
    m_dirty = true;
    SetGeometryDirty();
}

void WebView::OnBeginDrag(PointerEventData& a_event)
{
    // Makes OnPointerClick swallow the click that follows the drag, so that letting go over a link
    // does not open it.
    m_dragged = true;
    a_event.Use();
}

// The pointer moves in screen pixels and the scroll counts page pixels: 30 pixels up at scale 2
// scroll the page by 15.
void WebView::OnDrag(PointerEventData& a_event)
{
    // A finger moving up pulls the page up, showing what lies below.
    ScrollTo(m_scroll + a_event.delta.y / Scale());
    a_event.Use();
}

void WebView::OnEndDrag(PointerEventData& a_event)
{
    a_event.Use();
}

void WebView::OnScroll(PointerEventData& a_event)
{
    // The wheel turned up shows what lies above.
    ScrollTo(m_scroll - a_event.scrollDelta.y * scrollSensitivity);
    a_event.Use();
}

void WebView::OnPointerClick(PointerEventData& a_event)
{
    if (m_dragged)
    {
        m_dragged = false;
        return;
    }
    const Box area = ScreenArea();
    const float scale = Scale();
    // Measured down from the area's top, then moved by the scroll. At scale 2, with the top at
    // 900, a click at y 700 and a scroll of 50, the page y is (900 - 700) / 2 + 50 = 150.
    const Vec2 point((a_event.position.x - area.min.x) / scale, (area.max.y - a_event.position.y) / scale + m_scroll);
    m_lastLink = m_page->LinkAt(point);
    if (openLinks && !m_lastLink.empty() && web::KindOf(m_lastLink) == web::EUrlKind::Remote)
        Browser().OpenUrl(m_lastLink);
    a_event.Use();
}

bool WebView::ContentChanged()
{
    // Held while it is read: the default font may be made for this call alone.
    const std::shared_ptr<Font> font = Font::Default();
    return m_dirty || m_builtScale != Scale() || m_builtSize != Rect().Rect().Size() ||
           (font && m_builtAtlas != font->AtlasGeneration());
}

void WebView::Populate(UIMesh& a_mesh, const Box& a_rect)
{
    const float scale = Scale();
    m_dirty = false;
    m_builtScale = scale;
    m_builtSize = a_rect.Size();
    if (!m_visible)
    {
        // Recorded even though nothing is drawn; otherwise ContentChanged would go on reporting a
        // change after the atlas moves on.
        m_builtAtlas = Font::Default()->AtlasGeneration();
        return;
    }

    // The page's area in rectangle units; the margins are screen pixels.
    Box area = a_rect;
    area.min += Vec2(static_cast<float>(marginLeft), static_cast<float>(marginBottom)) / scale;
    area.max -= Vec2(static_cast<float>(marginRight), static_cast<float>(marginTop)) / scale;
    if (area.max.x <= area.min.x || area.max.y <= area.min.y)
    {
        m_builtAtlas = Font::Default()->AtlasGeneration();
        return;
    }
    if (opaque)
        a_mesh.AddQuad(nullptr, {area.min, Vec2(area.max.x, area.min.y), area.max, Vec2(area.min.x, area.max.y)},
                       {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}, Rgba8::From(background));

    m_page->SetPixelScale(scale);
    const int width = static_cast<int>(std::floor(area.Width()));
    const float height = static_cast<float>(m_page->Layout(width));
    // A page 1000 high in an area of 400 scrolls by at most 600, a shorter page not at all. The
    // old scroll is clamped again before the view is cut, since the page or the area may have
    // changed size.
    m_maxScroll = std::max(0.0f, height - area.Height());
    m_scroll = std::clamp(m_scroll, 0.0f, m_maxScroll);

    const Box view = Box::FromSize({0, m_scroll}, area.Size());
    m_items.clear();
    m_page->Draw(view, m_items);
    for (const WebPage::Item& item : m_items)
        AddItem(a_mesh, item, view, area);
    // Drawing may have grown the atlas: what was built is for the atlas as it is now.
    m_builtAtlas = Font::Default()->AtlasGeneration();
}

void WebView::AddItem(UIMesh& a_mesh, const WebPage::Item& a_item, const Box& a_view, const Box& a_area) const
{
    const Box clip{glm::max(a_item.clip.min, a_view.min), glm::min(a_item.clip.max, a_view.max)};
    const Box box{glm::max(a_item.box.min, clip.min), glm::min(a_item.box.max, clip.max)};
    // Skips what lies outside the view, and also items without width or height, so the divisions
    // by size below never meet a zero.
    if (box.max.x <= box.min.x || box.max.y <= box.min.y)
        return;
    // Cut the uv as much as the box was cut.
    const Vec2 size = a_item.box.Size();
    const Vec2 from = (box.min - a_item.box.min) / size;
    const Vec2 to = (box.max - a_item.box.min) / size;
    const Vec2 uvSize = a_item.uv.Size();
    // An item 100 wide that loses its first 25 has from.x 0.25; with a uv from 0.2 to 0.6 it then
    // starts at 0.3.
    const Vec2 uvMin = a_item.uv.min + from * uvSize;
    const Vec2 uvMax = a_item.uv.min + to * uvSize;

    // Page y runs down from the top of the view; the rectangle's runs up.
    const float left = a_area.min.x + box.min.x - a_view.min.x;
    const float right = a_area.min.x + box.max.x - a_view.min.x;
    // With the area's top at 400 and the view starting at 50, a box starting at page y 80 has its
    // top at 400 - 30 = 370.
    const float top = a_area.max.y - (box.min.y - a_view.min.y);
    const float bottom = a_area.max.y - (box.max.y - a_view.min.y);
    a_mesh.AddQuad(a_item.texture, {Vec2(left, bottom), Vec2(right, bottom), Vec2(right, top), Vec2(left, top)},
                   {Vec2(uvMin.x, uvMax.y), Vec2(uvMax.x, uvMax.y), Vec2(uvMax.x, uvMin.y), Vec2(uvMin.x, uvMin.y)},
                   a_item.color);
}

} // namespace engine
