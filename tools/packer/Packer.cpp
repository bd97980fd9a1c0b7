/*
 * Turns a folder of content sources into bundles, a manifest with their hashes and a separate
 * resource bundle. Packing::Run goes through fixed stages: the project settings, the list of
 * files, the reading of each file into one index of assets, a check of every asset against that
 * index, and the writing. Each stage needs what the one before left in the members: bundle names
 * sort the files, sidecars describe the pictures, and references resolve only once the index is
 * full. Faults in the sources are gathered as messages rather than stopping the run, and with any
 * reported nothing is written.
 */
#include "Packer.h"

#include "BundleWriter.h"
#include "RecipeReader.h"
#include "YamlValue.h"
#include "sound/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Class.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/services/Bundle.h"
#include "engine/services/BundleCache.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace packer
{

namespace fs = std::filesystem;
using engine::ContentError;
using engine::EAssetKind;
using engine::SourceLocation;
using engine::Value;

namespace
{

// The game's table of texts, read by the client at start-up: a fault in it fails the build rather than the start.
constexpr const char* TEXT_TABLE_NAME = "Loc";

/// The table is JSON, {"Keys": [rows]}, each row an object with a numeric "ID" and a text "Key".
void CheckTextTable(const std::vector<uint8_t>& a_bytes, const SourceLocation& a_where)
{
    const std::string text(a_bytes.begin(), a_bytes.end());
    nlohmann::json table;
    try
    {
        table = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::parse_error& failure)
    {
        const size_t end = std::min(text.size(), static_cast<size_t>(failure.byte));
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
        throw ContentError(SourceLocation{a_where.file, line}, "the text table is not JSON");
    }
    // The presence of "Keys" is tested before it is indexed, because operator[] on a non-const
    // table would insert a null under a missing key.
    if (!table.is_object() || !table.contains("Keys") || !table["Keys"].is_array())
        throw ContentError(a_where, "the text table is an object whose \"Keys\" is a list of rows");
    // An "ID" of 7 passes, while 7.5 or "7" in quotes does not. The parsed rows carry no line
    // numbers, so the message quotes the row itself.
    for (const nlohmann::json& row : table["Keys"])
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_number_integer() || !row.contains("Key") ||
            !row["Key"].is_string())
            throw ContentError(a_where, "a row of the text table needs a numeric \"ID\" and a \"Key\": " + row.dump());
}

} // namespace

namespace
{

constexpr std::string_view PLATFORM = "Android";
constexpr std::string_view PROJECT_FILE = "project.yaml";
// A file hero.sprite.yaml describes the picture hero.svg or hero.png in the same folder. As it
// also ends in .yaml, Classify looks for this suffix before anything else.
constexpr std::string_view SIDECAR_SUFFIX = ".sprite.yaml";
/// The packed project settings, in the built-in bundle.
constexpr size_t MAX_OBJECT_LAYERS = 32;
constexpr float MAX_SVG_SCALE = 16;
constexpr double MAX_BUNDLE_VERSION = 1'000'000;

std::vector<uint8_t> ReadFile(const fs::path& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + a_path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(const std::string& a_text)
{
    return {a_text.begin(), a_text.end()};
}

/// Writes only when the bytes differ, so that an unchanged bundle keeps its time and nothing downstream rebuilds.
void WriteIfChanged(const fs::path& a_path, const std::vector<uint8_t>& a_bytes, std::vector<fs::path>& a_written)
{
    // An error from exists counts as "not there" and leads on to the write, which reports a real
    // problem with the path by throwing.
    std::error_code error;
    if (fs::exists(a_path, error) && ReadFile(a_path) == a_bytes)
        return;
    fs::create_directories(a_path.parent_path());
    // The bytes go to a neighbour file that is then renamed over the target, so a reader of a_path
    // finds the old bundle or the new one and no half-written one. The inner block closes the
    // stream before the rename.
    const fs::path partial = a_path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_bytes.data()), static_cast<std::streamsize>(a_bytes.size()));
        if (!file)
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, a_path);
    // Files left alone return earlier, so this list names just the ones that were replaced or
    // created.
    a_written.push_back(a_path);
}

