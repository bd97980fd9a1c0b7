#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class World;
class Input;
class AudioDevice;
class Http;
class Physics2D;
class Graphics;
class UISystem;

/// Owns the engine's services and runs the frame, in this order: the system's input and the application's events;
/// the fixed steps that are due; per-frame hooks and routines; late hooks; layout; drawing; end-of-frame waits;
/// destruction. Everything works with no display and no sound card.
class Engine : public Service<Engine>
{
public:
    struct Options
    {
        Renderer::Options window;
        Clock::EMode clock = Clock::EMode::Real;
        /// No sound device is opened.
        bool silentAudio = false;
        /// 0 picks a seed from the system.
        uint64_t seed = 0;
    };

    explicit Engine(const Options& a_options);
    ~Engine();

    /// One frame of a real clock. False once a quit has been asked (window closed, SIGINT, SIGTERM, RequestQuit).
    bool Frame();
    /// One frame a_seconds after the last, on a stepped clock.
    bool Step(double a_seconds);
    /// Frames until a quit; raises OnApplicationQuit once at the end.
    void Run();
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const;

    /// True on pause (background, minimised), false on resume.
    Event<bool> OnApplicationPause;
    Event<> OnApplicationQuit;

    Clock& GetClock() { return *m_clock; }
    Random& GetRandom() { return m_random; }
    World& GetWorld() { return *m_world; }
    Renderer& GetRenderer() { return *m_renderer; }
    Input& GetInput() { return *m_input; }
    Http& GetHttp() { return *m_http; }
    UISystem& GetUI() { return *m_ui; }

    /// Failures caught at a hook, a routine or a frame entry; by default written to the error stream.
    void SetFailureHandler(std::function<void(std::string_view, const std::exception_ptr&)> a_handler);

    /// An extra pass before the fixed steps, for subsystems the engine does not know.
    std::function<void()> beforeFixedSteps;
    /// The name under which a failure while handing out pointer, text and key events is reported.
    std::string inputEntryName = "Input";
    Color clearColor{0, 0, 0, 1};
    /// Frames per second that Frame does not exceed on a real clock; 0 or less for no limit.
    int targetFrameRate = 0;

private:
    void RunFrame();
    void HandleEvents();
    void DispatchInput();

    std::unique_ptr<Clock> m_clock;
    Random m_random;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<Physics2D> m_physics;
    std::unique_ptr<Graphics> m_graphics;
    std::unique_ptr<UISystem> m_ui;
    std::unique_ptr<World> m_world;
    bool m_quitRequested = false;
    bool m_quitRaised = false;
    double m_lastFrameStart = 0;
};

} // namespace engine
