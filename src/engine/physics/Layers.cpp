/*
 * Keeps layer names unique, so that a name leads back to one layer at most, found by a scan from
 * layer 0.
 */
#include "engine/physics/Layers.h"

namespace engine
{

Layers::Layers()
{
    m_names[0] = "Default";
}

bool Layers::SetName(int a_layer, std::string_view a_name)
{
    if (a_layer < 0 || a_layer >= COUNT)
        return false;
    // An empty name finds no holder, so several layers can be unnamed at once.
    const int holder = NameToLayer(a_name);
    if (holder >= 0 && holder != a_layer)
        return false;
    m_names[a_layer] = a_name;
    return true;
}

int Layers::NameToLayer(std::string_view a_name) const
{
    if (a_name.empty())
        return -1;
    for (int layer = 0; layer < COUNT; ++layer)
    {
        if (m_names[layer] == a_name)
            return layer;
    }
    return -1;
}

std::string_view Layers::LayerToName(int a_layer) const
{
    return a_layer >= 0 && a_layer < COUNT ? std::string_view(m_names[a_layer]) : std::string_view();
}

} // namespace engine
