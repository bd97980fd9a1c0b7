/*
 * Opens bundles of content and turns their entries into shared assets on request. AddBundle only
 * indexes the entries and the sprite list; a look-up then runs from FindOfType through Holder,
 * which picks the bundle, to Load, which makes the asset, and m_cache keeps it until its bundle is
 * removed or replaced. Sprites go through PlacePicture, which packs their picture into the
 * bundle's atlas. A data object can name other assets, so Load can re-enter FindOfType by way of
 * FindAsset. Look-ups change the cache and the atlases without a lock, so calls from several
 * threads must not overlap.
 */
#include "engine/content/AssetDatabase.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/services/Bundle.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{

namespace
{

std::string EntryText(const std::vector<uint8_t>& a_bytes)
{
    return std::string(a_bytes.begin(), a_bytes.end());
}

Vec2 ReadVec2(const Value& a_value)
{
    const auto& items = a_value.AsList();
    if (items.size() != 2)
        a_value.Fail("expected two numbers");
    return {static_cast<float>(items[0].AsNumber()), static_cast<float>(items[1].AsNumber())};
}

Vec4 ReadVec4(const Value& a_value)
{
    const auto& items = a_value.AsList();
    if (items.size() != 4)
        a_value.Fail("expected four numbers");
    return {static_cast<float>(items[0].AsNumber()), static_cast<float>(items[1].AsNumber()),
            static_cast<float>(items[2].AsNumber()), static_cast<float>(items[3].AsNumber())};
}

// For keys that must be present: a missing one ends in Fail, so the reference returned is never to
// a null value. It points into a_map and lives no longer than that.
const Value& Required(const Value& a_map, std::string_view a_key)
{
    const Value* found = a_map.Find(a_key);
    if (!found)
        a_map.Fail("missing \"" + std::string(a_key) + "\"");
    return *found;
}

} // namespace

AssetDatabase::AssetDatabase() : AssetDatabase(DEFAULT_ATLAS_PAGE_SIZE) {}

AssetDatabase::AssetDatabase(int a_atlasPageSize) : m_atlasPageSize(a_atlasPageSize)
{
    if (a_atlasPageSize <= 0)
        throw std::invalid_argument("An atlas page needs a size above 0");
}

// Defined here because the header only declares Bundle and Atlas, and the unique_ptrs that hold
// them need the complete types to delete them.
AssetDatabase::~AssetDatabase() = default;