struct SdlSurfaceDeleter
{
    void operator()(SDL_Surface* a_surface) const { SDL_FreeSurface(a_surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

/// The pixel size of a picture as the client will decode it, or nullopt if SDL_image cannot read it.
std::optional<engine::Int2> DecodedSize(const std::vector<uint8_t>& a_bytes, bool a_svg, float a_svgScale)
{
    const auto open = [&] { return SDL_RWFromConstMem(a_bytes.data(), static_cast<int>(a_bytes.size())); };
    SDL_RWops* stream = open();
    // SDL gives no stream for zero bytes, so an empty picture file ends here as undecodable.
    if (!stream)
        return std::nullopt;
    SurfacePtr surface;
    if (a_svg)
    {
        if (IMG_isSVG(stream))
            surface.reset(IMG_LoadSVG_RW(stream));
        // The natural size is known only after a first load, so a scaled SVG is loaded twice. A
        // width of 25 at scale 1.5 gives 37.5, which rounds to 38; a side that would round to 0
        // becomes 1.
        if (surface && a_svgScale != 1)
        {
            // Rounded as the client rounds it, so that the sprite rectangles fit the texture it makes.
            const int width = std::max(1, static_cast<int>(std::round(static_cast<float>(surface->w) * a_svgScale)));
            const int height = std::max(1, static_cast<int>(std::round(static_cast<float>(surface->h) * a_svgScale)));
            // The first load has read the stream to some later position, so it is rewound for the
            // second.
            SDL_RWseek(stream, 0, RW_SEEK_SET);
            surface.reset(IMG_LoadSizedSVG_RW(stream, width, height));
        }
    }
    else if (IMG_isPNG(stream))
        surface.reset(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return std::nullopt;
    return engine::Int2{surface->w, surface->h};
}

Value NumberList(std::initializer_list<double> a_numbers)
{
    std::vector<Value> items;
    for (const double number : a_numbers)
        items.push_back(Value::Number(number));
    return Value::List(std::move(items));
}

// Refuses a map with a key outside the given list. A misspelled optional key would otherwise be
// ignored and its default used without a word.
void AllowOnly(const Value& a_map, std::initializer_list<std::string_view> a_keys, std::string_view a_what)
{
    for (const auto& [key, value] : a_map.AsMap())
        if (std::find(a_keys.begin(), a_keys.end(), key) == a_keys.end())
            value.Fail("unknown " + std::string(a_what) + " key \"" + key + "\"");
}

/// One asset of the sources, as it will be written.
struct Asset
{
    // The kind and the name together identify an asset. Which of the fields below have a meaning
    // depends on the kind; the others keep their defaults.
    EAssetKind kind = EAssetKind::Template;
    std::string name;
    std::string bundle;
    SourceLocation where;
    /// Templates, data objects and scenes.
    Value data;
    /// Pictures, sounds and texts: the entry's bytes.
    std::vector<uint8_t> bytes;
    /// The entry's suffix: ".svg", ".txt"...
    std::string suffix;
    // Textures.
    float svgScale = 1;
    // Sprites.
    std::string texture;
    // In pixels of the decoded picture, thus after svgScale has been applied.
    engine::Box rect{};
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Left, bottom, right and top in x, y, z and w, in pixels.
    engine::Vec4 border{};
};

/// One source file and where it goes.
struct Source
{
    fs::path path;
    std::shared_ptr<const std::string> display;
    /// A declared bundle's name, or the built-in bundle's.
    std::string bundle;
    /// The file stem, or for a built-in resource its path below resources/ without extension.
    std::string name;
    // With its dot and in the letter case of the file name. It is compared as it stands, so
    // hero.SVG is refused as an unknown kind.
    std::string extension;
};

// The state of one packing run. It is also the ReadContext handed to the engine's readers, which
// call back into FindAsset while CheckAll runs. Run moves the result out at its end, so an object
// serves a single run.
class Packing : public engine::ReadContext
{
public:
    Packing(const fs::path& a_source, const fs::path& a_output) : m_source(a_source), m_output(a_output)
    {
        // Resolved first so that a source given as "." still has a folder name to show in
        // messages.
        const fs::path normal = fs::weakly_canonical(a_source);
        m_rootName = normal.filename().string();
    }

    // Every stage reports its faults and carries on, so that one run shows as many as it can. A
    // faulty project is the exception: without its bundle names no file could be placed, and each
    // would add a misleading fault.
    PackResult Run()
    {
        Attempt(SourceAt("", 0), [&] { ReadProject(); });
        if (m_result.Ok())
        {
            const std::vector<Source> sources = ListSources();
            for (const Source& source : sources)
                Attempt(SourceAt(*source.display, 1), [&] { ReadSource(source); });
            // Pictures take a second pass, in which ReadPicture adds their textures and sprites.
            // Their sidecars are all known by then, since ListSources collects them.
            for (const Source& source : sources)
                if (source.extension == ".svg" || source.extension == ".png")
                    Attempt(SourceAt(*source.display, 1), [&] { ReadPicture(source); });
            // ReadPicture marks the sidecars it uses; one left over has a misspelled name or lost
            // its picture, and its settings would have no effect.
            for (const auto& [path, sidecar] : m_sidecars)
                if (!m_usedSidecars.contains(path))
                    Attempt(sidecar.Where(),
                            [&file = sidecar] { file.Fail("there is no picture of this name beside it"); });
            CheckAll();
        }
        // Write stands outside Attempt: a failure to write is no fault of the content, so its
        // exception goes on to the caller of Pack.
        if (m_result.Ok())
            Write();
        return std::move(m_result);
    }

    // ReadContext: names are looked up in the index of every source, so order of files does not matter.
    std::shared_ptr<void> FindAsset(std::type_index a_type, const Value& a_name) override
    {
        // The type of the field being read decides the kind looked for, so a sprite field that
        // names "hero" finds the sprite and not the texture of the same name. The bundle plays no
        // part in the search.
        const auto kind = engine::AssetKindOf(a_type);
        if (!kind)
            a_name.Fail("a field of this type cannot name an asset");
        const std::string& name = a_name.AsString();
        const auto found = m_assets.find({*kind, name});
        if (found == m_assets.end())
        {
            // After a miss, the name is looked for under the other kinds, to tell a wrong kind of
            // asset from a name that does not exist. The scan of the whole index costs time only
            // on this failing path.
            for (const auto& [key, asset] : m_assets)
                if (key.second == name)
                    a_name.Fail("\"" + name + "\" is a " + std::string(engine::AssetKindName(key.first)) + ", not a " +
                                std::string(engine::AssetKindName(*kind)));
            a_name.Fail("no " + std::string(engine::AssetKindName(*kind)) + " named \"" + name + "\"");
        }
        const Asset& asset = found->second;
        switch (*kind)
        {
        case EAssetKind::Template:
            // The template's data is passed on unchecked here; CheckAll checks each template once
            // under its own entry.
            return std::make_shared<engine::Template>(engine::Template{name, asset.data});
        case EAssetKind::Data:
            return Instance(asset, engine::ClassRegistry::Of(a_type), a_name);
        case EAssetKind::Sprite:
        {
            // Carries the measurements but no texture, which is enough for a check.
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->rect = asset.rect;
            sprite->pivot = asset.pivot;
            sprite->pixelsPerUnit = asset.pixelsPerUnit;
            sprite->border = asset.border;
            return sprite;
        }
        case EAssetKind::Sound:
            return std::make_shared<engine::AudioClip>(engine::AudioClip::FromWav(asset.bytes));
        case EAssetKind::Text:
            return std::make_shared<engine::TextAsset>(
                engine::TextAsset{name, std::string(asset.bytes.begin(), asset.bytes.end())});
        case EAssetKind::Texture:
        case EAssetKind::Scene:
            break;
        }
        // Textures are decoded only by the client: a checked tree is thrown away, so the field may stay empty.
        return nullptr;
    }

    // This context holds no objects that a path could name, so being asked is itself the fault and
    // the callback is dropped.
    void DeferReference(const Value& a_path, std::function<void(engine::Object*)>) override
    {
        a_path.Fail("a reference to an object can only be written inside a scene or template");
    }

private:
    // Runs one step and turns its exception into a reported fault. The text of a ContentError is
    // reported as it is, while other exceptions, such as those of the file system, know no source
    // and get a_where in front. The rest of the failed step is skipped, but the caller goes on
    // with its next one.
    template <class F>
    void Attempt(const SourceLocation& a_where, F&& a_step)
    {
        try
        {
            a_step();
        }
        catch (const ContentError& failure)
        {
            Report(failure.what());
        }
        catch (const std::exception& failure)
        {
            Report(a_where.ToString() + ": " + failure.what());
        }
    }

    void Report(std::string a_message)
    {
        // A template included by several others would otherwise report its own fault once per includer.
        if (m_reported.insert(a_message).second)
            m_result.errors.push_back(std::move(a_message));
    }

    // An empty path stands for the project file. Any other is taken as a path for display, with
    // the root folder's name already in front, as Display makes it.
    SourceLocation SourceAt(const std::string& a_relative, int a_line) const
    {
        const std::string display = a_relative.empty() ? m_rootName + "/" + std::string(PROJECT_FILE) : a_relative;
        return {std::make_shared<const std::string>(display), a_line};
    }

    // The path shown in messages: bundles/ui/hero.svg under a root folder named content becomes
    // content/bundles/ui/hero.svg, with forward slashes on every platform.
    std::shared_ptr<const std::string> Display(const fs::path& a_relative) const
    {
        return std::make_shared<const std::string>((fs::path(m_rootName) / a_relative).generic_string());
    }

    Value ReadYaml(const fs::path& a_relative) const
    {
        const std::vector<uint8_t> bytes = ReadFile(m_source / a_relative);
        return ParseYaml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                         Display(a_relative));
    }

    // ---- The project ----

    void ReadProject()
    {
        // Tested by itself so that a wrong folder on the command line gets a plain message instead
        // of a failed read.
        if (!fs::is_regular_file(m_source / PROJECT_FILE))
            throw ContentError(SourceAt("", 0), "the content folder has no " + std::string(PROJECT_FILE));
        const Value project = ReadYaml(PROJECT_FILE);
        AllowOnly(project, {"version", "bundles", "objectLayers", "sortingLayers"}, "project");

        const Value* version = project.Find("version");
        if (!version)
            project.Fail("the project needs a \"version\" of its asset bundles");
        const double number = version->AsNumber();
        // The range is written as a negated test so that a NaN fails it too. It comes before the
        // cast below, which therefore always gets a value that fits an int; 3.5 is stopped by the
        // comparison with its floor.
        if (!(number >= 0 && number <= MAX_BUNDLE_VERSION) || number != std::floor(number))
            version->Fail("the version is a whole number from 0 to 1000000");
        m_version = static_cast<int>(number);

        const Value* bundles = project.Find("bundles");
        if (!bundles)
            project.Fail("the project needs its list of \"bundles\"");
        for (const Value& name : bundles->AsList())
        {
            const std::string& text = name.AsString();
            // The name becomes part of an output path, so it must not lead out of the output
            // folder.
            if (!engine::Manifest::IsSafeName(text))
                name.Fail("a bundle name is a relative path of plain folder names");
            // The manifest is written under the platform's name beside the bundles, and the
            // built-in bundle's name marks assets that go to resources.bundle. A declared bundle
            // of either name would collide with them.
            if (text == PLATFORM || text == engine::Resources::BUNDLE_NAME)
                name.Fail("\"" + text + "\" is reserved");
            // With "ui" declared, "ui/icons" is refused: the output would need ui as a file and as
            // a folder at once. It also means that a source path can begin with at most one
            // bundle's folder, on which Classify relies.
            for (const std::string& other : m_bundles)
                if (other == text || text.starts_with(other + "/") || other.starts_with(text + "/"))
                    // NOLINTNEXTLINE(performance-inefficient-string-concatenation): the message of a failure, once
                    name.Fail("the bundle \"" + text + "\" clashes with \"" + other + "\"");
            m_bundles.push_back(text);
        }

        // Built anew from the checked values. Both layer keys are always set, with an empty list
        // where the project has none.
        m_projectData = Value::Map();
        m_projectData.Set("version", Value::Number(m_version));
        m_projectData.Set("bundles", *bundles);
        for (const std::string_view key : {"objectLayers", "sortingLayers"})
        {
            Value names = Value::List();
            if (const Value* list = project.Find(key))
            {
                // A fresh set for each key, so the same name may stand in both lists but not twice
                // in one.
                std::set<std::string> seen;
                for (const Value& name : list->AsList())
                    if (name.AsString().empty() || !seen.insert(name.AsString()).second)
                        name.Fail("a layer name is a text that comes once");
                if (key == "objectLayers" && list->AsList().size() > MAX_OBJECT_LAYERS)
                    list->Fail("there are at most 32 object layers");
                names = *list;
            }
            m_projectData.Set(std::string(key), names);
        }
    }

    // ---- Listing the sources ----

    std::vector<Source> ListSources()
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_source))
        {
            const fs::path relative = entry.path().lexically_relative(m_source);
            // Hidden files are an editor's or a system's, not content.
            bool hidden = false;
            // A dot at the start of any part hides the file, so everything below a folder like
            // bundles/.cache is passed over as well.
            for (const fs::path& part : relative)
                hidden = hidden || part.string().starts_with('.');
            if (!hidden && entry.is_regular_file())
                files.push_back(relative);
        }
        // A directory is iterated in no fixed order. Sorting makes the order of the faults and of
        // the sprite lists in the bundles the same on each run, without which equal sources could
        // give different bytes.
        std::sort(files.begin(), files.end());

        std::vector<Source> sources;
        for (const fs::path& relative : files)
        {
            const std::string text = relative.generic_string();
            // Both names are matched from the root. A README.md deeper down is treated as content
            // and refused for its extension.
            if (text == PROJECT_FILE || text == "README.md")
                continue;
            // One attempt for each file, so a misplaced file or a sidecar that does not parse
            // leaves the others listed.
            Attempt(SourceAt(*Display(relative), 0),
                    [&]
                    {
                        if (auto source = Classify(relative))
                            sources.push_back(std::move(*source));
                    });
        }
        return sources;
    }

