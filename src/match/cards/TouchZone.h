#pragma once

#include "engine/ui/Graphic.h"

namespace morvale
{

/// The battlefield part of the HUD: a graphic that draws nothing but takes the pointer's ray casts, so that a card
/// released or tapped over it is "on the map". Its object is named "TouchZone".
class TouchZone : public engine::Graphic
{
public:
    static void Describe(engine::Class<TouchZone>&) {}

protected:
    void Populate(engine::UIMesh& a_mesh, const engine::Box&) override { a_mesh.Clear(); }
};

} // namespace morvale
