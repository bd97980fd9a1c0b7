// The client: reads the command line, starts the engine and enters the first scene.
#include "app/CommandLine.h"
#include "app/ContentClasses.h"
#include "engine/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"

#include <cstdio>
#include <filesystem>

namespace
{

constexpr const char* FIRST_SCENE = "Boot";

/// Everything the client stores lives in the data folder; a folder that cannot be made is a clear error at once.
bool PrepareDataDir(const std::filesystem::path& a_folder)
{
    std::error_code error;
    std::filesystem::create_directories(a_folder, error);
    if (error || !std::filesystem::is_directory(a_folder))
    {
        std::fprintf(stderr, "morvale: cannot use the data folder %s: %s\n", a_folder.c_str(),
                     error ? error.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

} // namespace

int main(int a_argc, char** a_argv)
{
    const morvale::CommandLine line = morvale::CommandLine::Parse(a_argc, a_argv);
    if (line.exitCode)
        return *line.exitCode;
    if (!PrepareDataDir(line.dataDir))
        return 1;

    try
    {
        engine::Engine::Options options;
        options.window.size = line.size;
        engine::Engine engine(options);
        RegisterContentClasses();

        engine::AssetDatabase database;
        engine::Resources resources(database);
        resources.ApplyLayers();
        engine::World& world = engine.GetWorld();
        world.SetSceneProvider(resources.SceneProvider(), &database);
        const auto load = world.LoadScene(line.startMode.value_or(FIRST_SCENE));

        engine.Run();
        if (load->failed)
        {
            std::fprintf(stderr, "morvale: %s\n", load->error.c_str());
            return 1;
        }
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "morvale: %s\n", failure.what());
        return 1;
    }
    return 0;
}