    // Decides the bundle and the name of a file from its place in the folder. A sidecar gives no
    // source: it is parsed at once and kept for ReadPicture.
    std::optional<Source> Classify(const fs::path& a_relative)
    {
        Source source;
        source.path = a_relative;
        source.display = Display(a_relative);
        const std::string text = a_relative.generic_string();
        const std::string fileName = a_relative.filename().string();
        const SourceLocation where{source.display, 0};

        if (fileName.ends_with(SIDECAR_SUFFIX))
        {
            // The key is the picture's path without an extension: bundles/ui/hero.sprite.yaml is
            // kept as bundles/ui/hero. ReadPicture forms the same key from the picture's side, so
            // the two must change together.
            fs::path picture = a_relative;
            picture.replace_filename(fileName.substr(0, fileName.size() - SIDECAR_SUFFIX.size()));
            m_sidecars.emplace(picture.generic_string(), ReadYaml(a_relative));
            return std::nullopt;
        }
        source.extension = a_relative.extension().string();
        const std::string stem = a_relative.stem().string();

        if (text.starts_with("bundles/"))
        {
            const std::string inside = text.substr(std::string_view("bundles/").size());
            // The slash in the comparison keeps a bundle "ui" from claiming a file in
            // bundles/uikit.
            for (const std::string& bundle : m_bundles)
                if (inside.starts_with(bundle + "/"))
                    source.bundle = bundle;
            if (source.bundle.empty())
                throw ContentError(where, "this folder is not one of the project's bundles");
            // Folders inside a bundle do not enter the name, so a/hero.svg and b/hero.svg in one
            // bundle clash in Add, as do equal names in two bundles.
            source.name = stem;
        }
        else if (text.starts_with("resources/"))
        {
            source.bundle = engine::Resources::BUNDLE_NAME;
            // Here the folders are part of the name: resources/icons/lock.svg becomes
            // "icons/lock".
            fs::path path = a_relative.lexically_relative("resources");
            source.name = path.replace_extension().generic_string();
        }
        else if (text.starts_with("scenes/") && a_relative.parent_path() == "scenes")
        {
            if (source.extension != ".yaml")
                throw ContentError(where, "the scenes folder holds only scenes (.yaml)");
            source.bundle = engine::Resources::BUNDLE_NAME;
            source.name = stem;
        }
        else
            throw ContentError(where, "content goes in bundles/<bundle>/, resources/ or scenes/");

        if (source.name.empty() || stem.find_first_of(" \t") != std::string::npos)
            throw ContentError(where, "an asset name has no spaces");
        return source;
    }

