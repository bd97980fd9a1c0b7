/*
 * Base fixture that gives each test a fresh engine world and drives it frame by frame without real
 * time. Core is shared by the whole process, so it is reset before and after each test. Exceptions
 * that the world catches are recorded by place in m_failures, which a test has to check for
 * itself.
 */
#pragma once

#include "core/Core.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/physics/components/PhysicsClasses.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"
#include "world/WorldClasses.h"
#include "world/entities/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvale::testing
{

/// A world on a stepped clock, with 2D physics (layer 8 is "Obstacle"), the drawing service for the screen's size
/// (1280 x 720) and the input pump for fingers. Frames run in the engine's order.
class WorldFixture : public ::testing::Test
{
protected:
    static constexpr int OBSTACLE = 8;

    WorldFixture()
    {
        // Classes are registered before a test can add their components.
        engine::RegisterSceneClasses();
        engine::RegisterGraphicsClasses();
        engine::RegisterPhysicsClasses();
        RegisterWorldClasses();
        Core::Instance().Reset();
        m_physics.GetLayers().SetName(OBSTACLE, "Obstacle");
        m_world.SetFailureHandler([this](std::string_view a_where, std::exception_ptr)
                                  { m_failures.emplace_back(a_where); });
    }

    ~WorldFixture() override { Core::Instance().Reset(); }

    // Time and input come first, so the steps and updates of a frame see the same clock and
    // fingers.
    void Frame(double a_seconds = 1.0 / 60)
    {
        m_clock.Advance(a_seconds);
        m_input.Poll();
        // A frame may owe no fixed step or several, depending on the time built up.
        for (int steps = m_clock.FixedStepsDue(); steps > 0; --steps)
        {
            engine::Clock::FixedStepScope scope(m_clock);
            m_world.FixedStep();
        }
        m_world.Update();
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    void Frames(int a_count, double a_seconds = 1.0 / 60)
    {
        for (int i = 0; i < a_count; ++i)
            Frame(a_seconds);
    }

    // Only queues the event; the next Frame polls it.
    void Finger(int a_id, engine::EPointerPhase a_phase, engine::Vec2 a_position)
    {
        m_input.Inject(engine::PointerEvent{a_id, a_phase, a_position, false});
    }

    engine::Clock m_clock{engine::Clock::EMode::Stepped};
    engine::World m_world;
    engine::Physics2D m_physics;
    engine::Graphics m_graphics;
    engine::Input m_input;
    std::vector<std::string> m_failures;
};

} // namespace morvale::testing
