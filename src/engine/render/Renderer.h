#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{

/// The window and everything drawn into it. Drawing code submits triangles with a sort key during a frame; Flush
/// draws them by key (stable, so equal keys keep submission order), those of one key that share texture, material
/// and clip in one call, and small neighbours that share them merged into one. Works the same with no display (SDL's
/// offscreen driver), pixels included.
class Renderer : public Service<Renderer>
{
public:
    struct Options
    {
        std::string title = "Morvale";
        Int2 size{1280, 720};
        bool resizable = true;
        bool vsync = true;
        /// No window on screen; drawing still happens and can be read back.
        bool headless = false;
    };

    struct Stats
    {
        int drawCalls = 0;
        int triangles = 0;
    };

    explicit Renderer(const Options& a_options);
    ~Renderer();

    /// Drawable size in pixels.
    Int2 ScreenSize() const;
    float Dpi() const;
    /// Whether the screen may dim and sleep while the game runs.
    void SetScreenSleep(bool a_allowed);
    /// The SDL renderer in use: "opengl" normally, "software" where OpenGL could not start.
    std::string DriverName() const;

    /// Orders by sorting layer, then order in layer, then depth (farther first: larger depth is drawn earlier).
    static uint64_t SortKey(int a_sortingLayer, int a_order, float a_depth);

    /// Starts drawing into a render texture, or into the window for none. Submissions go to the current target.
    void SetTarget(const std::shared_ptr<Texture>& a_renderTexture, std::optional<Color> a_clear = std::nullopt);
    void Clear(const Color& a_color);

    /// a_texture may be null for plain colour; a_material null for the default alpha blend. a_clip is in target pixels.
    void Submit(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip = nullptr);
    /// Four vertices in order bottom-left, bottom-right, top-right, top-left.
    void SubmitQuad(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                    std::span<const Vertex, 4> a_corners, const Box* a_clip = nullptr);
    /// Quads that draw alike, four corners each as SubmitQuad takes them, in one submission: they join the lane of
    /// their key together, as that many SubmitQuad calls in a row would.
    void SubmitQuads(uint64_t a_sortKey, const Texture* a_texture, const Material* a_material,
                     std::span<const Vertex> a_corners, const Box* a_clip = nullptr);

    /// Draws what was submitted to the current target.
    void Flush();
    /// Flushes and shows the frame.
    void Present();

    /// RGBA8 pixels of the current target, rows from the top of a_rect (target pixels, bottom-left origin).
    std::vector<uint32_t> ReadPixels(Box a_rect);

    const Stats& LastFrameStats() const { return m_lastStats; }
    /// The present frame's figures so far.
    const Stats& FrameStats() const { return m_stats; }
    /// Textures held on the GPU, derived copies (silhouette, grey) included. Those of destroyed Textures are freed at
    /// the next Flush.
    size_t UploadedTextures() const;

    struct Backend;

private:
    /// Adds the triangles of checked vertices and indices (none: each vertex in turn) to the lane of their key.
    void Append(uint64_t a_sortKey, const Texture* a_texture, const Material& a_material,
                std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip);
    /// Room for a_cornerCount corners at the end of the key's lane, joined to its last item when that draws alike and
    /// holds the same: quads, four corners each (a_quads), or triangles, three each.
    Vertex* Room(uint64_t a_sortKey, const Texture* a_texture, const Material& a_material, const Box* a_clip,
                 size_t a_cornerCount, bool a_quads);
    /// Multiplies the corners' colours by the material's, unless that is white.
    static void Tint(Vertex* a_first, Vertex* a_last, const Material& a_material);

    std::unique_ptr<Backend> m_backend;
    Stats m_stats;
    Stats m_lastStats;
};

} // namespace engine
