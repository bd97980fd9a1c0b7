/*
 * Ties the asset kinds to the two ways they are recognised: by the suffix of a bundle entry's
 * name, and by the C++ type that a look-up asks for. ParseEntryName tries the suffixes of
 * EntrySuffixes to split an entry into kind and asset name; AssetKindOf maps a type to its kind.
 */
#include "engine/content/AssetKinds.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/render/Texture.h"
#include "engine/scene/Class.h"
#include "engine/scene/Template.h"

#include <array>

namespace engine
{

namespace
{

constexpr std::array<std::string_view, 2> TEXTURE_SUFFIXES = {".svg", ".png"};
constexpr std::array<std::string_view, 1> SOUND_SUFFIXES = {".wav"};
constexpr std::array<std::string_view, 3> TEXT_SUFFIXES = {".txt", ".tsv", ".csv"};
constexpr std::array<std::string_view, 1> TEMPLATE_SUFFIXES = {".template.json"};
constexpr std::array<std::string_view, 1> DATA_SUFFIXES = {".data.json"};
constexpr std::array<std::string_view, 1> SCENE_SUFFIXES = {".scene.json"};

// Also the order in which ParseEntryName tries the kinds; one left out here is never recognised in
// a bundle. Sprite is absent because sprites come from the sprite list.
constexpr std::array<EAssetKind, 6> KINDS_WITH_ENTRIES = {EAssetKind::Template, EAssetKind::Data,  EAssetKind::Scene,
                                                          EAssetKind::Texture,  EAssetKind::Sound, EAssetKind::Text};

} // namespace

std::string_view AssetKindName(EAssetKind a_kind)
{
    switch (a_kind)
    {
    case EAssetKind::Texture:
        return "texture";
    case EAssetKind::Sprite:
        return "sprite";
    case EAssetKind::Sound:
        return "sound";
    case EAssetKind::Text:
        return "text";
    case EAssetKind::Template:
        return "template";
    case EAssetKind::Data:
        return "data object";
    case EAssetKind::Scene:
        return "scene";
    }
    return "asset";
}

// The spans view constant arrays that last as long as the program, so they can be kept. Sprite
// gets an empty span.
std::span<const std::string_view> EntrySuffixes(EAssetKind a_kind)
{
    switch (a_kind)
    {
    case EAssetKind::Texture:
        return TEXTURE_SUFFIXES;
    case EAssetKind::Sound:
        return SOUND_SUFFIXES;
    case EAssetKind::Text:
        return TEXT_SUFFIXES;
    case EAssetKind::Template:
        return TEMPLATE_SUFFIXES;
    case EAssetKind::Data:
        return DATA_SUFFIXES;
    case EAssetKind::Scene:
        return SCENE_SUFFIXES;
    case EAssetKind::Sprite:
        break;
    }
    return {};
}

// "Door.template.json" has 18 characters, 14 of them suffix, which leaves the template "Door". An
// entry that is nothing but a suffix has no name and is skipped. The match is case-sensitive, so
// "Door.PNG" gives nullopt.
std::optional<std::pair<EAssetKind, std::string>> ParseEntryName(std::string_view a_entry)
{
    // The double suffixes come first, so that "X.template.json" is never taken for anything shorter.
    for (const EAssetKind kind : KINDS_WITH_ENTRIES)
        for (const std::string_view suffix : EntrySuffixes(kind))
            if (a_entry.size() > suffix.size() && a_entry.ends_with(suffix))
                return std::pair{kind, std::string(a_entry.substr(0, a_entry.size() - suffix.size()))};
    return std::nullopt;
}

// Compares exact types, so a class derived from Texture does not count as a texture.
std::optional<EAssetKind> AssetKindOf(std::type_index a_type)
{
    if (a_type == typeid(Texture))
        return EAssetKind::Texture;
    if (a_type == typeid(Sprite))
        return EAssetKind::Sprite;
    if (a_type == typeid(AudioClip))
        return EAssetKind::Sound;
    if (a_type == typeid(TextAsset))
        return EAssetKind::Text;
    if (a_type == typeid(Template))
        return EAssetKind::Template;
    // Any other type must be registered and not be a component to count as data. Scene is never a
    // result, as no type stands for it.
    const ClassInfo* info = ClassRegistry::Find(a_type);
    if (info && !info->isComponent)
        return EAssetKind::Data;
    return std::nullopt;
}

} // namespace engine
