#include "engine/graphics/Graphics.h"

#include "engine/base/Prefetch.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RendererComponent.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine
{
namespace
{

/// How much of a renderer is asked for ahead: its first lines, the neighbours of which the processor brings in by
/// itself. Asking for all that Refresh reads (six lines) was measured slower, and two lines slower still.
constexpr size_t RENDERER_BYTES = 4 * CACHE_LINE;
/// How many renderers ahead each is asked for: the renderer first, then its placement (whose address is in the
/// renderer) and the table entries of its handles, then the parent's placement and the handles' targets, each once
/// the one before has had time to arrive.
constexpr size_t RENDERER_AHEAD = 16;
constexpr size_t TRANSFORM_AHEAD = 8;
constexpr size_t PARENT_AHEAD = 4;
/// More batches than this (renderers at many depths) are dropped between frames and made again as needed.
constexpr size_t MOST_BATCHES = 4096;

} // namespace

Graphics::~Graphics()
{
    for (RendererComponent* renderer : m_renderers)
        if (renderer)
            renderer->m_slot = -1;
}

void Graphics::Add(RendererComponent& a_renderer)
{
    if (a_renderer.m_slot >= 0)
        return;
    a_renderer.m_slot = static_cast<int32_t>(m_renderers.size());
    m_renderers.push_back(&a_renderer);
}

void Graphics::Remove(RendererComponent& a_renderer)
{
    if (a_renderer.m_slot < 0)
        return;
    m_renderers[static_cast<size_t>(a_renderer.m_slot)] = nullptr;
    a_renderer.m_slot = -1;
    ++m_rendererHoles;
}

void Graphics::Add(Camera& a_camera)
{
    if (std::find(m_cameras.begin(), m_cameras.end(), &a_camera) != m_cameras.end())
        return;
    m_cameras.push_back(&a_camera);
    m_camerasSorted = false;
}

void Graphics::Remove(Camera& a_camera)
{
    std::erase(m_cameras, &a_camera);
}

const std::vector<Camera*>& Graphics::Cameras()
{
    // Depth is a plain field, so it may have changed since the last call; the sort is stable and the list short.
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a_left, const Camera* a_right) { return a_left->depth < a_right->depth; });
    return m_cameras;
}

void Graphics::CompactRenderers()
{
    if (m_rendererHoles == 0)
        return;
    size_t kept = 0;
    for (RendererComponent* renderer : m_renderers)
        if (renderer)
        {
            renderer->m_slot = static_cast<int32_t>(kept);
            m_renderers[kept++] = renderer;
        }
    m_renderers.resize(kept);
    m_rendererHoles = 0;
}

// Forced inline, into the pass that refreshes the renderers, where the compiler kept it out of line: that, with no call
// to SeenLater when no camera comes after the first, took 3 % off a frame of 2,000 units.
[[gnu::always_inline]] inline void Graphics::DrawOne(LayerMask a_mask, const Drawable& a_drawable)
{
    if (!a_mask.Contains(a_drawable.layer))
        return;
    if (!a_drawable.bounds.Overlaps(m_context.viewBox))
    {
        ++m_stats.culled;
        return;
    }
    ++m_stats.drawn;
    if (a_drawable.quad >= 0)
    {
        const DrawQuad& quad = m_quads[static_cast<size_t>(a_drawable.quad)];
        m_batcher.Add(a_drawable.batch, quad, m_context.MaterialFor(quad.material),
                      quad.inWorld ? m_context.worldToPixel : m_context.worldToPixel * quad.toWorld);
        ++m_context.submitted;
    }
    else
        a_drawable.renderer->Draw(m_context);
}

void Graphics::DrawWorld(DrawSink& a_sink)
{
    m_stats = {};
    CompactRenderers();
    // Sized, not cleared and refilled: each entry is written field by field where it lies, with no copy through the
    // stack on the way.
    m_drawables.resize(m_renderers.size());
    m_drawableCount = 0;
    m_quads.resize(m_renderers.size());
    if (m_batcher.BatchCount() > MOST_BATCHES)
        m_batcher.Forget();
    ChooseCameras();
    // The first camera draws each renderer as soon as it is refreshed, while its quad is still at hand; the others
    // then read the two arrays that the pass leaves.
    Camera* const first = m_drawnCameras.empty() ? nullptr : m_drawnCameras.front();
    if (first)
        BeginCamera(*first, a_sink);
    // What the other cameras may draw, as the frame begins: a renderer that none of them shows is drawn by the first
    // camera alone, and keeps no place in the arrays.
    m_laterViews.clear();
    for (size_t i = 1; i < m_drawnCameras.size(); ++i)
        m_laterViews.push_back({m_drawnCameras[i]->cullingMask, m_drawnCameras[i]->ViewBox()});
    size_t quads = 0;
    // Renderers and transforms lie all over memory and a frame reads each of them once: asked for ahead, they are at
    // hand when read, instead of each read waiting for memory in turn.
    const size_t count = m_renderers.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (i + RENDERER_AHEAD < count)
            Prefetch(m_renderers[i + RENDERER_AHEAD], RENDERER_BYTES);
        if (i + TRANSFORM_AHEAD < count)
        {
            const RendererComponent& ahead = *m_renderers[i + TRANSFORM_AHEAD];
            if (ahead.m_placement)
                Prefetch(ahead.m_placement, sizeof(Placement));
            ahead.PrefetchHandles();
        }
        if (i + PARENT_AHEAD < count)
        {
            const RendererComponent& ahead = *m_renderers[i + PARENT_AHEAD];
            if (const Placement* placement = ahead.m_placement; placement && placement->parent)
                Prefetch(placement->parent, sizeof(Placement));
            ahead.PrefetchParts();
        }
        RendererComponent* renderer = m_renderers[i];
        const Drawable* drawn = nullptr;
        try
        {
            renderer->Refresh();
            if (!renderer->m_hasGeometry)
                continue;
            // Taken while the renderer is at hand: the cameras' passes then read only these two arrays for it.
            const bool quad = renderer->DrawnQuad(m_quads[quads]);
            uint32_t batch = 0;
            if (quad)
            {
                // A renderer's key seldom changes: the batch it had last frame is checked, not looked up.
                if (!m_batcher.IsBatchOf(renderer->m_batch, renderer->m_key))
                    renderer->m_batch = m_batcher.BatchOf(renderer->m_key);
                batch = renderer->m_batch;
            }
            // The entry and the quad of one that no later camera draws are written over by the next renderer's.
            Drawable& drawable = m_drawables[m_drawableCount];
            drawable.renderer = renderer;
            drawable.layer = renderer->m_layer;
            drawable.quad = quad ? static_cast<int32_t>(quads) : -1;
            drawable.batch = batch;
            drawable.bounds = renderer->m_worldBounds;
            drawn = &drawable;
            // With no camera after the first, nothing is kept for later.
            if (!m_laterViews.empty() && SeenLater(drawable))
            {
                ++m_drawableCount;
                if (quad)
                    ++quads;
            }
        }
        catch (...)
        {
            // A broken renderer (a malformed mesh, a dead reference) is reported and skipped; the rest still draw.
            renderer->m_hasGeometry = false;
            if (World::Exists())
                World::Get().ReportFailure("Refreshing renderer on \"" + renderer->GetObject().name + "\"",
                                           std::current_exception());
            continue;
        }
        if (first)
            DrawOne(first->cullingMask, *drawn);
    }
    if (first)
        EndCamera(a_sink);
    for (size_t i = 1; i < m_drawnCameras.size(); ++i)
        DrawCamera(*m_drawnCameras[i], a_sink);
}

