#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvale
{

/// Downloads the content: the platform's manifest, then each bundle it lists, one at a time, each kept in a cache
/// by the hash the manifest gives it. Afterwards it hands out assets by name and bundle name.
class AssetLoader
{
public:
    /// Raised once, with whether any bundle failed; a missing or unreadable manifest counts as a failure.
    engine::Event<bool> OnAllBundleLoaded;

    bool isReady = false;
    std::string downloadText;
    float downloadProgress = 0;
    bool downloadDone = false;
    bool displayDownload = false;
    int32_t downloadId = 0;
    int32_t downloadTotal = 0;

    static constexpr const char* PLATFORM = "Android";

    AssetLoader();

    /// The download routine, run on the root.
    engine::Routine InitAssetLoader();
    /// The fetch of one bundle, run on the root.
    engine::Routine LoadAssetBundle(std::string a_name, std::string a_hash);

    /// The asset, or none with an error log. A bundle that is not loaded is a failure raised to the caller.
    template <class T>
    std::shared_ptr<T> GetAssetFromBundle(const std::string& a_assetName, const std::string& a_bundleName)
    {
        return std::static_pointer_cast<T>(FindInBundle(typeid(T), a_assetName, a_bundleName));
    }
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> GetAllAssetFromBundle(const std::string& a_bundleName)
    {
        if (!CheckBundle(a_bundleName))
            return std::nullopt;
        return Database().AllOfKind<T>(a_bundleName);
    }
    /// Loads every asset of the bundle over the next frame and hands them to the callback.
    template <class T>
    engine::Routine GetAllAssetFromBundleAsync(std::string a_bundleName,
                                               std::function<void(std::vector<std::shared_ptr<T>>)> a_callback)
    {
        if (!CheckBundle(a_bundleName))
            co_return;
        co_await engine::NextFrame();
        auto assets = Database().AllOfKind<T>(a_bundleName);
        if (a_callback)
            a_callback(std::move(assets));
    }
    /// The asset from the first loaded bundle that holds the name, or none.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& a_assetName)
    {
        for (const std::string& bundle : m_loadOrder)
            if (Database().FindOfType(typeid(T), a_assetName, bundle))
                return GetAssetFromBundle<T>(a_assetName, bundle);
        return nullptr;
    }

    bool IsBundleLoaded(const std::string& a_name) const { return m_assetBundleDic.contains(a_name); }
    /// Resolves content's asset names for World::Build: built-ins and every loaded bundle.
    engine::ReadContext& Assets() { return Database(); }

private:
    std::shared_ptr<void> FindInBundle(std::type_index a_type, const std::string& a_assetName,
                                       const std::string& a_bundleName);
    /// False with the error log for an empty name; a failure for a bundle that is not loaded.
    bool CheckBundle(const std::string& a_bundleName) const;
    engine::AssetDatabase& Database() const;

    bool m_bundleFail = false;
    /// Bundle name to its bytes' hash, for the bundles loaded.
    std::map<std::string, std::string> m_assetBundleDic;
    std::vector<std::string> m_loadOrder;
    bool m_routineDone = false;
    float m_routineProgress = 0;
    std::string m_relativePath;
};

} // namespace morvale
