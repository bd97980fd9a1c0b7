// Drawing the world with the real renderer. Kept apart from Graphics.cpp so that the drawing logic links without it.
#include "engine/graphics/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine
{
namespace
{

// Adapts DrawSink calls to a Renderer, packing each DrawKey into the renderer's sort key and
// passing the spans on unchanged. It holds only a reference, so the renderer must outlive it.
class RendererSink final : public DrawSink
{
public:
    explicit RendererSink(Renderer& a_renderer) : m_renderer(a_renderer) {}

    void BeginPass(const std::shared_ptr<Texture>& a_target, std::optional<Color> a_clear,
                   const Box& a_viewport) override
    {
        const Vec2 size(a_target ? a_target->Size() : m_renderer.ScreenSize());
        const bool wholeTarget = a_viewport.min == Vec2(0, 0) && a_viewport.max == size;
        // SetTarget's clear colour applies to the whole target, so it is passed only when the
        // viewport covers all of it. On an 800 by 600 target, a viewport from (0, 0) to (400, 600)
        // with a clear colour goes on to the quad below.
        if (!a_clear || wholeTarget)
        {
            m_renderer.SetTarget(a_target, a_clear);
            return;
        }
        // Clearing part of the target is an opaque quad, flushed so that it lies under everything after it.
        m_renderer.SetTarget(a_target);
        // Static, so it is built once and the address given to SubmitQuad stays valid.
        static const Material CLEAR{"Clear", EBlend::Opaque, EColorRule::Tint, {}};
        const Rgba8 color = Rgba8::From(*a_clear);
        const Vertex corners[4] = {{a_viewport.min, color, {}},
                                   {{a_viewport.max.x, a_viewport.min.y}, color, {}},
                                   {a_viewport.max, color, {}},
                                   {{a_viewport.min.x, a_viewport.max.y}, color, {}}};
        m_renderer.SubmitQuad(0, nullptr, &CLEAR, corners);
        m_renderer.Flush();
    }

    void Submit(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip) override
    {
        m_renderer.Submit(Renderer::SortKey(a_key.sortingLayer, a_key.order, a_key.depth), a_texture, a_material,
                          a_vertices, a_indices, a_clip);
    }

    void SubmitQuad(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                    std::span<const Vertex, 4> a_corners, const Box* a_clip) override
    {
        m_renderer.SubmitQuad(Renderer::SortKey(a_key.sortingLayer, a_key.order, a_key.depth), a_texture, a_material,
                              a_corners, a_clip);
    }

    void SubmitQuads(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                     std::span<const Vertex> a_corners, const Box* a_clip) override
    {
        m_renderer.SubmitQuads(Renderer::SortKey(a_key.sortingLayer, a_key.order, a_key.depth), a_texture, a_material,
                               a_corners, a_clip);
    }

    // Flushed here so that the pass's draws reach its own target before the next BeginPass sets
    // another.
    void EndPass() override { m_renderer.Flush(); }

private:
    Renderer& m_renderer;
};

} // namespace

void Graphics::DrawWorld(Renderer& a_renderer)
{
    // Set before drawing starts, so that the passes work with the renderer's current size.
    SetScreenSize(a_renderer.ScreenSize());
    RendererSink sink(a_renderer);
    // The renderer's counter may already hold draws made earlier in the frame, so only the
    // difference is credited to the world: 12 before and 30 after gives 18.
    const int before = a_renderer.FrameStats().drawCalls;
    DrawWorld(sink);
    m_stats.drawCalls = a_renderer.FrameStats().drawCalls - before;
}

} // namespace engine
