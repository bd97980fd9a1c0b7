/*
 * Converts between world units and target pixels for an orthographic view, and keeps the camera
 * listed in Graphics while it is enabled. PixelRect scales the viewport by TargetSize,
 * WorldToPixel builds on that, and the other conversions use this one map or its inverse. Nothing
 * is cached, so a changed field or transform counts from the next call.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RendererComponent.h"
#include "engine/scene/Object.h"

namespace engine
{
namespace
{
/// What a camera draws into when no Graphics runs (tools, tests of pure geometry).
constexpr Int2 REFERENCE_SCREEN{1280, 720};
} // namespace

void Camera::Describe(Class<Camera>& a_class)
{
    a_class.Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("replacementMaterial", &Camera::replacementMaterial)
        .Field("viewport", &Camera::viewport)
        .Field("main", &Camera::main);
}

Camera* Camera::Main()
{
    if (!Graphics::Exists())
        return nullptr;
    const auto& cameras = Graphics::Get().Cameras();
    // Cameras() sorts by depth on each call, so the first match is the lowest.
    for (Camera* camera : cameras)
        if (camera->main)
            return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

Int2 Camera::TargetSize() const
{
    if (targetTexture)
        return targetTexture->Size();
    return Graphics::Exists() ? Graphics::Get().ScreenSize() : REFERENCE_SCREEN;
}

Box Camera::PixelRect() const
{
    const Vec2 size(TargetSize());
    // On a 1280x720 target, a viewport from (0.5, 0) to (1, 1) covers pixels (640, 0) to (1280,
    // 720).
    return {viewport.min * size, viewport.max * size};
}

Affine Camera::WorldToPixel() const
{
    const Box rect = PixelRect();
    // A size of zero, below zero or NaN shows nothing rather than a mirrored or infinite world.
    const float pixelsPerUnit = orthographicSize > 0 ? rect.Height() / (2 * orthographicSize) : 0;
    const Transform& transform = GetTransform();
    const float radians = transform.WorldAngle() * DEG_TO_RAD;
    // The camera's right and up axes, then its position. Scale is left out, so scaling the
    // camera's object does not zoom.
    const Affine cameraToWorld{{std::cos(radians), std::sin(radians)},
                               {-std::sin(radians), std::cos(radians)},
                               Vec2(transform.WorldPosition())};
    const Affine cameraToPixel{{pixelsPerUnit, 0}, {0, pixelsPerUnit}, rect.Center()};
    // Applied right to left: into camera space, then scaled and centred. With size 5 on a full
    // 1280x720 target, a unit is 72 pixels, so a point one unit right of an unturned camera lands
    // at (712, 360).
    return cameraToPixel * cameraToWorld.Inverse();
}

Vec2 Camera::WorldToScreen(Vec3 a_world) const
{
    return WorldToPixel().Point(Vec2(a_world));
}

Vec2 Camera::ScreenToWorld(Vec2 a_pixels) const
{
    return WorldToPixel().Inverse().Point(a_pixels);
}

Box Camera::ViewBox() const
{
    return TransformBox(WorldToPixel().Inverse(), PixelRect());
}

void Camera::OnEnable()
{
    if (Graphics::Exists())
        Graphics::Get().Add(*this);
}

void Camera::OnDisable()
{
    if (Graphics::Exists())
        Graphics::Get().Remove(*this);
}

Camera::~Camera()
{
    // After OnDisable this finds nothing to erase and changes nothing.
    if (Graphics::Exists())
        Graphics::Get().Remove(*this);
}

} // namespace engine
