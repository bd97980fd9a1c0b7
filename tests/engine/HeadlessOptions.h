#pragma once

#include "engine/Engine.h"

#include <cstdlib>

namespace engine::test
{

/// A whole engine for a test: no window on screen, a clock that only moves with Step, no sound and a fixed seed.
inline Engine::Options HeadlessOptions(Int2 a_size = {1280, 720})
{
    // Before the engine opens its window.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Options options;
    options.window.size = a_size;
    options.window.headless = true;
    options.window.vsync = false;
    options.clock = Clock::EMode::Stepped;
    options.silentAudio = true;
    options.seed = 1;
    return options;
}

} // namespace engine::test
