#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

// How a bundle names its entries: "<asset name><suffix>", the suffix telling the kind. The packer writes these names
// and the asset database reads them, so both go through this one table.
namespace engine
{

enum class EAssetKind : uint8_t
{
    Texture,
    Sprite,
    Sound,
    Text,
    Template,
    Data,
    Scene,
};

/// Sprites have no entry of their own: every sprite of a bundle is described in this one entry.
constexpr std::string_view SPRITES_ENTRY = "sprites.json";

/// "texture", "sprite", ... for messages.
std::string_view AssetKindName(EAssetKind a_kind);
/// The suffixes an entry of that kind may have, e.g. ".svg" and ".png" for a texture; none for a sprite.
std::span<const std::string_view> EntrySuffixes(EAssetKind a_kind);
/// The kind and asset name of an entry, or nullopt for sprites.json and names of no known kind.
std::optional<std::pair<EAssetKind, std::string>> ParseEntryName(std::string_view a_entry);
/// The kind that a field of this C++ type names: Texture, Sprite, AudioClip, TextAsset, Template, or a registered
/// class that is not a component (a data object). nullopt for anything else.
std::optional<EAssetKind> AssetKindOf(std::type_index a_type);

} // namespace engine
