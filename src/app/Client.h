#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace engine
{
class Engine;
class SceneLoad;
} // namespace engine

namespace morvale
{

/// The whole client of one process: the data folder's stores, the engine, the built-in content and the start scene.
/// main() runs it until a quit; tests boot it, step it and look inside.
class Client
{
public:
    struct Options
    {
        /// No window on screen, and a clock that only moves with Step.
        bool headless = false;
        bool steppedClock = false;
    };

    /// Throws when the data folder or the built-in content cannot be used.
    Client(const CommandLine& a_line, Options a_options);
    ~Client();

    /// Frames until a quit (window closed, SIGINT, SIGTERM).
    void Run();
    /// One frame, a_seconds after the last on a stepped clock. False once a quit was asked.
    bool Step(double a_seconds);

    engine::Engine& GetEngine();
    /// The start scene's load; failed when it could not be built.
    const engine::SceneLoad& StartSceneLoad() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace morvale
