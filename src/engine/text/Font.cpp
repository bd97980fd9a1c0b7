#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine
{

namespace
{

constexpr Int2 FIRST_ATLAS_SIZE{256, 256};
constexpr int MAX_ATLAS_SIDE = 2048;
/// Empty pixels between glyphs, so that linear filtering never samples a neighbour.
constexpr int GLYPH_GAP = 1;
/// The white block sits in the atlas's top-left corner; sampling its centre stays inside it under filtering.
constexpr int WHITE_BLOCK = 4;
constexpr uint32_t WHITE_RGB = 0x00ffffff;
/// Size at which faces are opened only to ask which codepoints they cover.
constexpr int PROBE_PIXEL_SIZE = 16;

constexpr const char* SYSTEM_FONT_FOLDERS[] = {
    "/usr/share/fonts/opentype/roboto/slab/",
    "/usr/share/fonts/truetype/roboto/slab/",
};

int ClampPixelSize(int a_pixelSize)
{
    return std::clamp(a_pixelSize, 1, Font::MAX_PIXEL_SIZE);
}

uint64_t GlyphKey(char32_t a_codepoint, int a_pixelSize, bool a_bold)
{
    return static_cast<uint64_t>(a_codepoint) | static_cast<uint64_t>(a_pixelSize) << 32 |
           static_cast<uint64_t>(a_bold) << 48;
}

std::vector<uint8_t> ReadFile(const std::string& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read the font " + a_path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

struct Font::Face
{
    TTF_Font* font = nullptr;
    Metrics metrics;

    Face(const std::vector<uint8_t>& a_bytes, int a_pixelSize, bool a_syntheticBold)
    {
        SDL_RWops* source = SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size()));
        // At the library's 72 dpi a point is a pixel, so this opens the face at an em of a_pixelSize pixels.
        font = source ? TTF_OpenFontRW(source, 1, a_pixelSize) : nullptr;
        if (!font)
            throw std::runtime_error(std::string("Not a readable font: ") + TTF_GetError());
        if (a_syntheticBold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        metrics = {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
    }

    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() { TTF_CloseFont(font); }
};

std::shared_ptr<Font> Font::Open(const std::string& a_regularPath, const std::string& a_boldPath)
{
    return FromBytes(ReadFile(a_regularPath), a_boldPath.empty() ? std::vector<uint8_t>{} : ReadFile(a_boldPath));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> a_regular, std::vector<uint8_t> a_bold)
{
    return std::shared_ptr<Font>(new Font(std::move(a_regular), std::move(a_bold)));
}

std::shared_ptr<Font> Font::Default()
{
    static std::weak_ptr<Font> s_shared;
    auto font = s_shared.lock();
    if (!font)
    {
        font = OpenDefault();
        s_shared = font;
    }
    return font;
}

std::shared_ptr<Font> Font::OpenDefault()
{
    for (const char* folder : SYSTEM_FONT_FOLDERS)
    {
        for (const char* extension : {".otf", ".ttf"})
        {
            const std::string regular = std::string(folder) + "RobotoSlab-Regular" + extension;
            const std::string bold = std::string(folder) + "RobotoSlab-Bold" + extension;
            std::error_code error;
            if (!std::filesystem::exists(regular, error))
                continue;
            return Open(regular, std::filesystem::exists(bold, error) ? bold : std::string{});
        }
    }
    throw std::runtime_error("The UI font (Roboto Slab) is not installed");
}

Font::Font(std::vector<uint8_t> a_regular, std::vector<uint8_t> a_bold)
    : m_regularBytes(std::move(a_regular)), m_boldBytes(std::move(a_bold))
{
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot start the font rasteriser: ") + TTF_GetError());
    try
    {
        // Opening both faces once checks that the bytes are fonts, so that later failures cannot happen.
        FaceAt(PROBE_PIXEL_SIZE, false);
        FaceAt(PROBE_PIXEL_SIZE, true);
    }
    catch (...)
    {
        m_faces.clear();
        TTF_Quit();
        throw;
    }
    ClearAtlas(FIRST_ATLAS_SIZE);
}

Font::~Font()
{
    m_faces.clear();
    TTF_Quit();
}

Font::Face& Font::FaceAt(int a_pixelSize, bool a_bold)
{
    const uint32_t key = static_cast<uint32_t>(ClampPixelSize(a_pixelSize)) << 1 | static_cast<uint32_t>(a_bold);
    auto& face = m_faces[key];
    if (!face)
    {
        const bool ownBold = a_bold && HasBoldFace();
        face = std::make_unique<Face>(ownBold ? m_boldBytes : m_regularBytes, ClampPixelSize(a_pixelSize),
                                      a_bold && !ownBold);
    }
    return *face;
}

bool Font::HasGlyph(char32_t a_codepoint, bool a_bold)
{
    // Faces map some control characters to pictures of their own; those are never text.
    constexpr char32_t FIRST_PRINTABLE = 0x20;
    constexpr char32_t LAST_CODEPOINT = 0x10ffff;
    if (a_codepoint < FIRST_PRINTABLE || a_codepoint > LAST_CODEPOINT)
        return false;
    return TTF_GlyphIsProvided32(FaceAt(PROBE_PIXEL_SIZE, a_bold).font, a_codepoint) != 0;
}

char32_t Font::Resolve(char32_t a_codepoint, bool a_bold)
{
    if (HasGlyph(a_codepoint, a_bold))
        return a_codepoint;
    if (HasGlyph(U'?', a_bold))
        return U'?';
    return 0;
}

int Font::Advance(char32_t a_codepoint, int a_pixelSize, bool a_bold)
{
    a_pixelSize = ClampPixelSize(a_pixelSize);
    const uint64_t key = GlyphKey(a_codepoint, a_pixelSize, a_bold);
    if (const auto found = m_advances.find(key); found != m_advances.end())
        return found->second;

    int advance = a_pixelSize / 2;
    if (const char32_t drawn = Resolve(a_codepoint, a_bold); drawn != 0)
    {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (TTF_GlyphMetrics32(FaceAt(a_pixelSize, a_bold).font, drawn, &minX, &maxX, &minY, &maxY, &advance) != 0)
            advance = a_pixelSize / 2;
    }
    m_advances.emplace(key, advance);
    return advance;
}

int Font::Kerning(char32_t a_previous, char32_t a_codepoint, int a_pixelSize, bool a_bold)
{
    const int kerning = TTF_GetFontKerningSizeGlyphs32(FaceAt(a_pixelSize, a_bold).font, a_previous, a_codepoint);
    return std::max(kerning, -a_pixelSize);
}

Font::Metrics Font::LineMetrics(int a_pixelSize, bool a_bold)
{
    return FaceAt(a_pixelSize, a_bold).metrics;
}

Vec2 Font::WhiteUv() const
{
    const float centre = WHITE_BLOCK * 0.5f;
    return {centre / static_cast<float>(m_atlas->Width()), centre / static_cast<float>(m_atlas->Height())};
}

Font::Glyph Font::GetGlyph(char32_t a_codepoint, int a_pixelSize, bool a_bold)
{
    a_pixelSize = ClampPixelSize(a_pixelSize);
    const uint64_t key = GlyphKey(a_codepoint, a_pixelSize, a_bold);
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end())
        return found->second;

    const char32_t drawn = Resolve(a_codepoint, a_bold);
    Glyph glyph;
    glyph.fallback = drawn != a_codepoint;
    glyph.advance = Advance(a_codepoint, a_pixelSize, a_bold);

    // Coverage in a_pixelSize-relative coordinates: row 0 is the top, the pen starts at penX on row baselineRow.
    std::vector<uint8_t> coverage;
    int width = 0;
    int height = 0;
    int penX = 0;
    int baselineRow = 0;
    SDL_Surface* surface = nullptr;
    if (drawn != 0)
    {
        Face& face = FaceAt(a_pixelSize, a_bold);
        surface = TTF_RenderGlyph32_Blended(face.font, drawn, SDL_Color{255, 255, 255, 255});
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(face.font, drawn, &minX, &maxX, &minY, &maxY, &advance);
        // The rasteriser puts the pen where a glyph reaching left of it still fits, and the baseline at the ascent.
        penX = std::max(0, -minX);
        baselineRow = face.metrics.ascent;
    }
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
    {
        width = surface->w;
        height = surface->h;
        coverage.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < width; ++x)
                coverage[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(row[x] >> 24);
        }
    }
    else if (drawn == 0)
    {
        // No stand-in either: an outlined box, half an em wide and as tall as a capital.
        const Metrics metrics = LineMetrics(a_pixelSize, a_bold);
        width = std::max(3, a_pixelSize / 2);
        height = std::max(3, metrics.ascent * 7 / 10);
        const int stroke = std::max(1, a_pixelSize / 16);
        coverage.assign(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
                    coverage[static_cast<size_t>(y) * width + x] = 255;
        baselineRow = height;
    }
    if (surface)
        SDL_FreeSurface(surface);

    // Keep only the inked part.
    Int2 inkMin{width, height};
    Int2 inkMax{-1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage[static_cast<size_t>(y) * width + x] != 0)
            {
                inkMin = glm::min(inkMin, Int2(x, y));
                inkMax = glm::max(inkMax, Int2(x, y));
            }

    if (inkMax.x >= 0)
    {
        glyph.size = inkMax - inkMin + 1;
        glyph.bearing = {inkMin.x - penX, baselineRow - inkMin.y};
        glyph.atlasPosition = Allocate(glyph.size);

        auto& pixels = m_atlas->EditPixels();
        const int atlasWidth = m_atlas->Width();
        for (int y = 0; y < glyph.size.y; ++y)
            for (int x = 0; x < glyph.size.x; ++x)
            {
                const uint32_t alpha = coverage[static_cast<size_t>(inkMin.y + y) * width + inkMin.x + x];
                pixels[static_cast<size_t>(glyph.atlasPosition.y + y) * atlasWidth + glyph.atlasPosition.x + x] =
                    alpha << 24 | WHITE_RGB;
            }
        m_atlas->MarkChanged();
    }
    return m_glyphs.emplace(key, glyph).first->second;
}

Int2 Font::Allocate(Int2 a_size)
{
    const Int2 padded = a_size + GLYPH_GAP;
    for (;;)
    {
        if (m_shelfCursor.x + padded.x > m_atlas->Width())
        {
            m_shelfCursor = {0, m_shelfCursor.y + m_shelfHeight};
            m_shelfHeight = 0;
        }
        if (m_shelfCursor.x + padded.x <= m_atlas->Width() && m_shelfCursor.y + padded.y <= m_atlas->Height())
            break;
        Grow(padded);
    }
    const Int2 position = m_shelfCursor;
    m_shelfCursor.x += padded.x;
    m_shelfHeight = std::max(m_shelfHeight, padded.y);
    return position;
}

void Font::Grow(Int2 a_needed)
{
    const Int2 old = m_atlas->Size();
    if (old.x >= MAX_ATLAS_SIDE && old.y >= MAX_ATLAS_SIDE)
    {
        // Full at the largest size: start over. Labels rebuild from the glyphs they need now.
        ClearAtlas(old);
        ++m_resets;
        return;
    }

    // Double the shorter side, or the width when a glyph is wider than the atlas.
    Int2 size = old;
    if ((a_needed.x > old.x || old.x <= old.y) && old.x < MAX_ATLAS_SIDE)
        size.x *= 2;
    else
        size.y *= 2;

    auto grown = std::make_shared<Texture>(size, m_atlas->Name());
    auto& pixels = grown->EditPixels();
    pixels.assign(static_cast<size_t>(size.x) * size.y, 0);
    const auto& previous = m_atlas->Pixels();
    for (int y = 0; y < old.y; ++y)
        std::copy_n(previous.begin() + static_cast<ptrdiff_t>(y) * old.x, old.x,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * size.x);
    grown->MarkChanged();
    m_atlas = std::move(grown);
    ++m_generation;
}

void Font::ClearAtlas(Int2 a_size)
{
    m_atlas = std::make_shared<Texture>(a_size, "glyph atlas");
    auto& pixels = m_atlas->EditPixels();
    pixels.assign(static_cast<size_t>(a_size.x) * a_size.y, 0);
    for (int y = 0; y < WHITE_BLOCK; ++y)
        for (int x = 0; x < WHITE_BLOCK; ++x)
            pixels[static_cast<size_t>(y) * a_size.x + x] = 0xff000000 | WHITE_RGB;
    m_atlas->MarkChanged();
    m_glyphs.clear();
    m_shelfCursor = {WHITE_BLOCK + GLYPH_GAP, 0};
    m_shelfHeight = WHITE_BLOCK + GLYPH_GAP;
    ++m_generation;
}

} // namespace engine
