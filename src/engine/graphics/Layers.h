#pragma once

#include "engine/scene/Class.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The named sorting layers, back to front. The game defines them once at start-up; a renderer names its layer and
/// draws above every renderer of an earlier one. "Default" always exists.
class SortingLayers
{
public:
    static constexpr std::string_view DEFAULT = "Default";

    /// Replaces the list. "Default" is put first when the list does not name it.
    static void Define(std::vector<std::string> a_names);
    /// The layer's place in the order. An unknown name falls back to Default, and is reported once.
    static int IdOf(std::string_view a_name);
    /// The name at that place, or "" outside the list.
    static const std::string& NameOf(int a_id);
    static int Count();
    /// Rises with every Define, so that renderers know when their cached id went stale.
    static uint32_t Version();
    /// Whether a_id, which IdOf gave for a_name when Version() was a_version, still stands for that name: what every
    /// renderer asks every frame, so the list is read in place, without a call.
    static bool StillNamed(int a_id, uint32_t a_version, const std::string& a_name)
    {
        return a_version == s_version && static_cast<size_t>(a_id) < s_count && s_names[a_id] == a_name;
    }

private:
    /// The list and its version as IdOf and Define last left them, for StillNamed.
    static void Publish(const std::vector<std::string>& a_names, uint32_t a_version);
    static inline const std::string* s_names = nullptr;
    static inline size_t s_count = 0;
    static inline uint32_t s_version = 0;
};

/// Names of the 32 object layers, for cameras' culling masks and content that writes layers by name.
class LayerNames
{
public:
    static constexpr int COUNT = 32;

    static void SetName(int a_layer, std::string a_name);
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view a_name);
    /// "" for a layer without a name or out of range.
    static const std::string& LayerToName(int a_layer);
};

/// A set of object layers, one bit each. Content writes a number, a list of layer names, "Everything" or "Nothing".
struct LayerMask
{
    uint32_t bits = ~0u;

    static LayerMask Of(std::initializer_list<int> a_layers);
    bool Contains(int a_layer) const { return a_layer >= 0 && a_layer < 32 && ((bits >> a_layer) & 1u) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldTraits<LayerMask>
{
    static void Read(LayerMask& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(LayerMask& a_field, const LayerMask& a_source, CopyContext&) { a_field = a_source; }
};

} // namespace engine
