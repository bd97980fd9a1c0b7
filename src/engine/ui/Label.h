#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <memory>
#include <string>

namespace engine
{

class Font;

/// Rich text in a rectangle: markup, wrapping, alignment and shrink-to-fit. Glyphs are rasterised at the canvas's
/// pixel scale, so the text is sharp at any window size. It reports its text's size to layouts.
class Label : public Graphic, public ILayoutSource
{
public:
    std::string text;
    /// Null: the UI's default face.
    std::shared_ptr<Font> font;
    float fontSize = 24;
    EHorizontalAlign horizontalAlignment = EHorizontalAlign::Left;
    EVerticalAlign verticalAlignment = EVerticalAlign::Top;
    bool wrapping = true;
    EOverflow overflow = EOverflow::Visible;
    float lineSpacing = 1;
    /// The largest size from autoSizeMin to autoSizeMax at which the text fits.
    bool autoSize = false;
    float autoSizeMin = 8;
    float autoSizeMax = 72;
    bool bold = false;
    /// Off: markup shows as written (typed text).
    bool richText = true;

    Label() { m_colorInVertices = true; }

    void SetText(std::string a_text) { text = std::move(a_text); }
    /// Laid out for the current rectangle.
    const TextLayout& Layout();

    /// Width: the longest line unwrapped. Height: the text as wrapped at the current width.
    void GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const override;

    static void Describe(Class<Label>& a_class);

protected:
    void Populate(UIMesh& a_mesh, const Box& a_rect) override;
    bool ContentChanged() override;

private:
    TextSettings Settings() const;
    bool UpdateLayout() const;

    mutable TextLayout m_layout;
    /// The layout changed since the geometry was last made. Kept apart from what TextLayout::Update returns, since
    /// layout passes and Layout() callers update the layout before the graphic asks whether its content changed.
    mutable bool m_layoutUnbuilt = true;
};

} // namespace engine
