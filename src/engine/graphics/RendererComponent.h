#pragma once

#include "engine/graphics/DrawContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace engine
{

/// Base of everything that draws into the world: the sorting layer and order it draws at, a colour, a material, and
/// its world bounds, kept up to date once a frame so that cameras can cull it. An enabled renderer is listed with
/// Graphics and leaves the list when disabled, so drawing never walks the scene.
class RendererComponent : public Component
{
public:
    std::string sortingLayer{"Default"};
    int orderInLayer = 0;
    /// Multiplies the colours of what is drawn.
    Color color{};
    /// Null: the renderer's default alpha blend.
    std::shared_ptr<Material> material;

    /// Brings the sort key, colour, geometry and bounds up to date. Graphics calls it once a frame before culling.
    void Refresh();
    /// In the world, as of the last Refresh. Meaningless when !HasGeometry().
    const Box& WorldBounds() const { return m_worldBounds; }
    bool HasGeometry() const { return m_hasGeometry; }
    const DrawKey& Key() const { return m_key; }

    /// Submits what this renderer shows to one camera's pass. Called only after Refresh, when the bounds are in view.
    virtual void Draw(DrawContext& a_context) = 0;
    /// For a renderer whose drawing is one quad: that quad as of the last Refresh, and true. Cameras then draw it from
    /// Graphics' list instead of calling Draw.
    virtual bool DrawnQuad(DrawQuad&) const { return false; }
    /// A pass over many renderers asks ahead for what Refresh reads beyond the renderer and its transforms, in two
    /// steps: first the table entries of the handles it follows, then, once those are at hand, their targets.
    virtual void PrefetchHandles() const {}
    virtual void PrefetchParts() const {}

    void OnEnable() override;
    void OnDisable() override;
    /// A world torn down runs no hooks: the renderer then leaves the drawing list itself.
    ~RendererComponent() override;

    static void Describe(Class<RendererComponent>& a_class);

protected:
    /// Recomputes what changed since the last call and returns whether there is anything to draw, with its world
    /// bounds.
    virtual bool Rebuild(Box& a_worldBounds) = 0;
    /// The colour as vertices carry it, as of the last Refresh.
    Rgba8 VertexColor() const { return m_vertexColor; }
    /// The object's placement, up to date; read through the placement so that a frame need not read the transform.
    const Placement& WorldPlacement() const { return Transform::Current(*m_placement); }

private:
    friend class Graphics;

    /// The placement of the object's transform, kept from the first Refresh on (a component never changes object).
    Placement* m_placement = nullptr;
    DrawKey m_key{};
    /// The object's layer as of the last Refresh, so that each camera's cull reads only this component.
    int m_layer = 0;
    /// Object::LayerChanges() when m_layer was read; none at first.
    uint64_t m_layerChanges = ~uint64_t{0};
    Box m_worldBounds{};
    bool m_hasGeometry = false;
    Rgba8 m_vertexColor{};
    /// SortingLayers::Version() when m_key's layer was resolved; none at first.
    uint32_t m_layerVersion = 0;
    /// Place in Graphics' list, or -1 while not listed.
    int32_t m_slot = -1;
    /// The batch of Graphics' batcher that its quad went to last (see QuadBatcher::IsBatchOf).
    uint32_t m_batch = ~0u;
};

/// The bounds of a box's image through a map.
Box TransformBox(const Affine& a_map, const Box& a_box);

} // namespace engine