    // ---- Reading each source ----

    void Add(Asset a_asset)
    {
        // Names are unique for each kind across all bundles, not across kinds, since a picture
        // adds a texture and a sprite under one name. The key is copied before a_asset is moved
        // from.
        const std::pair<EAssetKind, std::string> key{a_asset.kind, a_asset.name};
        const auto found = m_assets.find(key);
        // Looked up beforehand because emplace would keep the first asset and drop the second
        // silently. The message gives both places.
        if (found != m_assets.end())
            throw ContentError(a_asset.where, "there is already a " + std::string(engine::AssetKindName(a_asset.kind)) +
                                                  " named \"" + a_asset.name + "\", at " +
                                                  found->second.where.ToString());
        m_assets.emplace(key, std::move(a_asset));
        m_order.push_back(key);
    }

    // Reads every source but the pictures, which pass through with only their extension accepted.
    // The file's extension picks the branch, and for .yaml the keys inside decide the kind.
    void ReadSource(const Source& a_source)
    {
        const SourceLocation where{a_source.display, 1};
        Asset asset;
        asset.name = a_source.name;
        asset.bundle = a_source.bundle;
        asset.where = where;
        asset.suffix = a_source.extension;

        if (a_source.extension == ".yaml")
        {
            asset.data = ReadYaml(a_source.path);
            asset.where = asset.data.Where();
            if (!asset.data.IsMap())
                asset.data.Fail("expected a scene, template, data object or sound (a map)");
            // The discriminating key, tried in this order: a data object's fields may be named like the others.
            const bool inScenes = a_source.path.parent_path() == "scenes";
            // Inside scenes/ a "class" key does not make a data object, so such a file falls
            // through to the scene checks and is refused there. A scene, in turn, may also lie in
            // a bundle or in resources.
            if (asset.data.Find("class") && !inScenes)
                asset.kind = EAssetKind::Data;
            else if (const Value* scene = asset.data.Find("scene"))
            {
                AllowOnly(asset.data, {"scene", "objects"}, "scene");
                if (scene->AsString() != a_source.name)
                    scene->Fail("a scene is named like its file: \"" + a_source.name + "\"");
                const Value* objects = asset.data.Find("objects");
                if (!objects)
                    asset.data.Fail("a scene needs \"objects\"");
                // Called for its check of the type alone. CheckAll later uses "objects" without
                // testing that it is there, relying on this branch.
                objects->AsList();
                asset.kind = EAssetKind::Scene;
            }
            else if (inScenes)
                asset.data.Fail("the scenes folder holds only scenes ({scene: Name, objects: [...]})");
            else if (const Value* recipe = asset.data.Find("sound"))
            {
                AllowOnly(asset.data, {"sound"}, "sound");
                const SoundRecipe read = ReadRecipe(*recipe);
                // The synthesiser knows nothing of source files and throws a plain
                // invalid_argument, which is raised again on the recipe to give the fault its
                // place.
                try
                {
                    asset.bytes = RenderRecipe(read);
                }
                catch (const std::invalid_argument& failure)
                {
                    recipe->Fail(failure.what());
                }
                asset.kind = EAssetKind::Sound;
                // From here on the asset is the rendered sound; the recipe itself does not go into
                // the bundle.
                asset.suffix = ".wav";
                asset.data = Value();
            }
            else
                asset.kind = EAssetKind::Template;
            Add(std::move(asset));
        }
        else if (a_source.extension == ".txt" || a_source.extension == ".tsv" || a_source.extension == ".csv")
        {
            asset.kind = EAssetKind::Text;
            asset.bytes = ReadFile(m_source / a_source.path);
            // The name, not the extension, marks the table. For a resource it includes the
            // folders, so resources/Loc.txt is checked as the table and resources/texts/Loc.txt is
            // not.
            if (a_source.name == TEXT_TABLE_NAME)
                CheckTextTable(asset.bytes, where);
            Add(std::move(asset));
        }
        else if (a_source.extension == ".wav")
            throw ContentError(where, "sounds are made from recipes ({sound: ...} in a .yaml), not recorded");
        else if (a_source.extension != ".svg" && a_source.extension != ".png")
            throw ContentError(where, "unknown kind of content file \"" + a_source.extension + "\"");
    }

