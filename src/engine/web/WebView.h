#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvents.h"
#include "engine/web/WebPage.h"

#include <memory>
#include <string>

namespace engine
{

class HttpRequest;

enum class EWebViewState : uint8_t
{
    /// Nothing asked yet, or the page was cleared.
    Empty,
    /// Waiting for a page from the web.
    Loading,
    Loaded,
    /// The page could not be read: the view stays empty (see Error).
    Failed,
};

/// A web page in a UI rectangle, drawn by the UI like any graphic: its own rectangle, less the margins, shows the page,
/// which a drag or the wheel scrolls. It loads a file of this machine or an address on the web (through Http), and runs
/// no scripts. A page that cannot be read leaves the view empty, and nothing fails.
class WebView : public Graphic,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IScrollHandler,
                public IPointerClickHandler
{
public:
    /// Loaded when the view starts, when set: a web address, a "file://" address or a path.
    std::string url;
    /// Screen pixels between the rectangle's edges and the page.
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    /// Fills the page's area with background before the page draws; off lets what lies beneath show through.
    bool opaque = true;
    Color background{1, 1, 1, 1};
    /// Page pixels per unit of wheel movement.
    float scrollSensitivity = 40;
    /// Links the player taps go to the system's browser (web addresses only).
    bool openLinks = true;

    WebView();
    ~WebView() override;

    /// Starts loading a page; the one shown so far goes at once.
    void LoadUrl(const std::string& a_url);
    /// Shows a page given as text; a_address resolves its references and says what it may fetch.
    void LoadHtml(const std::string& a_html, const std::string& a_address);
    void SetMargins(int a_left, int a_top, int a_right, int a_bottom);
    /// A hidden view draws nothing and takes no touches, but keeps its page and goes on loading.
    void SetVisibility(bool a_visible);
    bool Visible() const { return m_visible; }

    EWebViewState State() const { return m_state; }
    const std::string& Error() const { return m_error; }
    WebPage& Page() { return *m_page; }

    /// How far the page is scrolled down, in page pixels, and the most it can be.
    float ScrollOffset() const { return m_scroll; }
    float MaxScroll() const { return m_maxScroll; }
    void ScrollTo(float a_offset);
    /// The page's area in screen pixels.
    Box ScreenArea() const;
    /// The last link tapped, resolved.
    const std::string& LastLink() const { return m_lastLink; }

    bool IsHit(Vec2 a_screenPoint) const override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& a_event) override;
    void OnDrag(PointerEventData& a_event) override;
    void OnEndDrag(PointerEventData& a_event) override;
    void OnScroll(PointerEventData& a_event) override;
    void OnPointerClick(PointerEventData& a_event) override;

    static void Describe(Class<WebView>& a_class);

protected:
    void Populate(UIMesh& a_mesh, const Box& a_rect) override;
    bool ContentChanged() override;

private:
    /// Screen pixels per page pixel.
    float Scale() const;
    void Fail(std::string a_error);
    void AddItem(UIMesh& a_mesh, const WebPage::Item& a_item, const Box& a_view, const Box& a_area) const;

    std::unique_ptr<WebPage> m_page;
    std::shared_ptr<HttpRequest> m_request;
    EWebViewState m_state = EWebViewState::Empty;
    std::string m_error;
    std::string m_lastLink;
    bool m_visible = true;
    bool m_dirty = true;
    bool m_dragged = false;
    float m_scroll = 0;
    float m_maxScroll = 0;
    uint64_t m_builtAtlas = 0;
    float m_builtScale = 0;
    Vec2 m_builtSize{};
    std::vector<WebPage::Item> m_items;
};

} // namespace engine
