#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

/// The built-in resources that ship with the client: assets loaded by path ("Debug/DebugTile", "Loc") and the scenes
/// that the modes are named after. They are one bundle, added to an asset database so that a scene built from here
/// can also name the assets of bundles loaded later.
class Resources
{
public:
    /// The database's name for the built-in bundle.
    static constexpr std::string_view BUNDLE_NAME = "resources";

    /// Where the packer leaves the built-ins relative to the client: <exe dir>/../content/resources.bundle.
    static std::filesystem::path DefaultPath();

    /// Reads the built-ins from a_path into a_database. Throws BundleError if the file is missing or damaged.
    Resources(AssetDatabase& a_database, const std::filesystem::path& a_path = DefaultPath());

    /// A built-in asset by path, or null.
    template <class T>
    std::shared_ptr<T> Load(std::string_view a_path)
    {
        return m_database.Find<T>(a_path, BUNDLE_NAME);
    }

    /// Gives World::SetSceneProvider the scenes by name: the built-in ones first, then those of any loaded bundle.
    World::SceneProvider SceneProvider() const;

    AssetDatabase& Database() { return m_database; }

private:
    AssetDatabase& m_database;
};

} // namespace engine
