#pragma once

#include "engine/content/AssetKinds.h"
#include "engine/scene/Class.h"
#include "engine/scene/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

namespace engine
{

class Atlas;
class Bundle;
class Texture;

/// A text file of the content (a table, the localisation strings), as it was written.
struct TextAsset
{
    std::string name;
    std::string text;
};

/// The assets of the loaded bundles, made on first request and shared from then on. It is also the ReadContext that
/// scenes and templates are built with, so an asset field written by name resolves here:
///     World::Get().Build(database.Find<Template>("LoadingPanel")->data, database);
/// A damaged bundle or entry throws (BundleError, ContentError or std::invalid_argument), never crashes.
///
/// The sprites it hands out are cut from atlas pages, one atlas per bundle, so that the sprites of a bundle share a few
/// textures and draw in few calls. A picture is packed when a sprite of it is first asked for; one too large for a page
/// keeps a texture of its own. Find<Texture> always gives the plain picture.
class AssetDatabase : public ReadContext
{
public:
    /// Width and height of the atlas pages, in pixels. Pages are held twice (here, to pack more pictures and to make
    /// the grey and silhouette copies, and by the driver), and a bundle's last page is only partly filled, so small
    /// pages keep the waste small: each bundle of the game fills a 2048 page only to a quarter or a half.
    static constexpr int DEFAULT_ATLAS_PAGE_SIZE = 512;

    AssetDatabase();
    explicit AssetDatabase(int a_atlasPageSize);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Adds a bundle under a name, replacing one of that name and forgetting its assets. Throws BundleError if the
    /// bytes are not a readable bundle or its sprite list is malformed.
    void AddBundle(const std::string& a_name, std::vector<uint8_t> a_bytes);
    void RemoveBundle(std::string_view a_name);
    bool HasBundle(std::string_view a_name) const;
    /// In the order they were added, which is the order an unqualified look-up searches them.
    std::vector<std::string> BundleNames() const;

    /// The asset of type T (Texture, Sprite, AudioClip, TextAsset, Template or a registered data class) and name,
    /// from one bundle or, when a_bundle is empty, the first bundle that has it. Null if there is none (a data object
    /// of a class that is not T or derived from it counts as none).
    template <class T>
    std::shared_ptr<T> Find(std::string_view a_name, std::string_view a_bundle = {})
    {
        return std::static_pointer_cast<T>(FindOfType(typeid(T), a_name, a_bundle));
    }

    /// Every asset of type T in one bundle (or in all), in name order.
    template <class T>
    std::vector<std::shared_ptr<T>> AllOfKind(std::string_view a_bundle = {})
    {
        std::vector<std::shared_ptr<T>> assets;
        for (const auto& [bundle, name] : NamesOfType(typeid(T), a_bundle))
            if (auto asset = Find<T>(name, bundle))
                assets.push_back(std::move(asset));
        return assets;
    }

    /// (bundle, name) of every asset that a look-up of this type could give, in bundle then name order.
    std::vector<std::pair<std::string, std::string>> NamesOfType(std::type_index a_type,
                                                                 std::string_view a_bundle = {}) const;
    /// A scene's data ({"scene": name, "objects": [...]}), or nullopt.
    std::optional<Value> FindScene(std::string_view a_name, std::string_view a_bundle = {}) const;

    /// The type-erased form of Find. Throws std::invalid_argument for a type that is not an asset kind.
    std::shared_ptr<void> FindOfType(std::type_index a_type, std::string_view a_name, std::string_view a_bundle = {});

    // ReadContext: a missing asset is a ContentError at the place that names it.
    std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) override;
    void DeferReference(const Value& a_path, std::function<void(Object*)> a_assign) override;

private:
    struct SpriteEntry
    {
        std::string texture;
        Box rect{};
        Vec2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100;
        Vec4 border{};
    };
    struct LoadedBundle
    {
        std::string name;
        std::unique_ptr<Bundle> bundle;
        /// Asset name -> entry name, per kind.
        std::map<std::pair<EAssetKind, std::string>, std::string> entries;
        std::map<std::string, SpriteEntry> sprites;
        /// Texture name -> scale at which an SVG is rasterised.
        std::map<std::string, float> svgScales;
        /// The pages that this bundle's sprites are cut from; its pictures are added by texture name.
        std::unique_ptr<Atlas> atlas;
    };
    /// Where the pixels of a picture are found for its sprites: a region of an atlas page, or the picture itself.
    struct PicturePlace
    {
        std::shared_ptr<Texture> texture;
        Box rect{};
    };
    using CacheKey = std::tuple<std::string, EAssetKind, std::string>;

    const LoadedBundle* FindBundle(std::string_view a_name) const;
    const LoadedBundle* Holder(EAssetKind a_kind, std::string_view a_name, std::string_view a_bundle) const;
    std::shared_ptr<void> Load(const LoadedBundle& a_bundle, EAssetKind a_kind, const std::string& a_name,
                               std::type_index a_type);
    std::shared_ptr<Texture> DecodeTexture(const LoadedBundle& a_bundle, const std::string& a_name) const;
    PicturePlace PlacePicture(const LoadedBundle& a_bundle, const std::string& a_texture);
    std::vector<uint8_t> ReadEntry(const LoadedBundle& a_bundle, EAssetKind a_kind, const std::string& a_name) const;

    int m_atlasPageSize;
    std::vector<std::unique_ptr<LoadedBundle>> m_bundles;
    std::map<CacheKey, std::shared_ptr<void>> m_cache;
    /// Data objects being read: one that names itself, directly or not, is a ContentError instead of a loop.
    std::set<std::pair<std::string, std::string>> m_reading;
};

} // namespace engine
