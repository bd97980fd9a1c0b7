#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class Camera;
}

namespace morvale
{

/// A map-making tool: bakes every tile map of the scene into square textured quads of 10.24 units at 2048 pixels
/// (200 pixels per unit), so that a finished map draws as a few large pictures instead of thousands of cells.
class Grid2Tex : public engine::Component
{
public:
    static constexpr float SQUARE_SIDE = 10.24f;
    static constexpr int RESOLUTION = 2048;
    static constexpr const char* LAYER = "MapBuilder";
    static constexpr const char* MATERIAL = "Unlit/ShadowReceiver";

    /// Bakes the scene's tile maps: needs the renderer. Does nothing when the scene has no tile map.
    static void Convert();
    /// Renders one square through the baking camera and puts a quad of side a_side showing it at (c.x, c.y, 0).
    static engine::Object& CreateMegaTile(engine::Vec3 a_center, float a_side, int a_resolution,
                                          engine::Camera& a_camera);
    /// The centres (at z -10, where the baking camera stands) of the squares that cover the box, column by column.
    static std::vector<engine::Vec3> SquareCentres(const engine::Box& a_bounds);
};

} // namespace morvale