void Graphics::ChooseCameras()
{
    // From the last camera back: one that clears the whole of its target hides all that the cameras before it drew
    // there, and those are not drawn. The list is a copy, in room kept from frame to frame, so that a pass that enabled
    // or disabled a camera would not upset the loop over it.
    const std::vector<Camera*>& cameras = Cameras();
    m_drawnCameras.clear();
    m_coveredTargets.clear();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
    {
        const Texture* target = (*camera)->targetTexture.get();
        if (std::find(m_coveredTargets.begin(), m_coveredTargets.end(), target) != m_coveredTargets.end())
            continue;
        m_drawnCameras.push_back(*camera);
        const Box rect = (*camera)->PixelRect();
        if ((*camera)->clearFlags == ECameraClear::Color && rect.min == Vec2(0, 0) &&
            rect.max == Vec2((*camera)->TargetSize()))
            m_coveredTargets.push_back(target);
    }
    std::reverse(m_drawnCameras.begin(), m_drawnCameras.end());
}

bool Graphics::SeenLater(const Drawable& a_drawable)
{
    int missed = 0;
    for (const LaterView& view : m_laterViews)
    {
        if (!view.mask.Contains(a_drawable.layer))
            continue;
        if (a_drawable.bounds.Overlaps(view.box))
            return true;
        ++missed;
    }
    // The later cameras will not see it to cull it: it is counted here as culled by each of them that would have.
    m_stats.culled += missed;
    return false;
}

void Graphics::BeginCamera(Camera& a_camera, DrawSink& a_sink)
{
    ++m_stats.cameras;
    const Box pixelRect = a_camera.PixelRect();
    const Vec2 targetSize(a_camera.TargetSize());
    const bool wholeTarget = pixelRect.min == Vec2(0, 0) && pixelRect.max == targetSize;

    std::optional<Color> clear;
    if (a_camera.clearFlags == ECameraClear::Color)
        clear = a_camera.backgroundColor;
    a_sink.BeginPass(a_camera.targetTexture, clear, pixelRect);

    m_context.worldToPixel = a_camera.WorldToPixel();
    m_context.viewBox = a_camera.ViewBox();
    m_context.replacement = a_camera.replacementMaterial.get();
    m_pixelRect = pixelRect;
    m_context.clip = wholeTarget ? nullptr : &m_pixelRect;
    // Renderers that draw themselves submit through the batcher too, which keeps each key's quads in order with them.
    m_batcher.Begin(a_sink, m_context.clip);
    m_context.sink = &m_batcher;
    m_context.submitted = 0;
}

void Graphics::EndCamera(DrawSink& a_sink)
{
    m_batcher.Finish();
    m_stats.submissions += m_context.submitted;
    m_context.clip = nullptr;
    m_context.sink = nullptr;
    a_sink.EndPass();
}

void Graphics::DrawCamera(Camera& a_camera, DrawSink& a_sink)
{
    BeginCamera(a_camera, a_sink);
    const LayerMask mask = a_camera.cullingMask;
    const size_t count = m_drawableCount;
    for (size_t i = 0; i < count; ++i)
    {
        // Those that draw themselves are read again here, long after Refresh: ask ahead for those this camera draws.
        if (i + RENDERER_AHEAD < count)
        {
            const Drawable& ahead = m_drawables[i + RENDERER_AHEAD];
            if (ahead.quad < 0 && mask.Contains(ahead.layer) && ahead.bounds.Overlaps(m_context.viewBox))
                Prefetch(ahead.renderer, RENDERER_BYTES);
        }
        DrawOne(mask, m_drawables[i]);
    }
    EndCamera(a_sink);
}

} // namespace engine
