/*
 * Lets UI tests build a scene from JSON text and drive it by hand. Build hands the JSON to the
 * world with a small asset source, Frame advances a stepped clock and runs one pass of world and
 * layout, and the pointer helpers pass events straight to the UI system. Pointer events do not
 * wait for a frame, so a test runs Frame after building and before it presses, to give the widgets
 * their rectangles.
 */
#pragma once

#include "engine/platform/Clock.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine::test
{

/// Sprites by name for content, and no other assets.
class UIAssets : public ReadContext
{
public:
    std::map<std::string, std::shared_ptr<Sprite>> sprites;

    std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) override
    {
        if (a_kind == typeid(Sprite) && sprites.contains(a_name.AsString()))
            return sprites[a_name.AsString()];
        // There is no return after this call, so the function relies on Fail not coming back.
        a_name.Fail("no asset " + a_name.AsString());
    }
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not in a tree"); }
};

/// A stepped clock, a world and the UI system; frames run the engine's order (hooks, then layout).
class UIFixture : public ::testing::Test
{
protected:
    UIFixture()
    {
        RegisterSceneClasses();
        RegisterUIClasses();
    }

    Object& Build(const std::string& a_json, Object* a_parent = nullptr)
    {
        return world.Build(Value::FromJson(a_json, "test.json"), assets, a_parent);
    }

    /// A screen-space canvas holding the given children (a JSON list's items, without brackets).
    Object& BuildCanvas(const std::string& a_children, const std::string& a_canvasFields = "")
    {
        // The extra fields land right after the class name, so they must start with a comma. They
        // may also close the Canvas component and open another one, whose closing brace is then
        // added here.
        return Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"}, {"class": "Canvas")" +
                     a_canvasFields + "}], \"children\": [" + a_children + "]}");
    }

    void Frame(double a_seconds = 1.0 / 60)
    {
        clock.Advance(a_seconds);
        for (int steps = clock.FixedStepsDue(); steps > 0; --steps)
        {
            Clock::FixedStepScope scope(clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        ui.Layout();
        world.EndOfFrame();
        // Objects destroyed since the last flush go away here, so a test that calls Destroy runs a
        // Frame before it builds a replacement.
        world.FlushDestroyed();
    }

    bool Pointer(PointerInput::EPhase a_phase, Vec2 a_position, int a_id = 0)
    {
        return ui.HandlePointer({a_id, a_phase, a_position});
    }
    void Press(Vec2 a_position, int a_id = 0) { Pointer(PointerInput::EPhase::Down, a_position, a_id); }
    void Move(Vec2 a_position, int a_id = 0) { Pointer(PointerInput::EPhase::Move, a_position, a_id); }
    void Release(Vec2 a_position, int a_id = 0) { Pointer(PointerInput::EPhase::Up, a_position, a_id); }
    void Click(Vec2 a_position)
    {
        Press(a_position);
        Release(a_position);
    }

    Clock clock{Clock::EMode::Stepped};
    World world;
    UISystem ui;
    UIAssets assets;
};

} // namespace engine::test
