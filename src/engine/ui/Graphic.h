#pragma once

#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{

class RectTransform;

/// Quads of a UI graphic, four vertices each (bottom-left, bottom-right, top-right, top-left), in runs that share a
/// texture.
struct UIMesh
{
    struct Run
    {
        const Texture* texture = nullptr;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Run> runs;

    void Clear()
    {
        vertices.clear();
        runs.clear();
    }
    /// Corners in order bottom-left, bottom-right, top-right, top-left; uv 0..1 from the texture's top-left.
    void AddQuad(const Texture* a_texture, const std::array<Vec2, 4>& a_positions, const std::array<Vec2, 4>& a_uvs,
                 Rgba8 a_color = {});
};

/// Base of everything a canvas draws and a pointer can hit. Its geometry is made in its rectangle's units, then placed
/// on screen and coloured; each step runs again only when what it depends on changed, so a still frame only submits.
class Graphic : public Component
{
public:
    Color color{};
    /// Whether pointers hit it. Off for decoration, so that presses reach what lies beneath.
    bool raycastTarget = true;
    /// Multiplies color; selectables drive it for their state transitions, leaving color as the designer set it.
    Color tint{};

    RectTransform& Rect() const;
    /// The geometry in screen pixels with a_alpha (canvas groups above) applied.
    const UIMesh& Mesh(float a_alpha);
    /// Forces the geometry to be made again (a field changed behind the graphic's back).
    void SetGeometryDirty() { m_contentDirty = true; }

    /// Whether a screen point hits the graphic; the rectangle by default.
    virtual bool IsHit(Vec2 a_screenPoint) const;

    static void Describe(Class<Graphic>& a_class);

protected:
    /// Fills a_mesh in rectangle units (relative to the pivot) with base colours (white unless the graphic has its
    /// own, as coloured text has).
    virtual void Populate(UIMesh& a_mesh, const Box& a_rect) = 0;
    /// Whether anything that Populate reads changed since the last call; a cheap comparison of fields.
    virtual bool ContentChanged() { return false; }

    /// Set by graphics whose vertices already carry color (text, where tags choose colours): only tint and alpha are
    /// applied on top.
    bool m_colorInVertices = false;

private:
    UIMesh m_local;
    UIMesh m_screen;
    Box m_builtRect{};
    Affine m_builtWorld{};
    Color m_builtColor{};
    bool m_contentDirty = true;
    bool m_screenDirty = true;
};

/// Clips the graphics below it to its rectangle; nested masks intersect. Clipped parts are neither drawn nor hit.
class RectMask : public Component
{
public:
    static void Describe(Class<RectMask>&) {}
};

} // namespace engine
