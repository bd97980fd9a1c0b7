#pragma once

#include "engine/scene/Component.h"

namespace engine
{

class RectTransform;

/// The root of a UI tree drawn over the world, in screen space. Its rectangle covers the screen in canvas units: the
/// screen size divided by a scale taken from the reference resolution, so that a screen drawn for 1280 x 720 keeps
/// its proportions at any size. Canvases are drawn in order of sortingOrder, higher on top.
class Canvas : public Component
{
public:
    int sortingOrder = 0;
    /// Off: one canvas unit is one pixel.
    bool scaleWithScreen = true;
    Vec2 referenceResolution{1280, 720};
    /// 0 matches the width, 1 the height; between them the scale blends geometrically.
    float matchWidthOrHeight = 0.5f;
    /// Instead of matching: the scale is the smaller of the two ratios, so that the whole reference rectangle stays on
    /// screen whatever its shape, and the extra room goes to the longer side.
    bool expand = false;

    /// Screen pixels per canvas unit. Labels rasterise at their size times this, so they stay sharp.
    float PixelScale() const { return m_pixelScale; }
    RectTransform& Rect() const;
    /// The outermost canvas above (or at) a_object, or null.
    static Canvas* RootOf(const Object& a_object);

    /// Fits the root rectangle to the screen; does nothing when neither the screen nor the fields changed.
    void FitScreen(Int2 a_screenSize);
    /// Set when the layout pass has to visit this canvas's tree again.
    bool layoutDirty = true;

    static void Describe(Class<Canvas>& a_class);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_pixelScale = 1;
    Int2 m_fittedScreen{};
    Vec3 m_fittedSettings{};
};

/// Fades and disables a whole subtree: its alpha multiplies every graphic below, and when it stops being interactable
/// or blocking raycasts, nothing below responds or is hit. Nested groups combine.
class CanvasGroup : public Component
{
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Whether every group above (and at) a_object lets it respond.
    static bool AllowsInteraction(const Object& a_object);

    static void Describe(Class<CanvasGroup>& a_class);
};

} // namespace engine