// Builds the new bundle completely on the side and touches m_bundles only at the end, so malformed
// bytes or a malformed sprite list throw while a bundle already held under this name stays in use.
void AssetDatabase::AddBundle(const std::string& a_name, std::vector<uint8_t> a_bytes)
{
    auto loaded = std::make_unique<LoadedBundle>();
    loaded->name = a_name;
    loaded->bundle = std::make_unique<Bundle>(Bundle::Open(std::move(a_bytes)));
    // Entries whose name has no known suffix are left out of the index. emplace keeps the first of
    // two entries that come to the same kind and name, such as "X.svg" and "X.png", which are both
    // the texture X.
    for (const std::string& entry : loaded->bundle->Names())
        if (auto parsed = ParseEntryName(entry))
            loaded->entries.emplace(std::move(*parsed), entry);

    // The sprite list is optional: a bundle without one simply holds no sprites.
    if (const auto sprites = loaded->bundle->Read(SPRITES_ENTRY))
    {
        try
        {
            const Value list = Value::FromJson(EntryText(*sprites), a_name + "/" + std::string(SPRITES_ENTRY));
            if (const Value* textures = list.Find("textures"))
                for (const Value& texture : textures->AsList())
                {
                    const Value* scale = texture.Find("svgScale");
                    const float svgScale = scale ? static_cast<float>(scale->AsNumber()) : 1.0f;
                    // Written as a negated range so that NaN, for which both comparisons are
                    // false, is refused too.
                    if (!(svgScale > 0 && svgScale <= 16))
                        texture.Fail("an SVG scale is above 0 and at most 16");
                    loaded->svgScales[Required(texture, "name").AsString()] = svgScale;
                }
            if (const Value* entries = list.Find("sprites"))
                for (const Value& sprite : entries->AsList())
                {
                    SpriteEntry entry;
                    entry.texture = Required(sprite, "texture").AsString();
                    const Vec4 rect = ReadVec4(Required(sprite, "rect"));
                    // The list gives x, y, width and height, while Box holds corners: [10, 20, 30,
                    // 40] becomes min (10, 20) and max (40, 60). Whether this lies inside the
                    // picture is checked in Load.
                    entry.rect = Box::FromSize({rect.x, rect.y}, {rect.z, rect.w});
                    if (const Value* pivot = sprite.Find("pivot"))
                        entry.pivot = ReadVec2(*pivot);
                    if (const Value* pixelsPerUnit = sprite.Find("pixelsPerUnit"))
                        entry.pixelsPerUnit = static_cast<float>(pixelsPerUnit->AsNumber());
                    if (!(entry.pixelsPerUnit > 0))
                        sprite.Fail("pixels per unit must be above 0");
                    if (const Value* border = sprite.Find("border"))
                        entry.border = ReadVec4(*border);
                    // A sprite name listed twice keeps its last description, unlike the entries
                    // above, where the first one stays.
                    loaded->sprites[Required(sprite, "name").AsString()] = std::move(entry);
                }
        }
        catch (const ContentError& failure)
        {
            // Callers get a malformed sprite list as a BundleError that names the bundle, with the
            // text of the ContentError kept at its end.
            throw BundleError("The sprite list of bundle " + a_name + " is malformed: " + failure.what());
        }
    }

    loaded->atlas = std::make_unique<Atlas>(Atlas::Options{.pageSize = m_atlasPageSize, .name = a_name + " atlas"});
    // Removal comes before the new bundle is added, since it goes by name and would take out both.
    // A replaced bundle therefore moves to the end of the search order.
    RemoveBundle(a_name);
    m_bundles.push_back(std::move(loaded));
}

// Drops the bundle and the cached assets whose key starts with its name. Assets already handed out
// live on through their shared pointers, but a later look-up no longer finds them. An unknown name
// changes nothing.
void AssetDatabase::RemoveBundle(std::string_view a_name)
{
    std::erase_if(m_bundles, [&](const auto& a_bundle) { return a_bundle->name == a_name; });
    std::erase_if(m_cache, [&](const auto& a_item) { return std::get<0>(a_item.first) == a_name; });
}

bool AssetDatabase::HasBundle(std::string_view a_name) const
{
    return FindBundle(a_name) != nullptr;
}

std::vector<std::string> AssetDatabase::BundleNames() const
{
    std::vector<std::string> names;
    for (const auto& bundle : m_bundles)
        names.push_back(bundle->name);
    return names;
}

// The pointer stays good while other bundles are added, because m_bundles holds each one through a
// unique_ptr; it dangles once this bundle is removed or replaced.
const AssetDatabase::LoadedBundle* AssetDatabase::FindBundle(std::string_view a_name) const
{
    for (const auto& bundle : m_bundles)
        if (bundle->name == a_name)
            return bundle.get();
    return nullptr;
}

// Sprites are looked up in the sprite list and the other kinds among the entries. A named bundle
// is the only one asked, with no fallback to the others; without a name the first bundle added
// wins. A non-null result means that the at() calls on the same kind and name in ReadEntry and
// Load succeed.
const AssetDatabase::LoadedBundle* AssetDatabase::Holder(EAssetKind a_kind, std::string_view a_name,
                                                         std::string_view a_bundle) const
{
    const std::string name(a_name);
    const auto holds = [&](const LoadedBundle& a_loaded) {
        return a_kind == EAssetKind::Sprite ? a_loaded.sprites.contains(name)
                                            : a_loaded.entries.contains({a_kind, name});
    };
    if (!a_bundle.empty())
    {
        const LoadedBundle* bundle = FindBundle(a_bundle);
        return bundle && holds(*bundle) ? bundle : nullptr;
    }
    for (const auto& bundle : m_bundles)
        if (holds(*bundle))
            return bundle.get();
    return nullptr;
}

