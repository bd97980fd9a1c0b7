/*
 * Colours the tiles and paths that DebugManager builds from templates. A tile blends its two
 * colours by weight and hands the result to its sprite; a path colours both ends of its line.
 * Without a renderer the colour calls change nothing on screen.
 */
#include "debug/DebugDrawing.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Class.h"

namespace morvale
{

void DebugTile::SetWeight(uint8_t a_weight)
{
    m_tileWeight = a_weight;
    // Weight 51 gives t = 0.2, so four fifths of minColor and one fifth of maxColor.
    const float t = static_cast<float>(a_weight) / 255.0f;
    // Written so that the ends give the two colours exactly.
    SetColor(minColor * (1 - t) + maxColor * t);
}

void DebugTile::SetColor(engine::Color a_color)
{
    if (engine::SpriteRenderer* renderer = sRenderer.Get())
        renderer->color = a_color;
}

engine::Color DebugTile::Color() const
{
    const engine::SpriteRenderer* renderer = sRenderer.Get();
    // Without a renderer there is no stored colour to return, so a default one stands in.
    return renderer ? renderer->color : engine::Color{};
}

void DebugTile::Describe(engine::Class<DebugTile>& a_class)
{
    a_class.Field("sRenderer", &DebugTile::sRenderer)
        .Field("minColor", &DebugTile::minColor)
        .Field("maxColor", &DebugTile::maxColor)
        .Field("tileId", &DebugTile::tileId);
}

void DebugPath::SetColor(engine::Color a_color)
{
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;
    // Each end keeps its own alpha, so a line that fades stays faded.
    renderer->startColor = a_color.WithAlpha(renderer->startColor.a);
    renderer->endColor = a_color.WithAlpha(renderer->endColor.a);
}

void DebugPath::Describe(engine::Class<DebugPath>& a_class)
{
    a_class.Field("line", &DebugPath::line);
}

} // namespace morvale
