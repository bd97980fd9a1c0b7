#include "engine/graphics/RendererComponent.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Layers.h"
#include "engine/scene/Object.h"

namespace engine
{

void RendererComponent::Describe(Class<RendererComponent>& a_class)
{
    a_class.Field("sortingLayer", &RendererComponent::sortingLayer)
        .Field("orderInLayer", &RendererComponent::orderInLayer)
        .Field("color", &RendererComponent::color)
        .Field("material", &RendererComponent::material);
}

void RendererComponent::Refresh()
{
    if (!m_placement)
        m_placement = &GetTransform().GetPlacement();
    // Compared with the name of the layer resolved, which the layers keep, rather than with a copy kept here: a frame
    // reads fewer of the renderer's bytes. A name that is no layer resolves to the default layer each time.
    if (!SortingLayers::StillNamed(m_key.sortingLayer, m_layerVersion, sortingLayer))
    {
        m_key.sortingLayer = SortingLayers::IdOf(sortingLayer);
        m_layerVersion = SortingLayers::Version();
    }
    m_key.order = orderInLayer;
    // Layers are set seldom: the object is read only after some layer was set, so that a frame reads the renderer
    // and its transform alone.
    if (m_layerChanges != Object::LayerChanges())
    {
        m_layer = GetObject().Layer();
        m_layerChanges = Object::LayerChanges();
    }
    m_key.depth = WorldPlacement().worldZ;
    // The material's own colour is the renderer's to apply, once, with the material that is drawn in the end. Made
    // again each frame: a few multiplications cost less than the bytes a cached copy would add to the renderer.
    m_vertexColor = Rgba8::From(color);
    m_hasGeometry = Rebuild(m_worldBounds);
}

void RendererComponent::OnEnable()
{
    if (Graphics::Exists())
        Graphics::Get().Add(*this);
}

void RendererComponent::OnDisable()
{
    if (Graphics::Exists())
        Graphics::Get().Remove(*this);
}

RendererComponent::~RendererComponent()
{
    if (Graphics::Exists())
        Graphics::Get().Remove(*this);
}

Box TransformBox(const Affine& a_map, const Box& a_box)
{
    const Vec2 corners[4] = {a_map.Point(a_box.min), a_map.Point({a_box.max.x, a_box.min.y}), a_map.Point(a_box.max),
                             a_map.Point({a_box.min.x, a_box.max.y})};
    Box bounds{corners[0], corners[0]};
    for (const Vec2& corner : corners)
    {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

} // namespace engine