// Names come out sorted within each bundle because they are read from maps. A name held by two
// bundles is listed once for each, and an unknown a_bundle gives an empty list.
std::vector<std::pair<std::string, std::string>> AssetDatabase::NamesOfType(std::type_index a_type,
                                                                            std::string_view a_bundle) const
{
    const auto kind = AssetKindOf(a_type);
    if (!kind)
        throw std::invalid_argument(std::string("Not a kind of asset: ") + a_type.name());
    // Set only for data classes, where the entry name does not tell the class. Each data entry
    // then has to be read and parsed on every call, so a malformed one makes the whole listing
    // throw.
    const ClassInfo* wanted = *kind == EAssetKind::Data ? ClassRegistry::Find(a_type) : nullptr;
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& bundle : m_bundles)
    {
        if (!a_bundle.empty() && bundle->name != a_bundle)
            continue;
        if (*kind == EAssetKind::Sprite)
            for (const auto& [name, sprite] : bundle->sprites)
                names.emplace_back(bundle->name, name);
        for (const auto& [key, entry] : bundle->entries)
        {
            if (key.first != *kind)
                continue;
            if (wanted)
            {
                // Only the data objects whose class is the one asked for, or derives from it.
                const Value data = Value::FromJson(EntryText(ReadEntry(*bundle, *kind, key.second)), entry);
                const Value* className = data.Find("class");
                const ClassInfo* info =
                    className && className->IsString() ? ClassRegistry::Find(className->AsString()) : nullptr;
                // An entry with a missing or unknown class is passed over here, whereas Load
                // throws for it.
                if (!info || !info->IsA(*wanted))
                    continue;
            }
            names.emplace_back(bundle->name, key.second);
        }
    }
    return names;
}

// Reads and parses the scene anew on each call; scenes do not go into m_cache.
std::optional<Value> AssetDatabase::FindScene(std::string_view a_name, std::string_view a_bundle) const
{
    const LoadedBundle* bundle = Holder(EAssetKind::Scene, a_name, a_bundle);
    if (!bundle)
        return std::nullopt;
    const std::string name(a_name);
    return Value::FromJson(EntryText(ReadEntry(*bundle, EAssetKind::Scene, name)),
                           bundle->entries.at({EAssetKind::Scene, name}));
}

std::shared_ptr<Texture> AssetDatabase::DecodeTexture(const LoadedBundle& a_bundle, const std::string& a_name) const
{
    // A texture that the sprite list does not mention is rasterised at scale 1.
    const auto scale = a_bundle.svgScales.find(a_name);
    return Texture::FromImage(ReadEntry(a_bundle, EAssetKind::Texture, a_name), a_name,
                              scale == a_bundle.svgScales.end() ? 1.0f : scale->second);
}

// Gives the place of a whole picture, packing it on first use. The atlas files it under the
// texture name, so all sprites of one texture share a single packed copy, and later calls return
// at the first test without decoding.
AssetDatabase::PicturePlace AssetDatabase::PlacePicture(const LoadedBundle& a_bundle, const std::string& a_texture)
{
    Atlas& atlas = *a_bundle.atlas;
    if (const Sprite* packed = atlas.Find(a_texture))
        return {packed->texture, packed->rect};

    // The plain picture is decoded for packing and then let go, unless something already holds it.
    const CacheKey key{a_bundle.name, EAssetKind::Texture, a_texture};
    const auto cached = m_cache.find(key);
    const std::shared_ptr<Texture> picture = cached != m_cache.end() ? std::static_pointer_cast<Texture>(cached->second)
                                                                     : DecodeTexture(a_bundle, a_texture);
    const int extrude = atlas.GetOptions().extrude;
    // The extruded border surrounds the picture, so it counts twice per axis: with a border of 1
    // and a page of 512, a picture 510 wide just fits (512) and one 511 wide does not (513). An
    // empty picture is not packed either.
    const Int2 cell = picture->Size() + 2 * extrude;
    if (picture->Width() > 0 && picture->Height() > 0 && cell.x <= m_atlasPageSize && cell.y <= m_atlasPageSize)
    {
        const Sprite packed = atlas.Add(a_texture, *picture);
        return {packed.texture, packed.rect};
    }

    // Too large for a page: its sprites use the picture itself, shared with Find<Texture>.
    m_cache.emplace(key, picture);
    return {picture, Box::FromSize({0, 0}, Vec2(picture->Size()))};
}

