/*
 * Fetches the platform's manifest, then brings its bundles into the asset database one after
 * another. InitAssetLoader is the outer routine: it starts LoadAssetBundle on the root for each
 * entry and waits for m_routineDone before going on, while the public download fields expose the
 * progress. A bundle that fails is logged and remembered in m_bundleFail without stopping the
 * rest, and the closing event carries that flag. Lookups by bundle name pass through CheckBundle,
 * which relies on the map filled during the download.
 */
#include "core/assets/AssetLoader.h"

#include "core/Config.h"
#include "core/Core.h"
#include "core/Root.h"
#include "core/log/Logger.h"
#include "engine/services/Bundle.h"
#include "engine/services/BundleCache.h"
#include "engine/services/Http.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

constexpr int HTTP_OK = 200;
constexpr const char* CACHE_FOLDER = "bundle-cache";

// Copies the body, so the caller owns bytes that can be moved on independently of the request.
std::vector<uint8_t> BodyOf(const engine::HttpRequest& a_request)
{
    const auto& bytes = a_request.ResponseBytes();
    return {bytes.begin(), bytes.end()};
}

} // namespace

AssetLoader::AssetLoader() = default;

engine::AssetDatabase& AssetLoader::Database() const
{
    // Asked for on each call, not stored. The exception for a missing database reaches the caller
    // of a lookup, but inside LoadAssetBundle it is caught and counts as a failed bundle.
    engine::AssetDatabase* database = Core::Instance().launch.database;
    if (!database)
        throw std::logic_error("No asset database");
    return *database;
}

engine::Routine AssetLoader::InitAssetLoader()
{
    const Config* config = Core::Instance().config();
    // The path ends in a slash because bundle names are appended to it directly. Without a config
    // the version part is 0, giving "AssetBundles/0/Android/"; the manifest is the entry there
    // named like the platform, "Android".
    m_relativePath = fmt::format("{}/AssetBundles/{}/{}/", Core::Instance().ContentBaseUrl(),
                                 config ? config->assetBundleVersion : 0, PLATFORM);
    downloadDone = false;

    engine::HttpRequestOptions options;
    options.url = m_relativePath + PLATFORM;
    const auto request = engine::Http::Get().Send(std::move(options));
    co_await engine::Wait(request);

    std::optional<engine::Manifest> manifest;
    // Any other status leaves the manifest empty, just as a parse failure does, so both end in the
    // same report below.
    if (request->ResponseCode() == HTTP_OK)
    {
        try
        {
            manifest = engine::Manifest::Parse(BodyOf(*request));
        }
        catch (const std::exception& failure)
        {
            Logger::LogError(std::string("Manifest unreadable: ") + failure.what(), "AssetBundle Error", "ff0000ff");
        }
    }
    if (!manifest)
    {
        // Reported as a failure rather than ending silently, so that start-up can tell the player.
        Logger::LogError("AssetBundle \"" + std::string(PLATFORM) + "\" failed.", "General", "ff0000ff");
        OnAllBundleLoaded.Raise(true);
        co_return;
    }

    downloadTotal = static_cast<int32_t>(manifest->bundles.size());
    for (int32_t i = 0; i < downloadTotal; ++i)
    {
        const engine::Manifest::Entry& entry = manifest->bundles[static_cast<size_t>(i)];
        downloadId = i;
        // Cleared before the routine starts, because a cached bundle finishes without a single
        // wait. Clearing it afterwards could wipe out that completion and leave the loop waiting.
        m_routineDone = false;
        downloadProgress = 0;
        displayDownload = false;
        if (Root* root = Core::Instance().GetRoot())
            root->StartRoutine(LoadAssetBundle(entry.name, entry.hash));
        downloadText = "Download " + entry.name;
        co_await engine::Until([this] { return m_routineDone; });
    }
    // These waits put a frame between downloadDone and the event, so code that polls the flag can
    // see it before the listeners run. An empty manifest comes straight here.
    downloadDone = true;
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    OnAllBundleLoaded.Raise(m_bundleFail);
}

// The name and hash are taken by value because the coroutine goes on using them after its waits.
engine::Routine AssetLoader::LoadAssetBundle(std::string a_name, std::string a_hash)
{
    const engine::BundleCache cache(Core::Instance().launch.dataDir / CACHE_FOLDER);
    std::optional<std::vector<uint8_t>> bytes = cache.Find(a_name, a_hash);
    // A cache hit under this name and hash skips the network; a changed hash in the manifest leads
    // to a new lookup and, if that finds nothing, a download.
    if (!bytes)
    {
        engine::HttpRequestOptions options;
        options.url = m_relativePath + a_name;
        const auto request = engine::Http::Get().Send(std::move(options));
        while (!request->IsDone())
        {
            const float progress = request->Progress();
            // A negative progress is shown as 1 and does not switch displayDownload on; a value
            // such as 0.4 is passed through and does.
            if (progress < 0)
                downloadProgress = 1;
            else
            {
                downloadProgress = progress;
                displayDownload = true;
            }
            co_await engine::NextFrame();
        }
        if (request->ResponseCode() == HTTP_OK)
        {
            try
            {
                // Refuses bytes that do not match the manifest's hash.
                std::vector<uint8_t> body = BodyOf(*request);
                // Stored before the move into bytes: if this throws, bytes stays empty and the
                // bundle is treated as failed.
                cache.Store(a_name, a_hash, body);
                bytes = std::move(body);
            }
            catch (const std::exception& failure)
            {
                Logger::LogError(failure.what(), "AssetBundle Error", "ff0000ff");
            }
        }
    }
    bool loaded = false;
    if (bytes)
    {
        try
        {
            Database().AddBundle(a_name, std::move(*bytes));
            loaded = true;
        }
        catch (const std::exception& failure)
        {
            Logger::LogError(failure.what(), "AssetBundle Error", "ff0000ff");
        }
    }
    if (loaded)
    {
        // Recorded only after AddBundle succeeded, so a name in the map is one the database has
        // accepted. The order list decides which bundle GetAsset searches first when several hold
        // the same asset name.
        m_assetBundleDic[a_name] = a_hash;
        m_loadOrder.push_back(a_name);
        Logger::Log("AssetBundle \"" + a_name + "\" loaded.", "General", "008000ff");
    }
    else
    {
        Logger::LogError("AssetBundle \"" + a_name + "\" failed.", "General", "ff0000ff");
        m_bundleFail = true;
    }
    // Set on failure as well as success, since the outer routine waits for it either way.
    m_routineDone = true;
}

bool AssetLoader::CheckBundle(const std::string& a_bundleName) const
{
    if (a_bundleName.empty())
    {
        Logger::LogError("a_assetBundleName is NULL !", "General", "ff0000ff");
        return false;
    }
    if (!m_assetBundleDic.contains(a_bundleName))
        throw std::out_of_range("Asset bundle \"" + a_bundleName + "\" is not loaded");
    return true;
}

std::shared_ptr<void> AssetLoader::FindInBundle(std::type_index a_type, const std::string& a_assetName,
                                                const std::string& a_bundleName)
{
    if (!CheckBundle(a_bundleName))
        return nullptr;
    // The search is by type, which is what lets GetAssetFromBundle cast the untyped result back to
    // T.
    std::shared_ptr<void> asset = Database().FindOfType(a_type, a_assetName, a_bundleName);
    if (!asset)
        Logger::LogError("Asset " + a_assetName + " not found in bundle \"" + a_bundleName + "\"", "AssetBundle Error",
                         "ff0000ff");
    return asset;
}

} // namespace morvale
