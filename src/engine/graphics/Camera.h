#pragma once

#include "engine/graphics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine
{

enum class ECameraClear : uint8_t
{
    /// Fills the viewport with the background colour first.
    Color,
    /// Draws over what the target already holds.
    Nothing,
};

/// An orthographic view of the world at its object's position and angle. Cameras draw in order of depth, each into
/// the screen or its render texture, showing the renderers on the object layers of its culling mask.
class Camera : public Component
{
public:
    /// Half the viewport's height, in world units.
    float orthographicSize = 5;
    /// Lower draws first.
    float depth = 0;
    LayerMask cullingMask{};
    ECameraClear clearFlags = ECameraClear::Color;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    /// Null: the screen. Otherwise a texture made with Texture::CreateRenderTarget.
    std::shared_ptr<Texture> targetTexture;
    /// When set, every renderer this camera draws uses it instead of its own (a silhouette pass, say).
    std::shared_ptr<Material> replacementMaterial;
    /// The part of the target drawn into, from 0 to 1 across it from the bottom-left corner.
    Box viewport{{0, 0}, {1, 1}};
    /// Camera::Main prefers a main camera.
    bool main = false;

    /// The enabled main camera with the lowest depth, else the enabled camera with the lowest depth, or null.
    static Camera* Main();

    /// The target's size in pixels: the render texture's, or the screen's.
    Int2 TargetSize() const;
    /// The viewport in target pixels, from the bottom-left corner.
    Box PixelRect() const;
    /// World to target pixels (y up).
    Affine WorldToPixel() const;
    Vec2 WorldToScreen(Vec3 a_world) const;
    Vec2 ScreenToWorld(Vec2 a_pixels) const;
    /// The upright world box that the viewport shows (its bounds, if the camera is turned).
    Box ViewBox() const;

    void OnEnable() override;
    void OnDisable() override;
    /// A world torn down runs no hooks: the camera then leaves the camera list itself.
    ~Camera() override;

    static void Describe(Class<Camera>& a_class);
};

} // namespace engine
