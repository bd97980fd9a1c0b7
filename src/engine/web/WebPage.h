#pragma once

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Font;

/// One HTML page with its style sheets and pictures, laid out at a width and drawn as a list of rectangles. Page
/// coordinates are CSS pixels from the page's top-left corner, y down. Scripts are never run. Pictures come from files
/// or over Http, as the page's address allows (a page from the web never reads this machine's files); those that
/// arrive later make the page lay itself out again.
class WebPage
{
public:
    /// One rectangle to draw, in page coordinates: a plain colour when texture is null, else a part of the texture
    /// (uv from its top-left) tinted by colour.
    struct Item
    {
        Box box{};
        Box uv{};
        const Texture* texture = nullptr;
        Rgba8 color{};
        /// What the page lets this item show of itself; items are clipped to it.
        Box clip{};
    };

    explicit WebPage(std::shared_ptr<Font> a_font = {});
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// Replaces the page. a_address is where it came from: it resolves relative references and decides what the page
    /// may fetch. Markup that cannot be read gives an empty page, not a failure.
    void Load(const std::string& a_html, const std::string& a_address);
    /// Forgets the page: nothing is drawn.
    void Clear();
    bool Empty() const;
    const std::string& Address() const { return m_address; }
    /// The page's <title>.
    const std::string& Title() const { return m_title; }

    /// Glyphs are rasterised at the CSS size times this, so that text stays sharp on a scaled canvas.
    void SetPixelScale(float a_scale);
    /// Lays the page out for a width in CSS pixels (again only when something changed). Returns the page's height.
    int Layout(int a_width);
    int Height() const;

    /// The items that meet a_view (page coordinates), in drawing order.
    void Draw(const Box& a_view, std::vector<Item>& a_items);

    /// Moves the page's picture downloads on; true when one arrived, so that the page must be laid out again.
    bool Poll();
    /// Pictures still on their way.
    size_t PendingPictures() const;
    /// The references the page asked for and was refused, resolved, in order.
    const std::vector<std::string>& Refused() const { return m_refused; }
    /// The link under a page point, resolved against the page's address; empty when none.
    std::string LinkAt(Vec2 a_point);

    struct Container;

private:
    friend struct Container;

    std::unique_ptr<Container> m_container;
    std::string m_html;
    std::string m_address;
    std::string m_title;
    std::vector<std::string> m_refused;
};

} // namespace engine
