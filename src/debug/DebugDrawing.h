#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine
{
class LineRenderer;
class SpriteRenderer;
} // namespace engine

namespace morvale
{

/// One square of the game server's pathfinding grid as the debug tools draw it: its colour runs from minColor at
/// weight 0 to maxColor at weight 255.
class DebugTile : public engine::Component
{
public:
    engine::Ref<engine::SpriteRenderer> sRenderer;
    engine::Color minColor{};
    engine::Color maxColor{};
    int32_t tileId = 0;

    uint8_t tileWeight() const { return m_tileWeight; }
    void tileWeight(uint8_t a_weight) { m_tileWeight = a_weight; }

    void SetWeight(uint8_t a_weight);
    void SetColor(engine::Color a_color);
    /// The colour as of the last SetColor.
    engine::Color Color() const;

    static void Describe(engine::Class<DebugTile>& a_class);

private:
    uint8_t m_tileWeight = 0;
};

/// One path of the game server's pathfinding, drawn as a line in one colour.
class DebugPath : public engine::Component
{
public:
    engine::Ref<engine::LineRenderer> line;

    /// The whole line in that colour; the line's own alpha stays.
    void SetColor(engine::Color a_color);

    static void Describe(engine::Class<DebugPath>& a_class);
};

} // namespace morvale
