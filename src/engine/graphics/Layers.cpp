/*
 * Keeps the list of sorting layers and the names of the object layers, and reads layer masks from
 * content. A sorting layer's id is its index in the list, so replacing the list can change what an
 * id means; the version number tells holders of old ids to ask again. IdOf and Define publish a
 * pointer to the list, which StillNamed reads inline. Masks written as names are resolved while
 * they are read, so object layers must be named before that content loads.
 */
#include "engine/graphics/Layers.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace engine
{
namespace
{

// The list always contains Default, and defaultId is its index; IdOf relies on both for its
// fallback.
struct SortingState
{
    std::vector<std::string> names{std::string(SortingLayers::DEFAULT)};
    int defaultId = 0;
    // The published copy starts at version 0 with a count of 0, so StillNamed is false until the
    // first Publish.
    uint32_t version = 1;
    /// Unknown names already reported.
    std::set<std::string, std::less<>> reported;
};

SortingState& Sorting()
{
    static SortingState state;
    return state;
}

// Only layer 0 starts with a name; the others hold empty strings.
std::array<std::string, LayerNames::COUNT>& ObjectLayerNames()
{
    static std::array<std::string, LayerNames::COUNT> names{"Default"};
    return names;
}

// Returned by reference for ids out of range, so it has to outlive every caller's use.
const std::string NO_NAME;

} // namespace

// The index of Default is looked up in the stored list, after any insertion. {"Back", "Front"}
// becomes Default, Back, Front with defaultId 0, while {"Back", "Default"} keeps its order with
// defaultId 1. A repeated name is kept, and IdOf finds the first.
void SortingLayers::Define(std::vector<std::string> a_names)
{
    SortingState& state = Sorting();
    if (std::find(a_names.begin(), a_names.end(), DEFAULT) == a_names.end())
        a_names.insert(a_names.begin(), std::string(DEFAULT));
    state.names = std::move(a_names);
    state.defaultId =
        static_cast<int>(std::find(state.names.begin(), state.names.end(), DEFAULT) - state.names.begin());
    // A name still unknown in the new list is reported once more.
    state.reported.clear();
    ++state.version;
    Publish(state.names, state.version);
}

// Keeps a raw pointer into the list's storage, so it must be called again whenever the list is
// replaced.
void SortingLayers::Publish(const std::vector<std::string>& a_names, uint32_t a_version)
{
    s_names = a_names.data();
    s_count = a_names.size();
    s_version = a_version;
}

int SortingLayers::IdOf(std::string_view a_name)
{
    SortingState& state = Sorting();
    // The first call publishes the list as it starts, before any Define.
    Publish(state.names, state.version);
    const auto found = std::find(state.names.begin(), state.names.end(), a_name);
    if (found != state.names.end())
        return static_cast<int>(found - state.names.begin());
    // Looked up before it is inserted: a renderer on an unknown layer asks each frame, which allocates nothing.
    if (!state.reported.contains(a_name) && state.reported.insert(std::string(a_name)).second)
        std::fprintf(stderr, "Unknown sorting layer \"%.*s\": drawn on Default\n", static_cast<int>(a_name.size()),
                     a_name.data());
    return state.defaultId;
}

const std::string& SortingLayers::NameOf(int a_id)
{
    const SortingState& state = Sorting();
    return a_id >= 0 && a_id < static_cast<int>(state.names.size()) ? state.names[static_cast<size_t>(a_id)] : NO_NAME;
}

int SortingLayers::Count()
{
    return static_cast<int>(Sorting().names.size());
}

uint32_t SortingLayers::Version()
{
    return Sorting().version;
}

void LayerNames::SetName(int a_layer, std::string a_name)
{
    if (a_layer < 0 || a_layer >= COUNT)
        throw std::out_of_range("Object layers are 0 to 31");
    ObjectLayerNames()[static_cast<size_t>(a_layer)] = std::move(a_name);
}

int LayerNames::NameToLayer(std::string_view a_name)
{
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // of them.
    if (a_name.empty())
        return -1;
    const auto& names = ObjectLayerNames();
    const auto found = std::find(names.begin(), names.end(), a_name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

const std::string& LayerNames::LayerToName(int a_layer)
{
    return a_layer >= 0 && a_layer < COUNT ? ObjectLayerNames()[static_cast<size_t>(a_layer)] : NO_NAME;
}

LayerMask LayerMask::Of(std::initializer_list<int> a_layers)
{
    // Starts from 0 because a default mask has every bit set. Layers out of range are skipped
    // silently: Of({0, 3, 40}) gives bits 9.
    LayerMask mask{0};
    for (const int layer : a_layers)
        if (layer >= 0 && layer < LayerNames::COUNT)
            mask.bits |= 1u << layer;
    return mask;
}

void FieldTraits<LayerMask>::Read(LayerMask& a_field, const Value& a_value, ReadContext&)
{
    if (a_value.IsNumber())
    {
        const double number = a_value.AsNumber();
        // The range is tested before the cast, since converting an out-of-range double to uint32_t
        // is undefined. The negated form also rejects NaN, and the comparison after the round trip
        // rejects fractions such as 2.5.
        if (!(number >= 0 && number <= 4294967295.0) || number != static_cast<double>(static_cast<uint32_t>(number)))
            a_value.Fail("expected a layer mask from 0 to 4294967295");
        a_field.bits = static_cast<uint32_t>(number);
        return;
    }
    if (a_value.IsString())
    {
        if (a_value.AsString() == "Everything")
            a_field.bits = ~0u;
        else if (a_value.AsString() == "Nothing")
            a_field.bits = 0;
        else
            a_value.Fail("expected \"Everything\", \"Nothing\", a number or a list of layer names");
        return;
    }
    // Gathered in a local and stored at the end, so a list abandoned half-way leaves the field as
    // it was. An empty list gives 0.
    uint32_t bits = 0;
    for (const Value& item : a_value.AsList())
    {
        const int layer = LayerNames::NameToLayer(item.AsString());
        if (layer < 0)
            item.Fail("unknown object layer \"" + item.AsString() + "\"");
        bits |= 1u << layer;
    }
    a_field.bits = bits;
}

} // namespace engine