// The kind and name must be in the bundle's index, or at() throws std::out_of_range; callers check
// first, mostly through Holder.
std::vector<uint8_t> AssetDatabase::ReadEntry(const LoadedBundle& a_bundle, EAssetKind a_kind,
                                              const std::string& a_name) const
{
    const std::string& entry = a_bundle.entries.at({a_kind, a_name});
    auto bytes = a_bundle.bundle->Read(entry);
    if (!bytes)
        throw BundleError("The bundle " + a_bundle.name + " lost its entry " + entry);
    return std::move(*bytes);
}

// Finds the bundle, then serves the asset from the cache or makes it. The pointer loses its type
// here, so what Load stores must point at exactly the type that Find casts back to.
std::shared_ptr<void> AssetDatabase::FindOfType(std::type_index a_type, std::string_view a_name,
                                                std::string_view a_bundle)
{
    const auto kind = AssetKindOf(a_type);
    if (!kind)
        throw std::invalid_argument(std::string("Not a kind of asset: ") + a_type.name());
    const LoadedBundle* bundle = Holder(*kind, a_name, a_bundle);
    if (!bundle)
        return nullptr;
    const std::string name(a_name);
    const CacheKey key{bundle->name, *kind, name};
    // Load can add other assets to m_cache while it runs, which leaves this iterator valid since
    // m_cache is a std::map. The new asset is stored only after Load returns, so a throw caches
    // nothing under this key and the next request tries again.
    auto cached = m_cache.find(key);
    if (cached == m_cache.end())
        cached = m_cache.emplace(key, Load(*bundle, *kind, name, a_type)).first;
    // A data object of another class is not the one asked for.
    if (*kind == EAssetKind::Data &&
        !static_cast<const Reflected*>(cached->second.get())->GetClass().IsA(ClassRegistry::Of(a_type)))
        return nullptr;
    // An object refused by the class test above stays cached for a caller that asks for its own
    // class.
    return cached->second;
}

