#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

/// The names of the 32 collision layers, and the masks that queries filter by. Layer 0 is "Default"; the rest are
/// unnamed until the game names them.
class Layers
{
public:
    static constexpr int COUNT = 32;
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

    Layers();

    /// Refuses a layer out of range, and a name that another layer already has. An empty name unnames the layer.
    bool SetName(int a_layer, std::string_view a_name);

    /// -1 for a name no layer has, the empty name included.
    int NameToLayer(std::string_view a_name) const;

    /// Empty for an unnamed layer or one out of range.
    std::string_view LayerToName(int a_layer) const;

    /// The bit of each named layer; an unknown name adds nothing.
    template <class... Names>
    uint32_t Mask(const Names&... a_names) const
    {
        return (0u | ... | MaskOf(std::string_view(a_names)));
    }

    static constexpr uint32_t Bit(int a_layer) { return a_layer >= 0 && a_layer < COUNT ? 1u << a_layer : 0u; }

private:
    uint32_t MaskOf(std::string_view a_name) const { return Bit(NameToLayer(a_name)); }

    std::array<std::string, COUNT> m_names;
};

} // namespace engine
