/*
 * Collects quads by sort key and passes them to another DrawSink in long spans. Begin sets that
 * sink and the clip, so it comes before any sending. BatchOf finds the batch for a key, Open
 * starts filling it, NewRun marks a change of texture or material, and Finish sends whatever still
 * waits. Draws submitted through the sink methods go straight on, but first push out the batch
 * waiting under the same key, so the order within a key is kept.
 */
#include "engine/graphics/QuadBatcher.h"

#include "engine/render/SortKey.h"

namespace engine
{

// Keys that pack to the same value share a batch. A new batch is appended at exactly the index
// just stored, and that index stays valid until Forget.
uint32_t QuadBatcher::BatchOf(const DrawKey& a_key)
{
    const uint64_t sortKey = PackSortKey(a_key.sortingLayer, a_key.order, a_key.depth);
    const auto [found, added] = m_byKey.try_emplace(sortKey, static_cast<uint32_t>(m_batches.size()));
    if (added)
    {
        m_batches.emplace_back();
        m_batches.back().key = a_key;
    }
    return found->second;
}

void QuadBatcher::Forget()
{
    m_batches.clear();
    m_byKey.clear();
    m_waiting.clear();
}

// The corners need no clearing, as the quad count alone decides how many are read.
void QuadBatcher::Begin(DrawSink& a_sink, const Box* a_clip)
{
    // What a pass that failed half-way left waiting is not drawn into another.
    for (const uint32_t index : m_waiting)
    {
        m_batches[index].runs.clear();
        m_batches[index].quads = 0;
    }
    m_waiting.clear();
    m_sink = &a_sink;
    m_clip = a_clip;
}

// Meant for a batch without quads, since its first run starts at 0. Opening one again after an
// early send lists it twice in m_waiting; Send zeroes the count, so Finish skips the second entry.
void QuadBatcher::Open(uint32_t a_batch, const Texture* a_texture, const Material* a_material)
{
    Batch& batch = m_batches[a_batch];
    m_waiting.push_back(a_batch);
    batch.runStart = 0;
    batch.texture = a_texture;
    batch.material = a_material;
}

// Closes the current run under the old texture and material, then starts the next at the present
// count: runStart 3 with 10 quads records a run of 7.
void QuadBatcher::NewRun(Batch& a_batch, const Texture* a_texture, const Material* a_material)
{
    a_batch.runs.push_back({a_batch.texture, a_batch.material, a_batch.quads - a_batch.runStart});
    a_batch.runStart = a_batch.quads;
    a_batch.texture = a_texture;
    a_batch.material = a_material;
}

void QuadBatcher::Send(Batch& a_batch)
{
    // Closes the run still open, without which the last quads would belong to no run and not be
    // sent.
    NewRun(a_batch, nullptr, nullptr);
    const std::span<const Vertex> corners(a_batch.corners);
    size_t first = 0;
    for (const Run& run : a_batch.runs)
    {
        // Four corners per quad: after a run of 3, a run of 7 takes corners 12 to 39.
        m_sink->SubmitQuads(a_batch.key, run.texture, run.material, corners.subspan(first * 4, run.quads * 4), m_clip);
        first += run.quads;
    }
    a_batch.runs.clear();
    a_batch.quads = 0;
}

// Only the batch with this same key is sent; the others go on collecting.
void QuadBatcher::SendBefore(const DrawKey& a_key)
{
    const auto found = m_byKey.find(PackSortKey(a_key.sortingLayer, a_key.order, a_key.depth));
    if (found != m_byKey.end() && m_batches[found->second].quads > 0)
        Send(m_batches[found->second]);
}

void QuadBatcher::Finish()
{
    // A batch sent early by SendBefore may have taken quads again since: it is sent once, here, with all of them.
    for (const uint32_t index : m_waiting)
        if (m_batches[index].quads > 0)
            Send(m_batches[index]);
    m_waiting.clear();
}

void QuadBatcher::BeginPass(const std::shared_ptr<Texture>& a_target, std::optional<Color> a_clear,
                            const Box& a_viewport)
{
    // Waiting quads belong to the pass before, so they go out before the sink changes target.
    Finish();
    m_sink->BeginPass(a_target, a_clear, a_viewport);
}

void QuadBatcher::Submit(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                         std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip)
{
    SendBefore(a_key);
    m_sink->Submit(a_key, a_texture, a_material, a_vertices, a_indices, a_clip);
}

void QuadBatcher::SubmitQuad(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                             std::span<const Vertex, 4> a_corners, const Box* a_clip)
{
    SendBefore(a_key);
    m_sink->SubmitQuad(a_key, a_texture, a_material, a_corners, a_clip);
}

void QuadBatcher::SubmitQuads(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                              std::span<const Vertex> a_corners, const Box* a_clip)
{
    SendBefore(a_key);
    m_sink->SubmitQuads(a_key, a_texture, a_material, a_corners, a_clip);
}

void QuadBatcher::EndPass()
{
    // The quads must reach the sink before it ends the pass.
    Finish();
    m_sink->EndPass();
}

} // namespace engine