    // Adds a texture, a sprite covering the whole picture and one more sprite for each cut in the
    // sidecar. All of them refer to the texture by the picture's name.
    void ReadPicture(const Source& a_source)
    {
        Asset texture;
        texture.kind = EAssetKind::Texture;
        texture.name = a_source.name;
        texture.bundle = a_source.bundle;
        texture.where = {a_source.display, 1};
        texture.suffix = a_source.extension;
        texture.bytes = ReadFile(m_source / a_source.path);

        Asset sprite;
        sprite.kind = EAssetKind::Sprite;
        sprite.name = a_source.name;
        sprite.bundle = a_source.bundle;
        sprite.where = texture.where;
        sprite.texture = a_source.name;

        fs::path base = a_source.path;
        base.replace_extension();
        const auto sidecar = m_sidecars.find(base.generic_string());
        const Value* cuts = nullptr;
        if (sidecar != m_sidecars.end())
        {
            // Marked before its contents are read, so a faulty sidecar is not also reported as
            // having no picture.
            m_usedSidecars.insert(sidecar->first);
            const Value& data = sidecar->second;
            AllowOnly(data, {"pivot", "pixelsPerUnit", "border", "svgScale", "sprites"}, "sprite");
            if (const Value* scale = data.Find("svgScale"))
            {
                if (a_source.extension != ".svg")
                    scale->Fail("only an SVG picture has a raster scale");
                texture.svgScale = static_cast<float>(scale->AsNumber());
                if (!(texture.svgScale > 0 && texture.svgScale <= MAX_SVG_SCALE))
                    scale->Fail("an SVG scale is above 0 and at most 16");
            }
            // The border is read here but checked further down, once the picture's size is known.
            ReadSpriteFields(sprite, data);
            cuts = data.Find("sprites");
        }

        const auto size = DecodedSize(texture.bytes, a_source.extension == ".svg", texture.svgScale);
        if (!size)
            throw ContentError(texture.where, "this picture cannot be decoded");
        // The size is the scaled one: an SVG 32 pixels wide with an svgScale of 2 gives a sprite
        // of 64, and the cuts below are measured in those 64 pixels.
        sprite.rect = engine::Box::FromSize({0, 0}, {static_cast<float>(size->x), static_cast<float>(size->y)});
        CheckBorder(sprite, sidecar != m_sidecars.end() ? sidecar->second.Find("border") : nullptr);

        std::vector<Asset> more;
        if (cuts)
            for (const Value& cut : cuts->AsList())
            {
                AllowOnly(cut, {"name", "rect", "pivot", "pixelsPerUnit", "border"}, "sprite");
                // Starts as a copy, which brings along the bundle, the texture and the pixels per
                // unit. The pivot and border are reset, as those of the whole picture would not
                // suit a part of it.
                Asset part = sprite;
                const Value* name = cut.Find("name");
                const Value* rect = cut.Find("rect");
                if (!name || !rect)
                    cut.Fail("a sprite cut from a picture needs a \"name\" and a \"rect\" [x, y, width, height]");
                part.name = name->AsString();
                part.where = cut.Where();
                part.pivot = {0.5f, 0.5f};
                part.border = {};
                part.pixelsPerUnit = sprite.pixelsPerUnit;
                engine::FieldTraits<engine::Box>::Read(part.rect, *rect, *this);
                const engine::Vec2 low = part.rect.min;
                const engine::Vec2 high = part.rect.max;
                // In a picture 64 wide, a cut at x 32 with width 32 ends at 64 and fits, while one
                // at x 40 ends at 72 and does not. The negated form also refuses NaN and an empty
                // rectangle.
                if (!(low.x >= 0 && low.y >= 0 && high.x <= static_cast<float>(size->x) &&
                      high.y <= static_cast<float>(size->y) && high.x > low.x && high.y > low.y))
                    rect->Fail("the rectangle is not inside the picture (" + std::to_string(size->x) + " x " +
                               std::to_string(size->y) + ")");
                ReadSpriteFields(part, cut);
                CheckBorder(part, cut.Find("border"));
                more.push_back(std::move(part));
            }
        // Added only after every cut has been read, so a fault in one of them leaves the whole
        // picture out of the index.
        Add(std::move(texture));
        Add(std::move(sprite));
        for (Asset& part : more)
            Add(std::move(part));
    }

