/*
 * Turns HTML into a flat list of coloured and textured rectangles: litehtml parses and lays out,
 * and the container answers its calls for fonts, pictures, sheets and drawing. Parsing already
 * creates fonts and asks for pictures, so the page's address and scale must be set before the
 * document is made. Layout has to run before Draw or LinkAt, as neither lays the page out itself.
 * During Draw the container borrows the caller's list, appends to it under a stack of clips, and
 * gives glyphs their uv last. Poll turns finished downloads into textures and marks the layout
 * stale.
 */
#include "engine/web/WebPage.h"

#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/text/Font.h"
#include "engine/web/WebUrl.h"

#include <litehtml/litehtml.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine
{

namespace
{

// What every page starts from: the usual display of the elements and the look of headings, lists and links. A page's
// own sheets come after it.
constexpr const char* MASTER_CSS = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6, noframes,
ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, aside, nav, main, figure, figcaption
    { display: block; }
head, script, style, title, link, meta, template, noscript { display: none; }
html { background-color: transparent; }
body { margin: 8px; color: black; font-family: sans-serif; font-size: 16px; line-height: normal; }
p { margin: 1em 0; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: 0.75em; margin: 1.67em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
ul, ol, menu, dir { margin: 1em 0; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
ul ul, ol ul { list-style-type: circle; margin: 0; }
blockquote { margin: 1em 40px; }
hr { border: 1px inset; margin: 0.5em auto; }
a { color: #0000ee; text-decoration: underline; }
img { display: inline-block; }
center { text-align: center; }
br { display: block; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; text-align: center; }
)";

/// The largest number of tiles a repeated background may cost, so that a tiny picture over a large box stays cheap.
constexpr int MAX_BACKGROUND_TILES = 4096;

/// Reads one UTF-8 sequence at a_index and moves past it; a malformed one reads as U+FFFD and one byte.
char32_t NextCodepoint(std::string_view a_text, size_t& a_index)
{
    // Read as unsigned, so that the bit tests below hold for bytes from 0x80 up even where char is
    // signed.
    const auto byte = [&](size_t a_at) { return static_cast<unsigned char>(a_text[a_at]); };
    const unsigned char lead = byte(a_index);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80)
    {
        ++a_index;
        return lead;
    }
    // The lead byte's high bits tell the length of the sequence and its remaining low bits start
    // the value. A stray continuation byte matches none of these and leaves length at 0.
    if ((lead & 0xe0) == 0xc0)
        length = 2, value = lead & 0x1f;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, value = lead & 0x0f;
    else if ((lead & 0xf8) == 0xf0)
        length = 4, value = lead & 0x07;
    // Covers a bad lead byte and a sequence cut off by the end of the text. Moving on by one byte
    // keeps the callers' loops advancing.
    if (length == 0 || a_index + static_cast<size_t>(length) > a_text.size())
    {
        ++a_index;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i)
    {
        const unsigned char next = byte(a_index + static_cast<size_t>(i));
        // Only the lead byte is skipped, so the byte that broke the sequence is read again on its
        // own: 0xC3 followed by 'A' gives U+FFFD and then 'A'.
        if ((next & 0xc0) != 0x80)
        {
            ++a_index;
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: for 0xC3 0xA9 the lead leaves 3, and 3 << 6 | 0x29
        // is 0xE9.
        value = value << 6 | (next & 0x3f);
    }
    a_index += static_cast<size_t>(length);
    return value;
}

Rgba8 ToRgba(const litehtml::web_color& a_color)
{
    return {a_color.red, a_color.green, a_color.blue, a_color.alpha};
}

Box ToBox(const litehtml::position& a_position)
{
    return Box::FromSize(Vec2(static_cast<float>(a_position.x), static_cast<float>(a_position.y)),
                         Vec2(static_cast<float>(a_position.width), static_cast<float>(a_position.height)));
}

Box Intersect(const Box& a_first, const Box& a_second)
{
    Box result{glm::max(a_first.min, a_second.min), glm::min(a_first.max, a_second.max)};
    // Boxes that do not meet would come out inverted. Spans 0 to 10 and 20 to 30 give min 20 and
    // max 10, and raising max to 20 makes the result empty instead of negative in size.
    result.max = glm::max(result.max, result.min);
    return result;
}

// A box without width or without height is empty, and so is an inverted one.
bool IsEmpty(const Box& a_box)
{
    return a_box.max.x <= a_box.min.x || a_box.max.y <= a_box.min.y;
}

// Goes by the leading bytes and not by the address, so a wrong or absent file extension does not
// matter. The size test comes first because the bytes are indexed after it.
bool IsJpeg(const std::vector<uint8_t>& a_bytes)
{
    return a_bytes.size() > 3 && a_bytes[0] == 0xff && a_bytes[1] == 0xd8 && a_bytes[2] == 0xff;
}

/// Photographs come as JPEG; the engine's own pictures are PNG or SVG.
std::shared_ptr<Texture> DecodeJpeg(const std::vector<uint8_t>& a_bytes, const std::string& a_name)
{
    // The stream reads straight from a_bytes without a copy, so the bytes have to stay alive until
    // decoding is done.
    SDL_RWops* rw = SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size()));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> decoded(IMG_LoadJPG_RW(rw), SDL_FreeSurface);
    // The loader leaves the stream open. Closing it ahead of the check below frees it on the
    // failing path too.
    SDL_RWclose(rw);
    if (!decoded)
        throw std::runtime_error("Picture '" + a_name + "' cannot be decoded: " + IMG_GetError());
    // One 32-bit word per pixel, with red in the lowest byte, lets the rows be copied as whole
    // words whatever format the JPEG decoded to.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(
        SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    if (!converted)
        throw std::runtime_error("Picture '" + a_name + "' cannot be converted: " + SDL_GetError());
    auto texture = std::make_shared<Texture>(Int2(converted->w, converted->h), a_name);
    std::vector<uint32_t>& pixels = texture->EditPixels();
    for (int y = 0; y < converted->h; ++y)
    {
        // Rows of the surface are pitch bytes apart, which may be more than their pixels take,
        // while the texture's rows follow each other directly. Copying row by row leaves the
        // padding out; at width 3, row 2 starts at element 6 of the texture.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                            static_cast<ptrdiff_t>(y) * converted->pitch);
        std::copy(row, row + converted->w, pixels.begin() + static_cast<ptrdiff_t>(y) * converted->w);
    }
    texture->MarkChanged();
    return texture;
}

// Picks the decoder by content. A JPEG that cannot be decoded throws, so callers have to catch;
// both of them then leave the picture without a texture.
std::shared_ptr<Texture> DecodePicture(const std::vector<uint8_t>& a_bytes, const std::string& a_name)
{
    if (IsJpeg(a_bytes))
        return DecodeJpeg(a_bytes, a_name);
    return Texture::FromImage(a_bytes, a_name);
}

} // namespace

// The page's answers to litehtml. One container serves every document the page loads in turn, and
// each document holds a bare pointer to it, so it must outlive them.
struct WebPage::Container final : litehtml::document_container
{
    // One font as the document asked for it. Text is measured and rasterised at pixelSize and then
    // divided by the scale, which brings it back to CSS pixels.
    struct FontFace
    {
        int cssSize = 16;
        int pixelSize = 16;
        bool bold = false;
        unsigned decoration = 0;
        Font::Metrics metrics;
    };

    // While a download runs, request is set; once decoded, texture is set. With neither, the
    // picture failed or could not be fetched, and the entry remains so that it is not tried again.
    struct Picture
    {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<HttpRequest> request;
    };

    /// A glyph item waiting for its uv: the atlas may still grow while the page draws.
    struct PendingGlyph
    {
        // An index and not a pointer, because the item list may move in memory as it grows.
        size_t item = 0;
        Int2 atlasPosition{};
        Int2 size{};
    };

    WebPage& page;
    std::shared_ptr<Font> font;
    // Raster pixels per CSS pixel.
    float scale = 1;
    // Holds the master sheet, loaded once and shared by each document. It is declared before the
    // document, so it is destroyed after it.
    litehtml::context context;
    litehtml::document::ptr document;
    // What relative references resolve against: the page's address, until the markup names another
    // base.
    std::string baseAddress;
    // Layout never uses a width below 1, so -1 matches no request and stands for "not laid out
    // yet".
    int laidOutWidth = -1;
    bool needsLayout = true;
    std::vector<std::unique_ptr<FontFace>> faces;
    std::map<std::string, Picture> pictures;
    // Each entry is already cut to the one below it, so the last one alone is the clip in force.
    std::vector<Box> clips;
    // Borrowed from the caller for the length of a drawing pass and null otherwise, which turns
    // the drawing calls into no-ops.
    std::vector<Item>* items = nullptr;
    std::vector<PendingGlyph> glyphs;
    std::string clickedLink;

    Container(WebPage& a_page, std::shared_ptr<Font> a_font) : page(a_page), font(std::move(a_font))
    {
        context.load_master_stylesheet(MASTER_CSS);
    }

    // Falls back to the default font at first use and keeps it from then on.
    Font& TheFont()
    {
        if (!font)
            font = Font::Default();
        return *font;
    }

    // Handles count from 1, so handle 1 is faces[0]. Handle 0 and any beyond the list give null,
    // which the text functions treat as nothing to measure or draw.
    FontFace* Face(litehtml::uint_ptr a_handle) const
    {
        return a_handle > 0 && a_handle <= faces.size() ? faces[a_handle - 1].get() : nullptr;
    }

    // A base passed by the caller wins, as for a picture named in a style sheet; a null or empty
    // one falls back to the page's own. Loading, measuring and drawing all go through here, so
    // they agree on the key into pictures.
    std::string Address(const char* a_reference, const char* a_base) const
    {
        const std::string base = a_base && *a_base ? std::string(a_base) : baseAddress;
        return web::Resolve(base, a_reference ? a_reference : "");
    }

    // Without a clip, a very large finite box stands in for "everywhere".
    Box CurrentClip() const
    {
        constexpr float FAR = 1e9f;
        return clips.empty() ? Box{{-FAR, -FAR}, {FAR, FAR}} : clips.back();
    }

    // May add nothing, either outside drawing or for an empty box, so a caller that needs the new
    // item's index must check that the list grew. The clip is copied into the item, which leaves
    // the stack free to change afterwards.
    void Add(const Box& a_box, const Texture* a_texture, const Box& a_uv, Rgba8 a_color)
    {
        if (!items || IsEmpty(a_box))
            return;
        items->push_back({a_box, a_uv, a_texture, a_color, CurrentClip()});
    }

    void Fill(const Box& a_box, Rgba8 a_color)
    {
        if (a_color.a > 0)
            Add(a_box, nullptr, {}, a_color);
    }

    // ---- Fonts and text ----

    litehtml::uint_ptr create_font(const char*, int a_size, int a_weight, litehtml::font_style, unsigned a_decoration,
                                   litehtml::font_metrics* a_metrics) override
    {
        // The family name and the italic style are not used: every face is drawn with the page's
        // one font, varied by size and weight.
        auto face = std::make_unique<FontFace>();
        face->cssSize = std::max(1, a_size);
        // A 16 pixel font at scale 1.5 is rasterised at 24 pixels.
        face->pixelSize = std::clamp(static_cast<int>(std::lround(face->cssSize * scale)), 1, Font::MAX_PIXEL_SIZE);
        // There are just two weights to choose from: 600 and up is bold, 500 is regular.
        face->bold = a_weight >= 600;
        face->decoration = a_decoration;
        face->metrics = TheFont().LineMetrics(face->pixelSize, face->bold);
        if (a_metrics)
        {
            // litehtml wants whole CSS pixels, and rounding up leaves glyphs room in their line.
            // Descent is negative in the font's metrics and positive here. At scale 1.5, ascent 18
            // gives 12, descent -5 gives 4 and line skip 22 gives 15, so the height is raised to
            // 12 + 4 = 16.
            a_metrics->ascent = static_cast<int>(std::ceil(face->metrics.ascent / scale));
            a_metrics->descent = static_cast<int>(std::ceil(-face->metrics.descent / scale));
            a_metrics->height = std::max(static_cast<int>(std::ceil(face->metrics.lineSkip / scale)),
                                         a_metrics->ascent + a_metrics->descent);
            // An estimate: half the ascent, and never 0.
            a_metrics->x_height = std::max(1, a_metrics->ascent / 2);
            // Spaces need drawing only when a line runs through them; otherwise an underline would
            // break between words.
            a_metrics->draw_spaces = (a_decoration & litehtml::font_decoration_underline) != 0 ||
                                     (a_decoration & litehtml::font_decoration_linethrough) != 0;
        }
        faces.push_back(std::move(face));
        // The size after adding is the new face's position plus one, which is the handle Face
        // expects.
        return faces.size();
    }

    void delete_font(litehtml::uint_ptr) override
    {
        // Faces are kept until the page goes: handles are their positions.
    }

    // Adds up advances and kerning as draw_text moves its pen, so the two must change together or
    // drawn text will not fit the room laid out for it. An unknown font or null text measures 0.
    int text_width(const char* a_text, litehtml::uint_ptr a_font) override
    {
        const FontFace* face = Face(a_font);
        if (!face || !a_text)
            return 0;
        const std::string_view text(a_text);
        int width = 0;
        char32_t previous = 0;
        for (size_t i = 0; i < text.size();)
        {
            const char32_t codepoint = NextCodepoint(text, i);
            // Zero marks the start of the text, where there is no pair to kern.
            if (previous)
                width += TheFont().Kerning(previous, codepoint, face->pixelSize, face->bold);
            width += TheFont().Advance(codepoint, face->pixelSize, face->bold);
            previous = codepoint;
        }
        // Scaled back once, after summing, and rounded up so that the text is not cut: 35 raster
        // pixels at scale 2 make 17.5, so 18.
        return static_cast<int>(std::ceil(width / scale));
    }

    void draw_text(litehtml::uint_ptr, const char* a_text, litehtml::uint_ptr a_font, litehtml::web_color a_color,
                   const litehtml::position& a_position) override
    {
        const FontFace* face = Face(a_font);
        if (!face || !a_text || !items)
            return;
        const Rgba8 color = ToRgba(a_color);
        // Rounded exactly as in create_font, so the baseline falls where the layout put it.
        const float ascent = std::ceil(face->metrics.ascent / scale);
        const float baseline = static_cast<float>(a_position.y) + ascent;
        float pen = static_cast<float>(a_position.x);
        const std::string_view text(a_text);
        char32_t previous = 0;
        for (size_t i = 0; i < text.size();)
        {
            const char32_t codepoint = NextCodepoint(text, i);
            if (previous)
                pen += TheFont().Kerning(previous, codepoint, face->pixelSize, face->bold) / scale;
            const Font::Glyph glyph = TheFont().GetGlyph(codepoint, face->pixelSize, face->bold);
            // A glyph with no bitmap adds no item but still moves the pen below.
            if (glyph.size.x > 0 && glyph.size.y > 0)
            {
                // Bearings are in raster pixels, and the vertical one counts upwards from the
                // baseline while page y runs down. With the baseline at 30, a bearing of 20 and
                // scale 2, the top is at 20.
                const Vec2 topLeft(pen + glyph.bearing.x / scale, baseline - glyph.bearing.y / scale);
                const Box box = Box::FromSize(topLeft, Vec2(glyph.size) / scale);
                // Add may decline the box, and a pending glyph must never point at some other
                // item. The texture is null until PlaceGlyphs sets it.
                const size_t before = items->size();
                Add(box, nullptr, {}, color);
                if (items->size() > before)
                    glyphs.push_back({before, glyph.atlasPosition, glyph.size});
            }
            pen += glyph.advance / scale;
            previous = codepoint;
        }

        // About a fourteenth of the font size, but at least one pixel: 16 gives 1 and 21 gives 2.
        const float thickness = std::max(1.0f, std::round(face->cssSize / 14.0f));
        const float left = static_cast<float>(a_position.x);
        // Both lines run from the start of the text to where the pen ended, so trailing spaces are
        // covered as well.
        if (face->decoration & litehtml::font_decoration_underline)
            Fill(Box::FromSize({left, baseline + 1}, {pen - left, thickness}), color);
        // The strike sits 35% of the ascent above the baseline: 4.2 pixels for an ascent of 12.
        if (face->decoration & litehtml::font_decoration_linethrough)
            Fill(Box::FromSize({left, baseline - ascent * 0.35f}, {pen - left, thickness}), color);
    }

    /// Gives the glyph items their uv once the page is drawn, against the atlas as it ended up.
    void PlaceGlyphs()
    {
        if (!items)
            return;
        const Texture* atlas = TheFont().Atlas().get();
        // Positions in the atlas are in pixels and are divided only now by its final size. Without
        // an atlas, 1 by 1 avoids a division by zero.
        const Vec2 size = atlas ? Vec2(atlas->Size()) : Vec2(1, 1);
        for (const PendingGlyph& glyph : glyphs)
        {
            Item& item = (*items)[glyph.item];
            item.texture = atlas;
            // A 16 by 16 glyph at (64, 32) in a 256 by 256 atlas gets uv (0.25, 0.125) to (0.3125,
            // 0.1875).
            item.uv = {Vec2(glyph.atlasPosition) / size, Vec2(glyph.atlasPosition + glyph.size) / size};
        }
        // The indices are good for this pass only; kept, they would write into the items of the
        // next one.
        glyphs.clear();
    }

    // Multiplying first matters in whole numbers: 10 points give 960 / 72 = 13, while 96 / 72
    // taken first would be 1 and give 10.
    int pt_to_px(int a_points) const override { return a_points * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return "sans-serif"; }

    void transform_text(litehtml::tstring& a_text, litehtml::text_transform a_transform) override
    {
        // ASCII only: other letters keep their case rather than be cut in the middle of a sequence.
        for (char& c : a_text)
        {
            // Transforms other than these two leave the text as it came.
            if (a_transform == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (a_transform == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
    }

    // ---- Pictures ----

    Picture* Find(const std::string& a_address)
    {
        // The pointer stays good while other pictures are added, since map entries do not move;
        // clearing the map ends it.
        const auto found = pictures.find(a_address);
        return found == pictures.end() ? nullptr : &found->second;
    }

    void load_image(const char* a_source, const char* a_base, bool) override
    {
        const std::string address = Address(a_source, a_base);
        // Being in the map is enough, whether the picture is loaded, on its way or failed. That
        // also keeps the pictures when the page is parsed again for a new scale.
        if (address.empty() || pictures.contains(address))
            return;
        // Judged by where the page came from and not by baseAddress, so a base named in the markup
        // has no say in what may be read.
        if (!web::MayFetch(page.m_address, address))
        {
            // A refused address gets no entry in pictures and comes through here each time it is
            // asked for, so it is listed only if it is new.
            if (std::find(page.m_refused.begin(), page.m_refused.end(), address) == page.m_refused.end())
                page.m_refused.push_back(address);
            return;
        }
        // The entry is made before anything is fetched, so that every failure below leaves it
        // behind and stops a second try until the page is cleared.
        Picture& picture = pictures[address];
        // Files are read on the spot, so their size is known by the first layout; remote pictures
        // are sent for and picked up by Poll.
        if (web::KindOf(address) == web::EUrlKind::File)
        {
            try
            {
                if (auto bytes = files::Read(web::FilePath(address)))
                    picture.texture = DecodePicture(*bytes, address);
            }
            catch (const std::exception&)
            {
                // A picture that cannot be read takes no room, as a missing one does.
            }
            return;
        }
        std::string reason;
        // With no Http service, or with an address it does not allow, the entry stays bare and the
        // picture takes no room.
        if (Http::Exists() && Http::IsAllowedUrl(address, reason))
            picture.request = Http::Get().Send({.url = address});
    }

    // A picture that is pending, failed or refused measures 0 by 0. When one arrives its size
    // changes, which is why Poll asks for a new layout.
    void get_image_size(const char* a_source, const char* a_base, litehtml::size& a_size) override
    {
        const Picture* picture = Find(Address(a_source, a_base));
        a_size.width = picture && picture->texture ? picture->texture->Width() : 0;
        a_size.height = picture && picture->texture ? picture->texture->Height() : 0;
    }

    /// Draws a_texture over a_box, tiled from a_origin in steps of a_tile where the background repeats.
    void DrawPicture(const Texture& a_texture, const Box& a_area, Vec2 a_origin, Vec2 a_tile,
                     litehtml::background_repeat a_repeat)
    {
        // The steps are divisors below, so zero must not get through.
        if (a_tile.x <= 0 || a_tile.y <= 0)
            return;
        const bool repeatX =
            a_repeat == litehtml::background_repeat_repeat || a_repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY =
            a_repeat == litehtml::background_repeat_repeat || a_repeat == litehtml::background_repeat_repeat_y;
        // Moves the origin by whole tiles to the last position at or before the area's edge. With
        // tiles of 10, origin 25 and edge 0 start at -5, and origin 10 and edge 25 start at 20.
        const Vec2 start(
            repeatX ? a_origin.x - std::ceil((a_origin.x - a_area.min.x) / a_tile.x) * a_tile.x : a_origin.x,
            repeatY ? a_origin.y - std::ceil((a_origin.y - a_area.min.y) / a_tile.y) * a_tile.y : a_origin.y);
        // On an axis that does not repeat, the end lies half a tile past the start, so the loop
        // runs exactly once there whatever the rounding.
        const Vec2 end(repeatX ? a_area.max.x : start.x + a_tile.x * 0.5f,
                       repeatY ? a_area.max.y : start.y + a_tile.y * 0.5f);
        int tiles = 0;
        // Tiles may overhang the area; the clip pushed by draw_background cuts them. Once the
        // limit is reached the rest of the area is left without picture.
        for (float y = start.y; y < end.y && tiles < MAX_BACKGROUND_TILES; y += a_tile.y)
            for (float x = start.x; x < end.x && tiles < MAX_BACKGROUND_TILES; x += a_tile.x, ++tiles)
                Add(Box::FromSize({x, y}, a_tile), &a_texture, {{0, 0}, {1, 1}}, {});
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& a_background) override
    {
        const Box area = ToBox(a_background.clip_box);
        // Holds for the colour and the picture alike and is popped at the end, so every path
        // through here has to reach the pop.
        clips.push_back(Intersect(CurrentClip(), area));
        // The colour goes first, so that the picture lies over it and shows it through transparent
        // parts or while still loading.
        Fill(area, ToRgba(a_background.color));
        if (!a_background.image.empty())
        {
            const Picture* picture = Find(Address(a_background.image.c_str(), a_background.baseurl.c_str()));
            if (picture && picture->texture)
                DrawPicture(
                    *picture->texture, area,
                    Vec2(static_cast<float>(a_background.position_x), static_cast<float>(a_background.position_y)),
                    Vec2(static_cast<float>(a_background.image_size.width),
                         static_cast<float>(a_background.image_size.height)),
                    a_background.repeat);
        }
        clips.pop_back();
    }

    void draw_borders(litehtml::uint_ptr, const litehtml::borders& a_borders, const litehtml::position& a_position,
                      bool) override
    {
        // Each visible side becomes one straight, solid strip inside the box; rounded corners and
        // dashed or dotted styles are not drawn as such.
        const Box box = ToBox(a_position);
        const auto visible = [](const litehtml::border& a_border)
        {
            return a_border.width > 0 && a_border.style != litehtml::border_style_none &&
                   a_border.style != litehtml::border_style_hidden;
        };
        const auto width = [](const litehtml::border& a_border) { return static_cast<float>(a_border.width); };
        if (visible(a_borders.top))
            Fill(Box{box.min, {box.max.x, box.min.y + width(a_borders.top)}}, ToRgba(a_borders.top.color));
        if (visible(a_borders.bottom))
            Fill(Box{{box.min.x, box.max.y - width(a_borders.bottom)}, box.max}, ToRgba(a_borders.bottom.color));
        // Left and right come after top and bottom and span the full height, so where the colours
        // differ the corners take those of the sides.
        if (visible(a_borders.left))
            Fill(Box{box.min, {box.min.x + width(a_borders.left), box.max.y}}, ToRgba(a_borders.left.color));
        if (visible(a_borders.right))
            Fill(Box{{box.max.x - width(a_borders.right), box.min.y}, box.max}, ToRgba(a_borders.right.color));
    }

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& a_marker) override
    {
        const Box box = ToBox(a_marker.pos);
        // A marker with a picture never falls back to a drawn one: until the picture is there,
        // nothing shows.
        if (!a_marker.image.empty())
        {
            const Picture* picture = Find(Address(a_marker.image.c_str(), a_marker.baseurl));
            if (picture && picture->texture)
                Add(box, picture->texture.get(), {{0, 0}, {1, 1}}, {});
            return;
        }
        const Rgba8 color = ToRgba(a_marker.color);
        switch (a_marker.marker_type)
        {
        case litehtml::list_style_type_circle:
        {
            // An outline of the marker's box.
            const float line = std::max(1.0f, box.Width() / 5);
            Fill(Box{box.min, {box.max.x, box.min.y + line}}, color);
            Fill(Box{{box.min.x, box.max.y - line}, box.max}, color);
            Fill(Box{box.min, {box.min.x + line, box.max.y}}, color);
            Fill(Box{{box.max.x - line, box.min.y}, box.max}, color);
            break;
        }
        // Both are drawn as the filled box of the marker.
        case litehtml::list_style_type_disc:
        case litehtml::list_style_type_square:
            Fill(box, color);
            break;
        default:
            // Numbered markers would need their own text; the item's content stands without them.
            break;
        }
    }

    // ---- The document around it ----

    void set_caption(const char* a_caption) override { page.m_title = a_caption ? a_caption : ""; }
    void set_base_url(const char* a_base) override
    {
        // A relative base is resolved against the page's address. An empty one changes nothing,
        // and references resolved earlier are not revisited.
        if (a_base && *a_base)
            baseAddress = web::Resolve(page.m_address, a_base);
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char* a_url, const litehtml::element::ptr&) override
    {
        // Picked up by LinkAt, which triggers this call and returns the address.
        clickedLink = a_url ? web::Resolve(baseAddress, a_url) : std::string{};
    }
    void set_cursor(const char*) override {}

    void import_css(litehtml::tstring& a_text, const litehtml::tstring& a_url, litehtml::tstring& a_base) override
    {
        const std::string address = Address(a_url.c_str(), a_base.c_str());
        // Sheets are read at once while the page is parsed, so only files can serve; a remote sheet is left out.
        if (web::KindOf(address) != web::EUrlKind::File || !web::MayFetch(page.m_address, address))
            return;
        try
        {
            if (auto bytes = files::Read(web::FilePath(address)))
            {
                // Set only when the sheet was read, so on any failure the page goes on without it.
                a_text.assign(bytes->begin(), bytes->end());
                // References inside the sheet resolve beside the sheet: "b.png" in "css/a.css"
                // becomes "css/b.png".
                a_base = address;
            }
        }
        catch (const std::exception&)
        {
        }
    }

    void set_clip(const litehtml::position& a_position, const litehtml::border_radiuses&, bool a_validX,
                  bool a_validY) override
    {
        Box box = ToBox(a_position);
        const Box current = CurrentClip();
        // An axis marked as not valid is not clipped, so it takes over the current extent. Corner
        // radii are ignored and the clip stays a rectangle.
        if (!a_validX)
            box.min.x = current.min.x, box.max.x = current.max.x;
        if (!a_validY)
            box.min.y = current.min.y, box.max.y = current.max.y;
        clips.push_back(Intersect(current, box));
    }

    void del_clip() override
    {
        // A removal without a matching set_clip is ignored.
        if (!clips.empty())
            clips.pop_back();
    }

    void get_client_rect(litehtml::position& a_client) const override
    {
        // The height is 0 because only the width is fixed in advance. Before the first layout the
        // width is -1, which is reported as 0.
        a_client = litehtml::position(0, 0, std::max(laidOutWidth, 0), 0);
    }

    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override
    {
        // Null leaves the element to litehtml's own classes.
        return nullptr;
    }

    void get_media_features(litehtml::media_features& a_media) const override
    {
        // Describes a colour screen as wide as the current layout, with no height of its own.
        a_media.type = litehtml::media_type_screen;
        a_media.width = std::max(laidOutWidth, 0);
        a_media.height = 0;
        a_media.device_width = a_media.width;
        a_media.device_height = 0;
        a_media.color = 8;
        a_media.monochrome = 0;
        a_media.color_index = 256;
        a_media.resolution = 96;
    }

    void get_language(litehtml::tstring& a_language, litehtml::tstring& a_culture) const override
    {
        a_language = "en";
        a_culture.clear();
    }
};

// The container only stores the reference here; it must not touch the page's strings yet, as they
// are constructed after it.
WebPage::WebPage(std::shared_ptr<Font> a_font) : m_container(std::make_unique<Container>(*this, std::move(a_font))) {}

// Has to be defined where Container is complete, since the header only declares it.
WebPage::~WebPage()
{
    // The document calls back into the container while it goes.
    m_container->document.reset();
}

void WebPage::Load(const std::string& a_html, const std::string& a_address)
{
    Clear();
    // Kept so that SetPixelScale can parse the page again.
    m_html = a_html;
    m_address = a_address;
    // Both addresses must be in place before the document is made: parsing already asks for
    // pictures and sheets, which are resolved and permitted by them.
    m_container->baseAddress = a_address;
    m_container->document =
        litehtml::document::createFromUTF8(a_html.c_str(), m_container.get(), &m_container->context);
    m_container->needsLayout = true;
}

void WebPage::Clear()
{
    Container& container = *m_container;
    // The document goes first, as it holds handles into the faces cleared next. The font and the
    // pixel scale outlast the page.
    container.document.reset();
    container.faces.clear();
    // Items from an earlier Draw hold bare pointers to these textures and must not be used after
    // this. Downloads still running are let go as well.
    container.pictures.clear();
    container.clips.clear();
    container.laidOutWidth = -1;
    container.needsLayout = true;
    m_html.clear();
    m_address.clear();
    m_title.clear();
    m_refused.clear();
}

bool WebPage::Empty() const
{
    return !m_container->document;
}

void WebPage::SetPixelScale(float a_scale)
{
    // Zero, negative, infinite and NaN scales count as 1; others are kept between 0.05 and 16, so
    // 20 becomes 16.
    const float scale = std::isfinite(a_scale) && a_scale > 0 ? std::clamp(a_scale, 0.05f, 16.0f) : 1.0f;
    if (scale == m_container->scale)
        return;
    m_container->scale = scale;
    // Fonts are made by the document as it parses, at the scale of then: the page is read again. Its pictures stay.
    if (m_container->document)
    {
        m_container->document.reset();
        // The old faces have the old raster size. The new document asks for its own, with handles
        // from 1 again, and needs a Layout before the next Draw.
        m_container->faces.clear();
        m_container->document =
            litehtml::document::createFromUTF8(m_html.c_str(), m_container.get(), &m_container->context);
        m_container->needsLayout = true;
    }
}

int WebPage::Layout(int a_width)
{
    Container& container = *m_container;
    if (!container.document)
        return 0;
    // A width of zero or less is laid out as 1.
    const int width = std::max(a_width, 1);
    if (container.needsLayout || width != container.laidOutWidth)
    {
        // Stored before rendering, so that a callback asking for the client area meanwhile gets
        // the new width.
        container.laidOutWidth = width;
        container.document->render(width);
        container.needsLayout = false;
    }
    return container.document->height();
}

// The height of the last layout; it does not bring a stale one up to date.
int WebPage::Height() const
{
    return m_container->document ? m_container->document->height() : 0;
}

void WebPage::Draw(const Box& a_view, std::vector<Item>& a_items)
{
    Container& container = *m_container;
    if (!container.document)
        return;
    const uint64_t resets = container.TheFont().AtlasResets();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const size_t first = a_items.size();
        container.items = &a_items;
        // The view lies at the bottom of the stack, so each item's clip stays within it.
        container.clips.assign(1, a_view);
        // Whole pixels that cover the view. For 0.5 to 10.5 the start is 0 and the width 10 + 1 =
        // 11; without the extra pixel the last half would be missed.
        const litehtml::position clip(
            static_cast<int>(std::floor(a_view.min.x)), static_cast<int>(std::floor(a_view.min.y)),
            static_cast<int>(std::ceil(a_view.Width())) + 1, static_cast<int>(std::ceil(a_view.Height())) + 1);
        // Drawn at offset 0, so the items come out in page coordinates.
        container.document->draw(0, 0, 0, &clip);
        // Must come while items is still set, as it fills in the items just added.
        container.PlaceGlyphs();
        container.items = nullptr;
        container.clips.clear();
        // A full atlas is cleared, which voids the glyphs placed before it: draw once more into the fresh one.
        if (container.TheFont().AtlasResets() == resets)
            break;
        a_items.resize(first);
    }
}

bool WebPage::Poll()
{
    bool arrived = false;
    for (auto& [address, picture] : m_container->pictures)
    {
        if (!picture.request || !picture.request->IsDone())
            continue;
        // Taking the request out marks the picture as no longer pending, whatever the response
        // was, so it is handled once.
        const std::shared_ptr<HttpRequest> request = std::move(picture.request);
        // Any other response leaves the picture without a texture, and it is not asked for again.
        if (request->ResponseCode() == 200)
        {
            try
            {
                // If decoding throws, arrived is not set by this picture, and a failure alone
                // causes no new layout.
                picture.texture = DecodePicture(request->ResponseBytes(), address);
                arrived = true;
            }
            catch (const std::exception&)
            {
            }
        }
    }
    if (arrived)
        m_container->needsLayout = true;
    return arrived;
}

// A download that has finished still counts until Poll has taken it.
size_t WebPage::PendingPictures() const
{
    return static_cast<size_t>(std::count_if(m_container->pictures.begin(), m_container->pictures.end(),
                                             [](const auto& a_entry) { return a_entry.second.request != nullptr; }));
}

// Plays a press and a release at the point and lets litehtml find the anchor, which reports back
// through on_anchor_click before the release returns. The page must be laid out first.
std::string WebPage::LinkAt(Vec2 a_point)
{
    Container& container = *m_container;
    if (!container.document)
        return {};
    // Otherwise a point without a link would return the one found before.
    container.clickedLink.clear();
    // litehtml lists here the areas whose look changed; they are not used.
    litehtml::position::vector redraw;
    const int x = static_cast<int>(a_point.x);
    const int y = static_cast<int>(a_point.y);
    container.document->on_lbutton_down(x, y, x, y, redraw);
    container.document->on_lbutton_up(x, y, x, y, redraw);
    return container.clickedLink;
}

} // namespace engine
