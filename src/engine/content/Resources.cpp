#include "engine/content/Resources.h"

#include "engine/graphics/Layers.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/services/Bundle.h"

#include <fstream>
#include <iterator>

namespace engine
{

std::filesystem::path Resources::DefaultPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::current_path() : executable.parent_path();
    return folder.parent_path() / "content" / "resources.bundle";
}

Resources::Resources(AssetDatabase& a_database, const std::filesystem::path& a_path) : m_database(a_database)
{
    std::ifstream file(a_path, std::ios::binary);
    if (!file)
        throw BundleError("Cannot open the built-in resources at " + a_path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ReadProject(Bundle::Open(bytes));
    m_database.AddBundle(std::string(BUNDLE_NAME), std::move(bytes));
}

void Resources::ReadProject(const Bundle& a_bundle)
{
    const auto bytes = a_bundle.Read(PROJECT_ENTRY);
    if (!bytes)
        throw BundleError("The built-in resources hold no project settings");
    m_project = Value::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                std::string(PROJECT_ENTRY));
    if (const Value* version = m_project.Find("version"))
        m_version = static_cast<uint32_t>(version->AsNumber());
}

void Resources::ApplyLayers() const
{
    std::vector<std::string> sorting;
    if (const Value* names = m_project.Find("sortingLayers"))
        for (const Value& name : names->AsList())
            sorting.push_back(name.AsString());
    SortingLayers::Define(std::move(sorting));
    if (const Value* names = m_project.Find("objectLayers"))
    {
        const auto& list = names->AsList();
        for (size_t layer = 0; layer < list.size() && layer < 32; ++layer)
        {
            LayerNames::SetName(static_cast<int>(layer), list[layer].AsString());
            if (Physics2D::Exists())
                Physics2D::Get().GetLayers().SetName(static_cast<int>(layer), list[layer].AsString());
        }
    }
}

World::SceneProvider Resources::SceneProvider() const
{
    return [&database = m_database](const std::string& a_name) -> std::optional<Value>
    {
        if (auto scene = database.FindScene(a_name, BUNDLE_NAME))
            return scene;
        return database.FindScene(a_name);
    };
}

} // namespace engine
