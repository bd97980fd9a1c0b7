/*
 * Boots one client and takes it down again. The constructor makes the data folder, empties the
 * Core registry, builds the state struct, points the static Logger and Prefs hooks and Core's
 * launch options at that state, and then loads the start scene. Run and Step pass frames on to the
 * engine. The destructor undoes the pointers before the state they lead to is freed.
 */
#include "app/Client.h"

#include "app/ContentClasses.h"
#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/platform/Prefs.h"
#include "engine/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/Http.h"
#include "engine/services/Settings.h"

#include <stdexcept>

namespace morvale
{

namespace
{

constexpr const char* START_SCENE = "Start";

/// Everything the client stores lives in the data folder; a folder that cannot be made is a clear error at once.
void PrepareDataDir(const std::filesystem::path& a_folder)
{
    std::error_code error;
    std::filesystem::create_directories(a_folder, error);
    // The error_code overload reports a failure without throwing, so the message below can name
    // the folder. The second test covers a path that gives no error code and still is not a
    // folder.
    if (error || !std::filesystem::is_directory(a_folder))
        throw std::runtime_error("Cannot use the data folder " + a_folder.string() + ": " +
                                 (error ? error.message() : "not a folder"));
}

engine::Engine::Options EngineOptions(const CommandLine& a_line, const Client::Options& a_options)
{
    engine::Engine::Options options;
    options.window.size = a_line.size;
    options.window.headless = a_options.headless;
    // A stepped clock moves by the seconds given to Step, so frames need not wait for the display.
    options.window.vsync = !a_options.steppedClock;
    options.clock = a_options.steppedClock ? engine::Clock::EMode::Stepped : engine::Clock::EMode::Real;
    options.silentAudio = a_options.headless;
    return options;
}

} // namespace

struct Client::State
{
    // Members are built in this order and destroyed in reverse. The resources are built from the
    // database, so they must stay below it, and the engine goes before the settings and the crash
    // reporter.
    engine::CrashReporter crashReporter;
    engine::Settings settings;
    engine::Engine engine;
    engine::AssetDatabase database;
    engine::Resources resources;
    std::shared_ptr<engine::SceneLoad> startLoad;

    State(const CommandLine& a_line, const Options& a_options)
        : crashReporter(a_line.dataDir), settings(a_line.dataDir), engine(EngineOptions(a_line, a_options)),
          resources((RegisterContentClasses(), database))
    {
    }
};

Client::Client(const CommandLine& a_line, Options a_options)
{
    // Comes before the state, whose crash reporter and settings are built on this folder.
    PrepareDataDir(a_line.dataDir);
    Core::Instance().Reset();
    m_state = std::make_unique<State>(a_line, a_options);
    State& state = *m_state;

    Logger::SetCrashReporter(&state.crashReporter);
    Logger::SetDataFolder(a_line.dataDir);
    // Asks Core at each call instead of keeping a pointer, since config() is null until Init has
    // set the root.
    Logger::SetConfigSource([] { return Core::Instance().config(); });
    Prefs::SetStore(&state.settings);

    state.engine.SetFailureHandler([](std::string_view a_where, const std::exception_ptr& a_failure)
                                   { Logger::ReportException(std::string(a_where), a_failure, ""); });
    if (a_line.caFile)
        state.engine.GetHttp().SetCaFile(*a_line.caFile);
    state.resources.ApplyLayers();

    // Filled before LoadScene, because Core reads its base addresses from here once the scene's
    // root starts it.
    LaunchOptions& launch = Core::Instance().launch;
    launch.apiUrl = a_line.apiUrl;
    launch.contentUrl = a_line.contentUrl;
    launch.startMode = a_line.startMode;
    launch.dataDir = a_line.dataDir;
    launch.database = &state.database;
    launch.resources = &state.resources;

    engine::World& world = state.engine.GetWorld();
    world.SetSceneProvider(state.resources.SceneProvider(), &state.database);
    state.startLoad = world.LoadScene(START_SCENE);
}

Client::~Client()
{
    // The scene goes before the stores that its components write to.
    Core::Instance().Reset();
    if (m_state)
        m_state->engine.GetWorld().FlushDestroyed();
    Prefs::SetStore(nullptr);
    Logger::SetCrashReporter(nullptr);
    Logger::SetConfigSource(nullptr);
    // Reset leaves launch alone, and it still points at the database and resources inside m_state.
    Core::Instance().launch = {};
}

void Client::Run()
{
    m_state->engine.Run();
}

bool Client::Step(double a_seconds)
{
    return m_state->engine.Step(a_seconds);
}

engine::Engine& Client::GetEngine()
{
    return m_state->engine;
}

const engine::SceneLoad& Client::StartSceneLoad() const
{
    return *m_state->startLoad;
}

} // namespace morvale
