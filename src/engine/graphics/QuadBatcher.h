#pragma once

#include "engine/graphics/DrawContext.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine
{

/// Gathers a camera's quads by sort key, so that each key's quads reach the sink in runs that share a texture and a
/// material, instead of one call per quad. Whatever else is submitted through it first sends on the quads of its key
/// that came before, so every key keeps its order of submission; keys differ only in when they are sent, which the
/// sink's sorting makes no difference to. Batches, and their storage, last from frame to frame: a steady frame
/// allocates nothing.
class QuadBatcher final : public DrawSink
{
public:
    /// The batch of a key (see PackSortKey), made on first use.
    uint32_t BatchOf(const DrawKey& a_key);
    /// Whether a_batch, as returned by BatchOf earlier, is still that of a_key.
    bool IsBatchOf(uint32_t a_batch, const DrawKey& a_key) const
    {
        return a_batch < m_batches.size() && m_batches[a_batch].key == a_key;
    }
    size_t BatchCount() const { return m_batches.size(); }
    /// Drops every batch; only between passes.
    void Forget();

    /// Starts a pass into a_sink, with the clip of its camera.
    void Begin(DrawSink& a_sink, const Box* a_clip);
    /// A quad of a_batch's key, its corners mapped to target pixels by a_toPixel.
    void Add(uint32_t a_batch, const DrawQuad& a_quad, const Material* a_material, const Affine& a_toPixel)
    {
        Batch& batch = m_batches[a_batch];
        if (batch.quads == 0)
            Open(a_batch, a_quad.texture, a_material);
        else if (a_quad.texture != batch.texture || a_material != batch.material)
            NewRun(batch, a_quad.texture, a_material);
        if (batch.quads * 4 == batch.corners.size())
            batch.corners.resize(std::max<size_t>(64, batch.corners.size() * 2));
        Vertex* out = batch.corners.data() + batch.quads * 4;
        out[0] = {a_toPixel.Point(a_quad.corners[0]), a_quad.color, a_quad.uvs[0]};
        out[1] = {a_toPixel.Point(a_quad.corners[1]), a_quad.color, a_quad.uvs[1]};
        out[2] = {a_toPixel.Point(a_quad.corners[2]), a_quad.color, a_quad.uvs[2]};
        out[3] = {a_toPixel.Point(a_quad.corners[3]), a_quad.color, a_quad.uvs[3]};
        // Sent on while its corners are still at hand, rather than after a camera's thousands of quads: early is as
        // good as late for the order of a key, which is all that counts.
        if (++batch.quads == SEND_AT)
            Send(batch);
    }
    /// Sends every quad still waiting, key by key in the order they first came.
    void Finish();

    // What renderers submit themselves goes on to the pass's sink, after the waiting quads of its key.
    void BeginPass(const std::shared_ptr<Texture>& a_target, std::optional<Color> a_clear,
                   const Box& a_viewport) override;
    void Submit(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip) override;
    void SubmitQuad(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                    std::span<const Vertex, 4> a_corners, const Box* a_clip) override;
    void SubmitQuads(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                     std::span<const Vertex> a_corners, const Box* a_clip) override;
    void EndPass() override;

private:
    static constexpr size_t SEND_AT = 128;

    struct Run
    {
        const Texture* texture;
        const Material* material;
        size_t quads;
    };
    struct Batch
    {
        DrawKey key;
        /// Target pixels, four per waiting quad; grown only.
        std::vector<Vertex> corners;
        size_t quads = 0;
        /// The runs before the present one, whose texture and material follow.
        std::vector<Run> runs;
        size_t runStart = 0;
        const Texture* texture = nullptr;
        const Material* material = nullptr;
    };

    /// The first quad of a batch since it was last sent.
    void Open(uint32_t a_batch, const Texture* a_texture, const Material* a_material);
    /// Closes the present run for one of another texture or material.
    static void NewRun(Batch& a_batch, const Texture* a_texture, const Material* a_material);
    void Send(Batch& a_batch);
    /// Sends the waiting quads of a_key's batch, if it has any.
    void SendBefore(const DrawKey& a_key);

    std::vector<Batch> m_batches;
    /// By sort key: keys that differ as DrawKeys but sort alike share a batch, since the sink cannot tell them apart.
    std::unordered_map<uint64_t, uint32_t> m_byKey;
    /// Batches with quads waiting, in the order of their first quad.
    std::vector<uint32_t> m_waiting;
    DrawSink* m_sink = nullptr;
    const Box* m_clip = nullptr;
};

} // namespace engine
