#pragma once

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

/// A typeface, regular and bold, rasterised on demand at exact pixel sizes into one glyph atlas. The atlas is a white
/// picture whose alpha is the glyph's coverage, so a vertex colour tints it. A codepoint that the face lacks falls back
/// to '?' (or a drawn box when even that is missing); nothing here fails on odd text.
class Font
{
public:
    /// Pixel sizes are clamped to this range, so that one glyph always fits the largest atlas.
    static constexpr int MAX_PIXEL_SIZE = 1024;

    /// Where a rasterised glyph lies in the atlas and how it sits on the pen. Pixels.
    struct Glyph
    {
        /// Top-left corner in the atlas, from its top-left. An empty glyph (a space) has a zero size.
        Int2 atlasPosition{};
        Int2 size{};
        /// From the pen position on the baseline to the picture's top-left corner, y up.
        Int2 bearing{};
        int advance = 0;
        /// The face has no such codepoint and this is the stand-in.
        bool fallback = false;
    };

    /// Vertical metrics at one pixel size, in pixels. Descent is negative (below the baseline).
    struct Metrics
    {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };

    /// Reads font files (TrueType or OpenType). An empty a_boldPath gives a synthetic bold. Throws std::runtime_error
    /// when a file cannot be read or is not a font.
    static std::shared_ptr<Font> Open(const std::string& a_regularPath, const std::string& a_boldPath = {});
    /// The same, from the files' bytes.
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> a_regular, std::vector<uint8_t> a_bold = {});
    /// The UI face, Roboto Slab from the system fonts, opened once and shared. Throws when it is not installed.
    static std::shared_ptr<Font> Default();
    /// The UI face with an atlas of its own.
    static std::shared_ptr<Font> OpenDefault();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// Whether the face itself draws this codepoint (no stand-in).
    bool HasGlyph(char32_t a_codepoint, bool a_bold = false);
    bool HasBoldFace() const { return !m_boldBytes.empty(); }

    /// Rasterises into the atlas on first use; cached per (face, pixel size, codepoint).
    Glyph GetGlyph(char32_t a_codepoint, int a_pixelSize, bool a_bold);
    /// Pen advance in pixels without rasterising, for measuring.
    int Advance(char32_t a_codepoint, int a_pixelSize, bool a_bold);
    /// Extra advance in pixels between a pair, where the face has kerning for it (usually negative).
    int Kerning(char32_t a_previous, char32_t a_codepoint, int a_pixelSize, bool a_bold);
    Metrics LineMetrics(int a_pixelSize, bool a_bold);

    /// The atlas is replaced by a larger one when it fills up (earlier glyphs keep their pixel positions), so hold it
    /// only as long as AtlasGeneration is unchanged.
    const std::shared_ptr<Texture>& Atlas() const { return m_atlas; }
    /// Changes whenever the atlas is replaced or cleared; quads built before then need their uv rebuilt.
    uint64_t AtlasGeneration() const { return m_generation; }
    /// Changes only when the atlas was cleared (it reached its largest size): earlier Glyph records are then void.
    uint64_t AtlasResets() const { return m_resets; }
    /// Centre of an opaque white block of the atlas, in uv, for drawing lines and boxes.
    Vec2 WhiteUv() const;

private:
    struct Face;

    Font(std::vector<uint8_t> a_regular, std::vector<uint8_t> a_bold);

    Face& FaceAt(int a_pixelSize, bool a_bold);
    /// The codepoint that is drawn in place of a_codepoint, or 0 for the drawn box.
    char32_t Resolve(char32_t a_codepoint, bool a_bold);
    /// Finds room for a w x h picture, growing or clearing the atlas. Returns its top-left corner.
    Int2 Allocate(Int2 a_size);
    void Grow(Int2 a_needed);
    void ClearAtlas(Int2 a_size);

    std::vector<uint8_t> m_regularBytes;
    std::vector<uint8_t> m_boldBytes;
    /// Key: pixel size and face.
    std::unordered_map<uint32_t, std::unique_ptr<Face>> m_faces;
    /// Key: face, pixel size and codepoint.
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_advances;

    std::shared_ptr<Texture> m_atlas;
    uint64_t m_generation = 0;
    uint64_t m_resets = 0;
    /// Shelf packing: glyphs fill a row left to right; the next row starts below the tallest glyph of this one.
    Int2 m_shelfCursor{};
    int m_shelfHeight = 0;
};

} // namespace engine
