#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// A picture in memory: RGBA8 pixels with straight alpha, row 0 at the top. The renderer uploads it on first use and
/// again whenever `Version` has changed, so a glyph atlas or a generated picture can keep growing.
class Texture
{
public:
    Texture(Int2 a_size, std::string a_name = {});
    /// A copy is a picture of its own: it gets a new serial.
    Texture(const Texture& a_other);
    /// Keeps this texture's serial and counts as a change.
    Texture& operator=(const Texture& a_other);
    /// Lets the renderer free what it uploaded of this picture.
    ~Texture();

    /// A picture that drawing goes into (a render texture). It has no pixels in memory: read it with
    /// Renderer::ReadPixels.
    static std::shared_ptr<Texture> CreateRenderTarget(Int2 a_size, std::string a_name = {});

    /// Decodes PNG or SVG bytes; an SVG is rasterised at a_svgScale times its own size. Throws on malformed input.
    static std::shared_ptr<Texture> FromImage(const std::vector<uint8_t>& a_bytes, std::string a_name,
                                              float a_svgScale = 1);

    const std::string& Name() const { return m_name; }
    Int2 Size() const { return m_size; }
    int Width() const { return m_size.x; }
    int Height() const { return m_size.y; }

    /// Row-major, m_size.x pixels per row. 0xAABBGGRR in memory order R, G, B, A.
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }
    /// Any write through this must be followed by MarkChanged.
    std::vector<uint32_t>& EditPixels() { return m_pixels; }
    void MarkChanged() { ++m_version; }
    uint64_t Version() const { return m_version; }
    /// Unique for the life of the process and never reused, unlike an address: caches of uploaded pictures key on it.
    uint64_t Serial() const { return m_serial; }

    /// Linear filtering unless false (pixel art, debug tiles).
    bool smooth = true;

    bool IsRenderTarget() const { return m_renderTarget; }

    /// The textures alive in the process, a cheap figure for finding pictures that pile up.
    static size_t LiveCount();

private:
    std::string m_name;
    Int2 m_size;
    std::vector<uint32_t> m_pixels;
    uint64_t m_serial;
    uint64_t m_version = 1;
    bool m_renderTarget = false;
};

/// A rectangle of a texture, with the point that lies on its object's position and the size it covers in the world.
struct Sprite
{
    std::string name;
    std::shared_ptr<Texture> texture;
    /// In texture pixels, from the top-left corner.
    Box rect{};
    /// 0..1 across the rectangle, from the bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    /// Nine-slice margins in pixels: left, bottom, right, top.
    Vec4 border{};

    Vec2 SizeInPixels() const { return rect.Size(); }
    Vec2 SizeInUnits() const { return rect.Size() / pixelsPerUnit; }
};

} // namespace engine
