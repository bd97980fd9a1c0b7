#pragma once

#include "engine/base/Math.h"

#include <memory>
#include <vector>

namespace morvale
{

/// A rectangle of the map that the camera stays inside, with its own zoom levels and restrictions, and the areas
/// beside it that a push against an edge leads to. The match data describes them.
struct CameraArea
{
    /// The centre.
    engine::Vec2 position{};
    float width = 0;
    float height = 0;
    std::vector<float> zoomLevels;
    /// Received and kept; nothing applies it.
    int defaultZoomIndex = 0;
    engine::Vec2 defaultCameraCenter{};
    bool zoomFitHeight = true;
    bool horizontalRestriction = false;
    bool verticalRestriction = false;
    bool zoomRestriction = false;
    std::weak_ptr<CameraArea> leftArea;
    std::weak_ptr<CameraArea> rightArea;
    std::weak_ptr<CameraArea> topArea;
    std::weak_ptr<CameraArea> downArea;
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;

    /// Caches the edges from the centre and size.
    void BuildCache()
    {
        xMin = position.x - width / 2;
        xMax = position.x + width / 2;
        yMin = position.y - height / 2;
        yMax = position.y + height / 2;
    }
};

} // namespace morvale
