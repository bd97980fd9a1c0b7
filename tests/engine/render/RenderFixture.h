#pragma once

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace engine
{

inline std::ostream& operator<<(std::ostream& a_out, Rgba8 a_color)
{
    return a_out << "rgba(" << int{a_color.r} << ", " << int{a_color.g} << ", " << int{a_color.b} << ", "
                 << int{a_color.a} << ")";
}

} // namespace engine

namespace engine::test
{

/// A small headless window, cleared to black, drawn with SDL's offscreen driver.
class RenderTest : public ::testing::Test
{
protected:
    static constexpr Int2 SIZE{64, 64};

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Renderer::Options options;
        options.size = SIZE;
        options.headless = true;
        options.vsync = false;
        renderer = std::make_unique<Renderer>(options);
        renderer->Clear(colors::BLACK);
    }

    /// An axis-aligned quad over a_box, uv covering the whole texture.
    static std::array<Vertex, 4> Quad(Box a_box, Rgba8 a_color = {})
    {
        return {Vertex{a_box.min, a_color, {0, 1}}, Vertex{{a_box.max.x, a_box.min.y}, a_color, {1, 1}},
                Vertex{a_box.max, a_color, {1, 0}}, Vertex{{a_box.min.x, a_box.max.y}, a_color, {0, 0}}};
    }

    void Fill(Box a_box, Rgba8 a_color, uint64_t a_key = 0, const Texture* a_texture = nullptr,
              const Material* a_material = nullptr, const Box* a_clip = nullptr)
    {
        const auto quad = Quad(a_box, a_color);
        renderer->SubmitQuad(a_key, a_texture, a_material, quad, a_clip);
    }

    /// The pixel whose bottom-left corner is a_point, as R, G, B, A.
    Rgba8 PixelAt(Int2 a_point)
    {
        const uint32_t pixel = renderer->ReadPixels(Box::FromSize(Vec2(a_point), {1, 1})).at(0);
        return {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel >> 16),
                static_cast<uint8_t>(pixel >> 24)};
    }

    std::unique_ptr<Renderer> renderer;
};

/// Equal within the rounding that blending and filtering may differ by between drivers.
inline bool Near(Rgba8 a_left, Rgba8 a_right)
{
    constexpr int TOLERANCE = 2;
    const auto near = [](int a_a, int a_b) { return std::abs(a_a - a_b) <= TOLERANCE; };
    return near(a_left.r, a_right.r) && near(a_left.g, a_right.g) && near(a_left.b, a_right.b) &&
           near(a_left.a, a_right.a);
}

constexpr Rgba8 RED{255, 0, 0, 255};
constexpr Rgba8 GREEN{0, 255, 0, 255};
constexpr Rgba8 BLUE{0, 0, 255, 255};
constexpr Rgba8 BLACK{0, 0, 0, 255};
constexpr Rgba8 WHITE{255, 255, 255, 255};

/// A texture of one colour.
inline std::shared_ptr<Texture> Solid(Int2 a_size, uint32_t a_abgr)
{
    auto texture = std::make_shared<Texture>(a_size);
    std::fill(texture->EditPixels().begin(), texture->EditPixels().end(), a_abgr);
    return texture;
}

} // namespace engine::test
