#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"

#include <cstdint>

namespace engine
{

/// 8-bit straight-alpha colour, as vertices carry it.
struct Rgba8
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static Rgba8 From(const Color& a_color)
    {
        // Clamped first, so adding a half and truncating rounds to the nearest step.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        const auto channel = [](float a_value) { return static_cast<uint8_t>(Clamp01(a_value) * 255 + 0.5f); };
        return {channel(a_color.r), channel(a_color.g), channel(a_color.b), channel(a_color.a)};
    }

    bool operator==(const Rgba8&) const = default;
};

/// One corner of a drawn triangle. Its layout matches the renderer's own vertex, so batches are copied as they are.
/// Positions are pixels of the render target from its bottom-left corner; uv is 0..1 from the texture's top-left.
struct Vertex
{
    Vec2 position{};
    Rgba8 color{};
    Vec2 uv{};
};

} // namespace engine
