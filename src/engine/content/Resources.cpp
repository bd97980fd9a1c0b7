/*
 * Loads the built-in bundle into the shared asset database under a fixed name, then looks scenes
 * up there before any other bundle.
 */
#include "engine/content/Resources.h"

#include "engine/services/Bundle.h"

#include <fstream>
#include <iterator>

namespace engine
{

std::filesystem::path Resources::DefaultPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link, the current directory stands in for the executable's folder. An
    // executable at /opt/game/bin/client gives /opt/game/content/resources.bundle.
    const std::filesystem::path folder = error ? std::filesystem::current_path() : executable.parent_path();
    return folder.parent_path() / "content" / "resources.bundle";
}

Resources::Resources(AssetDatabase& a_database, const std::filesystem::path& a_path) : m_database(a_database)
{
    std::ifstream file(a_path, std::ios::binary);
    if (!file)
        throw BundleError("Cannot open the built-in resources at " + a_path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    m_database.AddBundle(std::string(BUNDLE_NAME), std::move(bytes));
}

World::SceneProvider Resources::SceneProvider() const
{
    // Captures the database itself rather than this, so the provider may outlive the Resources
    // object but not the database.
    return [&database = m_database](const std::string& a_name) -> std::optional<Value>
    {
        if (auto scene = database.FindScene(a_name, BUNDLE_NAME))
            return scene;
        return database.FindScene(a_name);
    };
}

} // namespace engine