    // Changes just the fields that are written, so an omitted one keeps what the caller put in
    // before: the defaults, or for a cut the picture's pixels per unit.
    void ReadSpriteFields(Asset& a_sprite, const Value& a_data)
    {
        if (const Value* pivot = a_data.Find("pivot"))
            engine::FieldTraits<engine::Vec2>::Read(a_sprite.pivot, *pivot, *this);
        if (const Value* pixelsPerUnit = a_data.Find("pixelsPerUnit"))
        {
            a_sprite.pixelsPerUnit = static_cast<float>(pixelsPerUnit->AsNumber());
            if (!(a_sprite.pixelsPerUnit > 0))
                pixelsPerUnit->Fail("pixels per unit must be above 0");
        }
        if (const Value* border = a_data.Find("border"))
        {
            const auto& items = border->AsList();
            if (items.size() != 4)
                border->Fail("a border is [left, bottom, right, top] in pixels");
            engine::FieldTraits<engine::Vec4>::Read(a_sprite.border, *border, *this);
        }
    }

    // The opposite sides are added up: on a sprite 64 wide, left 32 and right 32 just fit, while
    // 30 and 40 make 70 and fail. a_written is where the fault is raised; it is null when no
    // border was written, and nothing is checked then.
    static void CheckBorder(const Asset& a_sprite, const Value* a_written)
    {
        const engine::Vec4 border = a_sprite.border;
        const engine::Vec2 size = a_sprite.rect.Size();
        if (a_written && (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 ||
                          border.x + border.z > size.x || border.y + border.w > size.y))
            a_written->Fail("the border does not fit inside the sprite");
    }