// Makes an asset without looking in the cache for it; FindOfType does that before and stores the
// result after.
std::shared_ptr<void> AssetDatabase::Load(const LoadedBundle& a_bundle, EAssetKind a_kind, const std::string& a_name,
                                          std::type_index a_type)
{
    switch (a_kind)
    {
    case EAssetKind::Texture:
        return DecodeTexture(a_bundle, a_name);
    case EAssetKind::Sprite:
    {
        const SpriteEntry& entry = a_bundle.sprites.at(a_name);
        // Tested before PlacePicture so that a wrong texture name is reported as a BundleError
        // with both names, not as the std::out_of_range of ReadEntry.
        if (!a_bundle.entries.contains({EAssetKind::Texture, entry.texture}))
            throw BundleError("The sprite " + a_name + " of bundle " + a_bundle.name + " has no texture " +
                              entry.texture);
        const PicturePlace place = PlacePicture(a_bundle, entry.texture);
        // Checked here and not when the list is read, since only the decoded picture tells its size.
        const Vec2 pictureSize = place.rect.Size();
        // Touching the far edge is allowed. The size is tested apart from the edges, because x 20
        // with width -10 gives corners 20 and 10, which both lie inside the picture.
        if (entry.rect.min.x < 0 || entry.rect.min.y < 0 || entry.rect.max.x > pictureSize.x ||
            entry.rect.max.y > pictureSize.y || entry.rect.Width() <= 0 || entry.rect.Height() <= 0)
            throw BundleError("The sprite " + a_name + " of bundle " + a_bundle.name +
                              " is not a region of its texture " + entry.texture);
        auto sprite = std::make_shared<Sprite>();
        sprite->name = a_name;
        sprite->texture = place.texture;
        // Moves the rectangle from picture to page coordinates: x from 10 to 40 in a picture
        // packed at x 100 becomes 110 to 140. For an unpacked picture the offset is zero.
        sprite->rect = Box{entry.rect.min + place.rect.min, entry.rect.max + place.rect.min};
        sprite->pivot = entry.pivot;
        sprite->pixelsPerUnit = entry.pixelsPerUnit;
        sprite->border = entry.border;
        return sprite;
    }
    case EAssetKind::Sound:
        return std::make_shared<AudioClip>(AudioClip::FromWav(ReadEntry(a_bundle, a_kind, a_name)));
    case EAssetKind::Text:
        return std::make_shared<TextAsset>(TextAsset{a_name, EntryText(ReadEntry(a_bundle, a_kind, a_name))});
    case EAssetKind::Template:
    {
        const std::string& entry = a_bundle.entries.at({a_kind, a_name});
        return std::make_shared<Template>(
            Template{a_name, Value::FromJson(EntryText(ReadEntry(a_bundle, a_kind, a_name)), entry)});
    }
    case EAssetKind::Data:
    {
        const std::string& entry = a_bundle.entries.at({a_kind, a_name});
        const Value data = Value::FromJson(EntryText(ReadEntry(a_bundle, a_kind, a_name)), entry);
        const Value& className = Required(data, "class");
        const ClassInfo* info = ClassRegistry::Find(className.AsString());
        // Components are refused because they are no data objects, and a class without a create
        // function cannot be made from content.
        if (!info || info->isComponent || !info->create)
            className.Fail("unknown data class \"" + className.AsString() + "\"");
        const std::pair<std::string, std::string> reading{a_bundle.name, a_name};
        // If A names B and B names A, the second request for A finds nothing in the cache, as A is
        // not finished, and gets here again. The insert then fails and the chain ends in an error.
        if (!m_reading.insert(reading).second)
            data.Fail("the data object \"" + a_name + "\" refers to itself");
        try
        {
            // Data classes derive from Reflected alone, so the object's address is that of every class in its chain.
            std::shared_ptr<Reflected> object = info->create();
            // Asset names in the fields are resolved through this database, so other data objects
            // can be loaded, and m_reading can grow and shrink, before this call returns.
            info->Read(object.get(), data, *this, {"class"});
            m_reading.erase(reading);
            return object;
        }
        catch (...)
        {
            // Without this a failed object would stay marked as being read, and the next attempt
            // would be reported as referring to itself.
            m_reading.erase(reading);
            throw;
        }
    }
    case EAssetKind::Scene:
        break;
    }
    throw std::invalid_argument(std::string("Scenes are read with FindScene, not as ") + a_type.name());
}

// Resolves an asset named in content. No bundle is passed on, so the bundles are searched in the
// order they were added, even when the name stands in a data object of a later bundle. Failures
// are raised on a_name.
std::shared_ptr<void> AssetDatabase::FindAsset(std::type_index a_kind, const Value& a_name)
{
    const auto kind = AssetKindOf(a_kind);
    if (!kind)
        a_name.Fail("a field of this type cannot name an asset");
    auto asset = FindOfType(a_kind, a_name.AsString());
    if (!asset)
        a_name.Fail("no " + std::string(AssetKindName(*kind)) + " named \"" + a_name.AsString() + "\"");
    return asset;
}

// Reached when a data object holds a reference to a scene object: there is no object tree to
// resolve the path in, so it fails and the callback is dropped.
void AssetDatabase::DeferReference(const Value& a_path, std::function<void(Object*)>)
{
    a_path.Fail("a reference to an object can only be written inside a scene or template");
}

} // namespace engine
