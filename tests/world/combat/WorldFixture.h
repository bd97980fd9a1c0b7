#pragma once

#include "app/ContentClasses.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/platform/Clock.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace morvale::test
{

/// A stepped clock, a world with the 2D physics and the battlefield's classes. Frames run in the engine's order.
class WorldFixture : public ::testing::Test
{
protected:
    static constexpr int OBSTACLE_LAYER = 5;

    WorldFixture()
    {
        RegisterContentClasses();
        physics.GetLayers().SetName(OBSTACLE_LAYER, "Obstacle");
    }

    void Frame(double a_seconds = 1.0 / 60)
    {
        clock.Advance(a_seconds);
        for (int steps = clock.FixedStepsDue(); steps > 0; --steps)
        {
            engine::Clock::FixedStepScope scope(clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
    }

    engine::Clock clock{engine::Clock::EMode::Stepped};
    engine::World world;
    engine::Physics2D physics;
};

} // namespace morvale::test
