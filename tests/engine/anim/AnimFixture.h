/*
 * Gives animation tests a small world that moves one frame at a time, with clips, controllers and
 * objects read from JSON text. What a test loads or adds is kept in AnimAssets under its kind and
 * name, and later reads look it up there, so sprites come before the clips that show them and
 * clips before the controllers that play them. Frames then drive the world: tracks write to the
 * fields of Gauge, and clip events call its operations, which add to g_heard. Exceptions that the
 * world reports end up as text in failures.
 */
#pragma once

#include "engine/anim/AnimClasses.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::test
{

/// What the animated components below heard, in order.
inline std::vector<std::string> g_heard;

/// A component with one field of each kind that a track can drive, and operations for clip events.
class Gauge : public Component
{
public:
    float level = 0;
    int count = 0;
    bool lit = false;
    Vec2 offset{};
    Color tint;
    std::shared_ptr<Sprite> sprite;
    std::string text;

    // The strings are the names by which JSON and tracks reach the members, so a new field or
    // operation has to be listed here before a clip can use it.
    static void Describe(Class<Gauge>& a_class)
    {
        a_class.Field("level", &Gauge::level)
            .Field("count", &Gauge::count)
            .Field("lit", &Gauge::lit)
            .Field("offset", &Gauge::offset)
            .Field("tint", &Gauge::tint)
            .Field("sprite", &Gauge::sprite)
            .Field("text", &Gauge::text)
            .Operation("Hit", &Gauge::Hit)
            .Operation("Finished", &Gauge::Finished);
    }

    void Hit(int a_index) { g_heard.push_back("hit " + std::to_string(a_index)); }
    void Finished() { g_heard.push_back("finished"); }
};

/// Assets by kind and name, as the bundles would give them.
class AnimAssets : public ReadContext
{
public:
    // The kind is part of the key, so a clip and a sprite may share a name.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;

    template <class T>
    void Add(const std::string& a_name, std::shared_ptr<T> a_asset)
    {
        // Adding the same kind and name again replaces the earlier asset.
        assets[{typeid(T), a_name}] = std::move(a_asset);
    }

    std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) override
    {
        const auto found = assets.find({a_kind, a_name.AsString()});
        // Fail must not return, because the line after it reads through the iterator.
        if (found == assets.end())
            a_name.Fail("no asset " + a_name.AsString());
        return found->second;
    }
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not in a tree"); }
};

class AnimTest : public ::testing::Test
{
protected:
    AnimTest()
    {
        RegisterSceneClasses();
        RegisterAnimClasses();
        Register<Gauge, Component>("Gauge");
        // The list is global and outlives each test, so without this a test would see what earlier
        // ones heard.
        g_heard.clear();
        world.SetFailureHandler(
            [this](std::string_view, std::exception_ptr a_failure)
            {
                try
                {
                    std::rethrow_exception(a_failure);
                }
                catch (const std::exception& error)
                {
                    failures.push_back(error.what());
                }
            });
    }

    /// One frame of a_seconds (at most the clock's cap of 0.1 s).
    void Frame(double a_seconds = 0.02)
    {
        clock.Advance(a_seconds);
        // The number of steps is asked for once, after the clock has moved, and may be zero for a
        // short frame.
        for (int steps = clock.FixedStepsDue(); steps > 0; --steps)
        {
            // Lives for one pass of the loop, so the fixed-step scope has ended before Update
            // runs.
            Clock::FixedStepScope scope(clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
    }

    void Frames(int a_count, double a_seconds = 0.02)
    {
        for (int i = 0; i < a_count; ++i)
            Frame(a_seconds);
    }

    /// Reads a clip as the asset database reads any data object: made by class name, then its fields read.
    std::shared_ptr<AnimationClip> LoadClip(const std::string& a_json, const std::string& a_file = "test.clip")
    {
        const ClassInfo& info = *ClassRegistry::Find("AnimationClip");
        // The cast fits because the object was created from the class info of AnimationClip;
        // release hands its ownership to the shared pointer.
        auto clip = std::shared_ptr<AnimationClip>(static_cast<AnimationClip*>(info.create().release()));
        info.Read(clip.get(), Value::FromJson(a_json, a_file), assets);
        // Has to follow the read, which is what fills in the name used as the key.
        assets.Add(clip->name, clip);
        return clip;
    }

    std::shared_ptr<AnimatorController> LoadController(const std::string& a_json,
                                                       const std::string& a_file = "test.controller")
    {
        auto controller = AnimatorController::Load(Value::FromJson(a_json, a_file), assets);
        assets.Add(controller->name, controller);
        return controller;
    }

    Object& Build(const std::string& a_json) { return world.Build(Value::FromJson(a_json, "test.object"), assets); }

    // Only the name is set, which is enough for tests that compare which sprite is shown.
    std::shared_ptr<Sprite> AddSprite(const std::string& a_name)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = a_name;
        assets.Add(a_name, sprite);
        return sprite;
    }

    Clock clock{Clock::EMode::Stepped};
    World world;
    AnimAssets assets;
    std::vector<std::string> failures;
};

} // namespace engine::test
