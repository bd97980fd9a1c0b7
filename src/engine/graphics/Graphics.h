#pragma once

#include "engine/base/Service.h"
#include "engine/graphics/DrawContext.h"
#include "engine/graphics/Layers.h"
#include "engine/graphics/QuadBatcher.h"

#include <vector>

namespace engine
{

class Camera;
class Renderer;
class RendererComponent;

/// Draws the world: every enabled camera in order of depth, each showing the enabled renderers on its culling mask
/// whose bounds meet its view. Renderers and cameras list themselves here while enabled.
class Graphics : public Service<Graphics>
{
public:
    struct Stats
    {
        int cameras = 0;
        /// Renderers drawn, summed over cameras.
        int drawn = 0;
        /// Renderers skipped because their bounds missed a camera's view, summed over cameras.
        int culled = 0;
        /// Submissions made, summed over cameras.
        int submissions = 0;
        /// The renderer's draw calls for the world's cameras, when drawn through DrawWorld(Renderer&).
        int drawCalls = 0;
    };

    Graphics() = default;
    ~Graphics();

    /// The screen's size in pixels, for cameras that draw to it. DrawWorld(Renderer&) keeps it up to date.
    Int2 ScreenSize() const { return m_screenSize; }
    void SetScreenSize(Int2 a_size) { m_screenSize = a_size; }

    void DrawWorld(Renderer& a_renderer);
    void DrawWorld(DrawSink& a_sink);

    const Stats& LastStats() const { return m_stats; }

    /// Enabled cameras by depth (equal depths in order of enabling).
    const std::vector<Camera*>& Cameras();
    size_t RendererCount() const { return m_renderers.size() - m_rendererHoles; }

    // Listing (used by the components).
    void Add(RendererComponent& a_renderer);
    void Remove(RendererComponent& a_renderer);
    void Add(Camera& a_camera);
    void Remove(Camera& a_camera);

private:
    struct Drawable;

    void CompactRenderers();
    /// A camera's pass: begun, each renderer drawn or culled, ended.
    void BeginCamera(Camera& a_camera, DrawSink& a_sink);
    void DrawOne(LayerMask a_mask, const Drawable& a_drawable);
    /// Whether a camera after the first may draw it; if none may, their culls of it are counted.
    bool SeenLater(const Drawable& a_drawable);
    /// The enabled cameras whose drawing shows, by depth, into m_drawnCameras.
    void ChooseCameras();
    void EndCamera(DrawSink& a_sink);
    void DrawCamera(Camera& a_camera, DrawSink& a_sink);

    Int2 m_screenSize{1280, 720};
    /// Holes (nulls) left by removal keep the order of the rest; they are closed before drawing.
    std::vector<RendererComponent*> m_renderers;
    size_t m_rendererHoles = 0;
    /// What each camera culls by, for the renderers with geometry this frame that a camera after the first may draw,
    /// side by side in listing order: the later cameras' loops read this array instead of every renderer.
    struct Drawable
    {
        RendererComponent* renderer;
        int layer;
        /// Into m_quads for a renderer that draws one quad, which is then drawn from there; else -1.
        int32_t quad;
        /// The quad's batch in m_batcher.
        uint32_t batch;
        Box bounds;
    };
    std::vector<Drawable> m_drawables;
    struct LaterView
    {
        LayerMask mask;
        Box box;
    };
    /// The masks and views of the cameras after the first, as the frame began.
    std::vector<LaterView> m_laterViews;
    /// How many of m_drawables this frame filled.
    size_t m_drawableCount = 0;
    /// The cameras that this frame draws, copied so that a pass may enable or disable one; kept to keep its room.
    std::vector<Camera*> m_drawnCameras;
    /// The targets (null: the screen) that a later camera clears whole, while choosing the cameras.
    std::vector<const Texture*> m_coveredTargets;
    std::vector<DrawQuad> m_quads;
    std::vector<Camera*> m_cameras;
    bool m_camerasSorted = true;
    DrawContext m_context;
    /// The pixels of the camera being drawn, which the context's clip points to when it draws to part of its target.
    Box m_pixelRect{};
    QuadBatcher m_batcher;
    Stats m_stats;
};

} // namespace engine
