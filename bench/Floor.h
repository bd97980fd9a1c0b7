#pragma once

#include <cstddef>

namespace morvale::bench
{

/// The least that a frame of N walking units can cost on the same renderer: flat arrays moved in a bare loop, and
/// four quads a unit (shadow, body, bar, gauge) drawn in one SDL_RenderGeometry from one texture, then shown.
class Floor
{
public:
    static Floor& Instance();
    static void Shutdown();
    ~Floor();

    void Frame(size_t a_units);

private:
    Floor();
    struct State;
    State* m_state;
};

} // namespace morvale::bench
