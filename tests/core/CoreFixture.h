/*
 * Gives tests a small engine without a client: a stepped clock, a world, the UI and a Core holding
 * just an event bus and a message manager. Tests build objects from packed templates or inline
 * JSON, advance time with Frame and send pointer input straight to the UI. The packed content is
 * shared by all tests of the process, while the world and Core's managers are made anew for each.
 */
#pragma once

#include "PackedContentPath.h"
#include "app/ContentClasses.h"
#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/overlays/MessageManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace morvale::test
{

/// The packed content: the built-in resources and bundle "scenes", read once per process.
inline engine::AssetDatabase& PackedContent()
{
    // Declared before the resources that refer to it, so it is also destroyed after them.
    static engine::AssetDatabase database;
    static bool loaded = false;
    if (!loaded)
    {
        static engine::Resources resources(database, MORVALE_PACKED_CONTENT "/resources.bundle");
        std::ifstream file(MORVALE_PACKED_CONTENT "/AssetBundles/1/Android/scenes", std::ios::binary);
        database.AddBundle("scenes", std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
        loaded = true;
    }
    return database;
}

/// A stepped clock, a world and the UI at the 1280 x 720 reference; a fresh Core with its event bus and message
/// manager. Frames run in the engine's order.
class CoreFixture : public ::testing::Test
{
protected:
    CoreFixture()
    {
        // Comes before any template is built, as templates name their component classes.
        RegisterContentClasses();
        Core::Instance().Reset();
        Core::Instance().eventManager = std::make_unique<EventManager>();
        Core::Instance().messageManager = std::make_unique<MessageManager>();
        Core::Instance().launch.database = &PackedContent();
    }

    ~CoreFixture() override
    {
        // Walks a copy of the root list, since destroying objects may change the list itself. The
        // flush comes before Core is reset, so objects are torn down while the managers still
        // exist.
        for (engine::Object* root : std::vector<engine::Object*>(world.Roots()))
            root->Destroy();
        world.FlushDestroyed();
        Core::Instance().Reset();
        // Drops the database pointer, so no later test inherits this fixture's launch options.
        Core::Instance().launch = {};
    }

    /// A template of the packed content: a built-in one by path, or one of bundle "scenes".
    engine::Object& BuildTemplate(const std::string& a_name, const std::string& a_bundle = "resources",
                                  engine::Object* a_parent = nullptr)
    {
        // The bundle is part of the lookup: a template of "scenes" is not found under the default
        // "resources". A miss throws, which fails the test with the name asked for.
        const auto found = PackedContent().Find<engine::Template>(a_name, a_bundle);
        if (!found)
            throw std::runtime_error("no template " + a_name);
        return world.Build(found->data, PackedContent(), a_parent);
    }

    engine::Object& Build(const std::string& a_json, engine::Object* a_parent = nullptr)
    {
        return world.Build(engine::Value::FromJson(a_json, "test.json"), PackedContent(), a_parent);
    }

    void Frame(double a_seconds = 1.0 / 60)
    {
        clock.Advance(a_seconds);
        // One frame may run no fixed step or several, depending on the time the clock has
        // gathered.
        for (int steps = clock.FixedStepsDue(); steps > 0; --steps)
        {
            engine::Clock::FixedStepScope scope(clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        // Layout follows both update passes, so rectangles read after a frame include what the
        // hooks changed in it.
        ui.Layout();
        world.EndOfFrame();
        world.FlushDestroyed();
    }

    void Frames(int a_count, double a_seconds = 1.0 / 60)
    {
        for (int i = 0; i < a_count; ++i)
            Frame(a_seconds);
    }

    // Returns the UI's answer to the event; Press, Release and Move drop it. Different ids stand
    // for different pointers held at once.
    bool Pointer(engine::PointerInput::EPhase a_phase, engine::Vec2 a_position, int a_id = 0)
    {
        return ui.HandlePointer({a_id, a_phase, a_position});
    }
    void Press(engine::Vec2 a_position, int a_id = 0) { Pointer(engine::PointerInput::EPhase::Down, a_position, a_id); }
    void Release(engine::Vec2 a_position, int a_id = 0) { Pointer(engine::PointerInput::EPhase::Up, a_position, a_id); }
    void Move(engine::Vec2 a_position, int a_id = 0) { Pointer(engine::PointerInput::EPhase::Move, a_position, a_id); }

    /// The middle of an object's rectangle on screen.
    static engine::Vec2 CenterOf(const engine::Object& a_object)
    {
        // Throws std::bad_cast for an object without a RectTransform.
        return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
    }
    void Tap(const engine::Object& a_object)
    {
        // No frame runs in between, and the centre is worked out again for the release, so it
        // follows an object that the press moved.
        Press(CenterOf(a_object));
        Release(CenterOf(a_object));
    }

    engine::Clock clock{engine::Clock::EMode::Stepped};
    engine::World world;
    engine::UISystem ui;
};

} // namespace morvale::test