    // ---- Checks that need every name ----

    std::shared_ptr<void> Instance(const Asset& a_asset, const engine::ClassInfo& a_wanted, const Value& a_name)
    {
        // Makes an object of the asset's class without reading its fields. That is enough to check
        // the type, and it keeps two data objects that name each other from being read in an
        // endless circle.
        const engine::ClassInfo* info = DataClass(a_asset);
        if (!info)
            return nullptr; // its own check reports the unknown class
        if (!info->IsA(a_wanted))
            a_name.Fail("\"" + a_asset.name + "\" is a " + info->name + ", not a " + a_wanted.name);
        return std::shared_ptr<engine::Reflected>(info->create());
    }

    // Null for a class that is missing, unknown, a component or without a way to create it. It
    // does not throw, as CheckData tests the same conditions and reports them at the asset itself.
    static const engine::ClassInfo* DataClass(const Asset& a_asset)
    {
        const Value* className = a_asset.data.Find("class");
        if (!className || !className->IsString())
            return nullptr;
        const engine::ClassInfo* info = engine::ClassRegistry::Find(className->AsString());
        return info && !info->isComponent && info->create ? info : nullptr;
    }

    void CheckAll()
    {
        // Checking builds objects; a world of our own when no one else has made one.
        std::optional<engine::World> ownWorld;
        // The optional lives to the end of this method, so a world made here outlasts all the
        // checks and is then destroyed.
        if (!engine::World::Exists())
            ownWorld.emplace();
        engine::World& world = engine::World::Get();
        for (const auto& key : m_order)
        {
            const Asset& asset = m_assets.at(key);
            Attempt(asset.where,
                    [&]
                    {
                        // Pictures, sounds and texts were checked as they were read, so they fall
                        // to the default.
                        switch (asset.kind)
                        {
                        case EAssetKind::Template:
                            world.Check(asset.data, *this);
                            break;
                        case EAssetKind::Scene:
                            world.Check(*asset.data.Find("objects"), *this, true);
                            break;
                        case EAssetKind::Data:
                            CheckData(asset);
                            break;
                        default:
                            break;
                        }
                    });
        }
    }

    void CheckData(const Asset& a_asset)
    {
        const Value& className = *a_asset.data.Find("class");
        const engine::ClassInfo* info = engine::ClassRegistry::Find(className.AsString());
        if (!info || info->isComponent || !info->create)
            className.Fail("unknown data class \"" + className.AsString() + "\"");
        const std::unique_ptr<engine::Reflected> object = info->create();
        // The object is thrown away afterwards; reading into it serves to find bad values and,
        // through FindAsset, names that do not resolve. "class" is passed along because it chose
        // the class and is not one of its fields.
        info->Read(object.get(), a_asset.data, *this, {"class"});
    }

    // ---- Output ----

