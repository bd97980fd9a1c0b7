/*
 * Builds the engine's services, drives them frame by frame and takes them down in a set order. Run
 * repeats Frame until a quit is asked; Frame paces itself on a real clock, Step advances a stepped
 * one, and both leave the work to RunFrame. Input is polled once per frame, and HandleEvents and
 * DispatchInput both walk that same list. A quit only sets a flag that is read after the frame, so
 * the frame in which it is asked still runs to its end.
 */
#include "engine/Engine.h"

#include "engine/anim/AnimClasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/physics/components/PhysicsClasses.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UISystem.h"

#include <chrono>
#include <random>
#include <thread>

namespace engine
{

Engine::Engine(const Options& a_options)
    : m_clock(std::make_unique<Clock>(a_options.clock)),
      m_random(a_options.seed ? a_options.seed : std::random_device{}())
{
    // The scene classes go first because RegisterAnimClasses requires them.
    RegisterSceneClasses();
    RegisterPhysicsClasses();
    RegisterGraphicsClasses();
    RegisterAudioClasses();
    RegisterUIClasses();
    RegisterAnimClasses();
    m_renderer = std::make_unique<Renderer>(a_options.window);
    m_input = std::make_unique<Input>();
    m_audio = a_options.silentAudio ? std::make_unique<AudioDevice>(true) : std::make_unique<AudioDevice>();
    m_http = std::make_unique<Http>();
    m_physics = std::make_unique<Physics2D>();
    m_world = std::make_unique<World>();
    m_graphics = std::make_unique<Graphics>();
    m_ui = std::make_unique<UISystem>();
}

Engine::~Engine()
{
    // Objects first: their destruction hooks may still use sound or drawing.
    m_world.reset();
    // The rest go in the reverse of their construction, the renderer last. The clock is left to
    // the members' own destruction and so outlives them all.
    m_ui.reset();
    m_graphics.reset();
    m_physics.reset();
    m_http.reset();
    m_audio.reset();
    m_input.reset();
    m_renderer.reset();
}

void Engine::SetFailureHandler(std::function<void(std::string_view, const std::exception_ptr&)> a_handler)
{
    m_world->SetFailureHandler(std::move(a_handler));
}

bool Engine::QuitRequested() const
{
    return m_quitRequested || m_input->QuitRequested();
}

bool Engine::Frame()
{
    // The first frame has no earlier start to measure from, so it never waits. With a target of
    // 50, a last start at 2.000 and the time now 2.005, the frame is due at 2.020 and the thread
    // sleeps 15 ms.
    if (targetFrameRate > 0 && m_clock->FrameCount() > 0)
    {
        // Sleep off what is left of this frame's share of a second, so that an idle screen does not spin.
        const double frameEnd = m_lastFrameStart + 1.0 / targetFrameRate;
        const double now = m_clock->Now();
        if (frameEnd > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(frameEnd - now));
    }
    // Taken after the sleep, so a late frame moves the schedule along instead of making later ones
    // hurry to catch up.
    m_lastFrameStart = m_clock->Now();
    m_clock->BeginFrame();
    RunFrame();
    return !QuitRequested();
}

bool Engine::Step(double a_seconds)
{
    m_clock->Advance(a_seconds);
    RunFrame();
    return !QuitRequested();
}

void Engine::Run()
{
    while (Frame())
    {
    }
    if (!m_quitRaised)
    {
        // Set before raising, so that neither a handler that calls Run nor a later Run raises the
        // event again.
        m_quitRaised = true;
        OnApplicationQuit.Raise();
    }
}

void Engine::HandleEvents()
{
    m_input->Poll();
    for (const InputEvent& event : m_input->Events())
        if (const auto* app = std::get_if<AppEvent>(&event))
        {
            if (app->kind == EAppEvent::Pause || app->kind == EAppEvent::Resume)
                OnApplicationPause.Raise(app->kind == EAppEvent::Pause);
            else if (app->kind == EAppEvent::Quit)
                m_quitRequested = true;
        }
}

// Relies on HandleEvents having polled this frame. An exception that escapes a UI handler skips
// the remaining events of the frame.
void Engine::DispatchInput()
{
    for (const InputEvent& event : m_input->Events())
    {
        if (const auto* pointer = std::get_if<PointerEvent>(&event))
        {
            // The wheel's pinch fingers are for the game's gestures; the UI takes the wheel as a scroll.
            if (!pointer->fromWheel)
                m_ui->HandlePointer(PointerInput::From(*pointer));
        }
        else if (const auto* wheel = std::get_if<WheelEvent>(&event))
            m_ui->HandleScroll(wheel->position, {0, wheel->notches});
        else if (const auto* text = std::get_if<TextEvent>(&event))
            m_ui->HandleText(text->text);
        else if (const auto* key = std::get_if<KeyEvent>(&event))
            m_ui->HandleKey(key->key);
    }
}

void Engine::RunFrame()
{
    // Keeps a failing pass from ending the frame: the exception goes to the world's failure report
    // under the given name, and the next pass still runs.
    const auto guarded = [this](const char* a_where, const auto& a_pass)
    {
        try
        {
            a_pass();
        }
        catch (...)
        {
            m_world->ReportFailure(a_where, std::current_exception());
        }
    };

    guarded("Input", [this] { HandleEvents(); });
    guarded(inputEntryName.c_str(), [this] { DispatchInput(); });
    guarded("Http", [this] { m_http->Poll(); });
    if (beforeFixedSteps)
        guarded("Frame", beforeFixedSteps);
    // The count is asked for once, before the first step. Each step has a scope of its own, closed
    // before the next step or Update begins.
    for (int steps = m_clock->FixedStepsDue(); steps > 0; --steps)
    {
        Clock::FixedStepScope scope(*m_clock);
        m_world->FixedStep();
    }
    m_world->Update();
    m_world->LateUpdate();
    // Laid out after the late hooks, so that what they changed is placed before it is drawn.
    guarded("Layout", [this] { m_ui->Layout(); });
    guarded("Draw",
            [this]
            {
                // The UI is drawn after the world and so lies over it. If either throws, Present
                // is not reached in this frame.
                m_renderer->SetTarget(nullptr, clearColor);
                m_graphics->DrawWorld(*m_renderer);
                m_ui->Draw(*m_renderer);
                m_renderer->Present();
            });
    m_world->EndOfFrame();
    m_audio->Update(m_clock->UnscaledDeltaTime());
}

} // namespace engine
