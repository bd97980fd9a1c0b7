/*
 * Lets tests inspect what a world draws without rendering it. RecordingSink stands where a
 * renderer would and stores passes and submissions; GraphicsTest owns the clock, graphics, world
 * and sink. A test builds its scene, calls Draw and reads the returned sink, whose contents last
 * until the next Draw.
 */
#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/graphics/Layers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace engine::test
{

/// Keeps what the world submitted, pass by pass, with the vertices copied out.
class RecordingSink final : public DrawSink
{
public:
    struct Submission
    {
        DrawKey key;
        // Useful for comparing identity. The sink does not share ownership, so the pointer is good
        // only while the scene keeps the texture.
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        /// The pixels it was clipped to, if any.
        std::optional<Box> clip;
    };
    struct Pass
    {
        const Texture* target = nullptr;
        std::optional<Color> clear;
        Box viewport{};
        std::vector<Submission> submissions;
    };

    std::vector<Pass> passes;

    void BeginPass(const std::shared_ptr<Texture>& a_target, std::optional<Color> a_clear,
                   const Box& a_viewport) override
    {
        passes.push_back({a_target.get(), a_clear, a_viewport, {}});
    }
    void Submit(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip) override
    {
        // Goes into the latest pass, so BeginPass must have come first. The spans and the clip
        // pointer are borrowed from the caller, so their contents are copied.
        passes.back().submissions.push_back({a_key,
                                             a_texture,
                                             a_material,
                                             {a_vertices.begin(), a_vertices.end()},
                                             {a_indices.begin(), a_indices.end()},
                                             a_clip ? std::optional<Box>(*a_clip) : std::nullopt});
    }
    void EndPass() override {}
};

/// A world with graphics running and a stepped clock; Draw runs a frame and records what it drew.
class GraphicsTest : public ::testing::Test
{
protected:
    GraphicsTest()
    {
        // Registration comes before any test adds components to objects.
        RegisterSceneClasses();
        RegisterGraphicsClasses();
        // Sorting layers belong to the process; each test starts from Default alone.
        SortingLayers::Define({});
        graphics.SetScreenSize({1280, 720});
    }

    RecordingSink& Draw()
    {
        // Time moves first, so both updates see the new frame; the sink is emptied just before
        // drawing, so it holds one frame.
        clock.Advance(1.0 / 60);
        world.Update();
        world.LateUpdate();
        sink.passes.clear();
        graphics.DrawWorld(sink);
        world.EndOfFrame();
        return sink;
    }

    // a_size is half the view's height in world units. On the 720-pixel-high screen, 5 gives 720 /
    // 10 = 72 pixels per unit, and 360 gives one pixel per unit.
    Camera& AddCamera(Vec2 a_position = {}, float a_size = 5)
    {
        Object& object = world.CreateObject("Camera");
        object.GetTransform().SetLocalPosition(a_position);
        Camera& camera = object.Add<Camera>();
        camera.orthographicSize = a_size;
        return camera;
    }

    /// A 100 x 100 pixel sprite at 100 pixels per unit: one world unit square, centred.
    static std::shared_ptr<Sprite> UnitSprite(std::shared_ptr<Texture> a_texture = nullptr)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(a_texture);
        sprite->rect = Box::FromSize({0, 0}, {100, 100});
        return sprite;
    }

    SpriteRenderer& AddSprite(const std::string& a_name, Vec3 a_position, std::shared_ptr<Sprite> a_sprite = nullptr)
    {
        Object& object = world.CreateObject(a_name);
        object.GetTransform().SetLocalPosition(a_position);
        SpriteRenderer& renderer = object.Add<SpriteRenderer>();
        renderer.sprite = a_sprite ? std::move(a_sprite) : UnitSprite();
        return renderer;
    }

    // Members are destroyed in reverse order, so the world goes before the graphics and clock it
    // runs with.
    Clock clock{Clock::EMode::Stepped};
    Graphics graphics;
    World world;
    RecordingSink sink;
};

} // namespace engine::test