    BundleEntries Entries(const std::string& a_bundle) const
    {
        // Collects one bundle's entries in the order of the sources. Templates, data objects and
        // scenes turn into JSON and other assets keep their bytes, except that a sprite has no
        // entry of its own and becomes a row of the shared sprite list.
        BundleEntries entries;
        Value textures = Value::List();
        Value sprites = Value::List();
        for (const auto& key : m_order)
        {
            const Asset& asset = m_assets.at(key);
            if (asset.bundle != a_bundle)
                continue;
            switch (asset.kind)
            {
            case EAssetKind::Template:
            case EAssetKind::Data:
            case EAssetKind::Scene:
                entries.emplace_back(asset.name + std::string(engine::EntrySuffixes(asset.kind).front()),
                                     Bytes(asset.data.ToJson()));
                break;
            case EAssetKind::Texture:
            {
                entries.emplace_back(asset.name + asset.suffix, asset.bytes);
                // The scale travels with the picture because the sprite rectangles fit only a
                // texture rasterised at that same scale. For a PNG it is 1.
                Value texture = Value::Map();
                texture.Set("name", Value::String(asset.name));
                texture.Set("svgScale", Value::Number(asset.svgScale));
                textures.EditList().push_back(std::move(texture));
                break;
            }
            case EAssetKind::Sound:
            case EAssetKind::Text:
                entries.emplace_back(asset.name + asset.suffix, asset.bytes);
                break;
            case EAssetKind::Sprite:
            {
                Value sprite = Value::Map();
                sprite.Set("name", Value::String(asset.name));
                sprite.Set("texture", Value::String(asset.texture));
                const engine::Vec2 size = asset.rect.Size();
                // Written as a corner and a size, though the box holds two corners: one from (32,
                // 0) to (64, 32) becomes [32, 0, 32, 32].
                sprite.Set("rect", NumberList({asset.rect.min.x, asset.rect.min.y, size.x, size.y}));
                sprite.Set("pivot", NumberList({asset.pivot.x, asset.pivot.y}));
                sprite.Set("pixelsPerUnit", Value::Number(asset.pixelsPerUnit));
                sprite.Set("border", NumberList({asset.border.x, asset.border.y, asset.border.z, asset.border.w}));
                sprites.EditList().push_back(std::move(sprite));
                break;
            }
            }
        }
        // Always present, so that even a bundle with no assets yet is a readable archive.
        Value spriteList = Value::Map();
        spriteList.Set("textures", std::move(textures));
        spriteList.Set("sprites", std::move(sprites));
        entries.emplace_back(std::string(engine::SPRITES_ENTRY), Bytes(spriteList.ToJson()));
        return entries;
    }

    // Puts each bundle at AssetBundles/<version>/Android/<bundle> below the output folder. An
    // output whose bytes are unchanged is left alone, but its name and hash still go into the
    // result.
    void Write()
    {
        const fs::path folder = m_output / "AssetBundles" / std::to_string(m_version) / PLATFORM;
        engine::Manifest manifest;
        for (const std::string& bundle : m_bundles)
        {
            const std::vector<uint8_t> bytes = WriteBundle(Entries(bundle));
            WriteIfChanged(folder / bundle, bytes, m_result.written);
            // The hash is taken from the very bytes given to WriteIfChanged, so it matches the
            // file whether that was rewritten or kept.
            manifest.bundles.push_back({bundle, engine::HashHex(bytes)});
            m_result.bundles.emplace_back(bundle, manifest.bundles.back().hash);
        }
        // Written after the bundles it lists, so a failure among them leaves the earlier manifest
        // in place. It is a file named like the folder it lies in.
        WriteIfChanged(folder / PLATFORM, manifest.Write(), m_result.written);

        // The built-in bundle lies outside the version folder and is in neither the manifest nor
        // the list of hashes. The project entry can simply be appended, since WriteBundle sorts
        // the entries.
        BundleEntries resources = Entries(std::string(engine::Resources::BUNDLE_NAME));
        resources.emplace_back(std::string(engine::Resources::PROJECT_ENTRY), Bytes(m_projectData.ToJson()));
        WriteIfChanged(m_output / "resources.bundle", WriteBundle(std::move(resources)), m_result.written);
    }

    fs::path m_source;
    fs::path m_output;
    std::string m_rootName;
    int m_version = 0;
    // In the order of the project file, which is also the order in the manifest.
    std::vector<std::string> m_bundles;
    Value m_projectData;
    // Keyed by the picture's path from the content root, without its extension.
    std::map<std::string, Value> m_sidecars;
    std::set<std::string> m_usedSidecars;
    // The index behind FindAsset. Add fills it together with m_order, so each key there is found
    // here.
    std::map<std::pair<EAssetKind, std::string>, Asset> m_assets;
    /// The assets in the order of their files, for reporting.
    std::vector<std::pair<EAssetKind, std::string>> m_order;
    // Every message reported so far, kept to drop repeats; the errors in the result stay in the
    // order they were found.
    std::set<std::string> m_reported;
    PackResult m_result;
};

} // namespace

PackResult Pack(const fs::path& a_source, const fs::path& a_output)
{
    // A new object for each call, so nothing carries over from one packing to the next.
    return Packing(a_source, a_output).Run();
}

} // namespace packer
